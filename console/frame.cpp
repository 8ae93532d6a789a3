#include "console/frame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

#include "console/font.h"

namespace console {
namespace {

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
    return Glyph8x8(code)[row / 2];
  }
}

// Draws one text cell whose top-left pixel is `origin`, each glyph pixel `Scale` pixels wide.
template <int Scale>
void DrawCell(std::uint32_t* origin, std::ptrdiff_t stride, const TextCell& cell, bool glyph_shown,
              bool cursor_shown) {
  const std::uint32_t fg = TextColourRgb(cell.fg);
  const std::uint32_t bg = TextColourRgb(cell.bg & 7);
  for (int row = 0; row < kCellHeight_px; ++row) {
    unsigned bits = glyph_shown ? GlyphRow<Scale>(cell.code, row) : 0;
    if (cursor_shown && row >= kCursorFirstRow && row <= kCursorLastRow) bits = 0xFF;
    std::uint32_t* out = origin + row * stride;
    for (int bit = 0; bit < kGlyphWidth_px; ++bit) {
      const std::uint32_t colour = ((bits << bit) & 0x80) ? fg : bg;
      for (int copy = 0; copy < Scale; ++copy) out[bit * Scale + copy] = colour;
    }
  }
}

void ComposeText(const Display& display, bool blink_visible, std::uint32_t* origin,
                 std::ptrdiff_t stride) {
  const TextScreen& text = display.text;
  const int scale = text.columns() > 40 ? 1 : 2;
  const int cell_width_px = kGlyphWidth_px * scale;
  const int columns = std::min(text.columns(), kActiveWidth_px / cell_width_px);
  const int blank_from_px = columns * cell_width_px;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::uint32_t* row_origin = origin + (row - 1) * kCellHeight_px * stride;
    for (int column = 1; column <= columns; ++column) {
      const TextCell& cell = text.At(row, column);
      const bool glyph_shown = cell.fg < 16 || blink_visible;
      const bool cursor_shown = blink_visible && display.cursor_visible &&
                                row == display.cursor_row && column == display.cursor_column;
      std::uint32_t* cell_origin = row_origin + (column - 1) * cell_width_px;
      if (scale == 1) {
        DrawCell<1>(cell_origin, stride, cell, glyph_shown, cursor_shown);
      } else {
        DrawCell<2>(cell_origin, stride, cell, glyph_shown, cursor_shown);
      }
    }
    for (int y = 0; y < kCellHeight_px; ++y) {
      std::uint32_t* line = row_origin + y * stride;
      std::fill(line + blank_from_px, line + kActiveWidth_px, kTextPalette[0]);
    }
  }
}

void ComposeGraphics(const GraphicsScreen& graphics, std::uint32_t* origin, std::ptrdiff_t stride) {
  std::array<std::uint32_t, 4> colours{};
  for (int pixel = 0; pixel < 4; ++pixel) {
    colours[pixel] = GraphicsColourRgb(graphics.background(), graphics.palette(), pixel);
  }
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    std::uint32_t* top = origin + 2 * y * stride;
    const std::span<const std::uint8_t> row = graphics.Row(y);
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      const std::uint32_t colour = colours[row[x] & 3];
      top[2 * x] = colour;
      top[2 * x + 1] = colour;
    }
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

// Whether two rows of `width` pixels are the same. Two pixels at a time: the web page's build
// compares every row of the picture at each present, and does not do that by itself.
bool SameRow(const std::uint32_t* a, const std::uint32_t* b, int width) {
  int x = 0;
  for (; x + 2 <= width; x += 2) {
    std::uint64_t pair_a = 0;
    std::uint64_t pair_b = 0;
    std::memcpy(&pair_a, a + x, sizeof pair_a);
    std::memcpy(&pair_b, b + x, sizeof pair_b);
    if (pair_a != pair_b) return false;
  }
  return x == width || a[x] == b[x];
}

void Resize(Frame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
}

}  // namespace

std::uint32_t TextColourRgb(int colour) { return kTextPalette[colour & 15]; }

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

FrameRect ChangedRect(const Frame& before, const Frame& after) {
  if (before.width != after.width || before.height != after.height) {
    return {0, 0, after.width, after.height};
  }
  const int width = after.width;
  const auto row = [width](const Frame& frame, int y) {
    return frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
  };
  const auto row_differs = [&](int y) { return !SameRow(row(after, y), row(before, y), width); };
  int top = 0;
  while (top < after.height && !row_differs(top)) ++top;
  if (top == after.height) return {};
  int bottom = after.height - 1;
  while (!row_differs(bottom)) --bottom;
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t* old_row = row(before, y);
    const std::uint32_t* new_row = row(after, y);
    for (int x = 0; x < left; ++x) {
      if (old_row[x] != new_row[x]) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (old_row[x] != new_row[x]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

void ComposeBorderedFrame(const Display& display, bool blink_visible, Frame& frame) {
  Resize(frame, kBorderedWidth_px, kBorderedHeight_px);
  const std::ptrdiff_t stride = kBorderedWidth_px;
  std::uint32_t* picture = frame.pixels.data() + kBorderHeight_px * stride + kBorderWidth_px;
  // The active rows go to the top of the picture area, then are spread downwards in place:
  // picture row y takes active row y * 5 / 6, which is never below y.
  ComposeActive(display, blink_visible, picture, stride);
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

}  // namespace console
