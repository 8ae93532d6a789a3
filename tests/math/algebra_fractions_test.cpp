/*
 * Drives the two fraction exercises of the algebra drill with fixed draws and typed answers and
 * compares their screens row by row. RunFractions queues the draws, colours, tune and answers in
 * the order the exercise uses them, and Level3 and Level4 fix the exercise and its largest number.
 * When the typed answers run out the exercise stays at the next question, so most tests start the
 * same problem again with one more answer to look at the following step. ScreensOfWaits(3) gives
 * the screens shown for 3 seconds in between, and RewardScreen the one at the end of a solved
 * problem. NewFractionProblem is also tested alone, for its draws, exchange and common
 * denominator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "math/algebra.h"
#include "math/drill_context.h"
#include "tests/support/algebra_fixture.h"

namespace {

using algebra_test::Bar;
using algebra_test::BlinksOn;
using algebra_test::ExerciseRun;
using algebra_test::kEscape;
using algebra_test::PanelOf;
using algebra_test::Pick;
using algebra_test::Placed;
using algebra_test::SteadyOn;
using tutor_test::AnswerKeys;
using tutor_test::ScreenText;
using Answers = std::vector<std::vector<console::Key>>;

// These three draw the arrow that leads from the problem to the work area. At level 3 it stands in
// column 22, with the top corner in row 5, the line in rows 6 to 11 and the bottom corner in row
// 12. Level 4 uses column 23 and ends the line at row 9.
const std::string kVertical = "\xb3";
const std::string kTopCorner = "\xda";
const std::string kBottomCorner = "\xd9";

// The problem is a / b and c / d, joined by a plus when form is 1 and a minus when form is 2. The
// members are in the order in which the numbers are drawn.
struct Fractions {
  int a = 0;
  int b = 0;
  int c = 0;
  int d = 0;
  int form = 0;
};

// Runs a fraction exercise on the fractions as drawn, the reward tune drawn as tune 1, with the
// answers typed one at each wait for a key.
std::unique_ptr<ExerciseRun> RunFractions(void (*exercise)(math::DrillContext&), int largest,
                                          const Fractions& drawn, const Answers& answers) {
  // The five numbers must be queued first, then the colours, then the tune, since the exercise
  // takes them in that order. Pick turns a wanted number from 1 to the given largest into the draw
  // that produces it.
  auto run = std::make_unique<ExerciseRun>();
  run->Rnd({Pick(drawn.a, largest), Pick(drawn.b, largest), Pick(drawn.c, largest),
            Pick(drawn.d, largest), Pick(drawn.form, 2)});
  run->Colours();
  run->Rnd({0.0});
  run->Answers(answers);
  run->RunExercise(exercise);
  return run;
}

// Level 3 draws its numerators and denominators from 1 to 5.
std::unique_ptr<ExerciseRun> Level3(const Fractions& drawn, const Answers& answers) {
  return RunFractions(math::AlgebraLevel3, 5, drawn, answers);
}

// Level 4 draws from 1 to 9, which allows a common denominator of 72 and a total of 153.
std::unique_ptr<ExerciseRun> Level4(const Fractions& drawn, const Answers& answers) {
  return RunFractions(math::AlgebraLevel4, 9, drawn, answers);
}

// An empty string stands for an answer without digits, which the exercises reject with a beep. ESC
// is a key and not text, so tests that need it build the list by hand.
Answers AnswersOf(std::initializer_list<const char*> typed) {
  Answers answers;
  for (const char* text : typed) answers.push_back(AnswerKeys(text));
  return answers;
}

// --- the problem drawn ---

struct DrawCase {
  const char* name;
  int largest;
  Fractions drawn;
  Fractions shown;  // after the exchange rule
  // This is the least common multiple of the denominators, and the total is the numerator over it,
  // after adding or subtracting. For 5/6 - 7/9 they are 18 and 5 x 3 - 7 x 2 = 1.
  int common;
  int total;
};

// The fractions change places only when a subtraction would fall below zero. A difference of
// exactly zero, as in 2/4 - 1/2, keeps the drawn order, and so does a sum with the smaller
// fraction first.
const DrawCase kDrawCases[] = {
    {"1/2 + 1/3", 5, {1, 2, 1, 3, 1}, {1, 2, 1, 3, 1}, 6, 5},
    {"equal fractions are not exchanged", 5, {2, 4, 1, 2, 2}, {2, 4, 1, 2, 2}, 4, 0},
    {"1/2 + 1/2", 5, {1, 2, 1, 2, 1}, {1, 2, 1, 2, 1}, 2, 2},
    {"N and L are not reduced", 5, {3, 4, 1, 2, 1}, {3, 4, 1, 2, 1}, 4, 5},
    {"equal denominators", 5, {2, 5, 1, 5, 1}, {2, 5, 1, 5, 1}, 5, 3},
    {"a sum keeps the smaller fraction first", 5, {1, 3, 1, 2, 1}, {1, 3, 1, 2, 1}, 6, 5},
    {"a subtraction below zero is exchanged", 5, {1, 3, 1, 2, 2}, {1, 2, 1, 3, 2}, 6, 1},
    {"7/9 - 5/6 becomes 5/6 - 7/9", 9, {7, 9, 5, 6, 2}, {5, 6, 7, 9, 2}, 18, 1},
    {"denominators 8 and 9", 9, {1, 8, 1, 9, 1}, {1, 8, 1, 9, 1}, 72, 17},
    {"the largest total", 9, {9, 8, 9, 9, 1}, {9, 8, 9, 9, 1}, 72, 153},
};

TEST(FractionProblem, DrawsExchangesAndCommonDenominator) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.name);
    ExerciseRun run;
    // The sixth value is a marker behind the five draws, read back at the end of the loop. It has
    // an exact binary form, so comparing it with EXPECT_EQ is reliable.
    run.Rnd({Pick(c.drawn.a, c.largest), Pick(c.drawn.b, c.largest), Pick(c.drawn.c, c.largest),
             Pick(c.drawn.d, c.largest), Pick(c.drawn.form, 2), 0.125});
    math::AlgebraRecord problem;
    math::NewFractionProblem(run.con, c.largest, problem);
    EXPECT_EQ(problem.FirstNumerator, c.shown.a);
    EXPECT_EQ(problem.FirstDenominator, c.shown.b);
    EXPECT_EQ(problem.SecondNumerator, c.shown.c);
    EXPECT_EQ(problem.SecondDenominator, c.shown.d);
    EXPECT_EQ(problem.Form, c.shown.form);
    EXPECT_EQ(problem.CommonDenominator, c.common);
    EXPECT_EQ(problem.NumeratorTotal, c.total);
    EXPECT_EQ(run.con.Rnd(), 0.125) << "exactly five draws";
  }
}

// --- level 3: adding and subtracting fractions ---

TEST(AlgebraLevel3, OneHalfPlusOneThirdRowByRow) {
  const Fractions problem{1, 2, 1, 3, 1};
  // The text starts in column 3, which puts the bars in columns 7 to 9 and 13 to 15. The
  // numerators and denominators stand at their centres, columns 8 and 14.
  const std::string problem_row6 = "y = " + Bar(3) + " + " + Bar(3);

  auto asked = Level3(problem, {});
  EXPECT_EQ(asked->Panel(5), Placed({{8, "1"}, {14, "1"}}));
  EXPECT_EQ(asked->Panel(6), Placed({{3, problem_row6}}));
  EXPECT_EQ(asked->Panel(7), Placed({{8, "2"}, {14, "3"}}));
  EXPECT_EQ(asked->Panel(12), Placed({{3, "The least common denominator is"}}));
  // The question has 31 characters from column 3 to 33, and the answer starts after one blank, in
  // column 35.
  EXPECT_EQ(asked->Cursor(), std::make_pair(12, 35));

  // The conversion is written out and shown for 3 seconds before the arrow comes.
  auto converting = Level3(problem, AnswersOf({"6"}));
  const auto pauses = converting->ScreensOfWaits(3);
  ASSERT_EQ(pauses.size(), 1u);
  // Starting in column 8, the two question marks fall in columns 12 and 20. The later blink checks
  // on row 9 use these columns.
  EXPECT_EQ(PanelOf(*pauses[0], 9), Placed({{8, "1 x ? + 1 x ?"}}));
  // The long bar covers columns 7 to 21, and the common denominator stands below its centre in
  // column 14.
  EXPECT_EQ(PanelOf(*pauses[0], 10), Placed({{3, "y = " + Bar(15)}}));
  EXPECT_EQ(PanelOf(*pauses[0], 11), Placed({{14, "6"}}));
  EXPECT_EQ(PanelOf(*pauses[0], 12), Placed({}));
  EXPECT_EQ(PanelOf(*pauses[0], 6), Placed({{3, problem_row6}}));

  // Then the arrow, and L / b asked in the work area with b, L and the first "?" blinking.
  EXPECT_EQ(converting->Panel(5),
            Placed({{8, "1"}, {14, "1"}, {22, kTopCorner + ">"}, {26, "6 / 2 ="}}));
  // Row 5 has the top corner and row 12 the bottom one, so the straight part must fill the rows
  // between without a gap.
  for (int row = 6; row <= 11; ++row) {
    EXPECT_EQ(ScreenText(converting->screen(), row, 22, 1), kVertical) << "row " << row;
  }
  EXPECT_EQ(converting->Panel(12), Placed({{22, kBottomCorner}}));
  // The blinking cells are the numbers of the question 6 / 2 and the place where its result will
  // go. The second denominator must stay steady until its own turn.
  EXPECT_TRUE(converting->Blinks(7, 8));
  EXPECT_TRUE(converting->Blinks(11, 14));
  EXPECT_TRUE(converting->Blinks(9, 12));
  EXPECT_TRUE(converting->Steady(7, 14));
  EXPECT_EQ(converting->Cursor(), std::make_pair(5, 34));

  // L / b takes the place of the first "?"; now d and the second "?" blink.
  auto second_factor = Level3(problem, AnswersOf({"6", "3"}));
  // The answer 6 / 2 = 3 has replaced the first question mark. The common denominator goes on
  // blinking, since the next question, 6 / 3, needs it too.
  EXPECT_EQ(second_factor->Panel(9), Placed({{8, "1 x 3 + 1 x ?"}, {22, kVertical}}));
  EXPECT_TRUE(second_factor->Steady(9, 12));
  EXPECT_TRUE(second_factor->Steady(7, 8));
  EXPECT_TRUE(second_factor->Blinks(7, 14));
  EXPECT_TRUE(second_factor->Blinks(9, 20));
  EXPECT_EQ(second_factor->Panel(5),
            Placed({{8, "1"}, {14, "1"}, {22, kTopCorner + ">"}, {26, "6 / 3 ="}}));

  // The work area: ? + ? over L, the first numerator asked on row 12.
  auto work = Level3(problem, AnswersOf({"6", "3", "2"}));
  EXPECT_EQ(work->Panel(5), Placed({{8, "1"}, {14, "1"}, {22, kTopCorner + ">"}, {30, "? + ?"}}));
  // The bar of the work area runs from column 29 to 35, so the common denominator is centred in
  // column 32, with the two numerators on either side of it in columns 30 and 34.
  EXPECT_EQ(work->Panel(6), Placed({{3, problem_row6}, {22, kVertical}, {25, "y = " + Bar(7)}}));
  EXPECT_EQ(work->Panel(7), Placed({{8, "2"}, {14, "3"}, {22, kVertical}, {32, "6"}}));
  EXPECT_EQ(work->Panel(9), Placed({{8, "1 x 3 + 1 x 2"}, {22, kVertical}}));
  EXPECT_TRUE(work->Blinks(5, 30));
  EXPECT_TRUE(work->Steady(7, 14));
  EXPECT_TRUE(work->Steady(11, 14));
  // The question multiplies the first numerator by the factor just found, 1 x 3. It goes to row 12
  // because row 5 now holds the numerators.
  EXPECT_EQ(work->Panel(12), Placed({{22, kBottomCorner}, {26, "1 x 3 ="}}));
  EXPECT_EQ(work->Cursor(), std::make_pair(12, 34));

  auto second_numerator = Level3(problem, AnswersOf({"6", "3", "2", "3"}));
  EXPECT_EQ(ScreenText(second_numerator->screen(), 5, 30, 5), "3 + ?");
  EXPECT_TRUE(second_numerator->Steady(5, 30));
  EXPECT_TRUE(second_numerator->Blinks(5, 34));
  EXPECT_EQ(second_numerator->Panel(12), Placed({{22, kBottomCorner}, {26, "1 x 2 ="}}));

  auto sum = Level3(problem, AnswersOf({"6", "3", "2", "3", "2"}));
  EXPECT_EQ(ScreenText(sum->screen(), 5, 30, 5), "3 + 2");
  // With both numerators known, the last step adds them: 3 + 2 over 6.
  EXPECT_EQ(sum->Panel(12), Placed({{22, kBottomCorner}, {26, "3 + 2 ="}}));

  // 5/6 is not a whole number: it is the result and the problem is solved.
  auto solved = Level3(problem, AnswersOf({"6", "3", "2", "3", "2", "5"}));
  // The pointer is null when the problem was not solved to the reward, so it has to be checked
  // before the rows are read.
  const console::TextScreen* end = solved->RewardScreen();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(PanelOf(*end, 5), Placed({{8, "1"}, {14, "1"}, {22, kTopCorner + ">"}, {30, "3 + 2"}}));
  EXPECT_EQ(PanelOf(*end, 6), Placed({{3, problem_row6}, {22, kVertical}, {25, "y = " + Bar(7)}}));
  EXPECT_EQ(PanelOf(*end, 7), Placed({{8, "2"}, {14, "3"}, {22, kVertical}, {32, "6"}}));
  EXPECT_EQ(PanelOf(*end, 8), Placed({{22, kVertical}}));
  EXPECT_EQ(PanelOf(*end, 9), Placed({{8, "1 x 3 + 1 x 2"}, {22, kVertical}, {25, "y = 5 / 6"}}));
  EXPECT_EQ(PanelOf(*end, 10), Placed({{3, "y = " + Bar(15)}, {22, kVertical}}));
  EXPECT_EQ(PanelOf(*end, 11), Placed({{14, "6"}, {22, kVertical}}));
  EXPECT_EQ(PanelOf(*end, 12), Placed({{22, kBottomCorner}}));
  EXPECT_EQ(solved->state.Score, 10);
  EXPECT_EQ(solved->Beeps(), 0);
}

struct EndingCase {
  const char* name;
  Fractions problem;
  // The six answers are the common denominator, the two factors, the two new numerators and their
  // total. For 3/4 + 1/2 they are 4, then 4/4 = 1 and 4/2 = 2, then 3 and 2, then 5.
  std::vector<const char*> steps;  // up to the numerator total
  std::string work_row5;           // columns 29-35 when the total is asked or shown
  std::string result_row9;         // from column 25
  const char* final_answer;        // nullptr when no question follows
};

// A total that the common denominator divides leads to one more question for the whole number, as
// with 2/2 = 1, 0/4 = 0 or 10/1 = 10. Otherwise the fraction is written without asking, even when
// it is greater than one, as with 5/4. Both kinds need a case here.
const EndingCase kEndingCases[] = {
    {"2/4 - 1/2 asks y = 0",
     {2, 4, 1, 2, 2},
     {"4", "1", "2", "2", "2", "0"},
     "   0   ",
     "y =",
     "0"},
    {"1/2 + 1/2 asks y = 1",
     {1, 2, 1, 2, 1},
     {"2", "1", "1", "1", "1", "2"},
     "   2   ",
     "y =",
     "1"},
    {"3/4 + 1/2 ends on 5 / 4",
     {3, 4, 1, 2, 1},
     {"4", "1", "2", "3", "2", "5"},
     " 3 + 2 ",
     "y = 5 / 4",
     nullptr},
    {"equal denominators: both factors are 1",
     {2, 5, 1, 5, 1},
     {"5", "1", "1", "2", "1", "3"},
     " 2 + 1 ",
     "y = 3 / 5",
     nullptr},
    {"a sum of 10 over 1",
     {5, 1, 5, 1, 1},
     {"1", "1", "1", "5", "5", "10"},
     "   10  ",
     "y =",
     "10"},
};

TEST(AlgebraLevel3, TheWholeNumberAndTheFractionEndings) {
  for (const EndingCase& c : kEndingCases) {
    SCOPED_TRACE(c.name);
    Answers answers;
    for (const char* step : c.steps) answers.push_back(AnswerKeys(step));

    // For a whole-number ending this first run stops at the final question. For a fraction it
    // already reaches the reward.
    auto worked = Level3(c.problem, answers);
    if (c.final_answer != nullptr) {
      // The total stands over the bar and y = is asked in column 29.
      EXPECT_FALSE(worked->returned);
      EXPECT_EQ(ScreenText(worked->screen(), 5, 29, 7), c.work_row5);
      EXPECT_EQ(ScreenText(worked->screen(), 9, 25, 7), "y =    ");
      EXPECT_EQ(worked->Cursor(), std::make_pair(9, 29));
      EXPECT_EQ(worked->Panel(12), Placed({{22, kBottomCorner}}));
      // Points are given after the last answer, not after the total.
      EXPECT_EQ(worked->state.Score, 0);

      answers.push_back(AnswerKeys(c.final_answer));
      auto solved = Level3(c.problem, answers);
      const console::TextScreen* end = solved->RewardScreen();
      ASSERT_NE(end, nullptr);
      // The width is the four characters of "y = " plus the digits of the answer, so that a
      // two-digit result such as 10 is compared in full.
      EXPECT_EQ(ScreenText(*end, 9, 25, 4 + static_cast<int>(std::string(c.final_answer).size())),
                std::string("y = ") + c.final_answer);
      EXPECT_EQ(solved->state.Score, 10);
      EXPECT_EQ(solved->Beeps(), 0);
    } else {
      const console::TextScreen* end = worked->RewardScreen();
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(ScreenText(*end, 5, 29, 7), c.work_row5);
      // The padding proves that the rest of the row is blank up to column 39. It assumes a result
      // text of nine characters, such as "y = 5 / 4"; a longer fraction in a new case needs
      // another width.
      EXPECT_EQ(ScreenText(*end, 9, 25, 15), c.result_row9 + std::string(15 - 9, ' '));
      EXPECT_EQ(worked->state.Score, 10);
    }
  }
}

TEST(AlgebraLevel3, WrongStepsRepeatOnlyTheQuestion) {
  const Fractions problem{1, 2, 1, 3, 1};

  auto common = Level3(problem, AnswersOf({"5", ""}));
  EXPECT_EQ(common->Beeps(), 2);
  EXPECT_EQ(common->Panel(12), Placed({{3, "The least common denominator is"}}));
  EXPECT_EQ(common->Cursor(), std::make_pair(12, 35));
  // The 3-second conversion screen comes after a right answer, so no such wait may have happened
  // yet.
  EXPECT_EQ(common->ScreensOfWaits(3).size(), 0u);

  // A wrong factor: the blinking numbers and the "?" stay, the question is asked again.
  auto factor = Level3(problem, AnswersOf({"6", "2", "0"}));
  EXPECT_EQ(factor->Beeps(), 2);
  EXPECT_TRUE(factor->Blinks(7, 8));
  EXPECT_TRUE(factor->Blinks(11, 14));
  EXPECT_TRUE(factor->Blinks(9, 12));
  // The blanks up to column 39 show that the rejected entry was wiped before the question came
  // again.
  EXPECT_EQ(ScreenText(factor->screen(), 5, 25, 15), " 6 / 2 =       ");
  EXPECT_EQ(factor->Cursor(), std::make_pair(5, 34));

  // ESC leaves at once, the work left on the screen.
  auto escaped = Level3(problem, {AnswerKeys("6"), AnswerKeys("3"), AnswerKeys("2"), {kEscape}});
  EXPECT_TRUE(escaped->returned);
  EXPECT_EQ(escaped->state.Score, 0);
  EXPECT_EQ(escaped->Beeps(), 0);
  EXPECT_EQ(ScreenText(escaped->screen(), 5, 30, 5), "? + ?");
  EXPECT_EQ(escaped->Panel(12), Placed({{22, kBottomCorner}, {26, "1 x 3 ="}}));
}

// --- level 4: the hidden numerator ---

TEST(AlgebraLevel4, WorkedEquationRowByRow) {
  const Fractions problem{2, 3, 1, 4, 1};  // y/3 + 1/4 = 11/12, y = 2
  // The parts start in columns 3, 9 and 15. The bar for the right side is two wide, to fit totals
  // such as 11.
  const std::string row6 = Bar(3) + " + " + Bar(3) + " = " + Bar(2);

  auto asked = Level4(problem, {});
  // The first numerator is replaced by y, and its drawn value, 2, becomes the final answer. The
  // right side is computed from it: 2 x 4 + 1 x 3 = 11 over 12.
  EXPECT_EQ(asked->Panel(5), Placed({{4, "y"}, {10, "1"}, {15, "11"}}));
  EXPECT_EQ(asked->Panel(6), Placed({{3, row6}}));
  EXPECT_EQ(asked->Panel(7), Placed({{4, "3"}, {10, "4"}, {15, "12"}}));
  EXPECT_EQ(asked->Panel(12), Placed({{3, "The least common denominator is"}}));
  EXPECT_EQ(asked->Cursor(), std::make_pair(12, 35));

  auto converting = Level4(problem, AnswersOf({"12"}));
  const auto pause = converting->ScreensOfWaits(3);
  ASSERT_EQ(pause.size(), 1u);
  // The right side needs no conversion, because 11/12 is already over the common denominator. The
  // question marks stand in columns 8 and 16.
  EXPECT_EQ(PanelOf(*pause[0], 9), Placed({{4, "y x ? + 1 x ?"}, {21, "11"}}));
  EXPECT_EQ(PanelOf(*pause[0], 10), Placed({{3, Bar(15) + " = " + Bar(2)}}));
  EXPECT_EQ(PanelOf(*pause[0], 11), Placed({{10, "12"}, {21, "12"}}));
  EXPECT_EQ(PanelOf(*pause[0], 12), Placed({}));
  // The arrow covers the cell after N on row 9.
  EXPECT_EQ(converting->Panel(5),
            Placed({{4, "y"}, {10, "1"}, {15, "11"}, {23, kTopCorner + ">"}, {26, "12 / 3 ="}}));
  EXPECT_EQ(converting->Panel(9), Placed({{4, "y x ? + 1 x ?"}, {21, "11"}, {23, kVertical}}));
  for (int row = 6; row <= 9; ++row) {
    EXPECT_EQ(ScreenText(converting->screen(), row, 23, 1), kVertical) << "row " << row;
  }
  // The line ends at row 9, where level 3 runs on to a corner in row 12.
  EXPECT_EQ(ScreenText(converting->screen(), 10, 23, 1), " ");
  EXPECT_TRUE(converting->Blinks(7, 4));
  EXPECT_TRUE(converting->Blinks(11, 10));
  EXPECT_TRUE(converting->Blinks(9, 8));
  EXPECT_EQ(converting->Cursor(), std::make_pair(5, 35));

  auto second_factor = Level4(problem, AnswersOf({"12", "4"}));
  EXPECT_EQ(second_factor->Panel(9), Placed({{4, "y x 4 + 1 x ?"}, {21, "11"}, {23, kVertical}}));
  EXPECT_TRUE(second_factor->Steady(7, 4));
  EXPECT_TRUE(second_factor->Blinks(7, 10));
  EXPECT_TRUE(second_factor->Blinks(9, 16));

  // The work area reads 4y + ? over 12 = 11 over 12.
  auto work = Level4(problem, AnswersOf({"12", "4", "3"}));
  // The first term becomes 4y from the factor 12 / 3 = 4 without a question, so a single unknown
  // is left, the blinking mark in column 31.
  EXPECT_EQ(
      work->Panel(5),
      Placed(
          {{4, "y"}, {10, "1"}, {15, "11"}, {23, kTopCorner + ">"}, {26, "4y + ?"}, {36, "11"}}));
  EXPECT_EQ(work->Panel(6), Placed({{3, row6}, {23, kVertical}, {26, Bar(7) + " = " + Bar(2)}}));
  EXPECT_EQ(work->Panel(7),
            Placed({{4, "3"}, {10, "4"}, {15, "12"}, {23, kVertical}, {29, "12"}, {36, "12"}}));
  EXPECT_EQ(work->Panel(9), Placed({{4, "y x 4 + 1 x 3"}, {21, "11"}, {23, kVertical}}));
  EXPECT_TRUE(work->Blinks(5, 31));
  EXPECT_TRUE(work->Steady(7, 10));
  EXPECT_TRUE(work->Steady(11, 10));
  EXPECT_EQ(work->Panel(12), Placed({{26, "1 x 3 ="}}));

  // Three sentences, each shown for 3 seconds, then the remaining value is asked.
  auto subtracting = Level4(problem, AnswersOf({"12", "4", "3", "3"}));
  const auto shown = subtracting->ScreensOfWaits(3);
  // The first of the four waits is the conversion screen, so the three sentences are waits 1 to 3.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(PanelOf(*shown[1], 12), Placed({{14, "Multiply both sides by 12"}}));
  // While the fractions are still shown, the equals sign stands between the bars in row 6. Once
  // both sides are multiplied by 12, the bars and denominators vanish and the sign moves up to row
  // 5.
  EXPECT_EQ(ScreenText(*shown[1], 5, 26, 12), "4y + 3    11");
  EXPECT_EQ(ScreenText(*shown[1], 6, 26, 12), Bar(7) + " = " + Bar(2));
  EXPECT_EQ(ScreenText(*shown[2], 5, 26, 12), "4y + 3  = 11");
  EXPECT_EQ(PanelOf(*shown[2], 6), Placed({{3, row6}, {23, kVertical}}));
  EXPECT_EQ(PanelOf(*shown[2], 7), Placed({{4, "3"}, {10, "4"}, {15, "12"}, {23, kVertical}}));
  EXPECT_EQ(PanelOf(*shown[2], 12), Placed({}));
  EXPECT_EQ(PanelOf(*shown[3], 12), Placed({{10, "Subtract 3 from both sides"}}));
  // Subtracting 3 leaves 11 - 3 on the right, and the pupil has to work out that 8.
  EXPECT_EQ(subtracting->Panel(12), Placed({{26, "11 - 3 ="}}));
  EXPECT_EQ(subtracting->Cursor(), std::make_pair(12, 35));

  auto dividing = Level4(problem, AnswersOf({"12", "4", "3", "3", "8"}));
  const auto divide = dividing->ScreensOfWaits(3);
  // The division sentence appears after the remaining value is answered and adds a fifth wait. The
  // work area then reads 4y = 8, which leads to y = 2.
  ASSERT_EQ(divide.size(), 5u);
  EXPECT_EQ(PanelOf(*divide[4], 12), Placed({{16, "Divide both sides by 4"}}));
  EXPECT_EQ(ScreenText(*divide[4], 7, 25, 8), " 4y = 8 ");
  EXPECT_EQ(dividing->Panel(12), Placed({}));
  EXPECT_EQ(dividing->Panel(9),
            Placed({{4, "y x 4 + 1 x 3"}, {21, "11"}, {23, kVertical}, {26, "y ="}}));
  EXPECT_EQ(dividing->Cursor(), std::make_pair(9, 30));

  auto solved = Level4(problem, AnswersOf({"12", "4", "3", "3", "8", "2"}));
  const console::TextScreen* end = solved->RewardScreen();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(ScreenText(*end, 9, 26, 5), "y = 2");
  EXPECT_EQ(ScreenText(*end, 5, 26, 12), "4y + 3  = 11");
  EXPECT_EQ(solved->state.Score, 10);
  EXPECT_EQ(solved->Beeps(), 0);
}

struct Level4Case {
  const char* name;
  // The numbers are given as drawn. The text members below describe the equation after a possible
  // exchange, so for 7/9 - 5/6 they belong to y/6 - 7/9 = 1/18.
  Fractions drawn;
  std::string c, total;      // the problem as shown: c and N over the bars of row 6
  std::string b, d, common;  // and b, d and L under them
  // The six answers are the common denominator, its two factors, the second numerator, the
  // remaining value and y. In the first case 18 / 6 = 3, 18 / 9 = 2, 7 x 2 = 14, 1 + 14 = 15 and
  // 15 / 3 = 5.
  std::vector<const char*> answers;
  std::string inverse_sentence;  // the second sentence, and the column it starts in
  int sentence_column;
  std::string remaining_question;
  std::string divided;  // row 7 of the work area
};

// A subtraction is undone with "Add", a sum with "Subtract", and both appear here. The third case
// has 0 on the right and keeps the factor 1 in " 1y = 3 ".
const Level4Case kLevel4Cases[] = {
    {"7/9 - 5/6 is exchanged",
     {7, 9, 5, 6, 2},
     "7",
     "1",
     "6",
     "9",
     "18",
     {"18", "3", "2", "14", "15", "5"},
     "Add 14 to both sides",
     15,
     "1 + 14 =",
     " 3y = 15 "},
    {"denominators 8 and 9",
     {1, 8, 1, 9, 1},
     "1",
     "17",
     "8",
     "9",
     "72",
     {"72", "9", "8", "8", "9", "1"},
     "Subtract 8 from both sides",
     10,
     "17 - 8 =",
     " 9y = 9 "},
    {"equal fractions: N = 0",
     {3, 6, 1, 2, 2},
     "1",
     "0",
     "6",
     "2",
     "6",
     {"6", "1", "3", "3", "3", "3"},
     "Add 3 to both sides",
     15,
     "0 + 3 =",
     " 1y = 3 "},
    {"a three-digit N",
     {9, 8, 9, 9, 1},
     "9",
     "153",
     "8",
     "9",
     "72",
     {"72", "9", "8", "72", "81", "9"},
     "Subtract 72 from both sides",
     10,
     "153 - 72 =",
     " 9y = 81 "},
};

TEST(AlgebraLevel4, AThreeDigitNumeratorStaysLeftOfTheArrow) {
  auto run = Level4({9, 8, 9, 9, 1}, AnswersOf({"72"}));
  // A total with three digits starts one column further left, in column 20, so it ends in 22 just
  // before the arrow. Two-digit totals fill columns 21 and 22.
  EXPECT_EQ(run->Panel(9), Placed({{4, "y x ? + 9 x ?"}, {20, "153"}, {23, kVertical}}));
}

TEST(AlgebraLevel4, SubtractionAndLargeCommonDenominators) {
  for (const Level4Case& c : kLevel4Cases) {
    SCOPED_TRACE(c.name);
    Answers answers;
    for (const char* step : c.answers) answers.push_back(AnswerKeys(step));
    auto solved = Level4(c.drawn, answers);
    const auto shown = solved->ScreensOfWaits(3);
    // The waits are the conversion, the three sentences and the division. The checks below index
    // up to 4, so a shorter list has to stop the test.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(PanelOf(*shown[0], 5), Placed({{4, "y"}, {10, c.c}, {15, c.total}}));
    EXPECT_EQ(PanelOf(*shown[0], 7), Placed({{4, c.b}, {10, c.d}, {15, c.common}}));
    EXPECT_EQ(PanelOf(*shown[3], 12), Placed({{c.sentence_column, c.inverse_sentence}}));
    EXPECT_EQ(ScreenText(*shown[4], 7, 25, static_cast<int>(c.divided.size())), c.divided);
    EXPECT_EQ(solved->state.Score, 10);
    EXPECT_EQ(solved->Beeps(), 0);

    // The remaining value is asked after the inverse sentence.
    answers.resize(4);
    // With four answers, up to the second numerator, this run stops where the remaining value is
    // asked.
    auto remaining = Level4(c.drawn, answers);
    EXPECT_EQ(remaining->Panel(12), Placed({{26, c.remaining_question}}));
  }
}

TEST(AlgebraLevel4, WrongAnswersAndEsc) {
  const Fractions problem{2, 3, 1, 4, 1};

  // A wrong remaining value: only the question is asked again, the sentences are not repeated.
  auto wrong = Level4(problem, AnswersOf({"12", "4", "3", "3", "9"}));
  EXPECT_EQ(wrong->Beeps(), 1);
  // Four waits are the conversion and one showing of the three sentences. A repeat after the wrong
  // 9 would add more.
  EXPECT_EQ(wrong->ScreensOfWaits(3).size(), 4u);
  EXPECT_EQ(wrong->Panel(12), Placed({{26, "11 - 3 ="}}));

  // A wrong y: the four blanks of "y =    " clear the entry for the next try.
  auto wrong_y = Level4(problem, AnswersOf({"12", "4", "3", "3", "8", "7"}));
  EXPECT_EQ(wrong_y->Beeps(), 1);
  EXPECT_EQ(ScreenText(wrong_y->screen(), 9, 26, 7), "y =    ");
  EXPECT_EQ(wrong_y->Cursor(), std::make_pair(9, 30));

  auto escaped = Level4(problem, {AnswerKeys("12"), AnswerKeys("4"), {kEscape}});
  EXPECT_TRUE(escaped->returned);
  EXPECT_EQ(escaped->state.Score, 0);
  EXPECT_EQ(escaped->Beeps(), 0);
  // ESC came at the second factor, so its denominator and question mark are still blinking:
  // leaving does not tidy the screen.
  EXPECT_TRUE(escaped->Blinks(7, 10));
  EXPECT_TRUE(escaped->Blinks(9, 16));
}

}  // namespace
