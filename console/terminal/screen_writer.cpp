/*
 * Turns a grid of character cells into terminal escape sequences, sending only what differs from
 * the grid sent before. Update walks the grid row by row; MoveTo and SetColours emit bytes only
 * where the remembered cursor, colours and underline differ from what the next cell needs. Colours
 * go through ColourParameters, which reduces them to the terminal's depth. All this relies on the
 * remembered state matching the terminal, so Invalidate has to come first whenever something else
 * may have changed the screen.
 */
#include "console/terminal/screen_writer.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "console/cp437.h"
#include "console/frame.h"

namespace console::terminal {

namespace {

// Unchanged cells up to this many are written again rather than jumped over with a cursor move.
constexpr int kMaxRewrittenGap = 3;

int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// At most 3 * 255 * 255 = 195075, so an int holds it.
int DistanceSquared(std::uint32_t a, std::uint32_t b) {
  const int dr = Red(a) - Red(b);
  const int dg = Green(a) - Green(b);
  const int db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

// A blank shows only its background, so its foreground does not matter.
// The foreground colour shows in a cell with a character or an underline.
bool ShowsForeground(const Cell& cell) { return cell.glyph != U' ' || cell.underline; }

// A plain space that only changes its foreground counts as unchanged and costs no output.
bool SameLook(const Cell& a, const Cell& b) {
  if (a.glyph != b.glyph || a.bg != b.bg || a.underline != b.underline) return false;
  return !ShowsForeground(a) || a.fg == b.fg;
}

}  // namespace

// COLORTERM must match exactly, while TERM only has to contain the text, so "screen-256color"
// qualifies too.
ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::kTrue;
  if (term.find("256color") != std::string_view::npos) return ColourDepth::k256;
  return ColourDepth::k16;
}

BlockKind ChooseBlockKind(std::string_view term) {
  return term == "linux" ? BlockKind::kHalf : BlockKind::kQuadrant;
}

// The squared distance adds up the channels separately, so the nearest level of each channel gives
// the nearest cube colour; the greys then compete with it. For 0x808080 the cube offers 135 per
// channel (number 102, distance 147), but grey 12 is exactly 128, so the result is 244.
int Nearest256(std::uint32_t rgb) {
  static constexpr std::array<int, 6> kLevels{0, 95, 135, 175, 215, 255};
  const auto nearest_level = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      // On a tie the lower level stays: 115 lies 20 from both 95 and 135 and gives 95.
      if (std::abs(kLevels[i] - value) < std::abs(kLevels[best] - value)) best = i;
    }
    return best;
  };
  const int r = nearest_level(Red(rgb));
  const int g = nearest_level(Green(rgb));
  const int b = nearest_level(Blue(rgb));
  const auto level_rgb = [](int rl, int gl, int bl) {
    return static_cast<std::uint32_t>(kLevels[rl] << 16 | kLevels[gl] << 8 | kLevels[bl]);
  };
  int best = 16 + 36 * r + 6 * g + b;
  int best_distance = DistanceSquared(rgb, level_rgb(r, g, b));
  for (int grey = 0; grey < 24; ++grey) {
    const int value = 8 + 10 * grey;
    const auto grey_rgb = static_cast<std::uint32_t>(value << 16 | value << 8 | value);
    const int distance = DistanceSquared(rgb, grey_rgb);
    if (distance < best_distance) {
      best = 232 + grey;
      best_distance = distance;
    }
  }
  return best;
}

int Nearest16(std::uint32_t rgb) {
  // ANSI numbers of the PC colours 0-7: black, blue, green, cyan, red, magenta, brown, grey.
  static constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};
  int best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (int colour = 0; colour < 16; ++colour) {
    const int distance = DistanceSquared(rgb, TextColourRgb(colour));
    if (distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  // The low three bits are reordered and the brightness bit is kept: PC colour 9 becomes 4 + 8 =
  // 12.
  return kAnsiOfPc[best & 7] + (best & 8);
}

std::string ColourParameters(std::uint32_t rgb, bool background, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kTrue:
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(Red(rgb)) + ';' +
             std::to_string(Green(rgb)) + ';' + std::to_string(Blue(rgb));
    case ColourDepth::k256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(Nearest256(rgb));
    case ColourDepth::k16:
      break;
  }
  const int ansi = Nearest16(rgb);
  // Bright colours have their own range: ANSI 12 gives 94 as foreground and 104 as background.
  const int base = (background ? 40 : 30) + (ansi >= 8 ? 60 : 0);
  return std::to_string(base + (ansi & 7));
}

void ScreenWriter::Invalidate() {
  shown_.reset();
  fg_.reset();
  bg_.reset();
  underline_.reset();
  // No cell has position -1, so the next MoveTo is sure to send a cursor move.
  row_ = -1;
  column_ = -1;
}

void ScreenWriter::MoveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  // The terminal counts rows and columns from 1.
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  row_ = row;
  column_ = column;
}

void ScreenWriter::SetColours(const Cell& cell, std::string& out) {
  std::string parameters;
  // With nothing known, a full reset comes first and makes the underline known to be off. The
  // colours stay unknown, so they are sent when a cell first needs them.
  if (!fg_ && !bg_ && !underline_) {
    parameters = "0";
    underline_ = false;
  }
  if (underline_ != cell.underline) {
    if (!parameters.empty()) parameters += ';';
    parameters += cell.underline ? "4" : "24";
    underline_ = cell.underline;
  }
  // For a blank, fg_ keeps the colour the terminal really has, so the next visible character is
  // compared with the right one.
  if (ShowsForeground(cell) && fg_ != cell.fg) {
    if (!parameters.empty()) parameters += ';';
    parameters += ColourParameters(cell.fg, false, depth_);
    fg_ = cell.fg;
  }
  if (bg_ != cell.bg) {
    if (!parameters.empty()) parameters += ';';
    parameters += ColourParameters(cell.bg, true, depth_);
    bg_ = cell.bg;
  }
  if (!parameters.empty()) out += "\x1b[" + parameters + 'm';
}

void ScreenWriter::Update(const CellPicture& next, std::string& out) {
  const bool whole = !shown_ || shown_->columns != next.columns || shown_->rows != next.rows;
  const std::size_t start = out.size();
  for (int row = 0; row < next.rows; ++row) {
    int last_written = -1;
    for (int column = 0; column < next.columns; ++column) {
      const Cell& cell = next.At(row, column);
      if (!whole && SameLook(cell, shown_->At(row, column))) continue;
      // A short run of unchanged cells is cheaper to write again than to jump over.
      if (row == row_ && last_written >= 0 && column_ == last_written + 1 &&
          column - column_ <= kMaxRewrittenGap) {
        // With column 4 just written, a change at column 8 rewrites 5 to 7; one at column 9 takes
        // a cursor move instead.
        for (int gap = column_; gap < column; ++gap) {
          const Cell& same = next.At(row, gap);
          SetColours(same, out);
          AppendUtf8(out, same.glyph);
        }
        column_ = column;
      }
      MoveTo(row, column, out);
      SetColours(cell, out);
      AppendUtf8(out, cell.glyph);
      last_written = column;
      // The last column keeps the cursor (no automatic wrap); elsewhere it moves right.
      column_ = column + 1 < next.columns ? column + 1 : -1;
    }
  }
  // Only bytes added by this call are wrapped; an unchanged picture adds none.
  if (out.size() != start) {
    // Synchronised update: terminals that know it show the change all at once.
    out.insert(start, "\x1b[?2026h");
    out += "\x1b[?2026l";
  }
  // Stored even when nothing was written, since foregrounds hidden under blanks may differ.
  shown_ = next;
}

}  // namespace console::terminal
