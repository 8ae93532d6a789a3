// The screen as an RGB picture, made in one place for every backend, screenshot and test.
#pragma once

#include <cstdint>
#include <vector>

#include "console/display.h"

namespace console {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row
};

// A rectangle of a frame's pixels; empty when its width or height is 0.
struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FrameRect&) const = default;
};

// The active picture: 25 text rows of 16 pixels, 80 columns of 8 or 40 of 16 pixels; the
// 320x200 graphics screen doubled in both directions.
inline constexpr int kActiveWidth_px = 640;
inline constexpr int kActiveHeight_px = 400;

// The bordered picture: the active picture stretched to 4:3 (640x480, every fifth active row
// shown twice) inside a margin of the border colour, 704x528 in all (also 4:3).
inline constexpr int kShownHeight_px = 480;
inline constexpr int kBorderWidth_px = 32;
inline constexpr int kBorderHeight_px = 24;
inline constexpr int kBorderedWidth_px = kActiveWidth_px + 2 * kBorderWidth_px;
inline constexpr int kBorderedHeight_px = kShownHeight_px + 2 * kBorderHeight_px;

// The standard 16-colour PC palette (0 black ... 6 brown ... 15 white); the colour is taken & 15.
std::uint32_t TextColourRgb(int colour);

// A graphics-screen pixel 0-3: 0 is the background colour (0-15); palette 0 gives green, red,
// brown (the low-intensity set), palette 1 cyan, magenta, white (the high-intensity set).
std::uint32_t GraphicsColourRgb(int background, int palette, int pixel);

// The margin around the picture: the border colour in text modes, the background colour on the
// graphics screen.
std::uint32_t BorderRgb(const Display& display);

// The 640x400 active picture. Blinking characters and the cursor show only when blink_visible.
// The frame's buffer is reused from call to call.
void ComposeFrame(const Display& display, bool blink_visible, Frame& frame);

// The smallest rectangle that holds every pixel in which `after` differs from `before`: empty when
// none does, the whole of `after` when the two differ in size. A backend that keeps the picture it
// showed last sends only this part of the next one.
FrameRect ChangedRect(const Frame& before, const Frame& after);

// The picture as the window shows it: kBorderedWidth_px x kBorderedHeight_px, the 4:3 picture
// inside the border margin; active row r is shown on the picture rows y with y * 5 / 6 == r.
void ComposeBorderedFrame(const Display& display, bool blink_visible, Frame& frame);

}  // namespace console
