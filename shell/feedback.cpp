/*
 * Rewards a right answer and sets up the screen for the next problem. ShowRightAnswer raises the
 * score, shows it and plays a tune, then leaves the key it read in KeyPressed, where
 * ShowRightAnswerAndGoOn looks for ESC. NewProblemScreen takes its choice of colours from
 * SameColours and draws the score and the ESC bar again after clearing the screen. ShowScore and
 * ShowEscBar change the current colour, so code that prints after them has to set its own.
 */
#include "shell/feedback.h"

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"
#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace shell {

namespace {

constexpr int kMaxScore = 999;
constexpr int kPointsPerRightAnswer = 10;
constexpr double kQuietRewardSeconds = 3;

constexpr std::string_view kTempo = "t200";
constexpr std::string_view kFastTempo = "t250";
// The reward tunes 1 to 11; tunes 8 and 10 go faster.
constexpr std::array<std::string_view, 11> kRewardTunes = {
    "agfgaaan0ggga>cc<n0agfgaaan0aggagf",
    "gggdeedn0bbaagn0dgggdeedn0bbaag",
    "geedeggaa>c<aagg",
    "ccegabcageccfdcc",
    "ccedddfeeegffedc",
    "efgfeden0eegfden0eeeggffan0gagfedcn0",
    "ccggaagn0ffeeddcn0ggfn0eedggfeed",
    "ffffa>c<afn0ggggegecn0ffffa>c<afn0ggccf",
    "aaaeefffeee>ccc<bban0eaaaaeefffeef>ccc<bba",
    "cccden0edefgn0>ccc<gggeeecccn0gfedc",
    "gagfefgn0defn0efgn0gagfefgn0dgec",
};

void ShowEscBar(ProgramState& state) {
  state.con.SetColour(0, 5, state.BorderColour);
  PrintAt(state, 23, 2, kEscBar);
}

void PlayRewardTune(ProgramState& state) {
  const int tune = state.con.RandomBelow(11) + 1;
  // The tempo stays set in the sound generator, so it is given every time; otherwise a tune after
  // 8 or 10 would go fast as well.
  state.con.Play(kTempo);
  if (tune == 8 || tune == 10) state.con.Play(kFastTempo);
  // Each ">" in the table is matched by a later "<", so a tune ends in the octave it began in.
  state.con.Play(kRewardTunes[static_cast<std::size_t>(tune - 1)]);
}

}  // namespace

void ShowRightAnswer(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(2, 1, state.BorderColour);
  DrawSingleBox(state, 14, 17, 23);
  PrintAt(state, 15, 18, "RIGHT");
  state.Score += kPointsPerRightAnswer;
  // 990 + 10 = 1000 passes kMaxScore, and the score starts again at 0.
  if (state.Score > kMaxScore) state.Score = 0;
  ShowScore(state);
  ShowEscBar(state);
  if (state.SoundOff == 1) {
    con.Delay(kQuietRewardSeconds);
  } else {
    PlayRewardTune(state);
  }
  state.KeyPressed = con.ReadKey();
}

bool ShowRightAnswerAndGoOn(ProgramState& state) {
  ShowRightAnswer(state);
  return state.KeyPressed != console::key::kEscape;
}

void ShowScore(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(2, 1, state.BorderColour);
  // The box moves right as the score grows: 50 gives 26 * 50 / 100 = 13. From 100 on it stays at
  // 26, where its right edge, column + 13, is 39.
  int column = 26 * state.Score / 100;
  if (column < 1) column = 1;
  if (column > 26) column = 26;
  DrawSingleBox(state, 18, column, column + 13);
  PrintAt(state, 19, column + 1, "SCORE -     ");
  PrintValueAt(state, 19, column + 8, state.Score);
}

void NewProblemScreen(ProgramState& state) {
  console::Console& con = state.con;
  // Every key typed ahead is thrown away.
  do {
    con.ClearScreen();
  } while (con.ReadKey());

  // Any other value keeps the colours of the last problem and leaves out the shaded pattern.
  if (state.SameColours == "n") {
    state.ScreenForeground = con.RandomBelow(8);
    state.ScreenBackground = con.RandomBelow(16);
    state.BorderColour = con.RandomBelow(16);
    con.SetTextScreen(40);
    con.SetColour(state.ScreenForeground, state.ScreenBackground, state.BorderColour);
    con.ClearScreen();
    for (int row = 1; row <= 22; ++row) {
      for (int column = 1; column <= 40; ++column) PutCode(state, row, column, glyph::kLightShade);
    }
    for (int column = 1; column <= 40; ++column)
      PutCode(state, 23, column, glyph::kSingleHorizontal);
  } else {
    con.SetColour(state.ScreenForeground, state.ScreenBackground, state.BorderColour);
    con.ClearScreen();
  }
  ShowScore(state);
  ShowEscBar(state);
  con.SetColour(7, 1, state.BorderColour);
  // 38 blanks from column 2 clear the problem area up to column 39.
  for (int row = 4; row <= 12; ++row) PrintAt(state, row, 2, std::string(38, ' '));
}

}  // namespace shell
