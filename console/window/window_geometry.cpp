/*
 * Places the 4:3 screen and the picture inside it in a drawable area, and converts pointer and
 * stick positions to console units. The picture rectangle from PictureInScreen is the kind
 * MouseReadings and CellUnder measure against, so pointer and rectangle must use the same pixels.
 * Every function works from its arguments alone.
 */
#include "console/window/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace console::window {

namespace {

constexpr int kGraphicsWidth_px = 320;
constexpr int kGraphicsHeight_px = 200;
constexpr PixelSize kScreenAt1x{704, 528};
constexpr int kBorderParts = 22;  // the border is 1/22 of the screen on each side
constexpr double kUsableShare = 0.9;
constexpr int kStickAxisMax = 32767;

int RoundToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PixelRect FitScreen(PixelSize drawable) {
  PixelSize size{};
  // Cross-multiplied in 64 bits, so the comparison neither rounds nor overflows. A 1920x1080 area
  // is too wide, giving a 1440x1080 screen at x 240.
  if (static_cast<long long>(drawable.width) * 3 <= static_cast<long long>(drawable.height) * 4) {
    size = {drawable.width, RoundToInt(drawable.width * 3.0 / 4.0)};
  } else {
    size = {RoundToInt(drawable.height * 4.0 / 3.0), drawable.height};
  }
  size.width = std::max(size.width, 0);
  size.height = std::max(size.height, 0);
  return {(drawable.width - size.width) / 2, (drawable.height - size.height) / 2, size.width,
          size.height};
}

PixelRect PictureInScreen(PixelRect screen) {
  const int border_x = RoundToInt(static_cast<double>(screen.width) / kBorderParts);
  const int border_y = RoundToInt(static_cast<double>(screen.height) / kBorderParts);
  return {screen.x + border_x, screen.y + border_y, std::max(0, screen.width - 2 * border_x),
          std::max(0, screen.height - 2 * border_y)};
}

PixelSize DefaultWindowSize(PixelSize usable_display) {
  const double fit = std::min(kUsableShare * usable_display.width / kScreenAt1x.width,
                              kUsableShare * usable_display.height / kScreenAt1x.height);
  // For a usable 1920x1080 the height limits the fit to about 1.84, which steps down to 1.5:
  // 1056x792.
  const double scale = std::max(1.0, std::floor(2.0 * fit) / 2.0);
  return {RoundToInt(kScreenAt1x.width * scale), RoundToInt(kScreenAt1x.height * scale)};
}

int StickReading(std::int16_t axis_value) {
  // Widened to int first, since -32768 has no positive 16-bit counterpart; its extra step past
  // 32767 is capped by the min below.
  const int magnitude = std::abs(static_cast<int>(axis_value));
  if (magnitude <= kStickDeadZone) return kStickCentre;
  const double travel = std::min(
      1.0, static_cast<double>(magnitude - kStickDeadZone) / (kStickAxisMax - kStickDeadZone));
  // A value of 18383 is half of the travel, so the offset is 26 and the reading 78.
  const int offset = RoundToInt(travel * kStickCentre);
  return axis_value < 0 ? kStickCentre - offset : kStickCentre + offset;
}

StickReadings MouseReadings(PixelRect picture, const PointerArea& area, double x_px, double y_px) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  // Positions are not clamped here: left of the picture, x is passed on as negative.
  return PointerStickReadings(area, (x_px - picture.x) * kGraphicsWidth_px / picture.width,
                              (y_px - picture.y) * kGraphicsHeight_px / picture.height);
}

std::optional<Click> CellUnder(PixelRect picture, int columns, double x_px, double y_px) {
  // An empty picture has no cells, and its size would be a zero divisor below.
  if (picture.width <= 0 || picture.height <= 0) return {};
  return CellAt((x_px - picture.x) / picture.width, (y_px - picture.y) / picture.height, columns);
}

}  // namespace console::window
