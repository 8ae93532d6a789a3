/*
 * Checks how multiplication and division problems are drawn at random, how their short form looks,
 * and how a worked multiplication is led step by step. For the worked form the machine halts at
 * each question, so a test reads the question, the digits and the blinking as they stand and then
 * answers to move on. What a block checks is therefore gone after the next Answer. Events hands
 * over what has happened since it was last called, so each call also clears the record.
 */
#include "math/mul_div.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/math_fixture.h"
#include "tests/support/mul_div_fixture.h"

namespace {

using tutor_test::Picture;
using tutor_test::WorkedMachine;

// Starts a worked multiplication of (top + 10) x bottom on the blue panel.
void StartMultiplication(WorkedMachine& m, int top, int bottom, int decimal_mode,
                         int decimal_choice) {
  // The worked form shows the first factor 10 higher than TopOperand, so 13 stands for 23; the
  // second factor is used as given.
  m.context.drill.TopOperand = top;
  m.context.drill.BottomOperand = bottom;
  m.context.DecimalMode = decimal_mode;
  m.state.BorderColour = 3;
  // Operands, mode and this draw must be in place before Start, which runs on to the first
  // question.
  m.Draw(decimal_choice, 2);
  m.Start(math::WorkedMultiplication);
}

TEST(MulDivGeneration, DrawsInOrderAndEveryDivisionComesOutEven) {
  struct Case {
    int max_operand;
    std::vector<double> draws;
    int operation, bottom, top, answer;
  };
  // The expected values fit this scheme: a first draw of 0.5 or more multiplies; the second gives
  // bottom = 1 + int(draw x (max - 1)), so it is at least 1 and can divide; the third gives a
  // factor int(draw x (max + 1)). Division multiplies back to get an even dividend: max 20 with
  // draws 0.5 and 0.5 gives 10 and 10, so 100 divided by 10.
  const Case cases[] = {
      {4, {0.6, 0.0, 0.0}, 1, 1, 0, 0},       // first factor 0: answer 0
      {4, {0.6, 0.999, 0.999}, 1, 3, 4, 12},  // the largest level-1 product, 4 X 3
      {4, {0.2, 0.999, 0.999}, 0, 3, 12, 4},  // 12 divided by 3
      {9, {0.1, 0.999, 0.0}, 0, 8, 0, 0},     // 0 divided by 8
      {9, {0.9, 0.5, 0.5}, 1, 5, 5, 25},     {20, {0.7, 0.999, 0.999}, 1, 19, 20, 380},
      {20, {0.4, 0.5, 0.5}, 0, 10, 100, 10},
  };
  for (const Case& c : cases) {
    WorkedMachine m;
    m.context.drill.MaxOperand = c.max_operand;
    for (double draw : c.draws) m.machine.console().random().Enqueue(draw);
    // A marker behind the three draws: a fourth draw would use it up, and the Rnd check at the end
    // would not see 0.25.
    m.machine.console().random().Enqueue(0.25);
    math::NewMulDivProblem(m.context);
    const math::DrillRecord& drill = m.context.drill;
    SCOPED_TRACE("max " + std::to_string(c.max_operand) + " draws " + std::to_string(c.draws[0]) +
                 " " + std::to_string(c.draws[1]) + " " + std::to_string(c.draws[2]));
    EXPECT_EQ(drill.Operation, c.operation);
    EXPECT_EQ(drill.BottomOperand, c.bottom);
    EXPECT_EQ(drill.TopOperand, c.top);
    EXPECT_EQ(drill.Answer, c.answer);
    EXPECT_EQ(m.machine.console().Rnd(), 0.25) << "three draws, no more";
  }
}

TEST(MulDivShortForm, SignIsXOrTheDivisionSign) {
  struct Case {
    int column_offset, operation, top, bottom;
    std::string sign;
  };
  // Character code F6 hex is the division sign in the PC text-mode character set.
  const Case cases[] = {
      {0, 1, 4, 3, "X"}, {10, 1, 9, 8, "X"}, {0, 0, 12, 3, "\xf6"}, {10, 0, 72, 8, "\xf6"}};
  for (const Case& c : cases) {
    WorkedMachine m;
    m.context.drill.ColumnOffset = c.column_offset;
    m.context.drill.Operation = c.operation;
    m.context.drill.TopOperand = c.top;
    m.context.drill.BottomOperand = c.bottom;
    math::DrawMulDivShortForm(m.context);
    const int end = c.column_offset + 10;
    SCOPED_TRACE("offset " + std::to_string(c.column_offset) + " operation " +
                 std::to_string(c.operation));
    EXPECT_EQ(m.Text(8, c.column_offset + 7, 1), c.sign);
    EXPECT_EQ(m.Text(8, end, 1), std::to_string(c.bottom));
    const std::string top = std::to_string(c.top);
    // Counts back from the last column: 12 at offset 0 starts in column 9 and ends in column 10,
    // above the one-digit lower number.
    EXPECT_EQ(m.Text(5, end - static_cast<int>(top.size()) + 1, static_cast<int>(top.size())), top);
  }
}

TEST(WorkedMultiplication, TwentyThreeTimesFourteenStepByStep) {
  WorkedMachine m;
  // 23 x 14 = 322, made of 23 x 4 = 92 and 23 x 10 = 230. Hundreds, tens and ones stand in columns
  // 16, 18 and 20, with the columns between them left free.
  StartMultiplication(m, 13, 14, 0, 0);

  // The factors, ones under ones, the line under them, then a 2-second look before the first step.
  EXPECT_EQ(m.Text(5, 14, 9), "    2 3  ");
  EXPECT_EQ(m.Text(6, 14, 9), "  X 1 4  ");
  EXPECT_EQ(m.Text(7, 14, 9), Picture("   ====  "));
  EXPECT_EQ(m.Events(), std::vector<std::string>{"delay 2.000"});
  EXPECT_EQ(m.context.drill.PromptRow, 12);

  EXPECT_EQ(m.Question(), " 3 X 4 =");
  // The digits named in the question are the ones that blink; the pair from the step before must
  // stop.
  EXPECT_TRUE(m.Blinks(5, 20) && m.Blinks(6, 20));
  EXPECT_FALSE(m.Blinks(5, 18) || m.Blinks(6, 18));
  m.Answer("12");

  // The 2 goes under the ones, the carry 1 over the top tens digit.
  EXPECT_EQ(m.Question(), " 2 X 4 + 1 =");
  EXPECT_EQ(m.Text(8, 20, 1), "2");
  EXPECT_EQ(m.Text(4, 18, 1), "1");
  EXPECT_TRUE(m.Blinks(4, 18) && m.Blinks(5, 18) && m.Blinks(6, 20));
  EXPECT_FALSE(m.Blinks(5, 20));
  m.Answer("9");

  // The first row gets its hundreds 0; the carry is gone; the placeholder zero stands in row 9.
  EXPECT_EQ(m.Question(), " 3 X 1 =");
  // The 0 before 92 fills the hundreds column, so the later addition has a digit to name there: 1
  // + 0 + 2.
  EXPECT_EQ(m.Text(8, 14, 9), "  0 9 2  ");
  EXPECT_EQ(m.Text(4, 14, 9), "         ");
  EXPECT_EQ(m.Text(9, 20, 1), "0");
  EXPECT_TRUE(m.Blinks(5, 20) && m.Blinks(6, 18));
  EXPECT_FALSE(m.Blinks(6, 20) || m.Blinks(5, 18));
  m.Answer("3");

  // The bottom digit is named first.
  EXPECT_EQ(m.Question(), " 1 X 2 =");
  EXPECT_EQ(m.Text(9, 18, 1), "3");
  EXPECT_TRUE(m.Blinks(5, 18) && m.Blinks(6, 18));
  EXPECT_FALSE(m.Blinks(5, 20));
  m.Answer("2");

  // The addition now works down rows 8 and 9, 092 + 230, column by column from the ones.
  EXPECT_EQ(m.Question(), " 2 + 0 =");
  EXPECT_EQ(m.Text(9, 14, 9), "  2 3 0  ");
  EXPECT_EQ(m.Text(10, 14, 9), Picture("  =====  "));
  EXPECT_TRUE(m.Blinks(8, 20) && m.Blinks(9, 20));
  EXPECT_FALSE(m.Blinks(5, 18) || m.Blinks(6, 18));
  m.Answer("2");

  EXPECT_EQ(m.Question(), " 9 + 3 =");
  EXPECT_EQ(m.Text(11, 20, 1), "2");
  EXPECT_TRUE(m.Blinks(8, 18) && m.Blinks(9, 18));
  EXPECT_FALSE(m.Blinks(8, 20) || m.Blinks(9, 20));
  m.Answer("12");

  // The carry of the tens column stands in row 7 over the hundreds.
  EXPECT_EQ(m.Question(), " 1 + 0 + 2 =");
  EXPECT_EQ(m.Text(11, 18, 1), "2");
  // 9 + 3 = 12 leaves 2 in the tens column and carries 1, which the next question names first.
  EXPECT_EQ(m.Text(7, 16, 1), "1");
  EXPECT_TRUE(m.Blinks(7, 16) && m.Blinks(8, 16) && m.Blinks(9, 16));
  EXPECT_FALSE(m.Blinks(8, 18) || m.Blinks(9, 18));
  m.Answer("3");

  ASSERT_TRUE(m.ended());
  const std::vector<std::string> rows = {
      "         ",  // row 4: no carry left
      "    2 3  ",          "  X 1 4  ",
      Picture("  1 ===  "),  // the carry's trailing blank stands in column 17
      "  0 9 2  ",          "  2 3 0  ", Picture("  =====  "), "  3 2 2  ",
  };
  for (int row = 4; row <= 11; ++row) {
    EXPECT_EQ(m.Text(row, 14, 9), rows[static_cast<std::size_t>(row - 4)]) << "row " << row;
    for (int column = 14; column <= 22; ++column) {
      // A digit still blinking would have foreground 23, so this also proves that the blinking has
      // ended everywhere.
      EXPECT_EQ(m.Cell(row, column).fg, 7) << "row " << row << " column " << column;
      EXPECT_EQ(m.Cell(row, column).bg, 1) << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(m.Text(12, 2, 38), std::string(38, ' '));
  EXPECT_EQ(m.state.SameColours, "n");
  // The record was last emptied before the first answer, so this covers all seven steps.
  EXPECT_TRUE(m.Events().empty()) << "no beep for right steps";
}

TEST(WorkedMultiplication, OneDigitSecondFactorEndsAfterTwoQuestions) {
  struct Case {
    int top, bottom;
    std::string first_question;
    std::string first_answer;
    std::string second_question;
    std::string second_answer;
    std::string product_row;  // row 8, columns 14 to 22
  };
  // 29 x 9 shows a large carry: 81 writes 1 and carries 8, then 2 x 9 + 8 = 26 gives 261. In the
  // last two cases the ones product is 0, and the second question leaves the carry out instead of
  // adding 0.
  const Case cases[] = {
      {13, 4, " 3 X 4 =", "12", " 2 X 4 + 1 =", "9", "    9 2  "},
      {19, 9, " 9 X 9 =", "81", " 2 X 9 + 8 =", "26", "  2 6 1  "},
      {10, 3, " 0 X 3 =", "0", " 2 X 3 =", "6", "    6 0  "},
      {20, 1, " 0 X 1 =", "0", " 3 X 1 =", "3", "    3 0  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top + 10) + " x " + std::to_string(c.bottom));
    WorkedMachine m;
    StartMultiplication(m, c.top, c.bottom, 0, 0);
    EXPECT_EQ(m.Text(6, 18, 1), " ") << "no tens digit for a one-digit factor";
    EXPECT_EQ(m.Question(), c.first_question);
    m.Answer(c.first_answer);
    EXPECT_EQ(m.Question(), c.second_question);
    m.Answer(c.second_answer);
    ASSERT_TRUE(m.ended());
    EXPECT_EQ(m.Text(8, 14, 9), c.product_row);
    // The carry row is cleared, and with one lower digit there is no second partial product,
    // addition or sum below row 8.
    for (int row : {4, 9, 10, 11, 12}) {
      EXPECT_EQ(m.Text(row, 2, 38), std::string(38, ' ')) << "row " << row;
    }
    for (int column = 14; column <= 22; ++column) {
      EXPECT_FALSE(m.Blinks(5, column) || m.Blinks(6, column) || m.Blinks(8, column));
    }
  }
}

TEST(WorkedMultiplication, WrongStepsBeepAndRepeatAndEscapeLeavesThePicture) {
  WorkedMachine m;
  StartMultiplication(m, 13, 14, 0, 0);
  // Throws away the opening delay, so the checks below see only what the answers cause.
  m.Events();

  m.Answer("11");
  EXPECT_EQ(m.Events(), std::vector<std::string>{"beep"});
  EXPECT_EQ(m.Question(), " 3 X 4 =") << "the same question, the field empty again";
  EXPECT_EQ(m.Text(8, 20, 1), " ") << "nothing written for a wrong step";
  m.Answer("");
  EXPECT_EQ(m.Events(), std::vector<std::string>{"beep"}) << "an empty answer is wrong";
  // Switched in the middle of a problem: the sound setting is looked up again at each wrong step.
  m.state.SoundOff = 1;
  m.Answer("13");
  EXPECT_TRUE(m.Events().empty()) << "no beep with sound off";
  EXPECT_EQ(m.Question(), " 3 X 4 =");
  m.Answer("12");
  EXPECT_EQ(m.Question(), " 2 X 4 + 1 =");

  m.Escape();
  ASSERT_TRUE(m.ended());
  EXPECT_TRUE(m.Events().empty());
  EXPECT_EQ(m.context.FieldResult, shell::EditResult::kEscape);
  EXPECT_TRUE(m.Blinks(5, 18) && m.Blinks(4, 18)) << "the picture stays, blinking included";
  EXPECT_EQ(m.Text(8, 20, 1), "2");
}

TEST(WorkedMultiplication, PointsAtLevelFour) {
  struct Case {
    int bottom;
    int decimal_choice;
    std::vector<std::string> answers;
    std::vector<std::pair<int, int>> points;  // row, column
  };
  // The digits are worked out as whole numbers and only the point moves. From 322, one decimal
  // place gives 32.2 with the point in column 19, between tens and ones; two places give 3.22 with
  // it in column 17. From 92 the same columns give 9.2 and .92, the latter without a leading 0.
  const Case cases[] = {
      // 2.3 x 14 = 32.2 and 2.3 x 1.4 = 3.22
      {14, 0, {"12", "9", "3", "2", "2", "12", "3"}, {{5, 19}, {11, 19}}},
      {14, 1, {"12", "9", "3", "2", "2", "12", "3"}, {{5, 19}, {6, 19}, {11, 17}}},
      // 2.3 x 4 = 9.2 and 2.3 x .4 = .92
      {4, 0, {"12", "9"}, {{5, 19}, {8, 19}}},
      {4, 1, {"12", "9"}, {{5, 19}, {6, 19}, {8, 17}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("23 x " + std::to_string(c.bottom) + " choice " +
                 std::to_string(c.decimal_choice));
    WorkedMachine m;
    StartMultiplication(m, 13, c.bottom, 1, c.decimal_choice);
    // Queued after Start, which has already used the draw for the second factor's point, so it
    // must still be there at the end.
    m.machine.console().random().Enqueue(0.25);
    // The factors' points from the start: the first factor always has one decimal place.
    EXPECT_EQ(m.Text(5, 19, 1), ".");
    EXPECT_EQ(m.Text(6, 19, 1), c.decimal_choice == 1 ? "." : " ");
    for (const std::string& answer : c.answers) m.Answer(answer);
    ASSERT_TRUE(m.ended());
    EXPECT_EQ(m.machine.console().Rnd(), 0.25) << "one draw for DecimalChoice";
    for (int row = 4; row <= 12; ++row) {
      for (int column = 2; column <= 39; ++column) {
        const bool point = std::find(c.points.begin(), c.points.end(),
                                     std::pair<int, int>{row, column}) != c.points.end();
        // Looks at every cell of the area, so a stray point fails as surely as a missing one.
        EXPECT_EQ(m.Text(row, column, 1) == ".", point) << "row " << row << " column " << column;
      }
    }
  }
}

TEST(WorkedMultiplication, NoPointsAtLevelThree) {
  // Choice 1 would give the second factor a point at level 4; with DecimalMode 0 it must have no
  // effect.
  for (int decimal_choice : {0, 1}) {
    WorkedMachine m;
    StartMultiplication(m, 13, 14, 0, decimal_choice);
    for (const char* answer : {"12", "9", "3", "2", "2", "12", "3"}) m.Answer(answer);
    ASSERT_TRUE(m.ended());
    for (int row = 4; row <= 12; ++row) {
      EXPECT_EQ(m.Text(row, 2, 38).find('.'), std::string::npos) << "row " << row;
    }
  }
}

}  // namespace
