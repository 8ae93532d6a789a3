/*
 * Composes the console's display into a grid of terminal cells. ComposeCells asks PlaceScreen for
 * the area to use, resets the whole picture to the border colour and then draws text or graphics
 * inside that area; if the terminal is too small, it writes a wrapped message instead. GridCellAt
 * takes the same placement to turn a terminal cell back into a grid position, so it must be given
 * the one computed for the size on show. Text rows and columns count from 1, picture cells from 0.
 */
#include "console/terminal/cell_picture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The line that leads into `glyph` from the left when it has a left arm but no right one (a
// right corner or tee), else a blank.
char32_t LeftArmOnly(char32_t glyph) {
  // The style follows the horizontal arm, not the upright: U+2562 has a double upright but a
  // single arm, so it yields the single line.
  switch (glyph) {
    case U'\u2524':  // ┤
    case U'\u2562':  // ╢
    case U'\u2556':  // ╖
    case U'\u255C':  // ╜
    case U'\u2510':  // ┐
    case U'\u2518':  // ┘
      return kSingleLine;
    case U'\u2561':  // ╡
    case U'\u2555':  // ╕
    case U'\u2563':  // ╣
    case U'\u2557':  // ╗
    case U'\u255D':  // ╝
    case U'\u255B':  // ╛
      return kDoubleLine;
    default:
      return U' ';
  }
}

bool IsVerticalLine(char32_t glyph) { return glyph == U'\u2502' || glyph == U'\u2551'; }

// Whether the vertical line at the cell belongs to a box's right side: the corner or tee that
// ends it, above or below, has its arm on the left.
bool OnRightSide(const TextScreen& text, int row, int column) {
  // Looks up first, then down. In each direction further vertical lines are skipped and the first
  // other glyph decides; if it is no right corner or tee, only that direction is given up.
  for (const int step : {-1, 1}) {
    for (int at = row + step; at >= 1 && at <= TextScreen::kRows; at += step) {
      const char32_t glyph = Cp437ToUnicode(text.At(at, column).code);
      if (IsVerticalLine(glyph)) continue;
      if (LeftArmOnly(glyph) != U' ') return true;
      break;
    }
  }
  return false;
}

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

// Joins words that stay on one line while the width allows it ("40 x 25").
constexpr char kNoBreakSpace = '\x01';

// Text without the separator comes back as one part, and adjacent separators give empty parts.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t end = text.find(separator); end != std::string::npos;
       at = end + 1, end = text.find(separator, at)) {
    parts.push_back(text.substr(at, end - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

// The words of `text` in lines of at most `width` characters; only a word longer than the width
// (a number, in a terminal a few columns wide) is cut.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  const auto limit = static_cast<std::size_t>(std::max(1, width));
  std::vector<std::string> words;
  for (const std::string& word : SplitAt(text, ' ')) {
    if (word.size() <= limit) {
      words.push_back(word);
    } else {
      // Too long to stay whole, so the joined words become separate ones. At width 6, "80 x 25,"
      // (8 characters) becomes "80 x" and "25,".
      for (const std::string& part : SplitAt(word, kNoBreakSpace)) words.push_back(part);
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (std::string& word : words) {
    // The extra 1 is the space that would join the word to the line.
    if (!line.empty() && line.size() + 1 + word.size() <= limit) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    // Cuts full-width pieces off while more than a line remains, so the rest, never empty here,
    // starts the next line: "12345" at width 2 gives "12" and "34" and leaves "5".
    for (; word.size() > limit; word.erase(0, limit)) lines.push_back(word.substr(0, limit));
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  // Done last, because until now the marker has to differ from a space to hold its words together;
  // it takes one column either way.
  for (std::string& wrapped : lines) {
    std::replace(wrapped.begin(), wrapped.end(), kNoBreakSpace, ' ');
  }
  return lines;
}

void WriteMessage(const Display& display, TerminalSize size, CellPicture& picture) {
  if (size.columns <= 0 || size.rows <= 0) return;
  const auto dimensions = [](TerminalSize s) {
    return std::to_string(s.columns) + kNoBreakSpace + 'x' + kNoBreakSpace + std::to_string(s.rows);
  };
  const std::string paragraphs[] = {
      "The terminal is too small.",
      "PIPPINWOOD needs " + dimensions(MinimumSize(display)) + ", this one is " + dimensions(size) +
          ".",
      "Please make it larger.",
  };
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    for (std::string& line : WrapWords(paragraph, size.columns)) lines.push_back(std::move(line));
  }
  // With too few rows the last lines are dropped, which keeps every write inside the picture. The
  // left margin cannot be negative, as no line is wider than the terminal.
  const int count = std::min(static_cast<int>(lines.size()), size.rows);
  const int top = (size.rows - count) / 2;
  for (int line = 0; line < count; ++line) {
    const std::string& text = lines[static_cast<std::size_t>(line)];
    const int left = (size.columns - static_cast<int>(text.size())) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Sets the glyph alone; the colours are those ComposeCells filled the picture with.
      picture.At(top + line, left + static_cast<int>(i)).glyph =
          static_cast<unsigned char>(text[i]);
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
      // A foreground of 16 or more marks a blinking character, which is drawn as a blank in the
      // hidden phase while its background stays.
      const bool blinks = source.fg >= 16 && glyph != U' ';
      // The cursor is an underline in the cell's colours, shown in the blink's visible phase.
      const bool cursor = blink_visible && display.cursor_visible && row == display.cursor_row &&
                          column == display.cursor_column;
      const Cell cell{blinks && !blink_visible ? U' ' : glyph, TextColourRgb(source.fg),
                      TextColourRgb(source.bg & 7), cursor};
      const int y = placement.top + row - 1;
      const int x = placement.left + (column - 1) * placement.cell_width;
      if (placement.cell_width == 1) {
        picture.At(y, x) = cell;
      } else {
        // Tests the source glyph rather than the cell's, which may be blanked by the blink.
        // OnRightSide scans the column, so it is called only for vertical lines.
        const bool right_side = IsVerticalLine(glyph) && OnRightSide(text, row, column);
        const auto [left, right] = WideGlyphs(cell.glyph, right_side);
        picture.At(y, x) = Cell{left, cell.fg, cell.bg, cursor};
        picture.At(y, x + 1) = Cell{right, cell.fg, cell.bg, cursor};
      }
    }
  }
}

}  // namespace

void CellPicture::Reset(int new_columns, int new_rows, Cell fill) {
  // Negative sizes become 0 and leave an empty picture. The assignment replaces every old cell, so
  // a reset has to come before any drawing.
  columns = std::max(0, new_columns);
  rows = std::max(0, new_rows);
  cells.assign(static_cast<std::size_t>(columns) * rows, fill);
}

TerminalSize MinimumSize(const Display& display) {
  // Only 80-column text needs 80 columns; 40-column text and graphics share the smaller minimum.
  if (display.mode == ScreenMode::kText && display.text.columns() == 80) {
    return {80, TextScreen::kRows};
  }
  return {kGraphicsMinColumns, TextScreen::kRows};
}

Placement PlaceScreen(const Display& display, TerminalSize size) {
  const TerminalSize needed = MinimumSize(display);
  // Callers must check fits before using the other fields, which are filled in only past this
  // point.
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
    // Adding 1 before dividing by 3 rounds to the nearest column. A 120x40 terminal gives 40 rows
    // and 321 / 3 = 107 columns. At 40x25 the minimum row count wins over the 4:3 shape, and the
    // width is cut from 67 to 40.
    placement.columns = std::min(size.columns, (placement.rows * 8 + 1) / 3);
  }
  placement.left = (size.columns - placement.columns) / 2;
  placement.top = (size.rows - placement.rows) / 2;
  return placement;
}

std::optional<Click> GridCellAt(const Placement& placement, int grid_columns, int column, int row) {
  if (!placement.fits || placement.columns <= 0 || placement.rows <= 0) return {};
  // The half aims at the middle of the terminal cell, away from grid boundaries. With 40 columns
  // doubled to 80 and no left margin, terminal columns 2 and 3 give 0.031 and 0.044, both within
  // the second fortieth.
  return CellAt((column - placement.left + 0.5) / placement.columns,
                (row - placement.top + 0.5) / placement.rows, grid_columns);
}

std::pair<char32_t, char32_t> WideGlyphs(char32_t glyph, bool right_side) {
  // Right-hand uprights move to the right half, because the corners and tees handled next also sit
  // there, with their arm filling the left half. Otherwise a box's right side would be broken at
  // its corners.
  if (right_side) return {U' ', glyph};
  if (const char32_t arm = LeftArmOnly(glyph); arm != U' ') return {arm, glyph};
  // A half block doubles into a full block and a blank, keeping its proportions; shades and
  // full-width blocks repeat. Other glyphs stay on the left, followed by a line if they have a
  // right arm, so horizontal lines have no gaps.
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
  // Foreground and background are both the border colour, so cells outside the placement show
  // plain border. The drawing below overwrites only the placement's own cells.
  picture.Reset(size.columns, size.rows, Cell{U' ', border, border});
  if (display.mode == ScreenMode::kText) {
    DrawText(display, placement, blink_visible, picture);
  } else {
    DrawGraphicsScreen(display.graphics, placement, blocks, picture);
  }
}

}  // namespace console::terminal
