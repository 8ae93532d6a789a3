/*
 * Plays the long division exercise as a pupil would and checks its questions, layout, blinking,
 * pauses and decimal points. StartDivision loads the operands and runs to the first question; each
 * Answer then moves the machine to its next stop, where the screen and events can be read. Tests
 * that need the screen as it stood during a timed pause use a plain MathMachine and its recorded
 * waits instead.
 */
#include "math/long_division.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "shell/program_state.h"
#include "tests/support/math_fixture.h"
#include "tests/support/mul_div_fixture.h"

namespace {

using tutor_test::Picture;
using tutor_test::WorkedMachine;

// Starts a long division whose divisor and quotient come out 3 more than given.
void StartDivision(WorkedMachine& m, int divisor, int quotient, int decimal_mode,
                   int decimal_choice) {
  // These are the operands before the exercise adds 3 to each and replaces TopOperand with the
  // product of the raised values. For 19 and 20 the dividend becomes 22 x 23 = 506, not 380.
  m.context.drill.BottomOperand = divisor;
  m.context.drill.Answer = quotient;
  m.context.drill.TopOperand = divisor * quotient;
  m.context.DecimalMode = decimal_mode;
  m.state.BorderColour = 3;
  m.Draw(decimal_choice, 2);
  m.Start(math::LongDivision);
}

TEST(LongDivision, WorkedToTheEndInTheWrittenLayout) {
  struct Step {
    std::string question;
    std::string answer;
  };
  struct Case {
    int divisor, quotient;  // as drawn, before the 3 is added
    std::vector<Step> steps;
    std::vector<std::string> rows;  // rows 5 to 10, columns 14 to 26
  };
  // Thirteen characters cover columns 14 to 26, so index i lies in column 14 + i. Digits fall on
  // odd columns, the divisor on 15 and 17 and the dividend on 21, 23 and 25, which leaves even
  // columns free for decimal points.
  const std::string kBracket = Picture("     +====== ");
  const std::string kEmpty(13, ' ');
  const Case cases[] = {
      // 506 / 22, the largest: two quotient digits, a one-digit remainder.
      {19,
       20,
       {{" 22 goes into 50 how many times", "2"},
        {" 50 - 44 =", "6"},
        {" 22 goes into 66 how many times", "3"}},
       {"         2 3 ", kBracket, Picture(" 2 2 | 5 0 6 "), Picture("     - 4 4 | "),
        Picture("       ====v "), "         6 6 "}},
      // 12 / 4, the smallest: one quotient digit, no product, subtraction or arrow.
      {1,
       0,
       {{" 4 goes into 1 how many times", "0"}, {" 4 goes into 12 how many times", "3"}},
       {"           3 ", kBracket, Picture("   4 |   1 2 "), kEmpty, kEmpty, kEmpty}},
      // 105 / 7 shows the dividend's tens digit 0.
      {4,
       12,
       {{" 7 goes into 10 how many times", "1"},
        {" 10 - 7 =", "3"},
        {" 7 goes into 35 how many times", "5"}},
       {"         1 5 ", kBracket, Picture("   7 | 1 0 5 "), Picture("     -   7 | "),
        Picture("       ====v "), "         3 5 "}},
      // 105 / 21: a three-digit dividend with a one-digit quotient.
      {18,
       2,
       {{" 21 goes into 10 how many times", "0"}, {" 21 goes into 105 how many times", "5"}},
       {"           5 ", kBracket, Picture(" 2 1 | 1 0 5 "), kEmpty, kEmpty, kEmpty}},
      // 399 / 21: a two-digit remainder.
      {18,
       16,
       {{" 21 goes into 39 how many times", "1"},
        {" 39 - 21 =", "18"},
        {" 21 goes into 189 how many times", "9"}},
       {"         1 9 ", kBracket, Picture(" 2 1 | 3 9 9 "), Picture("     - 2 1 | "),
        Picture("       ====v "), "       1 8 9 "}},
      // 96 / 8: no hundreds digit.
      {5,
       9,
       {{" 8 goes into 9 how many times", "1"},
        {" 9 - 8 =", "1"},
        {" 8 goes into 16 how many times", "2"}},
       {"         1 2 ", kBracket, Picture("   8 |   9 6 "), Picture("     -   8 | "),
        Picture("       ====v "), "         1 6 "}},
  };
  for (const Case& c : cases) {
    const int divisor = c.divisor + 3;
    const int quotient = c.quotient + 3;
    SCOPED_TRACE(std::to_string(divisor * quotient) + " / " + std::to_string(divisor));
    WorkedMachine m;
    StartDivision(m, c.divisor, c.quotient, 0, 0);
    EXPECT_EQ(m.context.drill.TopOperand, divisor * quotient);
    EXPECT_EQ(m.context.drill.PromptRow, 12);
    for (const Step& step : c.steps) {
      EXPECT_EQ(m.Question(), step.question);
      m.Answer(step.answer);
    }
    ASSERT_TRUE(m.ended());
    for (int row = 5; row <= 10; ++row) {
      // Row 5 holds the quotient, 7 the problem, 8 the product and 10 the next partial dividend.
      // Rows 8 to 10 stay blank when the first quotient digit is 0.
      EXPECT_EQ(m.Text(row, 14, 13), c.rows[static_cast<std::size_t>(row - 5)]) << "row " << row;
      for (int column = 14; column <= 26; ++column) {
        EXPECT_FALSE(m.Blinks(row, column)) << "row " << row << " column " << column;
      }
    }
    EXPECT_EQ(m.Text(12, 2, 38), std::string(38, ' '));
    EXPECT_EQ(m.state.SameColours, "n");
    // Three steps mean a nonzero first quotient digit, and so a product line with its own pause:
    // two delays. With two steps only the opening pause remains.
    EXPECT_EQ(m.Events(), std::vector<std::string>(c.steps.size() == 3 ? 2 : 1, "delay 2.000"))
        << "the look at the problem, and the product line when there is one";
  }
}

TEST(LongDivision, WhatBlinksAtEachStep) {
  WorkedMachine m;
  StartDivision(m, 19, 20, 0, 0);  // 506 / 22

  // First question: the first two digits and the divisor blink.
  EXPECT_TRUE(m.Blinks(7, 21) && m.Blinks(7, 23) && m.Blinks(7, 15) && m.Blinks(7, 17));
  EXPECT_FALSE(m.Blinks(7, 25));
  m.Answer("2");

  // Subtraction: the product blinks under the first two digits, the divisor is steady.
  EXPECT_EQ(m.Text(5, 23, 1), "2");
  EXPECT_TRUE(m.Blinks(8, 21) && m.Blinks(8, 23) && m.Blinks(7, 21) && m.Blinks(7, 23));
  EXPECT_FALSE(m.Blinks(7, 15) || m.Blinks(7, 17));
  EXPECT_EQ(m.Text(8, 25, 1), " ") << "no arrow before the subtraction";
  m.Answer("6");

  // Second question: the new partial dividend and the divisor blink, the rest is steady.
  EXPECT_TRUE(m.Blinks(10, 23) && m.Blinks(10, 25) && m.Blinks(7, 15) && m.Blinks(7, 17));
  EXPECT_FALSE(m.Blinks(7, 21) || m.Blinks(7, 23) || m.Blinks(8, 21) || m.Blinks(8, 23));
  // The arrow in column 25 brings the dividend's 6 down beside the remainder 6, which makes the 66
  // of the second question.
  EXPECT_EQ(m.Text(8, 25, 1), Picture("|"));
  EXPECT_EQ(m.Text(9, 25, 1), Picture("v"));
}

TEST(LongDivision, OneDigitQuotientGoesOverTheWholeDividend) {
  WorkedMachine m;
  StartDivision(m, 1, 0, 0, 0);  // 12 / 4
  // 4 goes into 1 zero times, so the product and the subtraction are skipped and the next question
  // takes the whole 12.
  m.Answer("0");
  EXPECT_EQ(m.Question(), " 4 goes into 12 how many times");
  EXPECT_TRUE(m.Blinks(7, 23) && m.Blinks(7, 25) && m.Blinks(7, 17));
  EXPECT_EQ(m.Text(5, 23, 1), " ") << "no first quotient digit";
  EXPECT_EQ(m.Text(8, 19, 1), " ") << "no subtraction";
}

TEST(LongDivision, WrongStepsBeepAndRepeatWithoutASecondProductLine) {
  WorkedMachine m;
  StartDivision(m, 19, 20, 0, 0);  // 506 / 22
  m.Answer("3");
  // Reading the events also empties the list, so each check sees just what happened since the last
  // one.
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"delay 2.000", "beep"}));
  EXPECT_EQ(m.Question(), " 22 goes into 50 how many times");
  EXPECT_EQ(m.Text(5, 23, 1), " ");
  m.Answer("2");
  EXPECT_EQ(m.Events(), std::vector<std::string>{"delay 2.000"}) << "the product line's pause";

  // 50 - 44 is 6, so 16 and an empty entry are both wrong. Each gives a beep and no delay, because
  // the retry starts at the subtraction and not at the product line before it.
  m.Answer("16");
  m.Answer("");
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"beep", "beep"})) << "no second product line";
  EXPECT_EQ(m.Question(), " 50 - 44 =");
  EXPECT_EQ(m.Text(10, 23, 1), " ");
  m.state.SoundOff = 1;
  m.Answer("7");
  EXPECT_TRUE(m.Events().empty()) << "no beep with sound off";
  m.Answer("6");

  // Escape is pressed at the second question, 22 into 66, so the cells left blinking are the
  // partial dividend in row 10 and the divisor.
  m.Escape();
  ASSERT_TRUE(m.ended());
  EXPECT_TRUE(m.Events().empty());
  EXPECT_EQ(m.context.FieldResult, shell::EditResult::kEscape);
  EXPECT_TRUE(m.Blinks(10, 23) && m.Blinks(7, 17)) << "the picture stays, blinking included";
}

// The screens shown during the timed pauses of a long division at level 4 or 3.
std::vector<console::Display> PausesBeforeTheFirstQuestion(int decimal_mode, int decimal_choice) {
  tutor_test::MathMachine m;
  m.context.drill.BottomOperand = 19;
  m.context.drill.Answer = 20;
  m.context.DecimalMode = decimal_mode;
  m.Draw(decimal_choice, 2);
  m.con.SetColour(7, 1);
  m.con.ClearScreen();
  // No answer is supplied, so the run stops at the first question and the waits hold just the
  // pauses before it.
  EXPECT_TRUE(m.Run(math::LongDivision));
  std::vector<console::Display> screens;
  for (const auto& wait : m.waits()) screens.push_back(wait.display);
  return screens;
}

TEST(LongDivision, ShiftMessageOnlyAtLevelFourWithADecimalDivisor) {
  const std::string message = "Let's move both decimal points right";
  const std::vector<console::Display> shifted = PausesBeforeTheFirstQuestion(1, 1);
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_EQ(tutor_test::ScreenText(shifted[1].text, 12, 2, 37), message + " ");
  EXPECT_EQ(tutor_test::ScreenText(shifted[0].text, 12, 2, 37), std::string(37, ' '));
  EXPECT_EQ(tutor_test::ScreenText(shifted[0].text, 7, 14, 13), Picture(" 2.2 | 5 0.6 "))
      << "both points shown before the shift";

  for (const auto& [decimal_mode, decimal_choice] :
       std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {0, 0}}) {
    // A whole divisor needs no shift, and outside decimal mode the choice has no effect, so the
    // one pause left is the look at the problem.
    EXPECT_EQ(PausesBeforeTheFirstQuestion(decimal_mode, decimal_choice).size(), 1u)
        << "mode " << decimal_mode << " choice " << decimal_choice;
  }
}

TEST(LongDivision, ProductLineDuringItsPause) {
  tutor_test::MathMachine m;
  m.context.drill.BottomOperand = 19;
  m.context.drill.Answer = 20;
  m.Draw(0, 2);
  // One answer takes the run past 22 into 50 and it stops at the subtraction. The waits are then
  // the opening pause and the product line, so index 1 is the latter.
  m.Answer("2");
  EXPECT_TRUE(m.Run(math::LongDivision));
  ASSERT_EQ(m.waits().size(), 2u);
  EXPECT_EQ(tutor_test::ScreenText(m.AtWait(1), 12, 2, 14), " 22 x 2 =  44 ");
}

TEST(LongDivision, PointsAtLevelFour) {
  struct Case {
    int decimal_choice;
    std::string before;  // row 7 at the first question, columns 14 to 26
    std::string quotient_row;
    std::string dividend_row;  // at the end
  };
  const Case cases[] = {
      // 50.6 / 22 = 2.3
      {0, Picture(" 2 2 | 5 0.6 "), "         2.3 ", Picture(" 2 2 | 5 0.6 ")},
      // 50.6 / 2.2: both points move right, 506 / 22 = 23 is worked with whole numbers.
      {1, Picture(" 2 2 | 5 0 6 "), "         2 3 ", Picture(" 2.2 | 5 0.6 ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("choice " + std::to_string(c.decimal_choice));
    WorkedMachine m;
    StartDivision(m, 19, 20, 1, c.decimal_choice);
    EXPECT_EQ(m.Text(7, 14, 13), c.before);
    m.Answer("2");
    m.Answer("6");
    // Shifted points mean working in whole numbers, so none of these rows may hold a point. By now
    // the product 44 and the partial dividend 66 are on the screen too.
    if (c.decimal_choice == 1) {
      for (int row = 4; row <= 11; ++row) {
        EXPECT_EQ(m.Text(row, 2, 38).find('.'), std::string::npos) << "row " << row;
      }
    }
    m.Answer("3");
    ASSERT_TRUE(m.ended());
    // With choice 0 the quotient 2.3 has its point above the dividend's. With choice 1 it is a
    // plain 23, while the problem gets both points back, since 506 / 22 and 50.6 / 2.2 are equal.
    EXPECT_EQ(m.Text(5, 14, 13), c.quotient_row);
    EXPECT_EQ(m.Text(7, 14, 13), c.dividend_row);
    // The flag must be 0 again at the end, since MarkQuotientPoints prints no points while it is
    // 1.
    EXPECT_EQ(m.context.PointsShifted, 0);
  }
}

TEST(LongDivision, NoPointsAtLevelThree) {
  WorkedMachine m;
  // Choice 1 is drawn although decimal mode is off, so any point on the screen would show that the
  // choice was obeyed without the mode.
  StartDivision(m, 19, 20, 0, 1);
  for (const char* answer : {"2", "6", "3"}) {
    for (int row = 4; row <= 12; ++row) {
      EXPECT_EQ(m.Text(row, 2, 38).find('.'), std::string::npos) << "row " << row;
    }
    m.Answer(answer);
  }
  ASSERT_TRUE(m.ended());
  for (int row = 4; row <= 12; ++row) {
    EXPECT_EQ(m.Text(row, 2, 38).find('.'), std::string::npos) << "row " << row;
  }
}

}  // namespace
