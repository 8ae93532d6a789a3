#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/algebra.h"
#include "tests/support/algebra_fixture.h"

namespace {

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
using Kind = console::ConsoleEvent::Kind;

struct BracketProblem {
  int a = 0;
  int b = 0;
  int k = 0;
  int form = 0;
};

// Runs a level-1 or level-2 exercise on `problem`, the reward tune drawn as tune 1, with the
// answers typed one at each wait for a key.
std::unique_ptr<ExerciseRun> RunBracket(void (*exercise)(math::DrillContext&), int largest,
                                        const BracketProblem& problem, const Answers& answers,
                                        int sound_off = 0) {
  auto run = std::make_unique<ExerciseRun>();
  run->state.SoundOff = sound_off;
  run->Rnd({Pick(problem.a, largest), Pick(problem.b, largest), Pick(problem.k, largest),
            Pick(problem.form, 2)});
  run->Colours();
  run->Rnd({0.0});
  run->Answers(answers);
  run->RunExercise(exercise);
  return run;
}

std::unique_ptr<ExerciseRun> Level1(const BracketProblem& problem, const Answers& answers,
                                    int sound_off = 0) {
  return RunBracket(math::AlgebraLevel1, 5, problem, answers, sound_off);
}

std::unique_ptr<ExerciseRun> Level2(const BracketProblem& problem, const Answers& answers,
                                    int sound_off = 0) {
  return RunBracket(math::AlgebraLevel2, 9, problem, answers, sound_off);
}

// --- level 1: order of operations ---

struct Level1Case {
  const char* name;
  BracketProblem problem;
  std::string row5;              // from column 7
  std::string bracket_question;  // row 12, from column 7 (after the number's blank)
  int bracket;
  std::string row7;
  std::string outer_question;
  int value;
  std::string row9;
};

const Level1Case kLevel1Cases[] = {
    {"sum times k: 3 x (2 + 4)",
     {2, 4, 3, 1},
     "y = 3 x ( 2 + 4 )",
     "2 + 4 =",
     6,
     "y = 3 x (   6   )",
     "3 x 6 =",
     18,
     "y = 18"},
    {"k plus product: 3 + (2 x 4)",
     {2, 4, 3, 2},
     "y = 3 + ( 2 x 4 )",
     "2 x 4 =",
     8,
     "y = 3 + (   8   )",
     "3 + 8 =",
     11,
     "y = 11"},
    {"a product of 25 pushes the question on",
     {5, 5, 4, 2},
     "y = 4 + ( 5 x 5 )",
     "5 x 5 =",
     25,
     "y = 4 + (   25  )",
     "4 + 25 =",
     29,
     "y = 29"},
    {"the largest answer, 50",
     {5, 5, 5, 1},
     "y = 5 x ( 5 + 5 )",
     "5 + 5 =",
     10,
     "y = 5 x (   10  )",
     "5 x 10 =",
     50,
     "y = 50"},
};

TEST(AlgebraLevel1, WorkedProblemRowByRow) {
  for (const Level1Case& c : kLevel1Cases) {
    SCOPED_TRACE(c.name);
    const std::string bracket = std::to_string(c.bracket);
    const std::string value = std::to_string(c.value);

    // The bracket question; both bracket numbers blink where they were printed.
    auto asked = Level1(c.problem, {});
    EXPECT_EQ(asked->Panel(5), Placed({{7, c.row5}}));
    EXPECT_TRUE(asked->Blinks(5, 17));
    EXPECT_TRUE(asked->Blinks(5, 21));
    EXPECT_TRUE(asked->Steady(5, 11));
    EXPECT_EQ(asked->Panel(7), Placed({}));
    EXPECT_EQ(asked->Panel(12), Placed({{7, c.bracket_question}}));
    EXPECT_EQ(asked->Cursor(), std::make_pair(12, 15));

    // The outer question: k and the bracket value blink on row 7; the field is in column 15
    // whatever the question's length.
    auto outer = Level1(c.problem, {AnswerKeys(bracket)});
    EXPECT_EQ(outer->Panel(5), Placed({{7, c.row5}}));
    EXPECT_TRUE(outer->Steady(5, 17));
    EXPECT_TRUE(outer->Steady(5, 21));
    EXPECT_EQ(outer->Panel(7), Placed({{7, c.row7}}));
    EXPECT_TRUE(outer->Blinks(7, 11));
    EXPECT_TRUE(outer->Blinks(7, 19));
    EXPECT_EQ(outer->Panel(12), Placed({{7, c.outer_question}}));
    EXPECT_EQ(outer->Cursor(), std::make_pair(12, 15));

    // Solved: y = the value on row 9, the numbers steady, the reward.
    auto solved = Level1(c.problem, {AnswerKeys(bracket), AnswerKeys(value)});
    const console::TextScreen* end = solved->RewardScreen();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(PanelOf(*end, 5), Placed({{7, c.row5}}));
    EXPECT_EQ(PanelOf(*end, 7), Placed({{7, c.row7}}));
    EXPECT_EQ(PanelOf(*end, 9), Placed({{7, c.row9}}));
    EXPECT_EQ(PanelOf(*end, 12), Placed({}));
    EXPECT_TRUE(SteadyOn(*end, 7, 11));
    EXPECT_TRUE(SteadyOn(*end, 7, 19));
    EXPECT_EQ(solved->state.Score, 10);
    EXPECT_EQ(solved->Beeps(), 0);
  }
}

TEST(AlgebraLevel1, WrongAnswersBeepAndAskTheSameStepAgain) {
  const BracketProblem problem{2, 4, 3, 1};

  // A wrong bracket value, an empty entry and "0" are all wrong; the question stays.
  auto bracket = Level1(problem, {AnswerKeys("5"), AnswerKeys(""), AnswerKeys("0")});
  EXPECT_EQ(bracket->Beeps(), 3);
  EXPECT_EQ(bracket->Panel(12), Placed({{7, "2 + 4 ="}}));
  EXPECT_EQ(bracket->Cursor(), std::make_pair(12, 15));
  EXPECT_TRUE(bracket->Blinks(5, 17));
  EXPECT_EQ(bracket->Panel(7), Placed({}));

  // A wrong outer answer: while it beeps the numbers are steady and the question is gone; then
  // row 7 is drawn again with k and the bracket value blinking.
  auto outer = Level1(problem, {AnswerKeys("6"), AnswerKeys("17")});
  EXPECT_EQ(outer->Beeps(), 1);
  const auto beeps = outer->ScreensOfWaits(0.25);
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_TRUE(SteadyOn(*beeps[0], 7, 11));
  EXPECT_TRUE(SteadyOn(*beeps[0], 7, 19));
  EXPECT_EQ(PanelOf(*beeps[0], 12), Placed({}));
  EXPECT_TRUE(outer->Blinks(7, 11));
  EXPECT_TRUE(outer->Blinks(7, 19));
  EXPECT_EQ(outer->Panel(7), Placed({{7, "y = 3 x (   6   )"}}));
  EXPECT_EQ(outer->Panel(12), Placed({{7, "3 x 6 ="}}));
  EXPECT_EQ(outer->Cursor(), std::make_pair(12, 15));

  // However many tries it took, the solved problem is worth 10 points.
  auto solved =
      Level1(problem, {AnswerKeys("7"), AnswerKeys("6"), AnswerKeys("17"), AnswerKeys("18")});
  EXPECT_EQ(solved->Beeps(), 2);
  EXPECT_EQ(solved->state.Score, 10);

  // With sound off a wrong answer makes no sound at all.
  auto quiet = Level1(problem, {AnswerKeys("5"), AnswerKeys("6"), AnswerKeys("17")}, 1);
  EXPECT_EQ(quiet->Beeps(), 0);
  EXPECT_EQ(quiet->Panel(7), Placed({{7, "y = 3 x (   6   )"}}));
}

TEST(AlgebraLevel1, EscLeavesAtOnceWithThePictureLeft) {
  const BracketProblem problem{2, 4, 3, 1};

  auto in_bracket = Level1(problem, {{'6', kEscape}});
  EXPECT_TRUE(in_bracket->returned);
  EXPECT_EQ(in_bracket->Beeps(), 0);
  EXPECT_EQ(in_bracket->state.Score, 0);
  EXPECT_EQ(in_bracket->Panel(5), Placed({{7, "y = 3 x ( 2 + 4 )"}}));
  EXPECT_TRUE(in_bracket->Blinks(5, 17));

  auto in_outer = Level1(problem, {AnswerKeys("6"), {kEscape}});
  EXPECT_TRUE(in_outer->returned);
  EXPECT_EQ(in_outer->state.Score, 0);
  EXPECT_EQ(in_outer->Panel(7), Placed({{7, "y = 3 x (   6   )"}}));
  EXPECT_EQ(in_outer->Panel(12), Placed({{7, "3 x 6 ="}}));
  EXPECT_EQ(in_outer->Panel(9), Placed({}));
}

TEST(AlgebraLevel1, AfterTheRewardANewProblemOrTheLevelMenu) {
  const BracketProblem problem{2, 4, 3, 1};

  // ESC typed while the tune plays ends the exercise when the tune is over.
  auto run = std::make_unique<ExerciseRun>();
  run->Rnd({Pick(problem.a, 5), Pick(problem.b, 5), Pick(problem.k, 5), Pick(problem.form, 2)});
  run->Colours();
  run->Rnd({0.0});
  run->Answers({AnswerKeys("6"), AnswerKeys("18")});
  run->KeysDuringWait({kEscape});
  run->RunExercise(math::AlgebraLevel1);
  EXPECT_TRUE(run->returned);
  EXPECT_EQ(run->state.Score, 10);
  EXPECT_EQ(run->CountEvents(Kind::kPlay), 2);  // the tempo, then the tune

  // Otherwise the next problem comes with new draws on a new screen, and the score grows.
  auto next = std::make_unique<ExerciseRun>();
  next->Rnd({Pick(problem.a, 5), Pick(problem.b, 5), Pick(problem.k, 5), Pick(problem.form, 2)});
  next->Colours();
  next->Rnd({0.0, Pick(5, 5), Pick(1, 5), Pick(2, 5), Pick(2, 2), 0.5, 0.5, 0.5, 0.0});
  next->Answers({AnswerKeys("6"), AnswerKeys("18"), AnswerKeys("5"), AnswerKeys("7")});
  next->RunExercise(math::AlgebraLevel1);
  EXPECT_FALSE(next->returned);
  EXPECT_EQ(next->state.Score, 20);
  EXPECT_EQ(next->state.BorderColour, 8);
  const console::TextScreen* second =
      next->waits().empty() ? nullptr : &next->waits().back().display.text;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(PanelOf(*second, 5), Placed({{7, "y = 2 + ( 5 x 1 )"}}));
  EXPECT_EQ(PanelOf(*second, 9), Placed({{7, "y = 7"}}));
  EXPECT_EQ(ScreenText(*second, 15, 18, 5), "RIGHT");
}

// --- level 2: one-step equations ---

struct Level2Case {
  const char* name;
  BracketProblem problem;
  std::string row5;  // from column 8, where the y stands
  std::string bracket_question;
  int bracket;
  std::string row7;
  std::string sentence;  // row 12 from column 7, for 3 seconds
  std::string row9;
};

const Level2Case kLevel2Cases[] = {
    {"y x (2 + 4) = 18",
     {2, 4, 3, 1},
     "y x ( 2 + 4 ) = 18",
     "2 + 4 =",
     6,
     "y x (   6   ) = 18",
     "Divide both sides by 6",
     "y = 18 / 6"},
    {"y + (2 x 4) = 11",
     {2, 4, 3, 2},
     "y + ( 2 x 4 ) = 11",
     "2 x 4 =",
     8,
     "y + (   8   ) = 11",
     "Subtract 8 from both sides",
     "y = 11 - 8"},
    {"the largest right side, 162",
     {9, 9, 9, 1},
     "y x ( 9 + 9 ) = 162",
     "9 + 9 =",
     18,
     "y x (   18  ) = 162",
     "Divide both sides by 18",
     "y = 162 / 18"},
    {"a product of 81",
     {9, 9, 9, 2},
     "y + ( 9 x 9 ) = 90",
     "9 x 9 =",
     81,
     "y + (   81  ) = 90",
     "Subtract 81 from both sides",
     "y = 90 - 81"},
};

TEST(AlgebraLevel2, WorkedEquationRowByRow) {
  for (const Level2Case& c : kLevel2Cases) {
    SCOPED_TRACE(c.name);
    const std::string bracket = std::to_string(c.bracket);
    const std::string y = std::to_string(c.problem.k);

    auto asked = Level2(c.problem, {});
    EXPECT_EQ(asked->Panel(5), Placed({{8, c.row5}}));
    EXPECT_TRUE(asked->Blinks(5, 14));
    EXPECT_TRUE(asked->Blinks(5, 18));
    EXPECT_EQ(asked->Panel(12), Placed({{8, c.bracket_question}}));
    EXPECT_EQ(asked->Cursor(), std::make_pair(12, 16));

    // The inverse operation is shown for 3 seconds, without a question.
    auto shown = Level2(c.problem, {AnswerKeys(bracket)});
    const auto pauses = shown->ScreensOfWaits(3);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(PanelOf(*pauses[0], 5), Placed({{8, c.row5}}));
    EXPECT_TRUE(SteadyOn(*pauses[0], 5, 14));
    EXPECT_TRUE(SteadyOn(*pauses[0], 5, 18));
    EXPECT_EQ(PanelOf(*pauses[0], 7), Placed({{8, c.row7}}));
    EXPECT_EQ(PanelOf(*pauses[0], 9), Placed({}));
    EXPECT_EQ(PanelOf(*pauses[0], 12), Placed({{7, c.sentence}}));

    // Then the sentence goes, the rearranged equation stays and y is asked from column 12.
    EXPECT_EQ(shown->Panel(12), Placed({}));
    EXPECT_EQ(shown->Panel(7), Placed({{8, c.row7}}));
    EXPECT_EQ(shown->Panel(9), Placed({{8, c.row9}}));
    EXPECT_EQ(shown->Panel(11), Placed({{8, "y ="}}));
    EXPECT_EQ(shown->Cursor(), std::make_pair(11, 12));

    auto solved = Level2(c.problem, {AnswerKeys(bracket), AnswerKeys(y)});
    const console::TextScreen* end = solved->RewardScreen();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(ScreenText(*end, 11, 8, 3 + 1 + static_cast<int>(y.size())), "y = " + y);
    EXPECT_EQ(solved->state.Score, 10);
    EXPECT_EQ(solved->Beeps(), 0);
  }
}

TEST(AlgebraLevel2, WrongYIsAskedAgainAndEscLeaves) {
  const BracketProblem problem{2, 4, 3, 1};

  // "0" and a wrong number beep; the y question is drawn again with an empty field, and the
  // 3-second sentence is not shown again.
  auto wrong = Level2(problem, {AnswerKeys("6"), AnswerKeys("0"), AnswerKeys("2")});
  EXPECT_EQ(wrong->Beeps(), 2);
  EXPECT_EQ(wrong->ScreensOfWaits(3).size(), 1u);
  EXPECT_EQ(wrong->Panel(11), Placed({{8, "y ="}}));
  EXPECT_EQ(wrong->Cursor(), std::make_pair(11, 12));
  EXPECT_EQ(wrong->Panel(9), Placed({{8, "y = 18 / 6"}}));

  auto escaped = Level2(problem, {AnswerKeys("6"), {'3', kEscape}});
  EXPECT_TRUE(escaped->returned);
  EXPECT_EQ(escaped->state.Score, 0);
  EXPECT_EQ(escaped->Beeps(), 0);
  EXPECT_EQ(escaped->Panel(9), Placed({{8, "y = 18 / 6"}}));
}

}  // namespace
