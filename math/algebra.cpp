/*
 * Thin helpers for the algebra levels: questions repeat until answered correctly, with the typed
 * value kept in the drill record, and a false result from a question or the reward tells the level
 * to stop.
 */
#include "math/algebra.h"

#include "math/drill_numbers.h"
#include "shell/feedback.h"
#include "shell/screen_parts.h"

namespace math {

bool AlgebraStep(DrillContext& context, const StepQuestion& question, int expected) {
  return AskUntilRight(context, question, expected, context.drill.AnswerValue);
}

// The width is last - first, so 25 and 39 blank 14 cells, columns 25 to 38.
void BlankColumns(shell::ProgramState& state, int row, int first, int last) {
  shell::BlankCells(state, row, first, last - first);
}

void BlinkNumber(shell::ProgramState& state, int row, int column, int value) {
  PrintDrillNumber(state, row, column, value, 1);
}

void SteadyNumber(shell::ProgramState& state, int row, int column, int value) {
  PrintDrillNumber(state, row, column, value, 0);
}

bool FinishAlgebraProblem(DrillContext& context) {
  shell::ProgramState& state = context.state;
  if (!shell::ShowRightAnswerAndGoOn(state)) return false;
  state.SameColours = 'n';
  return true;
}

}  // namespace math
