// What the five art activities share: the canvas, the help line, the way back to the menu, the
// steering rule and the pace keys.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/joystick.h"
#include "shell/program_state.h"

namespace art {

inline constexpr int kHelpRow = 23;

// The canvas, the one place its limits are set: viewport pixels (0,0)-(kCanvasRight_px,
// kCanvasBottom_px) of the graphics screen, under the world window (0,0)-(kStickRange,kStickRange)
// in DRAW. A pointer over it stands in for the stick.
inline constexpr int kCanvasRight_px = 319;
inline constexpr int kCanvasBottom_px = 170;
inline constexpr console::PointerArea kCanvasPointerArea{0, 0, kCanvasRight_px, kCanvasBottom_px};

// The world window of the moving pictures, a frame of one unit around the stick's range.
inline constexpr double kSceneLeft = -1;
inline constexpr double kSceneTop = -2;
inline constexpr double kSceneRight = 105;
inline constexpr double kSceneBottom = 105;

// StepDelay of the moving pictures: the start value, the change per arrow key, the fastest pace.
inline constexpr double kStartStepDelay_s = 0.1;
inline constexpr double kStepDelayChange_s = 0.05;
inline constexpr double kFastestStepDelay_s = 0.054;

// The graphics screen with the canvas viewport and a world window in screen orientation (y
// grows downwards). The viewport is not cleared.
void OpenCanvas(shell::ProgramState& state, double wx1, double wy1, double wx2, double wy2);

// The help line at row 23 from column 1, with the up and the down arrow at `arrows_column` and
// the column after it.
void PrintHelpLine(shell::ProgramState& state, std::string_view text, int arrows_column);

// Back to the 40-column text screen in colour 7 on 1, border 5.
void LeaveCanvas(shell::ProgramState& state);

// The coordinate after one step, or the old one when the step would leave low..high (both ends
// allowed).
double SteppedCoordinate(double value, double step, double low, double high);

// The step a stick reading makes, centred on 52.
inline double StickStep(double factor, int reading) {
  return factor * (reading - console::kStickCentre);
}

// Down arrow slower, up arrow faster (never below the fastest pace); true when it was one of them.
bool ChangePace(console::Key key, double& step_delay_s);

}  // namespace art
