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
  PrintAt(state.con, 23, 2, kEscBar);
}

void PlayRewardTune(ProgramState& state) {
  const int tune = static_cast<int>(state.con.Rnd() * 11) + 1;
  state.con.Play(kTempo);
  if (tune == 8 || tune == 10) state.con.Play(kFastTempo);
  state.con.Play(kRewardTunes[static_cast<std::size_t>(tune - 1)]);
}

// A point in the current colour, when the numbers are shown as decimals.
void MarkPoint(ProgramState& state, int row, int column) { PrintAt(state.con, row, column, "."); }

}  // namespace

void ShowRightAnswer(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(2, 1, state.BorderColour);
  DrawSingleBox(con, 14, 17, 23);
  PrintAt(con, 15, 18, "RIGHT");
  state.Score += kPointsPerRightAnswer;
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

void ShowScore(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(2, 1, state.BorderColour);
  int column = 26 * state.Score / 100;
  if (column < 1) column = 1;
  if (column > 26) column = 26;
  DrawSingleBox(con, 18, column, column + 13);
  PrintAt(con, 19, column + 1, "SCORE -     ");
  PrintValueAt(con, 19, column + 8, state.Score);
}

void NewProblemScreen(ProgramState& state) {
  console::Console& con = state.con;
  // Every key typed ahead is thrown away.
  do {
    con.ClearScreen();
  } while (!con.ReadKey().empty());

  if (state.SameColours == "n") {
    state.ScreenForeground = static_cast<int>(con.Rnd() * 8);
    state.ScreenBackground = static_cast<int>(con.Rnd() * 16);
    state.BorderColour = static_cast<int>(con.Rnd() * 16);
    con.SetTextScreen(40);
    con.SetColour(state.ScreenForeground, state.ScreenBackground, state.BorderColour);
    con.ClearScreen();
    for (int row = 1; row <= 22; ++row) {
      for (int column = 1; column <= 40; ++column) PutCode(con, row, column, glyph::kLightShade);
    }
    for (int column = 1; column <= 40; ++column) PutCode(con, 23, column, glyph::kSingleHorizontal);
  } else {
    con.SetColour(state.ScreenForeground, state.ScreenBackground, state.BorderColour);
    con.ClearScreen();
  }
  ShowScore(state);
  ShowEscBar(state);
  con.SetColour(7, 1, state.BorderColour);
  for (int row = 4; row <= 12; ++row) PrintAt(con, row, 2, std::string(38, ' '));
}

void PrintNumberAt(ProgramState& state, int row, int column, int value, int blink, int border) {
  console::Console& con = state.con;
  if (blink == 1) con.SetColour(23, 1, border);
  if (blink == 0) con.SetColour(7, 1, border);
  con.Locate(row, column);
  con.PrintNumber(value);
  con.PrintLine();
  con.SetColour(7, 1, border);
}

void SplitDigits(int value, std::array<int, 4>& digits) {
  digits[3] = value / 100;
  digits[2] = (value - 100 * digits[3]) / 10;
  digits[1] = value - 100 * digits[3] - 10 * digits[2];
}

void MarkAddSubPoints(ProgramState& state) {
  if (state.DecimalMode != 1) return;
  MarkPoint(state, 6, 20);
  MarkPoint(state, 7, 20);
  MarkPoint(state, 9, 20);
}

void MarkFactorPoints(ProgramState& state) {
  if (state.DecimalMode != 1) return;
  MarkPoint(state, 5, 19);
  if (state.DecimalChoice == 1) MarkPoint(state, 6, 19);
}

void MarkProductPoints(ProgramState& state) {
  if (state.DecimalMode != 1) return;
  MarkPoint(state, 5, 19);
  if (state.DecimalChoice == 0) {
    MarkPoint(state, 8, 19);
  } else {
    MarkPoint(state, 6, 19);
    MarkPoint(state, 8, 17);
  }
}

void MarkLongProductPoints(ProgramState& state) {
  if (state.DecimalMode != 1) return;
  MarkPoint(state, 5, 19);
  if (state.DecimalChoice == 0) {
    MarkPoint(state, 11, 19);
  } else {
    MarkPoint(state, 11, 17);
  }
}

void MarkDivisionPoints(ProgramState& state) {
  if (state.DecimalMode != 1) return;
  MarkPoint(state, 7, 24);
  if (state.DecimalChoice == 1) MarkPoint(state, 7, 16);
}

void MarkQuotientPoints(ProgramState& state) {
  if (state.DecimalMode != 1 || state.PointsShifted != 0) return;
  MarkPoint(state, 7, 24);
  if (state.DecimalChoice == 1) {
    MarkPoint(state, 7, 16);
  } else {
    MarkPoint(state, 5, 24);
  }
}

}  // namespace shell
