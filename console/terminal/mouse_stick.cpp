#include "console/terminal/mouse_stick.h"

#include <algorithm>
#include <cmath>

#include "console/graphics_screen.h"

namespace console::terminal {

namespace {

constexpr int kCanvasRight_px = 319;
constexpr int kCanvasBottom_px = 170;

// The graphics pixel under the middle of terminal cell `cell` of a picture `cells` wide.
int PixelUnder(int cell, int cells, int pixels) {
  const int pixel = static_cast<int>(std::floor((cell + 0.5) * pixels / cells));
  return std::clamp(pixel, 0, pixels - 1);
}

// The reading that puts the pen nearest to pixel `pixel` when readings 0-104 span 0..last_px.
int Reading(int pixel, int last_px) {
  const int reading = static_cast<int>(
      std::lround(std::min(pixel, last_px) * static_cast<double>(kStickRange) / last_px));
  return std::clamp(reading, 0, kStickRange);
}

}  // namespace

JoystickSample MouseStick(const Placement& placement, MousePosition mouse) {
  if (!placement.fits || placement.columns <= 0 || placement.rows <= 0) return kStickAtRest;
  const int x_px =
      PixelUnder(mouse.column - placement.left, placement.columns, GraphicsScreen::kWidth);
  const int y_px = PixelUnder(mouse.row - placement.top, placement.rows, GraphicsScreen::kHeight);
  return {Reading(x_px, kCanvasRight_px), Reading(y_px, kCanvasBottom_px), 0, 0};
}

}  // namespace console::terminal
