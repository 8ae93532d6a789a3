// The screen as terminal character cells: layout, text, block graphics, border and the message
// for a terminal that is too small. No terminal I/O here.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"

namespace console::terminal {

// One terminal cell: a character, its colours (0x00RRGGBB) and an underline in the foreground
// colour, which draws the text cursor (the terminal's own cursor stays hidden).
struct Cell {
  char32_t glyph = U' ';
  std::uint32_t fg = 0xAAAAAA;
  std::uint32_t bg = 0x000000;
  bool underline = false;
  bool operator==(const Cell&) const = default;
};

// What the terminal shows: a grid of cells, rows and columns from 0.
struct CellPicture {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row by row

  void Reset(int new_columns, int new_rows, Cell fill);
  Cell& At(int row, int column) { return cells[static_cast<std::size_t>(row) * columns + column]; }
  const Cell& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * columns + column];
  }
  bool operator==(const CellPicture&) const = default;
};

struct TerminalSize {
  int columns = 80;
  int rows = 24;
};

// How the graphics screen's pixels become block characters.
enum class BlockKind {
  kHalf,      // ▀ with two colours: 1x2 pixels per cell, in every terminal font
  kQuadrant,  // ▘▀▌▛▚▜▙: 2x2 pixels per cell, at most two colours per cell
};

// Where the screen goes on the terminal, in terminal cells.
struct Placement {
  bool fits = false;  // false: the terminal is too small and shows a message instead
  int left = 0;
  int top = 0;
  int columns = 0;  // size of the picture
  int rows = 0;
  int cell_width = 1;  // text modes: terminal columns per text column
};

// The cell of the text grid, `grid_columns` wide (the graphics screen's grid is 40), under the
// terminal cell at `column`, `row` (from 0) with the screen shown at `placement`; none off the
// screen or when it does not fit.
std::optional<Click> GridCellAt(const Placement& placement, int grid_columns, int column, int row);

// Terminal size a screen needs at least: 80x25 for 80 columns; 40x25 for 40 columns and for the
// graphics screen, which then lose their shape.
TerminalSize MinimumSize(const Display& display);

// Text screens are centred with 1 terminal column per text column at 80 columns and 2 at 40
// (1 when the terminal is narrower than 80), so that both have the same shape as on the PC. The
// graphics screen takes the largest 4:3 area (cells are about twice as tall as wide), but never
// less than 40x25 cells, so that its text grid stays readable.
Placement PlaceScreen(const Display& display, TerminalSize size);

// The two terminal cells a text cell fills when shown two columns wide. A box-drawing line stands
// in the first cell and runs on through the second, except that a right corner, a right tee and
// a vertical line on a box's right side (`right_side`) stand in the second cell, their line from
// the left running through the first; so boxes close on both sides. Blocks and shades fill both
// cells, and the left and right half blocks become a full block beside a blank.
std::pair<char32_t, char32_t> WideGlyphs(char32_t glyph, bool right_side = false);

// Draws the whole terminal: the screen at its placement, the border colour around it, or the
// too-small message.
void ComposeCells(const Display& display, TerminalSize size, bool blink_visible, BlockKind blocks,
                  CellPicture& picture);

}  // namespace console::terminal
