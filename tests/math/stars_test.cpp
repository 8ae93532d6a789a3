/*
 * Checks the counting pictures made of stars: steady stars are the ones to count, blinking ones
 * are taken away or belong to the other groups. Each case sets the operands and answer, draws on a
 * prepared blue panel and compares rows 4 to 12 cell by cell with the expected columns. The
 * caption, the border and the colour left behind are checked after every picture.
 */
#include "math/stars.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/math_fixture.h"

namespace {

using tutor_test::MathMachine;
using tutor_test::RowColours;
using tutor_test::ScreenText;

// One row of an expected picture together with the problem that draws it. As an extra row only the
// row number and the two sets are read, so its name and operands can stay empty.
struct StarCase {
  const char* name;
  int operation;
  int top, bottom, answer;
  int row;
  std::set<int> steady;    // columns of the steady stars in `row`
  std::set<int> blinking;  // columns of the blinking stars in `row`
};

// Stars stand two columns apart: 16 to 22 gives 16, 18, 20 and 22, one star per unit.
std::set<int> Columns(int first, int last) {
  std::set<int> columns;
  for (int c = first; c <= last; c += 2) columns.insert(c);
  return columns;
}

std::set<int> Join(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Draws the picture on the blue panel and checks every star of rows 4 to 12.
void CheckPicture(void (*show)(math::DrillContext&), const StarCase& c,
                  const std::vector<StarCase>& extra_rows = {}) {
  SCOPED_TRACE(c.name);
  MathMachine m;
  m.state.BorderColour = 14;
  m.context.drill.Operation = c.operation;
  m.context.drill.TopOperand = c.top;
  m.context.drill.BottomOperand = c.bottom;
  m.context.drill.Answer = c.answer;
  m.Run([show](math::DrillContext& t) {
    t.state.con.SetColour(7, 1);
    for (int row = 4; row <= 12; ++row) {
      t.state.con.Locate(row, 2);
      t.state.con.Print(std::string(38, ' '));
    }
    show(t);
    t.state.con.Locate(24, 1);
    t.state.con.Print("x");  // shows the colour the picture leaves behind
  });
  // A row without an entry must hold no stars at all. The rows are not merged: if two entries name
  // the same row, the later one replaces the earlier.
  std::vector<StarCase> rows = {c};
  rows.insert(rows.end(), extra_rows.begin(), extra_rows.end());
  for (int row = 4; row <= 12; ++row) {
    std::set<int> steady;
    std::set<int> blinking;
    for (const StarCase& r : rows) {
      if (r.row == row) {
        steady = r.steady;
        blinking = r.blinking;
      }
    }
    for (int column = 1; column <= 40; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      const bool is_steady = steady.count(column) > 0;
      const bool is_blinking = blinking.count(column) > 0;
      EXPECT_EQ(ScreenText(m.display(), row, column, 1), is_steady || is_blinking ? "*" : " ");
      if (is_steady) {
        EXPECT_EQ(RowColours(m.display(), row, column), "7/1");
      }
      if (is_blinking) {
        EXPECT_EQ(RowColours(m.display(), row, column), "23/1");
      }
    }
  }
  EXPECT_EQ(ScreenText(m.display(), 23, 2, 38), "    Count stars that do not blink     ");
  EXPECT_EQ(RowColours(m.display(), 23, 2), "0/5");
  EXPECT_EQ(RowColours(m.display(), 24, 1), "7/1");
  EXPECT_EQ(m.display().border, 14);
}

TEST(ShowStarsAddSub, AdditionShowsBothNumbersInSteadyStars) {
  CheckPicture(math::ShowStarsAddSub, {"4 + 4", 1, 4, 4, 8, 5, Columns(16, 22), {}},
               {{"", 1, 0, 0, 0, 8, Columns(16, 22), {}}});
  CheckPicture(math::ShowStarsAddSub, {"3 + 1", 1, 3, 1, 4, 5, Columns(16, 20), {}},
               {{"", 1, 0, 0, 0, 8, {16}, {}}});
}

TEST(ShowStarsAddSub, WhatIsTakenAwayBlinksInBothRows) {
  // For a subtraction the lower operand is stored as a negative number, -4 for 4 - 4.
  CheckPicture(math::ShowStarsAddSub, {"4 - 4", 0, 4, -4, 0, 5, {}, Columns(16, 22)},
               {{"", 0, 0, 0, 0, 8, {}, Columns(16, 22)}});
  // The first star of the upper row blinks, and the steady ones in columns 18 and 20 are the
  // answer 2.
  CheckPicture(math::ShowStarsAddSub, {"3 - 1", 0, 3, -1, 2, 5, {18, 20}, {16}},
               {{"", 0, 0, 0, 0, 8, {}, {16}}});
}

TEST(ShowStarsMulDiv, MultiplicationShowsGroupsInTheAnswerRow) {
  // The lower operand is the number of groups. A group of 4 starts 9 columns after the one before,
  // at 15, 24 and 33, so 4 X 3 just fits, ending in column 39.
  CheckPicture(math::ShowStarsMulDiv,
               {"4 X 3",
                1,
                4,
                3,
                12,
                10,
                Join(Join(Columns(15, 21), Columns(24, 30)), Columns(33, 39)),
                {}});
  CheckPicture(math::ShowStarsMulDiv, {"2 X 1", 1, 2, 1, 2, 10, {15, 17}, {}});
  CheckPicture(math::ShowStarsMulDiv, {"0 X 3", 1, 0, 3, 0, 10, {}, {}});
}

TEST(ShowStarsMulDiv, DivisionShowsOneSteadyGroupBesideTheDividend) {
  // The 12 stars form 3 groups of 4; the steady first group is the answer, and the other 8 blink.
  CheckPicture(math::ShowStarsMulDiv,
               {"12 / 3", 0, 12, 3, 4, 5, Columns(15, 21), Join(Columns(24, 30), Columns(33, 39))});
  CheckPicture(math::ShowStarsMulDiv, {"3 / 1", 0, 3, 1, 3, 5, Columns(15, 19), {}});
  CheckPicture(math::ShowStarsMulDiv, {"0 / 2", 0, 0, 2, 0, 5, {}, {}});
}

TEST(ShowStarsMulDiv, StarsNeverGoPastTheLastColumn) {
  // 6 X 5 would need columns up to 79; the row stops at column 40.
  CheckPicture(math::ShowStarsMulDiv,
               {"6 X 5", 1, 6, 5, 30, 10, Join(Columns(15, 25), Columns(28, 38)), {}});
}

}  // namespace
