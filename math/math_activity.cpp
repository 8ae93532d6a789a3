/*
 * Runs the activities: a loop over the level menu, a loop over the problems of one level, and the
 * helpers that ask, print and check. Addition, subtraction, multiplication and division share
 * RunProblemLoop, steered by a ProblemKind table, while algebra goes to its own level functions.
 * The steps report through shared state: FieldResult tells of ESC, and SameColours is "y" while a
 * wrongly answered problem is to be asked again and "n" when a new one is due. SetLevelParameters
 * must come before generating, as MaxOperand sets both the range of numbers and the form.
 */
#include <string>
#include <variant>

#include "console/console.h"
#include "math/drill_context.h"
#include "shell/characters.h"
#include "shell/feedback.h"
#include "shell/menus.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr int kEndLevel = 5;
constexpr int kLargestShortFormOperand = 9;

// What one arithmetic activity brings to the shared problem loop.
struct ProblemKind {
  // All five members have the same type, so an initializer in the wrong order would still compile.
  void (*generate)(DrillContext&);
  void (*draw_short_form)(DrillContext&);
  void (*show_stars)(DrillContext&);
  void (*worked_operation_1)(DrillContext&);  // addition or multiplication
  void (*worked_operation_0)(DrillContext&);  // subtraction or division
};

// Sets MaxOperand, ColumnOffset and DecimalMode for the current level; false for a level that
// has no row in the table (the hidden key), which runs no problems.
bool SetLevelParameters(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  context.DecimalMode = 0;
  switch (state.Level) {
    case 1:
      drill.MaxOperand = 4;
      drill.ColumnOffset = 0;
      return true;
    case 2:
      drill.MaxOperand = 9;
      drill.ColumnOffset = 10;
      return true;
    case 3:
      // ColumnOffset keeps its old value: it places the short form, which is not used above
      // MaxOperand 9.
      drill.MaxOperand = 20;
      return true;
    case 4:
      drill.MaxOperand = 20;
      context.DecimalMode = 1;
      return true;
    default:
      return false;
  }
}

// Problems at one level until ESC in a field or after the reward.
void RunProblemLoop(DrillContext& context, const ProblemKind& kind) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  if (!SetLevelParameters(context)) return;
  // The level menu has been drawn over the last screen, so the first problem is always new.
  state.SameColours = "n";
  for (;;) {
    if (state.SameColours == "y") {
      // A repeat keeps the operands; only the wrong answer in row 10 is wiped before the form is
      // drawn over itself.
      shell::BlankCells(state, 10, drill.ColumnOffset + 9, 8);
    } else {
      shell::NewProblemScreen(state);
      kind.generate(context);
    }
    if (drill.MaxOperand <= kLargestShortFormOperand) {
      kind.draw_short_form(context);
      // Of the two short-form levels only level 1, with MaxOperand 4, gets stars to count.
      if (drill.MaxOperand != kLargestShortFormOperand) kind.show_stars(context);
      // A two-digit answer starts one column further left, so that 7 and 12 both end in column
      // ColumnOffset + 10.
      AskWholeAnswer(context, drill.Answer > 9 ? drill.ColumnOffset + 9 : drill.ColumnOffset + 10);
    } else if (drill.Operation == 1) {
      kind.worked_operation_1(context);
    } else {
      kind.worked_operation_0(context);
    }
    if (context.FieldResult == shell::EditResult::kEscape) {
      state.SameColours = "n";
      return;
    }
    if (state.SameColours == "n") {
      if (!shell::ShowRightAnswerAndGoOn(state)) return;
    }
  }
}

// The column at which a number of up to three digits ends in column `last_column`.
int AlignedColumn(int value, int last_column) {
  // A printed number has a blank before its digits, hence 3, 2 and 1 instead of 2, 1 and 0. With
  // last_column 10, 7 goes to column 9 and 12 to column 8.
  if (value >= 100) return last_column - 3;
  if (value >= 10) return last_column - 2;
  return last_column - 1;
}

}  // namespace

void RunMathActivity(DrillContext& context, MathActivity activity) {
  shell::ProgramState& state = context.state;
  // Set once for the activity, not again for each level chosen in the loop.
  state.Score = 0;
  for (;;) {
    shell::ChooseLevel(state);
    if (state.Level == kEndLevel) return;
    switch (activity) {
      case MathActivity::kAdditionAndSubtraction:
        AddSubProblem(context);
        break;
      case MathActivity::kMultiplicationAndDivision:
        MulDivProblem(context);
        break;
      case MathActivity::kAlgebra:
        AlgebraProblem(context);
        break;
    }
  }
}

void AddSubProblem(DrillContext& context) {
  static constexpr ProblemKind kAddSub{NewAddSubProblem, DrawAddSubShortForm, ShowStarsAddSub,
                                       WorkedAddition, WorkedSubtraction};
  RunProblemLoop(context, kAddSub);
}

void MulDivProblem(DrillContext& context) {
  static constexpr ProblemKind kMulDiv{NewMulDivProblem, DrawMulDivShortForm, ShowStarsMulDiv,
                                       WorkedMultiplication, LongDivision};
  RunProblemLoop(context, kMulDiv);
}

void AlgebraProblem(DrillContext& context) {
  switch (context.state.Level) {
    case 1:
      AlgebraLevel1(context);
      break;
    case 2:
      AlgebraLevel2(context);
      break;
    case 3:
      AlgebraLevel3(context);
      break;
    case 4:
      AlgebraLevel4(context);
      break;
    default:
      break;
  }
}

void DrawShortForm(DrillContext& context, int lower, const std::string& sign) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const int offset = context.drill.ColumnOffset;
  const int last_column = offset + 10;
  con.SetColour(7, 1, state.BorderColour);
  shell::PrintValueAt(state, 5, AlignedColumn(context.drill.TopOperand, last_column),
                      context.drill.TopOperand);
  shell::PrintValueAt(state, 8, AlignedColumn(lower, last_column), lower);
  shell::PrintAt(state, 8, offset + 7, sign);
  shell::PrintAt(state, 9, offset + 8,
                 std::string(6, static_cast<char>(shell::glyph::kSingleHorizontal)));
  shell::PrintAt(state, 10, offset + 7, "=");
}

// Leaves its verdict in SameColours and FieldResult. An empty answer counts as wrong without being
// parsed, and on ESC SameColours is left for RunProblemLoop to set.
void AskWholeAnswer(DrillContext& context, int column) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  context.AnswerText = " ";
  context.FieldResult =
      shell::EditField(state, 10, column, kAnswerColours, context.AnswerText, 3, false);
  if (context.FieldResult == shell::EditResult::kEscape) return;
  if (!context.AnswerText.empty()) {
    shell::ParseAnswer(state, context.AnswerText, drill.AnswerValue);
    if (drill.AnswerValue == drill.Answer) {
      state.SameColours = "n";
      return;
    }
  }
  if (state.SoundOff == 0) state.con.Beep();
  state.SameColours = "y";
}

// Asks until the answer equals `expected`, then returns true with that value in drill.StepValue.
// ESC returns false, and the caller must then return at once so that RunProblemLoop finds kEscape
// in FieldResult. After a wrong answer the prompt row is blanked and the question printed afresh.
bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  DrillRecord& drill = context.drill;
  for (;;) {
    shell::BlankCells(state, drill.PromptRow, 2, 37);
    PrintParts(con, drill.PromptRow, 2, question);
    // The field begins where the question ended, so nothing may move the cursor between PrintParts
    // and this call.
    const int answer_column = con.CursorColumn();
    context.AnswerText = " ";
    context.FieldResult = shell::EditField(state, drill.PromptRow, answer_column, kAnswerColours,
                                           context.AnswerText, 3, false);
    shell::ParseAnswer(state, context.AnswerText, drill.StepValue);
    if (context.FieldResult == shell::EditResult::kEscape) return false;
    if (drill.StepValue == expected) return true;
    if (state.SoundOff == 0) con.Beep();
  }
}

void PrintParts(console::Console& con, int row, int column,
                const std::vector<QuestionPart>& parts) {
  con.Locate(row, column);
  for (const QuestionPart& part : parts) {
    if (const int* number = std::get_if<int>(&part)) {
      con.PrintNumber(*number);
    } else {
      // A part must be an int or a string; std::get would throw for another alternative.
      con.Print(std::get<std::string>(part));
    }
  }
}

void PrintDrillNumber(shell::ProgramState& state, int row, int column, int value, int blink) {
  PrintNumberAt(state, row, column, value, blink, state.BorderColour);
}

void FinishWorkedProblem(DrillContext& context) {
  shell::BlankCells(context.state, context.drill.PromptRow, 2, 37);
  context.state.SameColours = "n";
}

// Sets flag to 0 if b divides a, else to 1. For 8 and 2 the quotient 4 gives back 8, so 0; for 7
// and 2 the quotient 3 gives only 6, so 1. b must not be 0.
void LeavesRemainder(int a, int b, int& flag) {
  flag = 1;
  const int quotient = static_cast<int>(static_cast<double>(a) / static_cast<double>(b));
  if (b * quotient == a) flag = 0;
}

// Climbs the multiples of the larger number until the smaller divides one: for 4 and 6, 6 fails (4
// x 1 = 4) and 12 fits (4 x 3 = 12). Both numbers must be positive. Ten tries are enough when the
// smaller is at most 10, since the larger times the smaller fits at the latest.
void LeastCommonMultiple(int a, int b, int& result) {
  if (a == b) {
    result = a;
    return;
  }
  const int larger = a > b ? a : b;
  const int smaller = a > b ? b : a;
  int factor = 0;
  // Only the first ten multiples of the larger number are tried.
  for (int i = 1; i <= 10; ++i) {
    factor = static_cast<int>(static_cast<double>(i * larger) / static_cast<double>(smaller));
    if (smaller * factor == i * larger) break;
  }
  result = smaller * factor;
}

}  // namespace math
