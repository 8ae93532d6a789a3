/*
 * Turns a Display, in text or graphics mode, into 0xRRGGBB pixels. ComposeFrame and
 * ComposeBorderedFrame draw the whole picture in one pass, while FrameComposer keeps its last
 * frame and recomposes only rows that may have changed. Both ways share the row painters
 * ComposeTextRow and ComposeGraphicsRow. FrameComposer paints into a scratch buffer first, and
 * Merge then compares that with the kept frame to find which pixels really differ.
 */
#include "console/frame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "console/font.h"

namespace console {
namespace {

// Backgrounds of text cells reach only the first eight entries, since DrawCell masks them with 7.
constexpr std::array<std::uint32_t, 16> kTextPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr std::array<std::array<std::uint32_t, 3>, 2> kGraphicsPalettes{{
    {0x00AA00, 0xAA0000, 0xAA5500},  // green, red, brown
    {0x55FFFF, 0xFF55FF, 0xFFFFFF},  // cyan, magenta, white
}};

constexpr int kCellHeight_px = 16;
constexpr int kGlyphWidth_px = 8;
// The cursor is an underline on these glyph rows.
constexpr int kCursorFirstRow = 13;
constexpr int kCursorLastRow = 14;

// Row `row` (0-15) of a text cell's glyph. 80-column cells show the 8x16 font; 40-column cells,
// twice as wide, the 8x8 font doubled both ways, so that horizontal strokes are as thick as
// vertical ones.
template <int Scale>
unsigned GlyphRow(std::uint8_t code, int row) {
  if constexpr (Scale == 1) {
    return Glyph8x16(code)[row];
  } else {
    // Rows 0 and 1 both read font row 0, and rows 14 and 15 font row 7, so the index stays within
    // the eight bytes.
    return Glyph8x8(code)[row / 2];
  }
}

// Draws one text cell whose top-left pixel is `origin`, each glyph pixel `Scale` pixels wide.
template <int Scale>
void DrawCell(std::uint32_t* origin, std::ptrdiff_t stride, const TextCell& cell, bool glyph_shown,
              bool cursor_shown) {
  // A foreground of 16 or more marks a blinking character, and the lookup drops that flag: 20 is
  // drawn in colour 4.
  const std::uint32_t fg = TextColourRgb(cell.fg);
  const std::uint32_t bg = TextColourRgb(cell.bg & 7);
  for (int row = 0; row < kCellHeight_px; ++row) {
    unsigned bits = glyph_shown ? GlyphRow<Scale>(cell.code, row) : 0;
    if (cursor_shown && row >= kCursorFirstRow && row <= kCursorLastRow) bits = 0xFF;
    std::uint32_t* out = origin + row * stride;
    for (int bit = 0; bit < kGlyphWidth_px; ++bit) {
      // The shift brings pixel `bit` to the 0x80 position, leftmost first. For bits 0x18, bit 2
      // gives 0x60 and shows the background, bit 3 gives 0xC0 and shows the foreground.
      const std::uint32_t colour = ((bits << bit) & 0x80) ? fg : bg;
      for (int copy = 0; copy < Scale; ++copy) out[bit * Scale + copy] = colour;
    }
  }
}

// Draws text row `row` (1-25) into 16 pixel rows `stride` apart; true when the row holds a
// blinking character.
bool ComposeTextRow(const Display& display, bool blink_visible, int row, std::uint32_t* origin,
                    std::ptrdiff_t stride) {
  const TextScreen& text = display.text;
  const int scale = text.columns() > 40 ? 1 : 2;
  const int cell_width_px = kGlyphWidth_px * scale;
  // Cells that would not fit the picture width are dropped, so that drawing never runs past the
  // end of a pixel row.
  const int columns = std::min(text.columns(), kActiveWidth_px / cell_width_px);
  const int blank_from_px = columns * cell_width_px;
  bool blinks = false;
  for (int column = 1; column <= columns; ++column) {
    const TextCell& cell = text.At(row, column);
    // This notes the attribute, not the current phase: a row whose blinking glyphs are hidden now
    // must still be reported, or UpdateText would not redraw it when they come back.
    blinks = blinks || cell.fg >= 16;
    const bool glyph_shown = cell.fg < 16 || blink_visible;
    const bool cursor_shown = blink_visible && display.cursor_visible &&
                              row == display.cursor_row && column == display.cursor_column;
    std::uint32_t* cell_origin = origin + (column - 1) * cell_width_px;
    if (scale == 1) {
      DrawCell<1>(cell_origin, stride, cell, glyph_shown, cursor_shown);
    } else {
      DrawCell<2>(cell_origin, stride, cell, glyph_shown, cursor_shown);
    }
  }
  for (int y = 0; y < kCellHeight_px; ++y) {
    std::uint32_t* line = origin + y * stride;
    // Blackening the rest makes every pixel of the row defined. UpdateText reuses one scratch
    // buffer for all rows and would otherwise merge leftovers.
    std::fill(line + blank_from_px, line + kActiveWidth_px, kTextPalette[0]);
  }
  return blinks;
}

void ComposeText(const Display& display, bool blink_visible, std::uint32_t* origin,
                 std::ptrdiff_t stride) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    ComposeTextRow(display, blink_visible, row, origin + (row - 1) * kCellHeight_px * stride,
                   stride);
  }
}

using GraphicsColours = std::array<std::uint32_t, 4>;

GraphicsColours ColoursOf(const GraphicsScreen& graphics) {
  GraphicsColours colours{};
  for (int pixel = 0; pixel < 4; ++pixel) {
    colours[pixel] = GraphicsColourRgb(graphics.background(), graphics.palette(), pixel);
  }
  return colours;
}

// Draws graphics row y, each pixel twice, into one row of kActiveWidth_px pixels.
void ComposeGraphicsRow(const GraphicsScreen& graphics, const GraphicsColours& colours, int y,
                        std::uint32_t* out) {
  const std::span<const std::uint8_t> row = graphics.Row(y);
  for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
    // The mask keeps the index within the four colours whatever the stored byte holds.
    const std::uint32_t colour = colours[row[x] & 3];
    out[2 * x] = colour;
    out[2 * x + 1] = colour;
  }
}

void ComposeGraphics(const GraphicsScreen& graphics, std::uint32_t* origin, std::ptrdiff_t stride) {
  const GraphicsColours colours = ColoursOf(graphics);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    std::uint32_t* top = origin + 2 * y * stride;
    ComposeGraphicsRow(graphics, colours, y, top);
    // The picture is doubled vertically too: graphics row 10 fills pixel rows 20 and 21.
    std::copy(top, top + kActiveWidth_px, top + stride);
  }
}

// Draws the active picture into a buffer of at least 400 rows of `stride` pixels.
void ComposeActive(const Display& display, bool blink_visible, std::uint32_t* origin,
                   std::ptrdiff_t stride) {
  if (display.mode == ScreenMode::kGraphics) {
    ComposeGraphics(display.graphics, origin, stride);
  } else {
    ComposeText(display, blink_visible, origin, stride);
  }
}

// At an unchanged size the old pixels stay, which FrameComposer relies on to compare new rows with
// those shown before.
void Resize(Frame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
}

}  // namespace

std::uint32_t TextColourRgb(int colour) { return kTextPalette[colour & 15]; }

// Pixel value 0 is the background, a text colour; 1 to 3 index the palette, of which only the
// lowest bit counts. Palette 1 with pixel 3 gives white.
std::uint32_t GraphicsColourRgb(int background, int palette, int pixel) {
  const int colour = pixel & 3;
  if (colour == 0) return TextColourRgb(background);
  return kGraphicsPalettes[palette & 1][colour - 1];
}

std::uint32_t BorderRgb(const Display& display) {
  return display.mode == ScreenMode::kGraphics ? TextColourRgb(display.graphics.background())
                                               : TextColourRgb(display.border);
}

void ComposeFrame(const Display& display, bool blink_visible, Frame& frame) {
  Resize(frame, kActiveWidth_px, kActiveHeight_px);
  ComposeActive(display, blink_visible, frame.pixels.data(), kActiveWidth_px);
}

void ComposeBorderedFrame(const Display& display, bool blink_visible, Frame& frame) {
  Resize(frame, kBorderedWidth_px, kBorderedHeight_px);
  const std::ptrdiff_t stride = kBorderedWidth_px;
  std::uint32_t* picture = frame.pixels.data() + kBorderHeight_px * stride + kBorderWidth_px;
  // The active rows go to the top of the picture area, then are spread downwards in place:
  // picture row y takes active row y * 5 / 6, which is never below y.
  ComposeActive(display, blink_visible, picture, stride);
  // Working from the bottom up keeps each source row intact until it is used. Rows 0 and 1 both
  // take active row 0, row 2 takes 1, row 6 takes 5 and row 7 takes 5 again; from the top down,
  // row 1 would be overwritten before row 2 had read it.
  for (int y = kShownHeight_px - 1; y >= 0; --y) {
    const int source = y * kActiveHeight_px / kShownHeight_px;
    if (source != y) {
      std::copy_n(picture + source * stride, kActiveWidth_px, picture + y * stride);
    }
  }
  const std::uint32_t border = BorderRgb(display);
  std::uint32_t* pixels = frame.pixels.data();
  std::fill_n(pixels, kBorderHeight_px * stride, border);
  std::fill_n(pixels + (kBorderHeight_px + kShownHeight_px) * stride, kBorderHeight_px * stride,
              border);
  for (int y = kBorderHeight_px; y < kBorderHeight_px + kShownHeight_px; ++y) {
    std::fill_n(pixels + y * stride, kBorderWidth_px, border);
    std::fill_n(pixels + y * stride + kBorderWidth_px + kActiveWidth_px, kBorderWidth_px, border);
  }
}

// --- the kept frame ---

void FrameComposer::Update(const Display& display, bool blink_visible) {
  const bool graphics = display.mode == ScreenMode::kGraphics;
  // Values that do not matter in the current mode are set to 0, so that a palette change in text
  // mode, say, does not force a full redraw.
  const Layout layout{display.mode, graphics ? 0 : display.text.columns(),
                      graphics ? display.graphics.background() : 0,
                      graphics ? display.graphics.palette() : 0};
  // Row counters remembered from another Display mean nothing for this one, so a different address
  // starts afresh.
  const bool fresh = frame_.pixels.empty() || &display != display_;
  const bool whole = fresh || layout != layout_;
  Resize(frame_, kActiveWidth_px, kActiveHeight_px);
  changed_rows_.assign(kActiveHeight_px, false);
  changed_rect_ = {};
  if (graphics) {
    UpdateGraphics(display.graphics, whole);
  } else {
    UpdateText(display, blink_visible, whole);
  }
  // Merge leaves out pixels that happen to equal the old buffer contents, so a fresh frame is
  // reported as changed in full afterwards.
  if (fresh) {
    changed_rows_.assign(kActiveHeight_px, true);
    changed_rect_ = {0, 0, kActiveWidth_px, kActiveHeight_px};
  }
  display_ = &display;
  layout_ = layout;
  blink_visible_ = blink_visible;
}

void FrameComposer::UpdateText(const Display& display, bool blink_visible, bool whole) {
  const TextScreen& text = display.text;
  // A cursor that is hidden, in its dark phase or off the screen stays at the default value, so
  // moving it then redraws nothing.
  CursorCell cursor;
  if (blink_visible && display.cursor_visible && display.cursor_row >= 1 &&
      display.cursor_row <= TextScreen::kRows && display.cursor_column >= 1 &&
      display.cursor_column <= text.columns()) {
    cursor = {display.cursor_row, display.cursor_column};
  }
  const bool blink_turned = blink_visible != blink_visible_;
  const bool cursor_moved = cursor != cursor_;
  scratch_.resize(static_cast<std::size_t>(kCellHeight_px) * kActiveWidth_px);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const std::size_t index = row - 1;
    // When the cursor moves, its old row must be redrawn to erase the underline and its new row to
    // show it. A turn of the blink phase touches only rows last seen with blinking characters.
    const bool changed = whole || text.row_change_count(row) != text_row_counts_[index] ||
                         (blink_turned && text_row_blinks_[index]) ||
                         (cursor_moved && (row == cursor.row || row == cursor_.row));
    if (!changed) continue;
    text_row_counts_[index] = text.row_change_count(row);
    text_row_blinks_[index] =
        ComposeTextRow(display, blink_visible, row, scratch_.data(), kActiveWidth_px);
    for (int line = 0; line < kCellHeight_px; ++line) {
      Merge(scratch_.data() + line * kActiveWidth_px, (row - 1) * kCellHeight_px + line);
    }
  }
  // Stored only after the loop, which still needs the previous cell.
  cursor_ = cursor;
}

void FrameComposer::UpdateGraphics(const GraphicsScreen& graphics, bool whole) {
  const GraphicsColours colours = ColoursOf(graphics);
  scratch_.resize(kActiveWidth_px);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    if (!whole && graphics.row_change_count(y) == graphics_row_counts_[y]) continue;
    graphics_row_counts_[y] = graphics.row_change_count(y);
    ComposeGraphicsRow(graphics, colours, y, scratch_.data());
    Merge(scratch_.data(), 2 * y);
    Merge(scratch_.data(), 2 * y + 1);
  }
  cursor_ = {};
}

// Copies the span from the first to the last differing pixel into the kept frame and widens the
// changed rectangle to cover it. Differences at x 10 and 20 alone copy 11 pixels, equal ones
// between them included.
void FrameComposer::Merge(const std::uint32_t* fresh, int y) {
  std::uint32_t* shown = frame_.pixels.data() + static_cast<std::ptrdiff_t>(y) * kActiveWidth_px;
  int left = 0;
  while (left < kActiveWidth_px && fresh[left] == shown[left]) ++left;
  if (left == kActiveWidth_px) return;
  // No bound is needed, since the pixel at `left` is known to differ and stops the search.
  int right = kActiveWidth_px - 1;
  while (fresh[right] == shown[right]) --right;
  std::copy(fresh + left, fresh + right + 1, shown + left);
  changed_rows_[y] = true;
  FrameRect& rect = changed_rect_;
  // Width 0 stands for an empty rectangle, as Update leaves it before the first merge.
  if (rect.width == 0) {
    rect = {left, y, right - left + 1, 1};
    return;
  }
  // The union is taken on inclusive ends: columns 10 to 20 joined with 15 to 30 give x 10 and
  // width 21.
  const int first_x = std::min(rect.x, left);
  const int last_x = std::max(rect.x + rect.width - 1, right);
  const int first_y = std::min(rect.y, y);
  const int last_y = std::max(rect.y + rect.height - 1, y);
  rect = {first_x, first_y, last_x - first_x + 1, last_y - first_y + 1};
}

}  // namespace console
