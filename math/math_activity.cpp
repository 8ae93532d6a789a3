#include <string>
#include <variant>

#include "console/console.h"
#include "math/math_tutor.h"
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
  void (*generate)(MathTutor&);
  void (*draw_short_form)(MathTutor&);
  void (*show_stars)(MathTutor&);
  void (*worked_operation_1)(MathTutor&);  // addition or multiplication
  void (*worked_operation_0)(MathTutor&);  // subtraction or division
};

// Sets MaxOperand, ColumnOffset and DecimalMode for the current level; false for a level that
// has no row in the table (the hidden key), which runs no problems.
bool SetLevelParameters(MathTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  DrillRecord& drill = tutor.drill;
  tutor.DecimalMode = 0;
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
      drill.MaxOperand = 20;
      return true;
    case 4:
      drill.MaxOperand = 20;
      tutor.DecimalMode = 1;
      return true;
    default:
      return false;
  }
}

// Problems at one level until ESC in a field or after the reward.
void RunProblemLoop(MathTutor& tutor, const ProblemKind& kind) {
  shell::ProgramState& state = tutor.state;
  DrillRecord& drill = tutor.drill;
  if (!SetLevelParameters(tutor)) return;
  // The level menu has been drawn over the last screen, so the first problem is always new.
  state.SameColours = "n";
  for (;;) {
    if (state.SameColours == "y") {
      shell::BlankCells(state, 10, drill.ColumnOffset + 9, 8);
    } else {
      shell::NewProblemScreen(state);
      kind.generate(tutor);
    }
    if (drill.MaxOperand <= kLargestShortFormOperand) {
      kind.draw_short_form(tutor);
      if (drill.MaxOperand != kLargestShortFormOperand) kind.show_stars(tutor);
      AskWholeAnswer(tutor, drill.Answer > 9 ? drill.ColumnOffset + 9 : drill.ColumnOffset + 10);
    } else if (drill.Operation == 1) {
      kind.worked_operation_1(tutor);
    } else {
      kind.worked_operation_0(tutor);
    }
    if (tutor.FieldResult == shell::EditResult::kEscape) {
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
  if (value >= 100) return last_column - 3;
  if (value >= 10) return last_column - 2;
  return last_column - 1;
}

}  // namespace

void RunMathActivity(MathTutor& tutor, MathActivity activity) {
  shell::ProgramState& state = tutor.state;
  state.Score = 0;
  for (;;) {
    shell::ChooseLevel(state);
    if (state.Level == kEndLevel) return;
    switch (activity) {
      case MathActivity::kAdditionAndSubtraction:
        AddSubProblem(tutor);
        break;
      case MathActivity::kMultiplicationAndDivision:
        MulDivProblem(tutor);
        break;
      case MathActivity::kAlgebra:
        AlgebraProblem(tutor);
        break;
    }
  }
}

void AddSubProblem(MathTutor& tutor) {
  static constexpr ProblemKind kAddSub{NewAddSubProblem, DrawAddSubShortForm, ShowStarsAddSub,
                                       WorkedAddition, WorkedSubtraction};
  RunProblemLoop(tutor, kAddSub);
}

void MulDivProblem(MathTutor& tutor) {
  static constexpr ProblemKind kMulDiv{NewMulDivProblem, DrawMulDivShortForm, ShowStarsMulDiv,
                                       WorkedMultiplication, LongDivision};
  RunProblemLoop(tutor, kMulDiv);
}

void AlgebraProblem(MathTutor& tutor) {
  switch (tutor.state.Level) {
    case 1:
      AlgebraLevel1(tutor);
      break;
    case 2:
      AlgebraLevel2(tutor);
      break;
    case 3:
      AlgebraLevel3(tutor);
      break;
    case 4:
      AlgebraLevel4(tutor);
      break;
    default:
      break;
  }
}

void DrawShortForm(MathTutor& tutor, int lower, const std::string& sign) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  const int offset = tutor.drill.ColumnOffset;
  const int last_column = offset + 10;
  con.SetColour(7, 1, state.BorderColour);
  shell::PrintValueAt(state, 5, AlignedColumn(tutor.drill.TopOperand, last_column),
                      tutor.drill.TopOperand);
  shell::PrintValueAt(state, 8, AlignedColumn(lower, last_column), lower);
  shell::PrintAt(state, 8, offset + 7, sign);
  shell::PrintAt(state, 9, offset + 8,
                 std::string(6, static_cast<char>(shell::glyph::kSingleHorizontal)));
  shell::PrintAt(state, 10, offset + 7, "=");
}

void AskWholeAnswer(MathTutor& tutor, int column) {
  shell::ProgramState& state = tutor.state;
  DrillRecord& drill = tutor.drill;
  tutor.AnswerText = " ";
  tutor.FieldResult =
      shell::EditField(state, 10, column, kAnswerColours, tutor.AnswerText, 3, false);
  if (tutor.FieldResult == shell::EditResult::kEscape) return;
  if (!tutor.AnswerText.empty()) {
    shell::ParseAnswer(state, tutor.AnswerText, drill.AnswerValue);
    if (drill.AnswerValue == drill.Answer) {
      state.SameColours = "n";
      return;
    }
  }
  if (state.SoundOff == 0) state.con.Beep();
  state.SameColours = "y";
}

bool AskStep(MathTutor& tutor, std::initializer_list<QuestionPart> question, int expected) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  DrillRecord& drill = tutor.drill;
  for (;;) {
    shell::BlankCells(state, drill.PromptRow, 2, 37);
    PrintParts(con, drill.PromptRow, 2, question);
    const int answer_column = con.CursorColumn();
    tutor.AnswerText = " ";
    tutor.FieldResult = shell::EditField(state, drill.PromptRow, answer_column, kAnswerColours,
                                         tutor.AnswerText, 3, false);
    shell::ParseAnswer(state, tutor.AnswerText, drill.StepValue);
    if (tutor.FieldResult == shell::EditResult::kEscape) return false;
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
      con.Print(std::get<std::string>(part));
    }
  }
}

void PrintDrillNumber(shell::ProgramState& state, int row, int column, int value, int blink) {
  PrintNumberAt(state, row, column, value, blink, state.BorderColour);
}

void FinishWorkedProblem(MathTutor& tutor) {
  shell::BlankCells(tutor.state, tutor.drill.PromptRow, 2, 37);
  tutor.state.SameColours = "n";
}

void LeavesRemainder(int a, int b, int& flag) {
  flag = 1;
  const int quotient = static_cast<int>(static_cast<double>(a) / static_cast<double>(b));
  if (b * quotient == a) flag = 0;
}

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
