#include "console/window/window_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace console::window {
namespace {

TEST(FitPicture, PlacesTheFourByThreePictureInsideItsBorder) {
  struct Case {
    PixelSize drawable;
    PixelRect picture;
  };
  const Case cases[] = {
      {{704, 528}, {32, 24, 640, 480}},      // the 1x screen: a 640x480 picture
      {{1408, 1056}, {64, 48, 1280, 960}},   // 2x
      {{1920, 1080}, {305, 49, 1310, 982}},  // wide: the screen is 1440 wide, centred
      {{800, 1000}, {36, 227, 728, 546}},    // tall: the screen is 600 high, centred
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.drawable), c.picture)
        << "drawable " << c.drawable.width << "x" << c.drawable.height;
  }
}

TEST(FitPicture, IsCentredFourByThreeAndKeepsABorderAtEverySize) {
  for (int width = 200; width <= 2600; width += 37) {
    for (int height = 150; height <= 1700; height += 29) {
      const PixelRect picture = FitPicture({width, height});
      const int right_margin = width - picture.x - picture.width;
      const int bottom_margin = height - picture.y - picture.height;
      SCOPED_TRACE(testing::Message() << width << "x" << height);
      EXPECT_LE(std::abs(picture.x - right_margin), 1);
      EXPECT_LE(std::abs(picture.y - bottom_margin), 1);
      EXPECT_NEAR(picture.width * 3.0 / (picture.height * 4.0), 1.0, 0.01);
      // The border is a twentieth of the picture on each side (32 of 640, 24 of 480).
      EXPECT_GE(picture.x, picture.width / 20 - 1);
      EXPECT_GE(picture.y, picture.height / 20 - 1);
      // The screen is as large as fits: it touches two opposite sides of the drawable.
      const PixelRect screen = FitScreen({width, height});
      EXPECT_TRUE(screen.width == width || screen.height == height);
    }
  }
}

TEST(DefaultWindowSize, IsTheLargestHalfStepOfTheScreenThatFitsTheDisplay) {
  struct Case {
    PixelSize usable;
    PixelSize window;
  };
  const Case cases[] = {
      {{1920, 1050}, {1056, 792}},   // 1.5x: 2x would not leave a tenth of the height
      {{1600, 1280}, {1408, 1056}},  // 2x
      {{3840, 2100}, {2464, 1848}},  // 3.5x
      {{1280, 720}, {704, 528}},    {{640, 480}, {704, 528}},  // never below 1x
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultWindowSize(c.usable), c.window)
        << "display " << c.usable.width << "x" << c.usable.height;
  }
}

TEST(StickReading, RestsOnTheCentreInTheDeadZoneAndReachesBothEnds) {
  struct Case {
    int axis_value;
    int reading;
  };
  const Case cases[] = {
      {0, 52},      {kStickDeadZone, 52}, {-kStickDeadZone, 52}, {kStickDeadZone + 1, 52},
      {32767, 104}, {-32768, 0},          {-32767, 0},           {18384, 78},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StickReading(static_cast<std::int16_t>(c.axis_value)), c.reading)
        << "axis value " << c.axis_value;
  }
  int previous = 0;
  for (int value = -32768; value <= 32767; ++value) {
    const int reading = StickReading(static_cast<std::int16_t>(value));
    ASSERT_GE(reading, previous) << "axis value " << value;
    if (value >= 0) {
      ASSERT_EQ(StickReading(static_cast<std::int16_t>(-value)), 104 - reading) << value;
    }
    previous = reading;
  }
}

// The picture of the 1x window: each graphics pixel is 2 window pixels wide and 2.4 high.
constexpr PixelRect kPicture{32, 24, 640, 480};
// The art studio's canvas.
constexpr PointerArea kCanvas{0, 0, 319, 170};

double WindowXOfGraphicsColumn(int column) { return kPicture.x + (column + 0.5) * 2.0; }
double WindowYOfGraphicsRow(int row) { return kPicture.y + (row + 0.5) * 2.4; }

TEST(MouseReadings, ReadTheGraphicsPixelUnderTheMouse) {
  // Three window sizes: 1x, 2x, and a picture whose pixels are not a whole number of window
  // pixels (each graphics pixel is 2.3 window pixels wide and 2.76 high).
  for (const PixelRect picture : {kPicture, PixelRect{64, 48, 1280, 960}, FitPicture({803, 602})}) {
    const double pixel_width = picture.width / 320.0;
    const double pixel_height = picture.height / 200.0;
    SCOPED_TRACE(testing::Message() << "picture " << picture.width << "x" << picture.height);
    for (int column = 0; column < 320; ++column) {
      for (const double within : {0.1, 0.5, 0.9}) {
        const double x = picture.x + (column + within) * pixel_width;
        const double y = picture.y + 85.5 * pixel_height;
        ASSERT_EQ(MouseReadings(picture, kCanvas, x, y),
                  PointerStickReadings(kCanvas, column + 0.5, 85.5))
            << "mouse over column " << column;
      }
    }
    for (int row = 0; row < 200; ++row) {
      for (const double within : {0.1, 0.5, 0.9}) {
        const double x = picture.x + 160.5 * pixel_width;
        const double y = picture.y + (row + within) * pixel_height;
        ASSERT_EQ(MouseReadings(picture, kCanvas, x, y),
                  PointerStickReadings(kCanvas, 160.5, row + 0.5))
            << "mouse over row " << row;
      }
    }
  }
}

TEST(MouseReadings, ReadTheCanvasEdgesAsTheEndsAndClampOutsideIt) {
  const double left = kPicture.x;
  const double right = kPicture.x + kPicture.width - 0.5;
  const double top = kPicture.y;
  const double canvas_bottom = WindowYOfGraphicsRow(kCanvas.y2);
  const double centre_x = WindowXOfGraphicsColumn(159);
  const double centre_y = WindowYOfGraphicsRow(85);
  struct Case {
    const char* where;
    double x;
    double y;
    StickReadings readings;
  };
  const Case cases[] = {
      {"top-left corner of the canvas", left, top, {0, 0}},
      {"right edge, bottom row of the canvas", right, canvas_bottom, {104, 104}},
      {"centre of the canvas", centre_x, centre_y, {52, 52}},
      {"help line below the canvas", centre_x, WindowYOfGraphicsRow(184), {52, 104}},
      {"left of the picture, in the border", 3, centre_y, {0, 52}},
      {"above the picture", centre_x, -40, {52, 0}},
      {"far right and below the window", 5000, 5000, {104, 104}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MouseReadings(kPicture, kCanvas, c.x, c.y), c.readings) << c.where;
  }
  EXPECT_EQ(MouseReadings({0, 0, 0, 0}, kCanvas, 10, 10), StickReadings{}) << "no picture yet";
  // Over the whole screen the help line's row 184 is no longer past the end: 184 x 104 / 199.
  EXPECT_EQ(MouseReadings(kPicture, PointerArea{}, centre_x, WindowYOfGraphicsRow(184)).y, 96)
      << "the readings span the area they are given";
}

// The picture 640x480 at (32, 24): a text cell of 40 columns is 16 pixels wide and 19.2 high.
TEST(CellUnder, FindsTheTextCellUnderAClick) {
  const struct {
    const char* what;
    int columns;
    double x, y;
    std::optional<Click> cell;
  } cases[] = {
      {"the first pixel", 40, 32, 24, Click{1, 1}},
      {"the last pixel of the first cell", 40, 47.9, 43.1, Click{1, 1}},
      {"the first pixel of the second row", 40, 32, 43.2, Click{2, 1}},
      {"the last pixel", 40, 671.9, 503.9, Click{25, 40}},
      {"the middle at 80 columns", 80, 352, 264, Click{13, 41}},
      {"the border left of the picture", 40, 31.9, 100, std::nullopt},
      {"the border under it", 40, 100, 504, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellUnder({32, 24, 640, 480}, c.columns, c.x, c.y), c.cell) << c.what;
  }
  EXPECT_EQ(CellUnder({0, 0, 0, 0}, 40, 0, 0), std::nullopt) << "no picture";
}

}  // namespace
}  // namespace console::window
