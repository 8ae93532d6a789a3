/*
 * Runs the answer and score routines of the shell on a scripted machine and compares the finished
 * screen, the event list and the program state with what is wanted. A test first sets the state
 * and queues the random values or keys the routine will meet, then hands Run a lambda that calls
 * it. Afterwards it reads text and colours cell by cell, and the events in the order they
 * happened. What is left over counts too: a queued random value or key still there shows that the
 * routine did not take it. The box and bar helpers hold the checks that several tests share.
 */
#include "shell/feedback.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "shell/screen_parts.h"
#include "tests/support/math_fixture.h"
#include "tests/support/reward_tunes.h"

namespace {

using tutor_test::Code;
using tutor_test::MathMachine;
using tutor_test::RowColours;
using tutor_test::ScreenText;

using console::key::kEscape;

// Tunes are numbered from 1 but indexed from 0, so tune 3 is kTunes[2].
const auto& kTunes = tutor_test::kRewardTunes;

// The cells of a single-line box over rows top..top+2, columns left..right.
void ExpectSingleBox(const console::Display& display, int top, int left, int right,
                     const std::string& colours) {
  // The width counts both corners: columns 17 to 23 give 7 cells, two corners and 5 line cells,
  // just enough for "RIGHT" inside.
  EXPECT_EQ(ScreenText(display, top, left, right - left + 1),
            Code(218) + Code(196, right - left - 1) + Code(191));
  // Only the sides of the middle row are compared, since its content differs from box to box;
  // callers check that themselves.
  EXPECT_EQ(ScreenText(display, top + 1, left, 1), Code(179));
  EXPECT_EQ(ScreenText(display, top + 1, right, 1), Code(179));
  EXPECT_EQ(ScreenText(display, top + 2, left, right - left + 1),
            Code(192) + Code(196, right - left - 1) + Code(217));
  // Colours are compared along the top and bottom edges only, not on the middle row.
  for (int column = left; column <= right; ++column) {
    EXPECT_EQ(RowColours(display, top, column), colours) << "column " << column;
    EXPECT_EQ(RowColours(display, top + 2, column), colours) << "column " << column;
  }
}

void ExpectEscBar(const console::Display& display) {
  // The bar fills columns 2 to 39. Columns 1 and 40 are left to the callers, because they hold a
  // line on the shaded screen and blanks on the plain one.
  EXPECT_EQ(ScreenText(display, 23, 2, 38), shell::kEscBar);
  for (int column = 2; column <= 39; ++column) {
    EXPECT_EQ(RowColours(display, 23, column), "0/5") << "column " << column;
  }
}

// --- ShowRightAnswer ---

TEST(ShowRightAnswer, ShowsRightScoreAndEscBarThenPlaysTheDrawnTune) {
  MathMachine m;
  // A right answer adds 10, so 30 must come out as 40 both in the state and in the box.
  m.state.Score = 30;
  m.state.BorderColour = 6;
  m.DrawTune(3);
  m.Run([](math::DrillContext& t) { shell::ShowRightAnswer(t.state); });

  const console::Display& screen = m.display();
  ExpectSingleBox(screen, 14, 17, 23, "2/1");
  EXPECT_EQ(ScreenText(screen, 15, 18, 5), "RIGHT");
  EXPECT_EQ(RowColours(screen, 15, 18), "2/1");
  EXPECT_EQ(m.state.Score, 40);
  // 40 points put the score box at column 10.
  EXPECT_EQ(ScreenText(screen, 19, 11, 12), "SCORE - 40  ");
  ExpectEscBar(screen);
  EXPECT_EQ(screen.border, 6);
  EXPECT_EQ(m.EventLines()[0], "play \"t200\" 0.000");
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test; the duration after the closing quote is not compared.
  EXPECT_EQ(m.events()[1].line.rfind("play \"" + kTunes[2] + "\"", 0), 0u);
  EXPECT_EQ(m.events().size(), 2u);
  // The screen is complete before the tune starts.
  ASSERT_EQ(m.waits().size(), 1u);
  EXPECT_EQ(ScreenText(m.AtWait(0), 15, 18, 5), "RIGHT");
  ExpectEscBar(m.AtWait(0));
  // No key came during the tune, so KeyPressed must end up empty.
  EXPECT_EQ(m.state.KeyPressed, console::Key());
}

TEST(ShowRightAnswer, EveryTuneIsPlayedAfterTheTempo) {
  for (int tune = 1; tune <= 11; ++tune) {
    SCOPED_TRACE("tune " + std::to_string(tune));
    MathMachine m;
    m.DrawTune(tune);
    m.Run([](math::DrillContext& t) { shell::ShowRightAnswer(t.state); });
    std::vector<std::string> played;
    for (const auto& event : m.events()) {
      // The text between the quotes starts at index 6, after the word play, a space and a quote.
      // In the line for "t200" the last quote is at index 10, which leaves 4 characters.
      const std::size_t last_quote = event.line.rfind('"');
      played.push_back(event.line.substr(6, last_quote - 6));
    }
    std::vector<std::string> expected = {"t200"};
    // These two tunes come with a tempo command of their own, played as a separate event after
    // "t200", so they give three events instead of two.
    if (tune == 8 || tune == 10) expected.push_back("t250");
    expected.push_back(kTunes[static_cast<std::size_t>(tune - 1)]);
    EXPECT_EQ(played, expected);
  }
}

TEST(ShowRightAnswer, SoundOffPausesThreeSecondsInsteadOfATune) {
  MathMachine m;
  m.state.SoundOff = 1;
  m.con.random().Enqueue(0.99);
  m.Run([](math::DrillContext& t) { shell::ShowRightAnswer(t.state); });
  EXPECT_EQ(m.EventLines(), std::vector<std::string>{"delay 3.000"});
  EXPECT_DOUBLE_EQ(m.now_s(), 3.0);
  // No tune was drawn: the queued value is still there.
  EXPECT_DOUBLE_EQ(m.con.Rnd(), 0.99);
}

TEST(ShowRightAnswer, TakesOneKeyTypedDuringTheTuneAndLeavesTheRest) {
  MathMachine m;
  m.DrawTune(1);
  m.KeysDuringWait({kEscape, 'x'});
  m.Run([](math::DrillContext& t) { shell::ShowRightAnswer(t.state); });
  EXPECT_EQ(m.state.KeyPressed, kEscape);
  // The second key must still be in the keyboard buffer: the routine reads one key and does not
  // empty the rest.
  EXPECT_EQ(m.con.ReadKey(), console::Key('x'));
}

TEST(ShowRightAnswer, ScoreWrapsToZeroAfter990AndTheBoxGoesBackToColumnOne) {
  MathMachine m;
  m.state.Score = 990;
  m.state.SoundOff = 1;
  m.Run([](math::DrillContext& t) {
    // The box for 990 has to be drawn first, so that the wrap from 990 + 10 to 0 happens with an
    // old box on the screen.
    shell::ShowScore(t.state);
    shell::ShowRightAnswer(t.state);
  });
  EXPECT_EQ(m.state.Score, 0);
  ExpectSingleBox(m.display(), 18, 1, 14, "2/1");
  EXPECT_EQ(ScreenText(m.display(), 19, 2, 12), "SCORE - 0   ");
  // The box of 990 at column 26 is still there.
  ExpectSingleBox(m.display(), 18, 26, 39, "2/1");
}

// --- ShowScore ---

TEST(ShowScore, TheBoxSlidesRightWithTheScoreAndStopsAtColumn26) {
  // From 10 to 100 points each ten moves the box two or three columns. The box is 14 wide, so at
  // column 26 it ends at 39, and higher scores leave it there.
  const std::vector<std::pair<int, int>> score_to_column = {
      {0, 1},   {10, 2},  {20, 5},  {30, 7},   {40, 10},  {50, 13}, {60, 15},
      {70, 18}, {80, 20}, {90, 23}, {100, 26}, {500, 26}, {990, 26}};
  for (const auto& [score, column] : score_to_column) {
    SCOPED_TRACE("score " + std::to_string(score));
    MathMachine m;
    m.state.Score = score;
    m.state.BorderColour = 11;
    m.Run([](math::DrillContext& t) { shell::ShowScore(t.state); });
    ExpectSingleBox(m.display(), 18, column, column + 13, "2/1");
    EXPECT_EQ(ScreenText(m.display(), 19, column + 1, 7), "SCORE -");
    const std::string number = " " + std::to_string(score) + " ";
    // The label takes 7 cells from column + 1, and the number follows with a blank on each side.
    // For 990 at column 26 that is columns 34 to 38, right up to the edge at 39.
    EXPECT_EQ(ScreenText(m.display(), 19, column + 8, static_cast<int>(number.size())), number);
    EXPECT_EQ(RowColours(m.display(), 19, column + 9), "2/1");
    EXPECT_EQ(m.display().border, 11);
  }
}

TEST(ShowScore, ANewScoreErasesTheOlderNumberInTheSameBox) {
  MathMachine m;
  m.state.Score = 990;
  m.Run([](math::DrillContext& t) {
    shell::ShowScore(t.state);
    // Scores from 100 up share column 26, so the second box lands exactly on the first.
    t.state.Score = 100;
    shell::ShowScore(t.state);
  });
  EXPECT_EQ(ScreenText(m.display(), 19, 27, 12), "SCORE - 100 ");
  EXPECT_EQ(ScreenText(m.display(), 19, 39, 1), Code(179));
}

// --- NewProblemScreen ---

TEST(NewProblemScreen, DrawsColoursInOrderAndTheShadedBackdrop) {
  MathMachine m;
  // Foreground, background and border, in that order; the three values differ, so a swapped pair
  // would fail.
  m.DrawColours(3, 12, 9);
  m.Run([](math::DrillContext& t) { shell::NewProblemScreen(t.state); });
  EXPECT_EQ(m.state.ScreenForeground, 3);
  EXPECT_EQ(m.state.ScreenBackground, 12);
  EXPECT_EQ(m.state.BorderColour, 9);

  const console::Display& screen = m.display();
  EXPECT_EQ(screen.border, 9);
  EXPECT_EQ(screen.text.columns(), 40);
  for (int row = 1; row <= 22; ++row) {
    // The panel covers rows 4 to 12 and columns 2 to 39, leaving one shaded column on either side.
    const bool panel = row >= 4 && row <= 12;
    for (int column = 1; column <= 40; ++column) {
      if (row >= 18 && row <= 20 && column <= 14) continue;  // the score box
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      if (panel && column >= 2 && column <= 39) {
        EXPECT_EQ(ScreenText(screen, row, column, 1), " ");
        EXPECT_EQ(RowColours(screen, row, column), "7/1");
      } else {
        EXPECT_EQ(ScreenText(screen, row, column, 1), Code(176));
        EXPECT_EQ(RowColours(screen, row, column), "3/4");  // background 12 shows as 4
      }
    }
  }
  EXPECT_EQ(ScreenText(screen, 23, 1, 1), Code(196));
  EXPECT_EQ(ScreenText(screen, 23, 40, 1), Code(196));
  ExpectEscBar(screen);
  ExpectSingleBox(screen, 18, 1, 14, "2/1");
  EXPECT_EQ(ScreenText(screen, 24, 1, 40), std::string(40, ' '));
}

TEST(NewProblemScreen, KeepsTheColoursOnAPlainScreenWhenSameColoursIsNotN) {
  MathMachine m;
  m.state.SameColours = "y";
  m.state.ScreenForeground = 6;
  m.state.ScreenBackground = 2;
  m.state.BorderColour = 13;
  // This value must survive the call, which shows that no colour was drawn at random.
  m.con.random().Enqueue(0.75);
  m.Run([](math::DrillContext& t) { shell::NewProblemScreen(t.state); });
  EXPECT_EQ(m.state.ScreenForeground, 6);
  EXPECT_EQ(m.state.ScreenBackground, 2);
  EXPECT_EQ(m.state.BorderColour, 13);
  EXPECT_DOUBLE_EQ(m.con.Rnd(), 0.75);
  const console::Display& screen = m.display();
  EXPECT_EQ(screen.border, 13);
  EXPECT_EQ(ScreenText(screen, 1, 1, 40), std::string(40, ' '));
  EXPECT_EQ(RowColours(screen, 1, 1), "6/2");
  EXPECT_EQ(ScreenText(screen, 23, 1, 1), " ");
  EXPECT_EQ(ScreenText(screen, 23, 40, 1), " ");
  ExpectEscBar(screen);
  // The bottom right cell of the panel: it keeps its own colours even when the screen round it is
  // plain.
  EXPECT_EQ(RowColours(screen, 12, 39), "7/1");
}

TEST(NewProblemScreen, ThrowsAwayKeysTypedAhead) {
  MathMachine m;
  m.Keys({'a', 'b', 'c'});
  const bool waited = m.Run([](math::DrillContext& t) {
    t.state.KeyPressed = shell::WaitForKey(t.state);
    shell::NewProblemScreen(t.state);
    // Reading again after the screen is drawn overwrites the first key, so an empty KeyPressed
    // means nothing typed ahead was left.
    t.state.KeyPressed = t.state.con.ReadKey();
  });
  EXPECT_FALSE(waited);
  EXPECT_EQ(m.state.KeyPressed, console::Key());
}

}  // namespace
