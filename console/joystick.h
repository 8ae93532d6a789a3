// The joystick as the programs read it, and the pointer that stands in for it when there is none:
// the window's mouse, the terminal's and the web page's share this rule.
#pragma once

#include "console/graphics_screen.h"

namespace console {

// Joystick readings as the programs use them: 0-104 on each axis, 52 at rest.
inline constexpr int kStickCentre = 52;
inline constexpr int kStickRange = 104;

struct StickReadings {
  int x = kStickCentre;
  int y = kStickCentre;
  bool operator==(const StickReadings&) const = default;
};

// Where a pointer stands in for the stick: graphics pixels (x1,y1)-(x2,y2), whose first pixels
// read 0 and whose last pixels read kStickRange. The program sets it (Console::SetPointerArea);
// until then it is the whole graphics screen.
struct PointerArea {
  int x1 = 0;
  int y1 = 0;
  int x2 = GraphicsScreen::kWidth - 1;
  int y2 = GraphicsScreen::kHeight - 1;
  bool operator==(const PointerArea&) const = default;
};

// The readings of a pointer over graphics-screen position (x_px, y_px), in graphics pixels with
// fractions (pixel 5 spans 5.0 up to 6.0). Under a world window of 0-kStickRange over the area,
// the pen then lands on the area's pixel under the pointer, or the nearest one it can reach;
// beside or outside the area the readings are held to 0-104.
StickReadings PointerStickReadings(const PointerArea& area, double x_px, double y_px);

}  // namespace console
