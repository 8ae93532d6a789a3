/*
 * Asks the steps of a worked problem one at a time and stays on each until the answer is right or
 * ESC is pressed. AskStep fills in the layout of the prompt row and hands StepValue to
 * AskUntilRight, whose loop prints through PrintParts and then reads the field.
 */
#include "math/questions.h"

#include "shell/screen_parts.h"

namespace math {

namespace {

// The questions of the prompt row start in column 2; every try blanks the row to column 39.
constexpr int kPromptFirstColumn = 2;
constexpr int kPromptLastColumn = 39;

}  // namespace

void PrintParts(console::Console& con, int row, int column,
                const std::vector<QuestionPart>& parts) {
  con.Locate(row, column);
  for (const QuestionPart& part : parts) {
    if (const int* number = std::get_if<int>(&part)) {
      con.PrintNumber(*number);
    } else {
      // Only a text is left here; a third type added to QuestionPart would make this std::get
      // throw std::bad_variant_access.
      con.Print(std::get<std::string>(part));
    }
  }
}

bool AskUntilRight(DrillContext& context, const StepQuestion& question, int expected, int& typed) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  for (;;) {
    if (question.blank_first > 0) {
      shell::BlankCells(state, question.row, question.blank_first,
                        question.blank_last - question.blank_first);
    }
    PrintParts(con, question.row, question.column, question.parts);
    // Worked out after PrintParts, because a field_column of 0 takes the place where the last part
    // of the question left the cursor.
    const int field_column = question.field_column > 0 ? question.field_column : con.CursorColumn();
    context.AnswerText = " ";
    context.FieldResult = shell::EditField(state, question.row, field_column, kAnswerColours,
                                           context.AnswerText, 3, false);
    // Tested before the parse, so after ESC `typed` still holds the value of the try before, or
    // the caller's own.
    if (context.FieldResult == shell::EditResult::kEscape) return false;
    shell::ParseAnswer(state, context.AnswerText, typed);
    if (typed == expected) return true;
    if (state.SoundOff == 0) con.Beep();
  }
}

bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected) {
  DrillRecord& drill = context.drill;
  return AskUntilRight(context,
                       {.row = drill.PromptRow,
                        .blank_first = kPromptFirstColumn,
                        .blank_last = kPromptLastColumn,
                        .column = kPromptFirstColumn,
                        .parts = question},
                       expected, drill.StepValue);
}

void FinishWorkedProblem(DrillContext& context) {
  shell::BlankCells(context.state, context.drill.PromptRow, kPromptFirstColumn,
                    kPromptLastColumn - kPromptFirstColumn);
  // With "n", shell::NewProblemScreen picks new colours when it next runs.
  context.state.SameColours = "n";
}

}  // namespace math
