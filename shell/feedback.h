#pragma once

#include <array>

#include "shell/program_state.h"

namespace shell {

// The 38-character reminder on row 23, in 0 on 5.
inline constexpr const char* kEscBar = "          Press ESC to quit           ";

// The reward for a right answer: the RIGHT box, 10 more points, the score box, the ESC bar, a
// random tune (or 3 seconds of quiet with sound off), then one key read into KeyPressed.
void ShowRightAnswer(ProgramState& state);

// The score box, at a column that grows with the score.
void ShowScore(ProgramState& state);

// A fresh exercise screen: type-ahead thrown away; with SameColours = "n" new random colours and
// the shaded backdrop; the score box, the ESC bar and the blue problem panel.
void NewProblemScreen(ProgramState& state);

// A number in the number format at row, column; blink = 1 blinking white on blue, 0 steady.
void PrintNumberAt(ProgramState& state, int row, int column, int value, int blink, int border);

// digits[1] ones, digits[2] tens, digits[3] hundreds of a value from 0 to 999.
void SplitDigits(int value, std::array<int, 4>& digits);

// The decimal points of the level-4 drills; each does nothing unless DecimalMode = 1.
void MarkAddSubPoints(ProgramState& state);
void MarkFactorPoints(ProgramState& state);
void MarkProductPoints(ProgramState& state);
void MarkLongProductPoints(ProgramState& state);
void MarkDivisionPoints(ProgramState& state);
void MarkQuotientPoints(ProgramState& state);

}  // namespace shell
