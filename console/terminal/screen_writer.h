// Turns cell pictures into the bytes that show them on an ANSI terminal, writing only what
// changed since the last picture. No terminal I/O here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/cell_picture.h"

namespace console::terminal {

enum class ColourDepth { k16, k256, kTrue };

// 24-bit colour when COLORTERM says "truecolor" or "24bit", else 256 colours when TERM names a
// 256-colour terminal, else the 16 standard colours.
ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term);

// Quadrant blocks, except on the Linux console whose font has only the half blocks.
BlockKind ChooseBlockKind(std::string_view term);

// The colour number of the xterm 256-colour set nearest to `rgb`, from the 6x6x6 cube and the
// grey ramp (16-255; the first 16 are left out because terminals let users change them).
int Nearest256(std::uint32_t rgb);

// The ANSI colour 0-15 (black, red, green, yellow, blue, magenta, cyan, white, then the bright
// ones) nearest to `rgb`, for the 16 PC colours the one that shows it.
int Nearest16(std::uint32_t rgb);

// The SGR parameters that select `rgb` as foreground or background ("38;2;r;g;b", "38;5;n",
// "31", "101", ...).
std::string ColourParameters(std::uint32_t rgb, bool background, ColourDepth depth);

class ScreenWriter {
 public:
  explicit ScreenWriter(ColourDepth depth) : depth_(depth) {}

  // Appends to `out` what turns the terminal from the last picture into `next`: the cells that
  // differ, with as few cursor moves and colour changes as it takes (the terminal's cursor is
  // hidden; the picture draws the text cursor). After Invalidate, or when the size changed,
  // every cell is written.
  void Update(const CellPicture& next, std::string& out);
  // Forgets what the terminal shows (after a resize, or when the screen may have been spoilt).
  void Invalidate();

 private:
  void MoveTo(int row, int column, std::string& out);
  void SetColours(const Cell& cell, std::string& out);

  ColourDepth depth_ = ColourDepth::k16;
  std::optional<CellPicture> shown_;
  // The terminal's state as our output left it; unknown after Invalidate.
  std::optional<std::uint32_t> fg_;
  std::optional<std::uint32_t> bg_;
  std::optional<bool> underline_;
  int row_ = -1;
  int column_ = -1;
};

}  // namespace console::terminal
