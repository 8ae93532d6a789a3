/*
 * Checks how PointerStickReadings turns a pointer position, in pixels, into a pair of stick
 * readings for an area. The first test sweeps the columns and rows of two areas and feeds the
 * readings to PenPixelFor, which draws them on a real graphics screen, so the result is judged by
 * where the pen lands. The second compares readings directly with a table of edges, centres and
 * points outside the area.
 */
#include "console/joystick.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "console/graphics_screen.h"

namespace console {
namespace {

// The art studio's canvas, and an area away from the screen's corner.
constexpr PointerArea kCanvas{0, 0, 319, 170};
// Its corner is not at 0,0, so a conversion that forgets to subtract the area's origin fails here
// though it passes on the canvas.
constexpr PointerArea kInset{20, 30, 259, 149};

// The pixel a pen lands on for a pair of readings, found by drawing the point on a graphics
// screen with the area as its viewport under a world window of the stick's range.
struct PenPixel {
  // Stays -1, -1 when the scan finds no drawn pixel.
  int x = -1;
  int y = -1;
};
// Each call draws on a new screen, so the only pixel of colour 3 is the one from these readings.
PenPixel PenPixelFor(const PointerArea& area, StickReadings readings) {
  GraphicsScreen screen;
  screen.SetViewport(area.x1, area.y1, area.x2, area.y2);
  screen.SetWindow(0, 0, kStickRange, kStickRange, false);
  screen.PSet(readings.x, readings.y, 3);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.Pixel(x, y) == 3) return {x, y};
    }
  }
  return {};
}

int NearestDistance(const std::vector<int>& reachable, int target) {
  // Larger than any distance on the screen, so the first pixel in the list replaces it.
  int best = 1 << 30;
  for (int pixel : reachable) best = std::min(best, std::abs(pixel - target));
  return best;
}

TEST(PointerStickReadings, PutThePenOnTheNearestPixelOfTheAreaItCanReach) {
  for (const PointerArea& area : {kCanvas, kInset}) {
    SCOPED_TRACE(testing::Message() << "area (" << area.x1 << "," << area.y1 << ")-(" << area.x2
                                    << "," << area.y2 << ")");
    std::vector<int> reachable_columns;
    std::vector<int> reachable_rows;
    // The stick has fewer steps than the area has pixels, so some columns and rows can't be
    // reached. One diagonal pass collects both lists, as x and y are scaled separately.
    for (int reading = 0; reading <= kStickRange; ++reading) {
      const PenPixel pen = PenPixelFor(area, {reading, reading});
      reachable_columns.push_back(pen.x);
      reachable_rows.push_back(pen.y);
    }
    // The integer division picks a whole pixel and 0.5 its middle: 159.5 and 85.5 for the canvas.
    const double middle_x = (area.x1 + area.x2) / 2 + 0.5;
    const double middle_y = (area.y1 + area.y2) / 2 + 0.5;
    // Anywhere over a pixel, from its left or top edge to just short of the next one.
    for (const double within_px : {0.0, 0.5, 0.999}) {
      for (int column = area.x1; column <= area.x2; ++column) {
        const StickReadings readings = PointerStickReadings(area, column + within_px, middle_y);
        const PenPixel pen = PenPixelFor(area, readings);
        // Compares distances, not pixels, so either of two equally near pixels passes.
        ASSERT_EQ(std::abs(pen.x - column), NearestDistance(reachable_columns, column))
            << "pointer at x " << column + within_px << " reads " << readings.x;
      }
      for (int row = area.y1; row <= area.y2; ++row) {
        const StickReadings readings = PointerStickReadings(area, middle_x, row + within_px);
        const PenPixel pen = PenPixelFor(area, readings);
        ASSERT_EQ(std::abs(pen.y - row), NearestDistance(reachable_rows, row))
            << "pointer at y " << row + within_px << " reads " << readings.y;
      }
    }
  }
}

TEST(PointerStickReadings, ReadTheAreaEdgesAsTheEndsAndHoldThemOutsideIt) {
  struct Case {
    const char* where;
    PointerArea area;
    // Fractions count within a pixel, so 0.5 is the middle of pixel 0.
    double x_px;
    double y_px;
    StickReadings readings;
  };
  // Each axis is held on its own: at 159.5, 184.5 the y is past row 170 and reads 104, while x
  // still reads 52.
  const Case cases[] = {
      {"top-left pixel of the canvas", kCanvas, 0.5, 0.5, {0, 0}},
      {"bottom-right pixel of the canvas", kCanvas, 319.5, 170.5, {104, 104}},
      {"centre of the canvas", kCanvas, 159.5, 85.5, {52, 52}},
      {"help line below the canvas", kCanvas, 159.5, 184.5, {52, 104}},
      {"left of the screen", kCanvas, -3, 85.5, {0, 52}},
      {"above the screen", kCanvas, 159.5, -40, {52, 0}},
      {"far right and below the screen", kCanvas, 5000, 5000, {104, 104}},
      {"top-left pixel of an inset area", kInset, 20.5, 30.5, {0, 0}},
      {"one pixel left of and above it", kInset, 19.5, 29.5, {0, 0}},
      {"bottom-right pixel of an inset area", kInset, 259.5, 149.5, {104, 104}},
      {"one pixel right of and below it", kInset, 260.5, 150.5, {104, 104}},
      {"its right edge, half way down", kInset, 259.5, 90, {104, 52}},
      {"its bottom edge, half way across", kInset, 140, 149.5, {52, 104}},
      {"the whole screen, its bottom-left pixel", PointerArea{}, 0.5, 199.5, {0, 104}},
      {"the whole screen, its top-right pixel", PointerArea{}, 319.5, 0.5, {104, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointerStickReadings(c.area, c.x_px, c.y_px), c.readings) << c.where;
  }
}

}  // namespace
}  // namespace console
