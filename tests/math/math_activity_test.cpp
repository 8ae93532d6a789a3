/*
 * Plays the maths drills on a scripted machine and checks the screens, sounds, delays and state
 * they leave. A test queues random draws and keys in the order the program will use them, then
 * calls Run, which comes back once the drill has ended. The evidence is read afterwards: one
 * display per batch of keys in pauses, the displays at delays in waits, and sounds and delays in
 * events. The tests climb from number helpers through single questions and the problem loop to the
 * whole tutor with a run-time error injected at a key read.
 */
#include "math/math_activity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/console.h"
#include "math/drill_numbers.h"
#include "math/math.h"
#include "math/questions.h"
#include "math/short_form.h"
#include "shell/screen_parts.h"
#include "tests/support/math_fixture.h"

namespace {

using tutor_test::Code;
using tutor_test::MathMachine;
using tutor_test::RowColours;
using tutor_test::ScreenText;

// std::string takes an unsigned length, so a negative count would turn into a huge one; pass 0 or
// more.
std::string Blank(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kHiddenMenu;
using console::key::kUp;

// The random draws of one new addition or subtraction: the screen colours, then the operation
// and the two numbers (1 to max_operand, before any swap).
void ForceAddSub(MathMachine& m, int operation, int top, int bottom, int max_operand) {
  // Draw takes a zero-based pick and the number of choices, so an operand goes in as one less than
  // its value: 5 - 3 out of 9 queues 4 and 2. Operation 1 adds and 0 subtracts. Level 3 shows each
  // number 10 higher, so 7 and 5 appear as 17 + 15.
  m.DrawColours(7, 2, 3)
      .Draw(operation, 2)
      .Draw(top - 1, max_operand)
      .Draw(bottom - 1, max_operand);
}

void RunAddSubAtLevel(MathMachine& m, int level) {
  // Draws and keys must be queued before this call, and the keys must end with Escape, because the
  // loop goes on to a new problem after a right answer.
  m.state.Level = level;
  m.Run([](math::DrillContext& t) { math::AddSubProblem(t); });
}

// Stops at the first differing cell of the 25 x 40 screen. The cursor is not compared, so callers
// check it themselves.
bool SameText(const console::Display& a, const console::Display& b) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      if (!(a.text.At(row, column) == b.text.At(row, column))) return false;
    }
  }
  return true;
}

int CountEvents(const MathMachine& m, const std::string& prefix) {
  int count = 0;
  // rfind with start position 0 can match only at the beginning of the line, which makes this a
  // prefix test.
  for (const auto& event : m.events()) count += event.line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

// --- number routines ---

TEST(NumberRoutines, LeastCommonMultiple) {
  struct Case {
    int a, b, result;
  };
  // Several pairs tell the least multiple from the plain product: 4 and 6 give 12, not 24, and 8
  // and 12 give 24, not 96.
  for (const Case& c : {Case{4, 6, 12}, Case{6, 4, 12}, Case{3, 3, 3}, Case{2, 5, 10},
                        Case{1, 7, 7}, Case{8, 12, 24}, Case{9, 10, 90}}) {
    int result = 0;
    math::LeastCommonMultiple(c.a, c.b, result);
    EXPECT_EQ(result, c.result) << c.a << ", " << c.b;
  }
}

TEST(NumberRoutines, LeavesRemainder) {
  struct Case {
    int a, b, flag;
  };
  // The flag is 1 or 0, not the remainder itself: 5 over 7 leaves 5 and, in C++, -7 over 2 leaves
  // -1, yet both expect 1.
  for (const Case& c : {Case{7, 2, 1}, Case{8, 2, 0}, Case{0, 3, 0}, Case{-7, 2, 1}, Case{-8, 4, 0},
                        Case{5, 7, 1}}) {
    // Starts at a value no case expects, so a call that leaves the flag unwritten fails.
    int flag = -1;
    math::LeavesRemainder(c.a, c.b, flag);
    EXPECT_EQ(flag, c.flag) << c.a << ", " << c.b;
  }
}

// --- AskWholeAnswer ---

TEST(AskWholeAnswer, JudgesTheTypedNumber) {
  constexpr auto kDone = shell::EditResult::kDone;
  constexpr auto kEscaped = shell::EditResult::kEscape;
  struct Case {
    const char* name;
    std::vector<console::Key> keys;
    int answer;
    int sound_off;
    const char* same_colours;  // afterwards
    shell::EditResult field_result;
    bool beeps;
  };
  // With 0 as the answer the numeric value alone cannot decide: "0" is right, but an empty field,
  // "00", " 0" and "a" are wrong.
  const std::vector<Case> cases = {
      {"right", {'1', '2', kEnter}, 12, 0, "n", kDone, false},
      {"wrong", {'1', '3', kEnter}, 12, 0, "y", kDone, true},
      {"wrong with sound off", {'1', '3', kEnter}, 12, 1, "y", kDone, false},
      {"Enter on an untouched field", {kEnter}, 0, 0, "y", kDone, true},
      {"0 is accepted", {'0', kEnter}, 0, 0, "n", kDone, false},
      {"two zeros are wrong", {'0', '0', kEnter}, 0, 0, "y", kDone, true},
      {"a blank before the 0 is wrong", {' ', '0', kEnter}, 0, 0, "y", kDone, true},
      {"letters are wrong", {'a', kEnter}, 0, 0, "y", kDone, true},
      {"ESC judges nothing", {'1', '2', kEscape}, 12, 0, "unchanged", kEscaped, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MathMachine m;
    m.context.drill.Answer = c.answer;
    m.state.SoundOff = c.sound_off;
    // A marker that is neither "y" nor "n", so the ESC case can show that nothing was written.
    m.state.SameColours = "unchanged";
    m.Keys(c.keys);
    EXPECT_FALSE(m.Run([](math::DrillContext& t) { math::AskWholeAnswer(t, 19); }));
    EXPECT_EQ(m.state.SameColours, c.same_colours);
    EXPECT_EQ(m.context.FieldResult, c.field_result);
    EXPECT_EQ(CountEvents(m, "beep"), c.beeps ? 1 : 0);
    // The field: 3 cells of row 10 from the given column, white on blue.
    ASSERT_FALSE(m.pauses().empty());
    EXPECT_EQ(m.pauses()[0].display.cursor_row, 10);
    EXPECT_EQ(m.pauses()[0].display.cursor_column, 19);
    EXPECT_EQ(RowColours(m.display(), 10, 19), "7/1");
  }
}

// --- AskStep ---

TEST(AskStep, PrintsTheQuestionOnThePromptRowAndAsksUntilRight) {
  MathMachine m;
  m.context.drill.PromptRow = 11;
  // The wrong 11 comes first, so one question gives two pauses and a single beep.
  m.Answer("11").Answer("12");
  bool right = false;
  m.Run([&right](math::DrillContext& t) {
    t.state.con.SetColour(7, 1);
    right = math::AskStep(t, {5, "+", 7, "= "}, 12);
  });
  EXPECT_TRUE(right);
  ASSERT_EQ(m.pauses().size(), 2u);
  for (const auto& pause : m.pauses()) {
    // Printed numbers have a blank on both sides, so " 5 ", "+", " 7 " and "= " fill the 9 columns
    // 2 to 10. The field in columns 11 to 13 is empty at both pauses, so the wrong 11 was cleared
    // before the repeat.
    EXPECT_EQ(ScreenText(pause.display, 11, 2, 12), " 5 + 7 =    ");
    // The field starts right after the question.
    EXPECT_EQ(pause.display.cursor_column, 11);
    EXPECT_EQ(pause.display.cursor_row, 11);
  }
  EXPECT_EQ(m.EventLines(), std::vector<std::string>{"beep"});
  EXPECT_EQ(m.context.drill.StepValue, 12);
  // The typed answer stays on the row; the row is only blanked by the next question.
  EXPECT_EQ(ScreenText(m.display(), 11, 11, 2), "12");
}

TEST(AskStep, EscapeReturnsAtOnceWithoutABeep) {
  MathMachine m;
  m.context.drill.PromptRow = 12;
  m.Keys({'3', kEscape});
  // Starts as true, so the false below must come from AskStep.
  bool right = true;
  m.Run([&right](math::DrillContext& t) { right = math::AskStep(t, {"x", 4, "= "}, 12); });
  EXPECT_FALSE(right);
  EXPECT_EQ(m.context.FieldResult, shell::EditResult::kEscape);
  EXPECT_TRUE(m.events().empty());
  // The 3 typed before ESC stays in the field: "x 4 = " ends at column 7 and the 3 stands in
  // column 8.
  EXPECT_EQ(ScreenText(m.display(), 12, 2, 7), "x 4 = 3");
}

TEST(AskStep, TheWorkedRoutineEndsWithThePromptRowBlank) {
  MathMachine m;
  m.context.drill.PromptRow = 12;
  m.state.SameColours = "y";
  m.Run([](math::DrillContext& t) {
    t.state.con.SetColour(7, 1);
    t.state.con.Locate(12, 1);
    // Fills all 40 columns to show how far the blanking reaches: 2 to 39 are cleared, while 1 and
    // 40 keep their x.
    t.state.con.Print(std::string(40, 'x'));
    math::FinishWorkedProblem(t);
  });
  EXPECT_EQ(ScreenText(m.display(), 12, 1, 40), "x" + std::string(38, ' ') + "x");
  EXPECT_EQ(m.state.SameColours, "n");
}

// --- the short form ---

TEST(ShortForm, NumbersEndInColumnOffsetPlus10) {
  struct Case {
    int offset, top, lower;
    const char* sign;
  };
  // Offset 10 puts the last digit in column 20, so 100 takes columns 18 to 20, directly beside the
  // sign in column 17.
  for (const Case& c :
       {Case{0, 4, 3, "+"}, Case{10, 72, 8, "X"}, Case{0, 12, 12, "-"}, Case{10, 100, 100, "+"}}) {
    SCOPED_TRACE(std::to_string(c.top) + " " + c.sign + " " + std::to_string(c.lower));
    MathMachine m;
    m.context.drill.ColumnOffset = c.offset;
    m.context.drill.TopOperand = c.top;
    const Case test_case = c;
    m.Run([test_case](math::DrillContext& t) {
      math::DrawShortForm(t, test_case.lower, test_case.sign);
    });
    const std::string top = std::to_string(c.top);
    const std::string lower = std::to_string(c.lower);
    const int end = c.offset + 10;
    const int top_width = static_cast<int>(top.size());
    const int lower_width = static_cast<int>(lower.size());
    EXPECT_EQ(ScreenText(m.display(), 5, end - top_width + 1, top_width), top);
    EXPECT_EQ(ScreenText(m.display(), 5, end - top_width, 1), " ");
    EXPECT_EQ(ScreenText(m.display(), 8, end - lower_width + 1, lower_width), lower);
    EXPECT_EQ(ScreenText(m.display(), 8, c.offset + 7, 1), c.sign);
    EXPECT_EQ(ScreenText(m.display(), 9, c.offset + 7, 8), " " + Code(196, 6) + " ");
    EXPECT_EQ(ScreenText(m.display(), 10, c.offset + 7, 1), "=");
    EXPECT_EQ(RowColours(m.display(), 8, c.offset + 7), "7/1");
  }
}

// --- the problem loop ---

TEST(ProblemLoop, AWrongWholeAnswerAsksTheSameProblemAgainAtLevels1And2) {
  struct Case {
    int level, operation, top, bottom, max_operand;
    std::string wrong, right;
    int field_column;
  };
  // With operands up to 4 a sum has one digit (4 + 4 = 8) and the field starts at column 10; with
  // operands up to 9 sums reach 18 and it starts at column 19. The last case gives an empty
  // answer, which counts as wrong.
  for (const Case& c : {Case{1, 0, 3, 1, 4, "1", "2", 10}, Case{2, 1, 9, 8, 9, "16", "17", 19},
                        Case{1, 1, 4, 4, 4, "", "8", 10}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MathMachine m;
    ForceAddSub(m, c.operation, c.top, c.bottom, c.max_operand);
    // The tune's draw follows the problem's directly: the wrong answer uses no draw, as the same
    // problem is kept. Escape during the tune ends the loop before a second problem needs draws.
    m.Answer(c.wrong).Answer(c.right).DrawTune(5).KeysDuringWait({kEscape});
    RunAddSubAtLevel(m, c.level);
    ASSERT_EQ(m.pauses().size(), 2u);
    // Nothing changed but the emptied field: same colours, backdrop, numbers and stars.
    EXPECT_TRUE(SameText(m.AtPause(0), m.AtPause(1)));
    EXPECT_EQ(m.AtPause(1).cursor_column, c.field_column);
    EXPECT_EQ(m.AtPause(1).cursor_row, 10);
    EXPECT_EQ(m.EventLines()[0], "beep");
    EXPECT_EQ(m.EventLines()[1], "play \"t200\" 0.000");
    EXPECT_EQ(ScreenText(m.display(), 15, 18, 5), "RIGHT");
    EXPECT_EQ(m.state.Score, 10);
  }
}

TEST(ProblemLoop, EscapeInTheFieldReturnsWithoutRewardOrBeep) {
  MathMachine m;
  ForceAddSub(m, 1, 2, 3, 4);
  // 5 is the right sum, but Enter never comes, so it is not judged and earns nothing.
  m.Keys({'5', kEscape});
  m.state.SameColours = "n";
  RunAddSubAtLevel(m, 1);
  EXPECT_TRUE(m.events().empty());
  EXPECT_EQ(m.state.SameColours, "n");
  EXPECT_EQ(m.state.Score, 0);
  EXPECT_NE(ScreenText(m.display(), 15, 18, 5), "RIGHT");
}

TEST(ProblemLoop, EscapeInTheMiddleOfAWorkedProblemLeavesThePicture) {
  MathMachine m;
  // 17 + 15 at level 3: the units question is answered, ESC at the tens question.
  ForceAddSub(m, 1, 7, 5, 20);
  m.Answer("12").Keys({kEscape});
  RunAddSubAtLevel(m, 3);
  // The one event is the pause before the first step; ESC adds no beep, tune or further delay.
  EXPECT_EQ(m.EventLines(), std::vector<std::string>{"delay 2.000"});
  EXPECT_EQ(m.state.SameColours, "n");
  EXPECT_EQ(m.state.Score, 0);
  // The tens digits and the carry still blink; the units result is written.
  EXPECT_EQ(RowColours(m.display(), 6, 19), "23/1");
  EXPECT_EQ(RowColours(m.display(), 5, 19), "23/1");
  EXPECT_EQ(ScreenText(m.display(), 9, 21, 1), "2");
  EXPECT_EQ(ScreenText(m.display(), 11, 2, 13), " 1 + 1 + 1 = ");
}

TEST(ProblemLoop, EscapeDuringTheTuneEndsTheLoopAfterTheTune) {
  MathMachine m;
  ForceAddSub(m, 1, 2, 2, 4);
  m.Answer("4").DrawTune(2).KeysDuringWait({kEscape});
  RunAddSubAtLevel(m, 1);
  ASSERT_EQ(m.events().size(), 2u);
  EXPECT_EQ(m.events()[1].line.rfind("play \"gggdeedn0", 0), 0u);
  EXPECT_EQ(m.state.KeyPressed, kEscape);
  EXPECT_EQ(m.pauses().size(), 1u);
}

TEST(ProblemLoop, OtherKeysDuringTheTuneAreDroppedAndTheNextProblemComes) {
  MathMachine m;
  ForceAddSub(m, 1, 2, 2, 4);
  m.Answer("4").DrawTune(1).KeysDuringWait({'x', '7'});
  // Queued after the tune's draw because the loop draws the second problem only when the tune is
  // over; the other way round, the draws would be out of step.
  ForceAddSub(m, 0, 4, 1, 4);
  m.Escape();
  RunAddSubAtLevel(m, 1);
  ASSERT_EQ(m.pauses().size(), 2u);
  const console::Display& next = m.AtPause(1);
  // A new screen with the new problem 4 - 1 and an empty field; RIGHT is gone.
  EXPECT_EQ(ScreenText(next, 15, 18, 5), Code(176, 5));
  EXPECT_EQ(ScreenText(next, 5, 10, 1), "4");
  EXPECT_EQ(ScreenText(next, 8, 7, 4), "-  1");
  // The empty field shows that the x and 7 typed during the tune did not reach the new problem.
  EXPECT_EQ(ScreenText(next, 10, 10, 3), "   ");
  // The score of the first problem is in the box at column 2.
  EXPECT_EQ(ScreenText(next, 19, 3, 12), "SCORE - 10  ");
}

TEST(ProblemLoop, EveryProblemOfALevelStartsOnANewScreen) {
  MathMachine m;
  ForceAddSub(m, 1, 2, 2, 4);
  m.Escape();
  m.state.SameColours = "y";  // left over from an abandoned problem
  RunAddSubAtLevel(m, 1);
  ASSERT_EQ(m.pauses().size(), 1u);
  // If the left-over "y" were obeyed, the problem would come without a fresh screen; the backdrop
  // character in the corner shows that it was drawn.
  EXPECT_EQ(ScreenText(m.AtPause(0), 1, 1, 1), Code(176));
  EXPECT_EQ(ScreenText(m.AtPause(0), 5, 10, 1), "2");
}

// --- RunMathActivity ---

TEST(RunMathActivity, ScoreStartsAtZeroAndGrowsAcrossLevels) {
  MathMachine m;
  // An old score has to be cleared on entry: two right answers at 10 points each must give 20, not
  // 520.
  m.state.Score = 500;
  // With sound off a 3-second delay replaces the tune, so no tune draw is queued here.
  m.state.SoundOff = 1;
  // Level 1: 1 + 1, right; ESC after the reward.
  m.Keys({kDown, kEnter});
  ForceAddSub(m, 1, 1, 1, 4);
  m.Answer("2").KeysDuringWait({kEscape});
  // Level 2: 5 - 3, right; ESC after the reward.
  m.Keys({kDown, kDown, kEnter});
  ForceAddSub(m, 0, 5, 3, 9);
  m.Answer("2").KeysDuringWait({kEscape});
  m.Keys({kEscape});
  EXPECT_FALSE(m.Run([](math::DrillContext& t) {
    math::RunMathActivity(t, math::MathActivity::kAdditionAndSubtraction);
  }));
  EXPECT_EQ(m.state.Score, 20);
  EXPECT_EQ(m.state.Level, 5);
  EXPECT_EQ(m.EventLines(), (std::vector<std::string>{"delay 3.000", "delay 3.000"}));
  // The level menu is drawn over the last exercise screen, on END.
  const console::Display& last_menu = m.AtPause(m.pauses().size() - 1);
  EXPECT_EQ(ScreenText(last_menu, 14, 17, 3), "END");
  EXPECT_EQ(RowColours(last_menu, 14, 17), "5/0");
  EXPECT_EQ(ScreenText(last_menu, 19, 6, 12), "SCORE - 20  ");
}

TEST(RunMathActivity, TheHiddenKeyOnTheLevelMenuRunsNoProblem) {
  MathMachine m;
  m.con.random().Enqueue(0.25);
  m.Keys({kDown, kHiddenMenu});
  m.Keys({kEscape});
  EXPECT_FALSE(m.Run([](math::DrillContext& t) {
    math::RunMathActivity(t, math::MathActivity::kAdditionAndSubtraction);
  }));
  ASSERT_EQ(m.pauses().size(), 2u);
  // The level menu comes back on END, with nothing drawn behind it.
  EXPECT_EQ(RowColours(m.AtPause(1), 14, 17), "5/0");
  EXPECT_EQ(RowColours(m.AtPause(1), 10, 17), "5/7");
  EXPECT_EQ(ScreenText(m.AtPause(1), 1, 1, 40), std::string(40, ' '));
  // The value queued at the start is still the next one, so no colour or operand was drawn.
  EXPECT_DOUBLE_EQ(m.con.Rnd(), 0.25);
  EXPECT_TRUE(m.events().empty());
}

// --- run-time errors inside an activity ---

class ErrorInActivity : public ::testing::Test {
 protected:
  // Start-up, then ADDITION AND SUBTRACTION with sound OFF, level 3, and 30 - 11 up to the units
  // question, where the error comes.
  void StartWorkedSubtraction(int error_number) {
    m.Keys({'x'}).Keys({'x'});
    m.Keys({kUp, kUp, kUp, console::key::kLeft, kEnter});
    m.Keys({kDown, kDown, kDown, kEnter});
    ForceAddSub(m, 0, 20, 1, 20);
    // Must be queued last: the error takes the place of the key read at the units question, and
    // the keys a test adds after this call are for the time after the error.
    m.ErrorAtKeyRead(error_number);
  }
  bool RunProgram() {
    return m.RunProgram([](console::Console& con) { apps::RunMathTutor(con); });
  }

  // The screen of the error: the last delay before the main menu came back.
  const console::Display& ErrorScreen() const {
    // Searching from the end finds the latest error screen; reading i - 1 keeps the unsigned index
    // from dropping below 0.
    for (std::size_t i = m.waits().size(); i > 0; --i) {
      if (ScreenText(m.waits()[i - 1].display, 12, 17, 5) == "ERROR")
        return m.waits()[i - 1].display;
    }
    // Without a match there is no display to return a reference to; GoogleTest reports the
    // exception as a failure of the running test.
    throw std::logic_error("no error screen");
  }

  MathMachine m;
};

TEST_F(ErrorInActivity, ReachesTheHandlerAndComesBackToTheSameItemAndSoundSetting) {
  StartWorkedSubtraction(console::error::kDiskNotReady);
  // Pauses count from 0: title 0, notice 1, main menu 2, level menu 3, the question 4, so the
  // returning main menu is 5.
  const std::size_t main_menu_after_error = 5;  // title, notice, menus, the question
  // Back on the main menu: ADDITION AND SUBTRACTION again, level 1, 2 + 2 answered wrong, then
  // right; ESC during the quiet pause, ESC on the level menu, ESC on the main menu.
  m.Keys({kEnter});
  m.Keys({kDown, kEnter});
  ForceAddSub(m, 1, 2, 2, 4);
  m.Answer("5").Answer("4").KeysDuringWait({kEscape});
  m.Keys({kEscape}).Keys({kEscape});
  EXPECT_FALSE(RunProgram());

  const console::Display& error = ErrorScreen();
  EXPECT_EQ(ScreenText(error, 12, 17, 5), "ERROR");
  EXPECT_EQ(ScreenText(error, 13, 9, 40 - 8), "   Disk not ready!" + Blank(14));
  EXPECT_FALSE(error.cursor_visible);  // the abandoned entry field's cursor is gone

  const console::Display& menu = m.AtPause(main_menu_after_error);
  EXPECT_FALSE(menu.cursor_visible);
  EXPECT_EQ(ScreenText(menu, 7, 8, 24), "ADDITION AND SUBTRACTION");
  EXPECT_EQ(RowColours(menu, 7, 8), "7/1");
  EXPECT_EQ(RowColours(menu, 10, 8), "7/4");
  EXPECT_EQ(ScreenText(menu, 16, 22, 3), "OFF");
  EXPECT_EQ(RowColours(menu, 16, 22), "7/1");

  // Sound stays off: no beep for the wrong answer, 3 quiet seconds for the right one; the score
  // starts again from 0.
  std::vector<std::string> after_error;
  bool seen = false;
  for (const std::string& line : m.EventLines()) {
    // Adding before testing for the error line keeps that line itself out of the list.
    if (seen) after_error.push_back(line);
    if (line == "error 71") seen = true;
  }
  // The 2 seconds belong to the error screen and the 3 to the right answer; a beep for the wrong 5
  // would stand between them.
  EXPECT_EQ(after_error, (std::vector<std::string>{"delay 2.000", "delay 3.000"}));
  // "SCORE - 10" starts in column 3, which puts its first digit in column 11; the points were
  // added before the pause began.
  EXPECT_EQ(m.AtWait(m.waits().size() - 1).text.At(19, 11).code, '1');
}

TEST_F(ErrorInActivity, AnyOtherNumberIsShownAsANumber) {
  StartWorkedSubtraction(console::error::kDiskFull);
  m.Keys({kEscape});
  EXPECT_FALSE(RunProgram());
  const console::Display& error = ErrorScreen();
  EXPECT_EQ(ScreenText(error, 12, 17, 5), "ERROR");
  // The number is printed with a blank on both sides, so 61 stands in columns 18 and 19, and 16 +
  // 4 + 20 cells make the full row.
  EXPECT_EQ(ScreenText(error, 13, 1, 40), Blank(16) + " 61 " + Blank(20));
}

}  // namespace
