#include "console/joystick.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {

// The area's pixel under position `position_px`, counted from its first pixel, or the edge
// nearest to it.
int AreaPixel(double position_px, int first_px, int last_px) {
  return static_cast<int>(
      std::clamp(std::floor(position_px - first_px), 0.0, static_cast<double>(last_px - first_px)));
}

// The reading that puts the pen on pixel `target_px` when readings 0..kStickRange span pixels
// 0..span_px; where no reading lands on it exactly, the one that lands nearest.
int NearestReading(int target_px, int span_px) {
  const auto reading =
      static_cast<int>(std::lround(target_px * static_cast<double>(kStickRange) / span_px));
  return std::clamp(reading, 0, kStickRange);
}

}  // namespace

StickReadings PointerStickReadings(const PointerArea& area, double x_px, double y_px) {
  return {NearestReading(AreaPixel(x_px, area.x1, area.x2), area.x2 - area.x1),
          NearestReading(AreaPixel(y_px, area.y1, area.y2), area.y2 - area.y1)};
}

}  // namespace console
