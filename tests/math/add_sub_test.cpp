/*
 * Plays addition and subtraction problems from chosen random draws and typed answers, then
 * compares the recorded text, colours, cursor and timing with the expected lesson. A test queues
 * the draws of one problem, then the answers, and then starts the drill; draws are taken in order,
 * so those for the problem must be queued before the one for the tune. AtPause gives the screen as
 * it stood at a question, AtWait the screen at a delay or tune, and display the screen at the end.
 * Levels 1 and 2 ask for the result in one answer, while levels 3 and 4 work column by column and
 * share CheckWorked.
 */
#include "math/add_sub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "math/math_activity.h"
#include "shell/feedback.h"
#include "tests/support/math_fixture.h"

namespace {

using tutor_test::Code;
using tutor_test::MathMachine;
using tutor_test::RowColours;
using tutor_test::ScreenText;

using console::key::kEscape;
// RowColours gives a cell's colours as text in this form. The two values differ by 16 in the first
// number, which is how text-mode colours mark blinking: 7 + 16 = 23 on the same second number.
const std::string kSteady = "7/1";
const std::string kBlinking = "23/1";

// The draws of one new problem: colours, operation, the two numbers before any swap.
void ForceAddSub(MathMachine& m, int operation, int top, int bottom, int max_operand) {
  // The order of this chain has to match the order in which the drill draws. Draw takes a
  // zero-based choice and the number of choices, hence the - 1: a wanted 17 out of 20 is queued as
  // 16. Operation 0 subtracts and 1 adds.
  m.DrawColours(5, 6, 2)
      .Draw(operation, 2)
      .Draw(top - 1, max_operand)
      .Draw(bottom - 1, max_operand);
}

// Runs AddSubProblem at `level` to the end of the first problem's reward, then ESC.
void RunOneProblem(MathMachine& m, int level) {
  // The tune is drawn after the problem is solved, so ForceAddSub must have queued its draws
  // before this call. The ESC arrives during a wait, which ends the drill before it needs draws
  // for a second problem.
  m.DrawTune(4).KeysDuringWait({kEscape});
  m.state.Level = level;
  EXPECT_FALSE(m.Run([](math::DrillContext& t) { math::AddSubProblem(t); }));
  // Wrong answers typed on the way do not lower the score: tests that answer wrongly first come
  // through here too and still expect 10.
  EXPECT_EQ(m.state.Score, 10);
}

std::string Blank(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// --- generation ---

TEST(NewAddSubProblem, DrawsOperationThenBothNumbersAndPutsTheLargerOnTop) {
  // The sign of the operation is carried by the bottom number. Drawing 5 and 7 for a subtraction
  // swaps them and stores 7 and -5, so top plus bottom gives the result, 2. The list also covers
  // equal numbers and both ends of the range.
  struct Case {
    int max_operand, operation, first, second;
    int top, bottom;  // afterwards
  };
  for (const Case& c :
       {Case{4, 1, 2, 4, 4, 2}, Case{4, 1, 3, 1, 3, 1}, Case{9, 0, 5, 7, 7, -5},
        Case{9, 0, 9, 9, 9, -9}, Case{20, 0, 20, 1, 20, -1}, Case{20, 1, 1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
    MathMachine m;
    m.context.drill.MaxOperand = c.max_operand;
    m.Draw(c.operation, 2).Draw(c.first - 1, c.max_operand).Draw(c.second - 1, c.max_operand);
    // This marker value waits behind the three draws. A fourth draw would take it, and the Rnd
    // call after the run would then not return 0.5.
    m.con.random().Enqueue(0.5);
    m.Run([](math::DrillContext& t) { math::NewAddSubProblem(t); });
    EXPECT_EQ(m.context.drill.Operation, c.operation);
    EXPECT_EQ(m.context.drill.TopOperand, c.top);
    EXPECT_EQ(m.context.drill.BottomOperand, c.bottom);
    EXPECT_DOUBLE_EQ(m.con.Rnd(), 0.5);  // three draws, no more
  }
}

// --- short form ---

TEST(AddSubShortForm, Level1WithStarsAndLevel2TenColumnsFurtherRight) {
  {
    SCOPED_TRACE("level 1: 3 - 1");
    MathMachine m;
    // The smaller number is drawn first, so the screen showing 3 above 1 also proves the swap.
    ForceAddSub(m, 0, 1, 3, 4);
    m.Answer("2");
    RunOneProblem(m, 1);
    const console::Display& screen = m.AtPause(0);
    EXPECT_EQ(ScreenText(screen, 5, 9, 2), " 3");
    EXPECT_EQ(ScreenText(screen, 8, 7, 4), "-  1");
    EXPECT_EQ(ScreenText(screen, 9, 8, 6), Code(196, 6));
    EXPECT_EQ(ScreenText(screen, 10, 7, 1), "=");
    // A one-digit answer is typed at column 10, right under the units digits of both numbers.
    EXPECT_EQ(screen.cursor_column, 10);
    // The stars stand in columns 16, 18 and 20, one for each unit of the top number. The first
    // blinks for the 1 taken away, so counting the steady ones gives 3 - 1 = 2, as the text in row
    // 23 tells the pupil.
    EXPECT_EQ(ScreenText(screen, 5, 16, 5), "* * *");
    EXPECT_EQ(RowColours(screen, 5, 16), kBlinking);
    EXPECT_EQ(RowColours(screen, 5, 18), kSteady);
    EXPECT_EQ(ScreenText(screen, 8, 16, 3), "*  ");
    EXPECT_EQ(ScreenText(screen, 23, 2, 38), "    Count stars that do not blink     ");
    EXPECT_EQ(RowColours(screen, 5, 10), kSteady);
  }
  {
    SCOPED_TRACE("level 2: 9 + 8");
    MathMachine m;
    ForceAddSub(m, 1, 8, 9, 9);
    m.Answer("17");
    RunOneProblem(m, 2);
    const console::Display& screen = m.AtPause(0);
    // The columns are those of level 1 plus 10: the top number moves from 9 to 19 and the sign
    // from 7 to 17.
    EXPECT_EQ(ScreenText(screen, 5, 19, 2), " 9");
    EXPECT_EQ(ScreenText(screen, 8, 17, 4), "+  8");
    EXPECT_EQ(ScreenText(screen, 9, 17, 8), " " + Code(196, 6) + " ");
    EXPECT_EQ(ScreenText(screen, 10, 17, 1), "=");
    // A two-digit answer starts one column left, under the tens.
    EXPECT_EQ(screen.cursor_column, 19);
    // The range reaches column 16, where level 1 puts its first star, so this proves that level 2
    // draws none there.
    EXPECT_EQ(ScreenText(screen, 5, 2, 15), Blank(15));
    EXPECT_EQ(ScreenText(screen, 23, 2, 38), shell::kEscBar);
    EXPECT_EQ(ScreenText(m.display(), 10, 19, 2), "17");
  }
}

// --- worked addition ---

struct WorkedCase {
  const char* name;
  // Levels 3 and 4 add 10 to both drawn numbers, so draws of 1 to 20 give problems with 11 to 30.
  // The names of the cases show the numbers after that step and after the swap: draws 4 and 11
  // become 21 + 14.
  int operation, first, second;        // as drawn, 1 to 20
  std::vector<std::string> questions;  // the prompt row at each question, from column 2
  std::vector<std::string> answers;
  std::string result_row;  // row 9, columns 18 to 22, at the end
};

void CheckWorked(const WorkedCase& c, int level) {
  SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
  MathMachine m;
  ForceAddSub(m, c.operation, c.first, c.second, 20);
  for (const std::string& answer : c.answers) m.Answer(answer);
  RunOneProblem(m, level);
  // The loop below indexes the pauses by question, so a wrong count has to stop the check here.
  ASSERT_EQ(m.pauses().size(), c.questions.size());
  for (std::size_t i = 0; i < c.questions.size(); ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    const console::Display& screen = m.AtPause(i);
    const int length = static_cast<int>(c.questions[i].size());
    // The three blanks after the prompt prove that nothing is left of a longer earlier prompt or
    // of a typed answer. The cursor then stands on the first of them.
    EXPECT_EQ(ScreenText(screen, 11, 2, length + 3), c.questions[i] + Blank(3));
    EXPECT_EQ(screen.cursor_column, 2 + length);
    EXPECT_EQ(screen.cursor_row, 11);
    if (level == 4) {
      for (int row : {6, 7, 9}) EXPECT_EQ(ScreenText(screen, row, 20, 1), ".") << "row " << row;
    }
  }
  const console::Display& end = m.display();
  std::string result = c.result_row;
  // The string starts at column 18, so index 2 is column 20, between tens and units. For 25 - 25
  // the expected "   0 " becomes "  .0 ", since the point is shown even when the tens digit is
  // left out.
  if (level == 4) result[2] = '.';
  EXPECT_EQ(ScreenText(end, 9, 18, 5), result);
  EXPECT_EQ(ScreenText(end, 11, 2, 38), Blank(38));
  // Row 5 holds the carry or the borrowed 1 during the work, and both must be gone at the end.
  EXPECT_EQ(ScreenText(end, 5, 18, 5), Blank(5));
  for (int row : {6, 7, 9}) {
    for (int column : {19, 21}) {
      EXPECT_EQ(RowColours(end, row, column), kSteady) << row << "," << column;
    }
  }
  EXPECT_EQ(ScreenText(end, 15, 18, 5), "RIGHT");
}

TEST(WorkedAddition, ColumnByColumnWithAndWithoutACarry) {
  // In 17 + 15 the units give 12, of which 2 is written and 1 carried, so the tens question has
  // three terms: 1 + 1 + 1 = 3.
  const std::vector<WorkedCase> cases = {
      {"13 + 12", 1, 3, 2, {" 3 + 2 = ", " 1 + 1 = "}, {"5", "2"}, " 2 5 "},
      // The tens question names the bottom digit first.
      {"21 + 14", 1, 4, 11, {" 1 + 4 = ", " 1 + 2 = "}, {"5", "3"}, " 3 5 "},
      {"17 + 15", 1, 7, 5, {" 7 + 5 = ", " 1 + 1 + 1 = "}, {"12", "3"}, " 3 2 "},
      {"30 + 30", 1, 20, 20, {" 0 + 0 = ", " 3 + 3 = "}, {"0", "6"}, " 6 0 "},
  };
  for (const WorkedCase& c : cases) {
    CheckWorked(c, 3);
    CheckWorked(c, 4);
  }
}

TEST(WorkedAddition, TheDigitsBeingWorkedBlinkAndTheCarryStandsAboveTheTens) {
  MathMachine m;
  ForceAddSub(m, 1, 7, 5, 20);  // 17 + 15
  m.Answer("12").Answer("3");
  RunOneProblem(m, 3);
  ASSERT_EQ(m.waits().size(), 2u);  // the 2-second look, the tune
  const console::Display& first_look = m.AtWait(0);
  EXPECT_EQ(ScreenText(first_look, 6, 18, 5), " 1 7 ");
  EXPECT_EQ(ScreenText(first_look, 7, 16, 7), "+  1 5 ");
  EXPECT_EQ(ScreenText(first_look, 8, 18, 4), Code(196, 4));
  EXPECT_EQ(RowColours(first_look, 6, 21), kSteady);

  const console::Display& units = m.AtPause(0);
  EXPECT_EQ(RowColours(units, 6, 21), kBlinking);
  EXPECT_EQ(RowColours(units, 7, 21), kBlinking);
  EXPECT_EQ(RowColours(units, 6, 19), kSteady);
  // No carry may show before the units are answered, since it would give away that their sum
  // passes 9.
  EXPECT_EQ(ScreenText(units, 5, 18, 3), Blank(3));

  const console::Display& tens = m.AtPause(1);
  EXPECT_EQ(ScreenText(tens, 9, 21, 1), "2");
  EXPECT_EQ(ScreenText(tens, 5, 19, 1), "1");
  EXPECT_EQ(RowColours(tens, 5, 19), kBlinking);
  EXPECT_EQ(RowColours(tens, 6, 19), kBlinking);
  EXPECT_EQ(RowColours(tens, 7, 19), kBlinking);
  EXPECT_EQ(RowColours(tens, 6, 21), kSteady);
  EXPECT_EQ(RowColours(tens, 7, 21), kSteady);

  EXPECT_EQ(m.events()[0].line, "delay 2.000");
  EXPECT_DOUBLE_EQ(m.events()[0].time_s, 0);
  // The first question comes exactly when the 2-second look is over.
  EXPECT_DOUBLE_EQ(m.pauses()[0].time_s, 2);
}

TEST(WorkedAddition, Level4ShowsThePointsBeforeTheFirstLook) {
  MathMachine m;
  ForceAddSub(m, 1, 7, 5, 20);
  m.Answer("12").Answer("3");
  RunOneProblem(m, 4);
  const console::Display& first_look = m.AtWait(0);
  EXPECT_EQ(ScreenText(first_look, 6, 19, 3), "1.7");
  EXPECT_EQ(ScreenText(first_look, 7, 19, 3), "1.5");
  // The result row has no point yet at the first look. CheckWorked finds it there at the first
  // question, so it is added between the two.
  EXPECT_EQ(ScreenText(first_look, 9, 19, 3), Blank(3));
  EXPECT_EQ(ScreenText(m.display(), 9, 19, 3), "3.2");
}

TEST(WorkedAddition, AWrongStepBeepsAndAsksTheSameQuestion) {
  MathMachine m;
  ForceAddSub(m, 1, 3, 2, 20);  // 13 + 12
  m.Answer("6").Answer("").Answer("5").Answer("2");
  RunOneProblem(m, 3);
  ASSERT_EQ(m.pauses().size(), 4u);
  // The first three pauses show the same prompt with blanks behind it, so the rejected 6 was wiped
  // and an empty answer counts as wrong too.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ScreenText(m.AtPause(i), 11, 2, 12), " 3 + 2 =    ");
  }
  const std::vector<std::string> lines = m.EventLines();
  // Entry 0 is the opening look. The two beeps follow directly, so a wrong step does not repeat
  // that look.
  EXPECT_EQ(lines[1], "beep");
  EXPECT_EQ(lines[2], "beep");
  EXPECT_EQ(lines[3], "play \"t200\" 0.000");
}

// --- worked subtraction ---

TEST(WorkedSubtraction, ColumnByColumn) {
  // When the top units digit is smaller, 10 is added to it and the top tens digit drops by one: 22
  // - 19 asks 12 - 9 and then 1 - 1. A zero in the units is written, while a zero in the tens is
  // not.
  const std::vector<WorkedCase> cases = {
      {"29 - 14", 0, 19, 4, {" 9 - 4 = ", " 2 - 1 = "}, {"5", "1"}, " 1 5 "},
      // Equal numbers: the zero tens digit is not written.
      {"25 - 25", 0, 15, 15, {" 5 - 5 = ", " 2 - 2 = "}, {"0", "0"}, "   0 "},
      {"30 - 11", 0, 20, 1, {" 10 - 1 = ", " 2 - 1 = "}, {"9", "1"}, " 1 9 "},
      {"22 - 19", 0, 9, 12, {" 12 - 9 = ", " 1 - 1 = "}, {"3", "0"}, "   3 "},
  };
  for (const WorkedCase& c : cases) {
    CheckWorked(c, 3);
    CheckWorked(c, 4);
  }
}

TEST(WorkedSubtraction, BorrowingIsExplainedOnceAndShownAboveTheTopNumber) {
  MathMachine m;
  ForceAddSub(m, 0, 20, 1, 20);  // 30 - 11
  m.Answer("8").Answer("9").Answer("1");
  RunOneProblem(m, 3);

  ASSERT_GE(m.waits().size(), 2u);
  // Wait 0 is the opening look, so the explanation is wait 1. The problem is still unchanged here:
  // the tens show 3 and no borrowed 1 is up yet.
  const console::Display& explanation = m.AtWait(1);
  EXPECT_EQ(ScreenText(explanation, 10, 2, 24), "Since 0 is less than 1  ");
  EXPECT_EQ(ScreenText(explanation, 11, 2, 23), "We will borrow from 3  ");
  EXPECT_EQ(RowColours(explanation, 6, 21), kBlinking);
  EXPECT_EQ(RowColours(explanation, 7, 21), kBlinking);
  EXPECT_EQ(ScreenText(explanation, 6, 19, 1), "3");
  EXPECT_EQ(ScreenText(explanation, 5, 20, 1), " ");

  // The units question: the borrowed 1 blinks above the top units digit, the tens show 2.
  const console::Display& units = m.AtPause(0);
  EXPECT_EQ(ScreenText(units, 10, 2, 38), Blank(38));
  // Column 20 is just left of the units digit in column 21, so the raised 1 and the 0 below read
  // as 10.
  EXPECT_EQ(ScreenText(units, 5, 19, 3), " 1 ");
  EXPECT_EQ(RowColours(units, 5, 20), kBlinking);
  EXPECT_EQ(ScreenText(units, 6, 19, 3), "2 0");
  EXPECT_EQ(RowColours(units, 6, 19), kSteady);
  // After a wrong answer the question comes again without the explanation.
  EXPECT_EQ(ScreenText(m.AtPause(1), 11, 2, 10), " 10 - 1 = ");
  EXPECT_EQ(ScreenText(m.AtPause(1), 10, 2, 38), Blank(38));

  // The tens question: the lowered digit and the bottom tens digit blink, the 1 is steady.
  const console::Display& tens = m.AtPause(2);
  EXPECT_EQ(ScreenText(tens, 9, 21, 1), "9");
  EXPECT_EQ(RowColours(tens, 5, 20), kSteady);
  EXPECT_EQ(RowColours(tens, 6, 19), kBlinking);
  EXPECT_EQ(ScreenText(tens, 6, 19, 1), "2");
  EXPECT_EQ(RowColours(tens, 7, 19), kBlinking);
  EXPECT_EQ(RowColours(tens, 6, 21), kSteady);

  // At the end the top number is 30 again and the borrowed 1 is gone.
  EXPECT_EQ(ScreenText(m.display(), 6, 19, 3), "3 0");
  EXPECT_EQ(ScreenText(m.display(), 5, 19, 3), Blank(3));

  // The 2-second look, the 4-second explanation (once), the beep, then the reward.
  const auto& events = m.events();
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events[0].line, "delay 2.000");
  EXPECT_EQ(events[1].line, "delay 4.000");
  EXPECT_DOUBLE_EQ(events[1].time_s, 2);
  EXPECT_EQ(events[2].line, "beep");
  EXPECT_DOUBLE_EQ(events[2].time_s, 6);
  EXPECT_EQ(events[3].line, "play \"t200\" 0.000");
  // The question comes after both delays: 2 + 4 = 6 seconds. The beep has the same time because
  // typing takes none here.
  EXPECT_DOUBLE_EQ(m.pauses()[0].time_s, 6);
}

TEST(WorkedSubtraction, Level4KeepsThePointsThroughTheBorrowing) {
  MathMachine m;
  ForceAddSub(m, 0, 20, 1, 20);  // 3.0 - 1.1
  m.Answer("9").Answer("1");
  RunOneProblem(m, 4);
  EXPECT_EQ(ScreenText(m.AtWait(1), 6, 19, 3), "3.0");
  // Rewriting the tens digit from 3 to 2 and back must leave the point in column 20 alone.
  EXPECT_EQ(ScreenText(m.AtPause(0), 6, 19, 3), "2.0");
  EXPECT_EQ(ScreenText(m.AtPause(1), 6, 19, 3), "2.0");
  EXPECT_EQ(ScreenText(m.AtPause(1), 9, 19, 3), " .9");
  EXPECT_EQ(ScreenText(m.display(), 6, 19, 3), "3.0");
  EXPECT_EQ(ScreenText(m.display(), 7, 19, 3), "1.1");
  EXPECT_EQ(ScreenText(m.display(), 9, 19, 3), "1.9");
}

TEST(WorkedSubtraction, EscapeAtTheUnitsQuestionLeavesTheBorrowedOne) {
  MathMachine m;
  ForceAddSub(m, 0, 20, 1, 20);
  m.Escape();
  // RunOneProblem does not fit here, because it expects a solved problem with a score of 10.
  m.state.Level = 3;
  EXPECT_FALSE(m.Run([](math::DrillContext& t) { math::AddSubProblem(t); }));
  // The full list is compared, so ESC causes neither a beep nor a tune. The screen is left as it
  // was, with the borrowed 1 still blinking.
  EXPECT_EQ(m.EventLines(), (std::vector<std::string>{"delay 2.000", "delay 4.000"}));
  EXPECT_EQ(ScreenText(m.display(), 5, 20, 1), "1");
  EXPECT_EQ(RowColours(m.display(), 5, 20), kBlinking);
  EXPECT_EQ(m.state.Score, 0);
}

}  // namespace
