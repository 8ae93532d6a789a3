// The joystick as the art studio reads it, and the pointer that stands in for it when there is
// none: the window's mouse and the terminal's share this rule.
#pragma once

namespace console {

// Joystick readings as the art studio uses them: 0-104 on each axis, 52 at rest.
inline constexpr int kStickCentre = 52;
inline constexpr int kStickRange = 104;

// The art studio's canvas, the one place its limits are set: viewport pixels
// (0,0)-(kCanvasRight_px,kCanvasBottom_px) of the graphics screen, under the world window
// (0,0)-(kStickRange,kStickRange) in DRAW. art/ draws on it and the pointer rule below maps onto
// it.
inline constexpr int kCanvasRight_px = 319;
inline constexpr int kCanvasBottom_px = 170;

struct StickReadings {
  int x = kStickCentre;
  int y = kStickCentre;
  bool operator==(const StickReadings&) const = default;
};

// The readings of a pointer over graphics-screen position (x_px, y_px), in graphics pixels with
// fractions (pixel 5 spans 5.0 up to 6.0). The pen then lands on the canvas pixel under the
// pointer, or the nearest one it can reach; beside, below or outside the canvas the readings are
// held to 0-104.
StickReadings PointerStickReadings(double x_px, double y_px);

}  // namespace console
