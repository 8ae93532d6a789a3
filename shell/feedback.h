#pragma once

#include "shell/program_state.h"

namespace shell {

// The 38-character reminder on row 23, in 0 on 5.
inline constexpr const char* kEscBar = "          Press ESC to quit           ";

// The reward for a right answer: the RIGHT box, 10 more points, the score box, the ESC bar, a
// random tune (or 3 seconds of quiet with sound off), then one key read into KeyPressed.
void ShowRightAnswer(ProgramState& state);

// ShowRightAnswer, then whether the child goes on: false when the key read after the reward was
// ESC, which ends the exercise.
bool ShowRightAnswerAndGoOn(ProgramState& state);

// The score box, at a column that grows with the score.
void ShowScore(ProgramState& state);

// A fresh exercise screen: type-ahead thrown away; with SameColours = "n" new random colours and
// the shaded backdrop; the score box, the ESC bar and the blue problem panel.
void NewProblemScreen(ProgramState& state);

}  // namespace shell
