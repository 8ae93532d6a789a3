#include <array>

#include "console/console.h"
#include "math/math_tutor.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

// A point in the current colour, when the numbers are shown as decimals.
void MarkPoint(MathTutor& tutor, int row, int column) {
  shell::PrintAt(tutor.state, row, column, ".");
}

}  // namespace

void PrintNumberAt(shell::ProgramState& state, int row, int column, int value, int blink,
                   int border) {
  console::Console& con = state.con;
  if (blink == 1) con.SetColour(23, 1, border);
  if (blink == 0) con.SetColour(7, 1, border);
  con.Locate(row, column);
  con.PrintNumber(value);
  con.PrintLine();
  con.SetColour(7, 1, border);
}

void SplitDigits(int value, std::array<int, 4>& digits) {
  digits[3] = value / 100;
  digits[2] = (value - 100 * digits[3]) / 10;
  digits[1] = value - 100 * digits[3] - 10 * digits[2];
}

void MarkAddSubPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1) return;
  MarkPoint(tutor, 6, 20);
  MarkPoint(tutor, 7, 20);
  MarkPoint(tutor, 9, 20);
}

void MarkFactorPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1) return;
  MarkPoint(tutor, 5, 19);
  if (tutor.DecimalChoice == 1) MarkPoint(tutor, 6, 19);
}

void MarkProductPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1) return;
  MarkPoint(tutor, 5, 19);
  if (tutor.DecimalChoice == 0) {
    MarkPoint(tutor, 8, 19);
  } else {
    MarkPoint(tutor, 6, 19);
    MarkPoint(tutor, 8, 17);
  }
}

void MarkLongProductPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1) return;
  MarkPoint(tutor, 5, 19);
  if (tutor.DecimalChoice == 0) {
    MarkPoint(tutor, 11, 19);
  } else {
    MarkPoint(tutor, 11, 17);
  }
}

void MarkDivisionPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1) return;
  MarkPoint(tutor, 7, 24);
  if (tutor.DecimalChoice == 1) MarkPoint(tutor, 7, 16);
}

void MarkQuotientPoints(MathTutor& tutor) {
  if (tutor.DecimalMode != 1 || tutor.PointsShifted != 0) return;
  MarkPoint(tutor, 7, 24);
  if (tutor.DecimalChoice == 1) {
    MarkPoint(tutor, 7, 16);
  } else {
    MarkPoint(tutor, 5, 24);
  }
}

}  // namespace math
