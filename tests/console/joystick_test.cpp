#include "console/joystick.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "console/graphics_screen.h"

namespace console {
namespace {

// The canvas pixel the art studio's pen lands on for a pair of readings, found by drawing the
// point on a graphics screen set up as the studio sets it up.
struct PenPixel {
  int x = -1;
  int y = -1;
};
PenPixel PenPixelFor(StickReadings readings) {
  GraphicsScreen screen;
  screen.SetViewport(0, 0, 319, 170);
  screen.SetWindow(0, 0, 104, 104, false);
  screen.PSet(readings.x, readings.y, 3);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.Pixel(x, y) == 3) return {x, y};
    }
  }
  return {};
}

int NearestDistance(const std::vector<int>& reachable, int target) {
  int best = 1 << 30;
  for (int pixel : reachable) best = std::min(best, std::abs(pixel - target));
  return best;
}

TEST(PointerStickReadings, PutThePenOnTheNearestCanvasPixelItCanReach) {
  std::vector<int> reachable_columns;
  std::vector<int> reachable_rows;
  for (int reading = 0; reading <= kStickRange; ++reading) {
    const PenPixel pen = PenPixelFor({reading, reading});
    reachable_columns.push_back(pen.x);
    reachable_rows.push_back(pen.y);
  }
  // Anywhere over a pixel, from its left or top edge to just short of the next one.
  for (const double within_px : {0.0, 0.5, 0.999}) {
    for (int column = 0; column <= 319; ++column) {
      const StickReadings readings = PointerStickReadings(column + within_px, 85.5);
      const PenPixel pen = PenPixelFor(readings);
      ASSERT_EQ(std::abs(pen.x - column), NearestDistance(reachable_columns, column))
          << "pointer at x " << column + within_px << " reads " << readings.x;
    }
    for (int row = 0; row <= 170; ++row) {
      const StickReadings readings = PointerStickReadings(160.5, row + within_px);
      const PenPixel pen = PenPixelFor(readings);
      ASSERT_EQ(std::abs(pen.y - row), NearestDistance(reachable_rows, row))
          << "pointer at y " << row + within_px << " reads " << readings.y;
    }
  }
}

TEST(PointerStickReadings, ReadTheCanvasEdgesAsTheEndsAndHoldThemOutsideIt) {
  struct Case {
    const char* where;
    double x_px;
    double y_px;
    StickReadings readings;
  };
  const Case cases[] = {
      {"top-left pixel of the canvas", 0.5, 0.5, {0, 0}},
      {"bottom-right pixel of the canvas", 319.5, 170.5, {104, 104}},
      {"centre of the canvas", 159.5, 85.5, {52, 52}},
      {"help line below the canvas", 159.5, 184.5, {52, 104}},
      {"left of the screen", -3, 85.5, {0, 52}},
      {"above the screen", 159.5, -40, {52, 0}},
      {"far right and below the screen", 5000, 5000, {104, 104}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointerStickReadings(c.x_px, c.y_px), c.readings) << c.where;
  }
}

}  // namespace
}  // namespace console
