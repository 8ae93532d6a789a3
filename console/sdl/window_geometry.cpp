/*
 * Computes, without any state, where the picture lies in a drawable area and what joystick
 * readings a stick or mouse gives. FitScreen finds the 4:3 screen and PictureInScreen trims its
 * border. MouseReadings measures the mouse against the resulting rectangle, so the mouse position
 * must be in the same drawable pixels.
 */
#include "console/sdl/window_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace console::sdl {

namespace {

constexpr int kGraphicsWidth_px = 320;
constexpr int kGraphicsHeight_px = 200;
constexpr PixelSize kScreenAt1x{704, 528};
constexpr int kBorderParts = 22;  // the border is 1/22 of the screen on each side
constexpr double kUsableShare = 0.9;
constexpr int kStickAxisMax = 32767;

int RoundToInt(double value) { return static_cast<int>(std::lround(value)); }

// The reading that puts the pen on pixel `target_px` when readings 0..kStickRange span pixels
// 0..last_px; where no reading lands on it exactly, the one that lands nearest (the tests check
// this against the graphics screen's own rounding).
int NearestReading(int target_px, int last_px) {
  return std::clamp(RoundToInt(target_px * static_cast<double>(kStickRange) / last_px), 0,
                    kStickRange);
}

}  // namespace

PixelRect FitScreen(PixelSize drawable) {
  PixelSize size{};
  // Cross-multiplying compares the shape with 4:3 exactly, in 64 bits so that large sizes cannot
  // overflow. A 1920x1080 drawable is too wide, so its height rules: 1440x1080, centred at x 240.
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
  // Flooring twice the fit gives the half steps: a usable 1920x1080 fits 1.84 times, 3.68 floors
  // to 3, and scale 1.5 makes 1056x792. The minimum of 1 holds even where that overfills the
  // display.
  const double scale = std::max(1.0, std::floor(2.0 * fit) / 2.0);
  return {RoundToInt(kScreenAt1x.width * scale), RoundToInt(kScreenAt1x.height * scale)};
}

int StickReading(std::int16_t axis_value) {
  // The magnitude needs an int, since -32768 gives 32768, which 16 bits cannot hold. That is one
  // past kStickAxisMax, so the travel below is capped at 1.
  const int magnitude = std::abs(static_cast<int>(axis_value));
  if (magnitude <= kStickDeadZone) return kStickCentre;
  const double travel = std::min(
      1.0, static_cast<double>(magnitude - kStickDeadZone) / (kStickAxisMax - kStickDeadZone));
  const int offset = RoundToInt(travel * kStickCentre);
  return axis_value < 0 ? kStickCentre - offset : kStickCentre + offset;
}

StickReadings MouseReadings(PixelRect picture, double x_px, double y_px) {
  // An empty picture would put a zero divisor below; the default readings are the stick at rest.
  if (picture.width <= 0 || picture.height <= 0) return {};
  // The graphics-screen pixel under the mouse, clamped to the screen.
  auto graphics_pixel = [](double offset_px, int picture_px, int graphics_px) {
    const double pixel = std::floor(offset_px * graphics_px / picture_px);
    return static_cast<int>(std::clamp(pixel, 0.0, graphics_px - 1.0));
  };
  const int graphics_x = graphics_pixel(x_px - picture.x, picture.width, kGraphicsWidth_px);
  const int graphics_y = graphics_pixel(y_px - picture.y, picture.height, kGraphicsHeight_px);
  // Rows below the canvas count as its bottom row. In a 640x480 picture, offset (321, 470) is
  // pixel (160, 195), then (160, 170), and reads 52 and 104.
  return {NearestReading(std::min(graphics_x, kCanvasRight_px), kCanvasRight_px),
          NearestReading(std::min(graphics_y, kCanvasBottom_px), kCanvasBottom_px)};
}

}  // namespace console::sdl
