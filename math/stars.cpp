#include "math/stars.h"

#include "console/console.h"

namespace math {

namespace {

constexpr int kSteadyColour = 7;
constexpr int kBlinkingColour = 23;
constexpr int kLastColumn = 40;

// The instruction over the ESC bar, then white on blue again.
void ShowInstruction(shell::ProgramState& state) {
  state.con.SetColour(0, 5, state.BorderColour);
  state.con.Locate(23, 2);
  state.con.PrintLine("    Count stars that do not blink     ");
  state.con.SetColour(kSteadyColour, 1, state.BorderColour);
}

// One star in the current colour; a star that would stand right of the screen is left out.
void PutStar(console::Console& con, int row, int column) {
  if (column > kLastColumn) return;
  con.Locate(row, column);
  con.Print("*");
}

int AddSubStarColumn(int i) { return 14 + 2 * i; }

// Star i of group j, groups of `group_size` stars parted by two blank columns.
int MulDivStarColumn(int i, int j, int group_size) {
  return 2 * i + 13 + (j - 1) * (2 * group_size + 1);
}

}  // namespace

void ShowStarsAddSub(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const DrillRecord& drill = context.drill;
  ShowInstruction(state);
  for (int i = 1; i <= drill.TopOperand; ++i) PutStar(con, 5, AddSubStarColumn(i));
  if (drill.Operation == 1) {
    for (int i = 1; i <= drill.BottomOperand; ++i) PutStar(con, 8, AddSubStarColumn(i));
    return;
  }
  // What is taken away blinks, in the lower row and in the first stars of the upper row.
  con.SetColour(kBlinkingColour, 1, state.BorderColour);
  const int taken_away = drill.BottomOperand < 0 ? -drill.BottomOperand : drill.BottomOperand;
  for (int i = 1; i <= taken_away; ++i) {
    PutStar(con, 8, AddSubStarColumn(i));
    PutStar(con, 5, AddSubStarColumn(i));
  }
  con.SetColour(kSteadyColour, 1, state.BorderColour);
}

void ShowStarsMulDiv(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const DrillRecord& drill = context.drill;
  ShowInstruction(state);
  if (drill.Operation == 1) {
    const int group_size = drill.TopOperand;
    for (int j = 1; j <= drill.BottomOperand; ++j) {
      for (int i = 1; i <= group_size; ++i) PutStar(con, 10, MulDivStarColumn(i, j, group_size));
    }
    return;
  }
  // One steady group is the quotient; the other groups blink.
  const int group_size = drill.Answer;
  for (int j = 1; j <= drill.BottomOperand; ++j) {
    if (j == 2) con.SetColour(kBlinkingColour, 1, state.BorderColour);
    for (int i = 1; i <= group_size; ++i) PutStar(con, 5, MulDivStarColumn(i, j, group_size));
  }
  con.SetColour(kSteadyColour, 1, state.BorderColour);
}

}  // namespace math
