/*
 * Opens and leaves the pictures' drawing surface and works out their steering and pace. OpenCanvas
 * comes first, because it sets the window in which later drawing coordinates are read.
 */
#include "art/canvas.h"

#include <algorithm>

#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace art {

void OpenCanvas(shell::ProgramState& state, double wx1, double wy1, double wx2, double wy2) {
  console::Console& con = state.con;
  con.SetGraphicsScreen();
  con.SetViewport(0, 0, kCanvasRight_px, kCanvasBottom_px);
  con.SetWindow(wx1, wy1, wx2, wy2, /*y_up=*/false);
}

void PrintHelpLine(shell::ProgramState& state, std::string_view text, int arrows_column) {
  shell::PrintAt(state, kHelpRow, 1, text);
  shell::PutCode(state, kHelpRow, arrows_column, shell::glyph::kUpArrow);
  shell::PutCode(state, kHelpRow, arrows_column + 1, shell::glyph::kDownArrow);
}

void LeaveCanvas(shell::ProgramState& state) {
  state.con.SetTextScreen(40);
  state.con.SetColour(7, 1, 5);
}

double SteppedCoordinate(double value, double step, double low, double high) {
  const double stepped = value + step;
  // A step past a bound is dropped whole, not clamped: 99 plus 2 with high 100 stays 99.
  return stepped > high || stepped < low ? value : stepped;
}

bool ChangePace(console::Key key, double& step_delay_s) {
  if (key == console::key::kDown) {
    step_delay_s += kStepDelayChange_s;
  } else if (key == console::key::kUp) {
    // From 0.1 one press would give 0.05, so the floor makes it 0.054; a down press then gives
    // 0.104.
    step_delay_s = std::max(step_delay_s - kStepDelayChange_s, kFastestStepDelay_s);
  } else {
    return false;
  }
  return true;
}

}  // namespace art
