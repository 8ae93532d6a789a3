/*
 * Prints drill numbers and does the small integer arithmetic behind them, handing results back
 * through reference parameters.
 */
#include "math/drill_numbers.h"

#include "console/console.h"
#include "shell/screen_parts.h"

namespace math {

void PrintNumberAt(shell::ProgramState& state, int row, int column, int value, int blink,
                   int border) {
  console::Console& con = state.con;
  if (blink == 1) con.SetColour(23, 1, border);
  if (blink == 0) con.SetColour(7, 1, border);
  con.Locate(row, column);
  con.PrintNumber(value);
  con.PrintLine();
  // Back to steady, so text printed next does not blink.
  con.SetColour(7, 1, border);
}

void PrintDrillNumber(shell::ProgramState& state, int row, int column, int value, int blink) {
  PrintNumberAt(state, row, column, value, blink, state.BorderColour);
}

void MarkPoint(DrillContext& context, int row, int column) {
  shell::PrintAt(context.state, row, column, ".");
}

void SplitDigits(int value, std::array<int, 4>& digits) {
  digits[3] = value / 100;
  // For 347: 3 hundreds, 47 / 10 = 4 tens, 7 ones; digits[0] is left alone.
  digits[2] = (value - 100 * digits[3]) / 10;
  digits[1] = value - 100 * digits[3] - 10 * digits[2];
}

void LeavesRemainder(int a, int b, int& flag) {
  flag = 1;
  // b must not be 0. For 7 and 2 this is 3, and 2 x 3 misses 7, so the flag stays 1.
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
    // For 6 and 4, 6 / 4 cuts to 1 and fails, then 12 / 4 = 3 fits and gives 12. A smaller number
    // from 1 to 10 finds its match within the ten tries.
    factor = static_cast<int>(static_cast<double>(i * larger) / static_cast<double>(smaller));
    if (smaller * factor == i * larger) break;
  }
  result = smaller * factor;
}

}  // namespace math
