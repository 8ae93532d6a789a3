// The screen as an RGB picture, made in one place for every backend, screenshot and test.
#pragma once

#include <array>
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

// The active picture kept from one drawing to the next for a backend that keeps what it showed:
// each update composes again only the rows that changed on the display since the last (the rows
// the screens count as changed, the cursor's rows when it moves or blinks, the rows of blinking
// characters at a turn of the blink; all of them for a new mode, number of columns or graphics
// colours) and tells which pixels came out different, so that only those are sent on.
class FrameComposer {
 public:
  // Brings the frame up to date with the display. It is given the same display every time (a
  // backend's console's); the first update, and one of another display, changes all of the frame.
  void Update(const Display& display, bool blink_visible);

  // The picture as ComposeFrame makes it for the display of the last update.
  const Frame& frame() const { return frame_; }
  // One flag per row of the frame: whether the last update changed a pixel of it.
  const std::vector<bool>& changed_rows() const { return changed_rows_; }
  // The smallest rectangle that holds every pixel the last update changed; empty when none.
  FrameRect changed_rect() const { return changed_rect_; }

 private:
  // What changes every pixel's colour or place: the mode, the number of text columns, the
  // graphics screen's colours.
  struct Layout {
    ScreenMode mode = ScreenMode::kText;
    int columns = 0;
    int background = 0;
    int palette = 0;
    bool operator==(const Layout&) const = default;
  };
  // The cell where the cursor is drawn; row 0 when none is.
  struct CursorCell {
    int row = 0;
    int column = 0;
    bool operator==(const CursorCell&) const = default;
  };

  void UpdateText(const Display& display, bool blink_visible, bool whole);
  void UpdateGraphics(const GraphicsScreen& graphics, bool whole);
  // Puts a freshly composed row of pixels into frame row y, noting what differs.
  void Merge(const std::uint32_t* fresh, int y);

  Frame frame_;
  std::vector<bool> changed_rows_;
  FrameRect changed_rect_;
  const Display* display_ = nullptr;  // of the last update
  Layout layout_;
  bool blink_visible_ = true;
  CursorCell cursor_;
  // The screens' row change counts when each row was last composed, and the text rows that
  // hold blinking characters.
  std::array<std::uint64_t, TextScreen::kRows> text_row_counts_{};
  std::array<bool, TextScreen::kRows> text_row_blinks_{};
  std::array<std::uint64_t, GraphicsScreen::kHeight> graphics_row_counts_{};
  std::vector<std::uint32_t> scratch_;  // the rows being composed
};

// The picture as the window shows it: kBorderedWidth_px x kBorderedHeight_px, the 4:3 picture
// inside the border margin; active row r is shown on the picture rows y with y * 5 / 6 == r.
void ComposeBorderedFrame(const Display& display, bool blink_visible, Frame& frame);

}  // namespace console
