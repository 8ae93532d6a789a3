#include "console/terminal/cell_picture.h"

#include <algorithm>
#include <string>

#include "console/cp437.h"
#include "console/frame.h"
#include "console/terminal/block_graphics.h"

namespace console::terminal {

namespace {

constexpr int kGraphicsMinColumns = 40;
constexpr int kDoubledColumns = 80;
constexpr std::uint32_t kMessageFg = 0xAAAAAA;
constexpr std::uint32_t kMessageBg = 0x000000;

// Single and double horizontal lines, the continuation of glyphs that join to the right.
constexpr char32_t kSingleLine = U'\u2500';
constexpr char32_t kDoubleLine = U'\u2550';

// The line that continues `glyph` to the right, or a blank when it has no right arm.
char32_t RightArm(char32_t glyph) {
  switch (glyph) {
    case U'\u2500':
    case U'\u250C':
    case U'\u2514':
    case U'\u251C':
    case U'\u252C':
    case U'\u2534':
    case U'\u253C':
    case U'\u255F':
    case U'\u2568':
    case U'\u2565':
    case U'\u2559':
    case U'\u2553':
    case U'\u256B':
      return kSingleLine;
    case U'\u2550':
    case U'\u2554':
    case U'\u255A':
    case U'\u2560':
    case U'\u2566':
    case U'\u2569':
    case U'\u256C':
    case U'\u255E':
    case U'\u2567':
    case U'\u2564':
    case U'\u2558':
    case U'\u2552':
    case U'\u256A':
      return kDoubleLine;
    default:
      return U' ';
  }
}

void WriteMessage(const Display& display, TerminalSize size, CellPicture& picture) {
  const TerminalSize needed = MinimumSize(display);
  const std::string lines[] = {
      "The terminal is too small.",
      "PIPPINWOOD needs " + std::to_string(needed.columns) + " x " + std::to_string(needed.rows) +
          ", this one is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ".",
      "Please make it larger.",
  };
  const int count = static_cast<int>(std::size(lines));
  const int top = std::max(0, (size.rows - count) / 2);
  for (int line = 0; line < count && top + line < size.rows; ++line) {
    const std::string& text = lines[line];
    const int length = std::min(static_cast<int>(text.size()), size.columns);
    const int left = std::max(0, (size.columns - length) / 2);
    for (int i = 0; i < length; ++i) {
      picture.At(top + line, left + i).glyph = static_cast<unsigned char>(text[i]);
    }
  }
}

void DrawText(const Display& display, const Placement& placement, bool blink_visible,
              CellPicture& picture) {
  const TextScreen& text = display.text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= text.columns(); ++column) {
      const TextCell& source = text.At(row, column);
      const char32_t glyph = Cp437ToUnicode(source.code);
      const bool blinks = source.fg >= 16 && glyph != U' ';
      const Cell cell{blinks && !blink_visible ? U' ' : glyph, TextColourRgb(source.fg),
                      TextColourRgb(source.bg & 7)};
      const int y = placement.top + row - 1;
      const int x = placement.left + (column - 1) * placement.cell_width;
      if (placement.cell_width == 1) {
        picture.At(y, x) = cell;
      } else {
        const auto [left, right] = WideGlyphs(cell.glyph);
        picture.At(y, x) = Cell{left, cell.fg, cell.bg};
        picture.At(y, x + 1) = Cell{right, cell.fg, cell.bg};
      }
    }
  }
  if (display.cursor_visible && display.cursor_column >= 1 &&
      display.cursor_column <= text.columns() && display.cursor_row >= 1 &&
      display.cursor_row <= TextScreen::kRows) {
    picture.cursor_shown = true;
    picture.cursor_row = placement.top + display.cursor_row - 1;
    picture.cursor_column = placement.left + (display.cursor_column - 1) * placement.cell_width;
  }
}

}  // namespace

void CellPicture::Reset(int new_columns, int new_rows, Cell fill) {
  columns = std::max(0, new_columns);
  rows = std::max(0, new_rows);
  cells.assign(static_cast<std::size_t>(columns) * rows, fill);
  cursor_shown = false;
  cursor_row = 0;
  cursor_column = 0;
}

TerminalSize MinimumSize(const Display& display) {
  if (display.mode == ScreenMode::kText && display.text.columns() == 80) {
    return {80, TextScreen::kRows};
  }
  return {kGraphicsMinColumns, TextScreen::kRows};
}

Placement PlaceScreen(const Display& display, TerminalSize size) {
  const TerminalSize needed = MinimumSize(display);
  if (size.columns < needed.columns || size.rows < needed.rows) return {};
  Placement placement;
  placement.fits = true;
  if (display.mode == ScreenMode::kText) {
    const int columns = display.text.columns();
    placement.cell_width = columns == 40 && size.columns >= kDoubledColumns ? 2 : 1;
    placement.columns = columns * placement.cell_width;
    placement.rows = TextScreen::kRows;
  } else {
    // 4:3 with cells twice as tall as wide: columns = rows * 8 / 3.
    placement.rows = std::min(size.rows, std::max(TextScreen::kRows, size.columns * 3 / 8));
    placement.columns = std::min(size.columns, (placement.rows * 8 + 1) / 3);
  }
  placement.left = (size.columns - placement.columns) / 2;
  placement.top = (size.rows - placement.rows) / 2;
  return placement;
}

std::pair<char32_t, char32_t> WideGlyphs(char32_t glyph) {
  switch (glyph) {
    case U'\u258C':
      return {U'\u2588', U' '};  // left half block
    case U'\u2590':
      return {U' ', U'\u2588'};  // right half block
    case U'\u2588':
    case U'\u2580':
    case U'\u2584':
    case U'\u2591':
    case U'\u2592':
    case U'\u2593':
    case U'\u25AC':
      return {glyph, glyph};
    default:
      return {glyph, RightArm(glyph)};
  }
}

void ComposeCells(const Display& display, TerminalSize size, bool blink_visible, BlockKind blocks,
                  CellPicture& picture) {
  const Placement placement = PlaceScreen(display, size);
  if (!placement.fits) {
    picture.Reset(size.columns, size.rows, Cell{U' ', kMessageFg, kMessageBg});
    WriteMessage(display, size, picture);
    return;
  }
  const std::uint32_t border = BorderRgb(display);
  picture.Reset(size.columns, size.rows, Cell{U' ', border, border});
  if (display.mode == ScreenMode::kText) {
    DrawText(display, placement, blink_visible, picture);
  } else {
    DrawGraphicsScreen(display.graphics, placement, blocks, picture);
  }
}

}  // namespace console::terminal
