#include "console/terminal/mouse_stick.h"

#include "console/graphics_screen.h"

namespace console::terminal {

namespace {

// The graphics-screen position under the middle of terminal cell `cell` of a picture `cells` wide.
double PositionUnder(int cell, int cells, int pixels) { return (cell + 0.5) * pixels / cells; }

}  // namespace

JoystickSample MouseStick(const Placement& placement, const PointerArea& area,
                          MousePosition mouse) {
  if (!placement.fits || placement.columns <= 0 || placement.rows <= 0) return kStickAtRest;
  const StickReadings readings = PointerStickReadings(
      area, PositionUnder(mouse.column - placement.left, placement.columns, GraphicsScreen::kWidth),
      PositionUnder(mouse.row - placement.top, placement.rows, GraphicsScreen::kHeight));
  return {readings.x, readings.y, 0, 0};
}

}  // namespace console::terminal
