/*
 * Draws a problem with two operands in columns and takes one answer for the whole of it.
 * DrawShortForm puts "=" on row 10, and AskWholeAnswer opens its field on that same row. The
 * verdict is left in SameColours, which shell::NewProblemScreen reads to choose between new
 * colours and the old ones.
 */
#include "math/short_form.h"

#include <string>

#include "console/console.h"
#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

// The column at which a number of up to three digits ends in column `last_column`.
int AlignedColumn(int value, int last_column) {
  // The start lies one cell before the first digit: with last_column 20, 125 starts in 17, 42 in
  // 18 and 7 in 19.
  if (value >= 100) return last_column - 3;
  if (value >= 10) return last_column - 2;
  return last_column - 1;
}

}  // namespace

void DrawShortForm(DrillContext& context, int lower, const std::string& sign) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const int offset = context.drill.ColumnOffset;
  const int last_column = offset + 10;
  con.SetColour(7, 1, state.BorderColour);
  shell::PrintValueAt(state, 5, AlignedColumn(context.drill.TopOperand, last_column),
                      context.drill.TopOperand);
  shell::PrintValueAt(state, 8, AlignedColumn(lower, last_column), lower);
  // Printed after the number, because a `lower` of three digits starts in this same column, offset
  // + 7.
  shell::PrintAt(state, 8, offset + 7, sign);
  shell::PrintAt(state, 9, offset + 8,
                 std::string(6, static_cast<char>(shell::glyph::kSingleHorizontal)));
  shell::PrintAt(state, 10, offset + 7, "=");
}

void AskWholeAnswer(DrillContext& context, int column) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  context.AnswerText = " ";
  context.FieldResult =
      shell::EditField(state, 10, column, kAnswerColours, context.AnswerText, 3, false);
  if (context.FieldResult == shell::EditResult::kEscape) return;
  // An empty field counts as a wrong answer and leaves AnswerValue as it was.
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

}  // namespace math
