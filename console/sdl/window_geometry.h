// Where the window puts the picture, and how the mouse or a stick becomes joystick readings.
// Plain arithmetic, no SDL: the window backend and its tests share it.
#pragma once

#include <cstdint>

namespace console::sdl {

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

// Joystick readings as the art studio uses them: 0-104, 52 at rest.
inline constexpr int kStickCentre = 52;
inline constexpr int kStickRange = 104;

struct StickReadings {
  int x = kStickCentre;
  int y = kStickCentre;
  bool operator==(const StickReadings&) const = default;
};

// The reading of one stick axis (SDL's -32768..32767). Inside the dead zone it is exactly 52; from
// its edge to the end of travel it runs evenly out to 0 or 104.
int StickReading(std::int16_t axis_value);
inline constexpr int kStickDeadZone = 4000;

// The readings of a mouse standing in for the stick at drawable pixel (x, y). They follow the art
// studio's canvas: viewport pixels (0,0)-(319,170) of the graphics screen under a world window
// (0,0)-(104,104), so the pen lands on the canvas pixel under the mouse or the nearest one it can
// reach. Outside the canvas the readings are clamped to 0-104.
StickReadings MouseReadings(PixelRect picture, double x_px, double y_px);
inline constexpr int kCanvasRight_px = 319;
inline constexpr int kCanvasBottom_px = 170;

}  // namespace console::sdl
