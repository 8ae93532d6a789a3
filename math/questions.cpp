#include "math/questions.h"

#include "shell/screen_parts.h"

namespace math {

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

bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  DrillRecord& drill = context.drill;
  for (;;) {
    shell::BlankCells(state, drill.PromptRow, 2, 37);
    PrintParts(con, drill.PromptRow, 2, question);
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

void FinishWorkedProblem(DrillContext& context) {
  shell::BlankCells(context.state, context.drill.PromptRow, 2, 37);
  context.state.SameColours = "n";
}

}  // namespace math
