#include "console/joystick.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {

// The canvas pixel under position `position_px`, or the canvas edge nearest to it.
int CanvasPixel(double position_px, int last_px) {
  return static_cast<int>(std::clamp(std::floor(position_px), 0.0, static_cast<double>(last_px)));
}

// The reading that puts the pen on pixel `target_px` when readings 0..kStickRange span pixels
// 0..last_px; where no reading lands on it exactly, the one that lands nearest.
int NearestReading(int target_px, int last_px) {
  const auto reading =
      static_cast<int>(std::lround(target_px * static_cast<double>(kStickRange) / last_px));
  return std::clamp(reading, 0, kStickRange);
}

}  // namespace

StickReadings PointerStickReadings(double x_px, double y_px) {
  return {NearestReading(CanvasPixel(x_px, kCanvasRight_px), kCanvasRight_px),
          NearestReading(CanvasPixel(y_px, kCanvasBottom_px), kCanvasBottom_px)};
}

}  // namespace console
