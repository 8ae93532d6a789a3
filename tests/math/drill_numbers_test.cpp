/*
 * Runs the number and decimal point helpers on a test console and reads the result back from the
 * screen cells, colours and border. Every case that prints builds a new MathMachine, so colours or
 * marks left by one case cannot hide a failure in the next. SplitDigits needs no console and is
 * checked through its output array alone.
 */
#include "math/drill_numbers.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "math/add_sub.h"
#include "math/long_division.h"
#include "math/mul_div.h"
#include "tests/support/math_fixture.h"

namespace {

using tutor_test::MathMachine;
using tutor_test::RowColours;
using tutor_test::ScreenText;

// --- PrintNumberAt and SplitDigits ---

TEST(PrintNumberAt, BlinkingOrSteadyWhiteOnBlueThenSteady) {
  struct Case {
    int blink;
    std::string colours;
  };
  // Blink 1 gives 23/1, which is white 7 plus 16 for blinking, and 0 gives steady 7/1. With 2 the
  // number keeps the colour set before the call, here 4/3.
  for (const Case& c : {Case{1, "23/1"}, Case{0, "7/1"}, Case{2, "4/3"}}) {
    SCOPED_TRACE("blink " + std::to_string(c.blink));
    MathMachine m;
    const int blink = c.blink;
    m.Run([blink](math::DrillContext& t) {
      t.state.con.SetColour(4, 3);
      math::PrintNumberAt(t.state, 6, 18, 7, blink, 12);
      // Printed without a position or colour of its own, so the x reveals the cursor and colour
      // that PrintNumberAt leaves behind.
      t.state.con.Print("x");
    });
    EXPECT_EQ(ScreenText(m.display(), 6, 18, 3), " 7 ");
    for (int column = 18; column <= 20; ++column) {
      EXPECT_EQ(RowColours(m.display(), 6, column), c.colours);
    }
    // A line end follows, and the colour afterwards is steady white on blue.
    EXPECT_EQ(ScreenText(m.display(), 7, 1, 1), "x");
    EXPECT_EQ(RowColours(m.display(), 7, 1), "7/1");
    EXPECT_EQ(m.display().border, 12);
  }
}

TEST(SplitDigits, OnesTensHundreds) {
  struct Case {
    int value;
    std::array<int, 4> digits;
  };
  // Digits are stored from index 1, ones first: 305 gives 5, 0 and 3 at indexes 1, 2 and 3. Index
  // 0 is filler in the table and is not compared.
  for (const Case& c : {Case{0, {0, 0, 0, 0}}, Case{7, {0, 7, 0, 0}}, Case{10, {0, 0, 1, 0}},
                        Case{59, {0, 9, 5, 0}}, Case{305, {0, 5, 0, 3}}, Case{999, {0, 9, 9, 9}}}) {
    std::array<int, 4> digits{};
    math::SplitDigits(c.value, digits);
    EXPECT_EQ(digits[1], c.digits[1]) << c.value;
    EXPECT_EQ(digits[2], c.digits[2]) << c.value;
    EXPECT_EQ(digits[3], c.digits[3]) << c.value;
  }
}

// --- decimal-point marks ---

TEST(DecimalPointMarks, PointsAtTheListedCellsOnlyInDecimalMode) {
  using Cells = std::set<std::pair<int, int>>;
  struct Case {
    const char* name;
    void (*mark)(math::DrillContext&);
    int decimal_choice;
    int points_shifted;
    Cells cells;
  };
  // Choice 0 means one decimal place and 1 means two. The extra place moves a product's point two
  // columns left, from 19 to 17.
  const std::vector<Case> cases = {
      {"add/sub", math::MarkAddSubPoints, 0, 0, {{6, 20}, {7, 20}, {9, 20}}},
      {"factor, one place", math::MarkFactorPoints, 0, 0, {{5, 19}}},
      {"factor, two places", math::MarkFactorPoints, 1, 0, {{5, 19}, {6, 19}}},
      {"product, one place", math::MarkProductPoints, 0, 0, {{5, 19}, {8, 19}}},
      {"product, two places", math::MarkProductPoints, 1, 0, {{5, 19}, {6, 19}, {8, 17}}},
      {"long product, one place", math::MarkLongProductPoints, 0, 0, {{5, 19}, {11, 19}}},
      {"long product, two places", math::MarkLongProductPoints, 1, 0, {{5, 19}, {11, 17}}},
      {"division, one place", math::MarkDivisionPoints, 0, 0, {{7, 24}}},
      {"division, two places", math::MarkDivisionPoints, 1, 0, {{7, 24}, {7, 16}}},
      {"quotient, one place", math::MarkQuotientPoints, 0, 0, {{7, 24}, {5, 24}}},
      {"quotient, two places", math::MarkQuotientPoints, 1, 0, {{7, 24}, {7, 16}}},
      {"quotient, points shifted", math::MarkQuotientPoints, 1, 1, {}},
  };
  for (const Case& c : cases) {
    for (int decimal_mode : {1, 0}) {
      SCOPED_TRACE(std::string(c.name) + ", decimal mode " + std::to_string(decimal_mode));
      MathMachine m;
      m.context.DecimalMode = decimal_mode;
      m.context.DecimalChoice = c.decimal_choice;
      m.context.PointsShifted = c.points_shifted;
      m.Run([&c](math::DrillContext& t) {
        t.state.con.SetTextScreen(40);
        t.state.con.SetColour(7, 1);
        c.mark(t);
      });
      Cells points;
      // The whole 25 by 40 screen is searched, so a point outside the listed cells fails the case
      // just as a missing one does.
      for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 40; ++column) {
          if (ScreenText(m.display(), row, column, 1) == ".") points.insert({row, column});
        }
      }
      EXPECT_EQ(points, decimal_mode == 1 ? c.cells : Cells{});
    }
  }
}

}  // namespace
