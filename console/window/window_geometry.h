// Where a window (or the web page's canvas) puts the picture, and how the mouse or a stick becomes
// joystick readings. Plain arithmetic: the window, the web page and their tests share it.
#pragma once

#include <cstdint>
#include <optional>

#include "console/joystick.h"
#include "console/keyboard.h"

namespace console::window {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The screen of a classic monitor: the active picture shown at 4:3 with a border margin of 1/22 of
// the screen's width and height on every side (a 704x528 screen holds a 640x480 picture).
PixelRect FitScreen(PixelSize drawable);  // the largest 4:3 rectangle, centred
PixelRect PictureInScreen(PixelRect screen);
inline PixelRect FitPicture(PixelSize drawable) { return PictureInScreen(FitScreen(drawable)); }

// The window's size at start: the 704x528 screen enlarged in steps of one half to the largest that
// fits in nine tenths of the usable display area, and never below 1x.
PixelSize DefaultWindowSize(PixelSize usable_display);

// The reading of one stick axis (SDL's -32768..32767). Inside the dead zone it is exactly 52; from
// its edge to the end of travel it runs evenly out to 0 or 104.
int StickReading(std::int16_t axis_value);
inline constexpr int kStickDeadZone = 4000;

// The readings of a mouse standing in for the stick at drawable pixel (x, y) over `picture`:
// the graphics-screen position under it, read by the pointer rule of console/joystick.h over
// `area`.
StickReadings MouseReadings(PixelRect picture, const PointerArea& area, double x_px, double y_px);

// The text cell under drawable pixel (x, y) over `picture`, on a grid `columns` wide (the
// graphics screen's grid is 40): where a click there falls; none off the picture.
std::optional<Click> CellUnder(PixelRect picture, int columns, double x_px, double y_px);

}  // namespace console::window
