/*
 * Checks that MouseStick turns a terminal cell under the mouse into joystick readings from 0 to
 * 104 that put the pen at the same spot of the picture. PlaceScreen supplies the picture's place
 * in the terminal, and the readings are converted back to pixels for comparison.
 */
#include "console/terminal/mouse_stick.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/display.h"

namespace {

using console::Display;
using console::ScreenMode;
using console::terminal::MousePosition;
using console::terminal::MouseStick;
using console::terminal::Placement;
using console::terminal::PlaceScreen;

// The art studio's canvas.
constexpr console::PointerArea kCanvas{0, 0, 319, 170};

Placement GraphicsPlacement(int columns, int rows) {
  Display display;
  display.mode = ScreenMode::kGraphics;
  return PlaceScreen(display, {columns, rows});
}

TEST(MouseStickTest, PenLandsUnderTheMouseOnTheCanvas) {
  for (const Placement& placement : {GraphicsPlacement(80, 25), GraphicsPlacement(200, 60)}) {
    for (int column = 0; column < placement.columns; ++column) {
      const int x = MouseStick(placement, kCanvas, {placement.left + column, placement.top})[0];
      // The pen's pixel under the canvas window (0-104 across pixels 0-319).
      const double pen_px = x * 319.0 / 104;
      const double mouse_px = (column + 0.5) * 320 / placement.columns;
      // One stick step is 319 / 104, about 3.07 pixels, so rounding to the nearest step alone can
      // cost about 1.5.
      EXPECT_LE(std::abs(pen_px - mouse_px), 2.6) << "column " << column;
    }
    for (int row = 0; row < placement.rows; ++row) {
      const int y = MouseStick(placement, kCanvas, {placement.left, placement.top + row})[1];
      const double mouse_px = (row + 0.5) * 200 / placement.rows;
      if (mouse_px > 171) {
        EXPECT_EQ(y, 104) << "below the canvas, row " << row;
      } else {
        EXPECT_LE(std::abs(y * 170.0 / 104 - mouse_px), 4.5) << "row " << row;
      }
    }
  }
}

TEST(MouseStickTest, OutsideThePictureTheReadingsStopAtTheEdges) {
  const Placement wide = GraphicsPlacement(80, 25);  // columns 6-72
  EXPECT_EQ(MouseStick(wide, kCanvas, {0, 12})[0], 0);
  EXPECT_EQ(MouseStick(wide, kCanvas, {79, 12})[0], 104);
  const Placement tall = GraphicsPlacement(80, 40);  // rows 5-34
  EXPECT_EQ(MouseStick(tall, kCanvas, {40, 0})[1], 0);
  EXPECT_EQ(MouseStick(tall, kCanvas, {40, 39})[1], 104);
  // 52 is the middle of the 0 to 104 range.
  EXPECT_EQ(MouseStick(Placement{}, kCanvas, {3, 3}), (console::JoystickSample{52, 52, 0, 0}))
      << "no picture shown: the stick at rest";
}

}  // namespace
