/*
 * Checks that ScreenWriter sends a terminal just enough bytes to make it match a CellPicture, and
 * that colours are reduced correctly for terminals with fewer of them. The writer's output is
 * played into VirtualTerminal, which keeps its own cells and counts the glyphs drawn, so both the
 * final look and the amount of writing can be tested. The writer remembers the last picture
 * between Update calls, so the order of those calls matters.
 */
#include "console/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/utf8.h"

namespace {

using console::terminal::BlockKind;
using console::terminal::Cell;
using console::terminal::CellPicture;
using console::terminal::ChooseBlockKind;
using console::terminal::ChooseColourDepth;
using console::terminal::ColourDepth;
using console::terminal::ColourParameters;
using console::terminal::Nearest16;
using console::terminal::Nearest256;
using console::terminal::ScreenWriter;

// A small terminal that understands what the writer sends: cursor positioning, 24-bit SGR
// colours and underline, and UTF-8 text, with no automatic wrap.
class VirtualTerminal {
 public:
  VirtualTerminal(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}

  // Plays the bytes in order; cursor, colours and underline carry over from one call to the next,
  // as on a real terminal. It returns void because the ASSERT macros leave a function with a plain
  // return.
  void Apply(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        // The search starts after the '[' because that byte itself lies in the range of final
        // bytes. For ESC [ 3 ; 5 H, Control gets "3;5" and 'H'.
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        ASSERT_LT(end, bytes.size());
        Control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
        continue;
      }
      const console::utf8::Decoded decoded = console::utf8::DecodeFirst(bytes.substr(i));
      ASSERT_EQ(decoded.status, console::utf8::Status::kValid) << "the terminal gets UTF-8";
      const char32_t glyph = decoded.code_point;
      i += decoded.length;
      ASSERT_TRUE(row_ >= 0 && row_ < rows_ && column_ >= 0 && column_ < columns_);
      cells_[row_ * columns_ + column_] = Cell{glyph, fg_, bg_, underline_};
      ++glyphs_written_;
      // In the last column the cursor stays put, so a writer that counted on wrapping would
      // overwrite that cell instead of starting the next row.
      if (column_ < columns_ - 1) ++column_;
    }
  }

  // True when every cell looks like the picture's (the foreground of a blank without an
  // underline does not show).
  bool LooksLike(const CellPicture& picture) const {
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        const Cell& shown = cells_[row * columns_ + column];
        const Cell& wanted = picture.At(row, column);
        if (shown.glyph != wanted.glyph || shown.bg != wanted.bg) return false;
        if (shown.underline != wanted.underline) return false;
        if ((shown.glyph != U' ' || shown.underline) && shown.fg != wanted.fg) return false;
      }
    }
    return true;
  }

  int glyphs_written() const { return glyphs_written_; }

 private:
  void Control(const std::string& parameters, char final) {
    if (final == 'H') {
      const std::size_t semicolon = parameters.find(';');
      // Positions are sent counting from 1. Both numbers must be present, since std::stoi throws
      // on empty text.
      row_ = std::stoi(parameters.substr(0, semicolon)) - 1;
      column_ = std::stoi(parameters.substr(semicolon + 1)) - 1;
    } else if (final == 'm') {
      std::vector<int> numbers;
      std::size_t start = 0;
      // The bound is inclusive so that the loop ends by start passing the size: after the last
      // number, end is the size and start becomes one more. An empty parameter text would still
      // enter once and make std::stoi throw.
      while (start <= parameters.size()) {
        const std::size_t end = std::min(parameters.find(';', start), parameters.size());
        numbers.push_back(std::stoi(parameters.substr(start, end - start)));
        start = end + 1;
      }
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        // These touch only the underline; fg_ and bg_ keep their last colours even after a 0.
        if (numbers[k] == 0 || numbers[k] == 4 || numbers[k] == 24) {
          underline_ = numbers[k] == 4;
          continue;
        }
        ASSERT_TRUE((numbers[k] == 38 || numbers[k] == 48) && k + 4 < numbers.size() &&
                    numbers[k + 1] == 2);
        // Packs the three parts as 0xRRGGBB, so 38;2;170;85;0 gives 0xAA5500.
        const auto rgb =
            static_cast<std::uint32_t>(numbers[k + 2] << 16 | numbers[k + 3] << 8 | numbers[k + 4]);
        (numbers[k] == 38 ? fg_ : bg_) = rgb;
        // Together with the loop's own step this passes all five numbers of a colour, so none of
        // its parts is mistaken for a code such as 4.
        k += 4;
      }
    } else {
      // Accepted with no effect on the cells.
      ASSERT_EQ(parameters, "?2026") << "unexpected sequence ending in " << final;
    }
  }

  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  int row_ = 0;
  int column_ = 0;
  std::uint32_t fg_ = 0;
  std::uint32_t bg_ = 0;
  bool underline_ = false;
  int glyphs_written_ = 0;
};

CellPicture Picture(int columns, int rows, Cell fill) {
  CellPicture picture;
  picture.Reset(columns, rows, fill);
  return picture;
}

TEST(ScreenWriterTest, KeepsTheTerminalLikeThePictureWritingOnlyChanges) {
  constexpr int kColumns = 30;
  constexpr int kRows = 8;
  VirtualTerminal terminal(kColumns, kRows);
  // True colour is required here because VirtualTerminal understands only 24-bit colours.
  ScreenWriter writer(ColourDepth::kTrue);
  CellPicture picture = Picture(kColumns, kRows, Cell{U' ', 0xAAAAAA, 0x0000AA});
  std::string out;
  writer.Update(picture, out);
  terminal.Apply(out);
  EXPECT_TRUE(terminal.LooksLike(picture));
  EXPECT_EQ(terminal.glyphs_written(), kColumns * kRows) << "the first picture is written whole";

  // The fixed seed makes a failing step come up again on the next run.
  std::mt19937 random(7);
  const std::vector<char32_t> glyphs{U' ', U'A', U'\u2580', U'\u2554', U'\u263A'};
  const std::vector<std::uint32_t> colours{0x000000, 0x0000AA, 0xFFFF55, 0xFFFFFF};
  for (int step = 0; step < 200; ++step) {
    const int changes = static_cast<int>(random() % 5);
    for (int change = 0; change < changes; ++change) {
      // The same cell may be picked twice or get the look it already has, so changes is an upper
      // limit on the cells that differ.
      Cell& cell =
          picture.At(static_cast<int>(random() % kRows), static_cast<int>(random() % kColumns));
      cell = Cell{glyphs[random() % glyphs.size()], colours[random() % colours.size()],
                  colours[random() % colours.size()], random() % 4 == 0};
    }
    const int before = terminal.glyphs_written();
    out.clear();
    writer.Update(picture, out);
    terminal.Apply(out);
    ASSERT_TRUE(terminal.LooksLike(picture)) << "step " << step;
    // Each change costs its cell and at most a short run of unchanged cells before it.
    EXPECT_LE(terminal.glyphs_written() - before, changes * 4) << "step " << step;
  }
}

TEST(ScreenWriterTest, UnchangedPictureWritesNothing) {
  ScreenWriter writer(ColourDepth::k256);
  CellPicture picture = Picture(10, 3, Cell{U'x', 0xFFFFFF, 0});
  std::string out;
  writer.Update(picture, out);
  out.clear();
  writer.Update(picture, out);
  EXPECT_EQ(out, "");
  // A blank's foreground colour does not show.
  CellPicture blanks = Picture(10, 3, Cell{U' ', 0xFFFFFF, 0});
  writer.Update(blanks, out);
  out.clear();
  blanks.At(1, 1).fg = 0x00AA00;
  writer.Update(blanks, out);
  // Looks only for a redrawn blank, so other bytes in the output would not fail the test.
  EXPECT_EQ(out.find(' '), std::string::npos) << out;
}

TEST(ScreenWriterTest, InvalidateAndResizeRedrawEverything) {
  VirtualTerminal terminal(12, 4);
  ScreenWriter writer(ColourDepth::kTrue);
  const CellPicture picture = Picture(12, 4, Cell{U'#', 0xFFFFFF, 0x0000AA});
  std::string out;
  writer.Update(picture, out);
  // The first output never reaches the terminal, so the 48 glyphs counted below, 12 * 4, must all
  // come from the update after Invalidate.
  writer.Invalidate();
  out.clear();
  writer.Update(picture, out);
  terminal.Apply(out);
  EXPECT_EQ(terminal.glyphs_written(), 48);
  EXPECT_TRUE(terminal.LooksLike(picture));
  out.clear();
  // A picture of another size is enough to force a full redraw, without Invalidate.
  writer.Update(Picture(6, 2, Cell{U'#', 0xFFFFFF, 0x0000AA}), out);
  VirtualTerminal smaller(6, 2);
  smaller.Apply(out);
  EXPECT_EQ(smaller.glyphs_written(), 12);
}

TEST(ColourTest, DepthFollowsTheTerminalsOwnWord) {
  struct Case {
    const char* colorterm;
    const char* term;
    ColourDepth depth;
  };
  // A COLORTERM of truecolor or 24bit wins over the terminal's name; with any other value tried
  // here, the name decides.
  const std::vector<Case> cases = {
      {"truecolor", "xterm-256color", ColourDepth::kTrue},
      {"24bit", "xterm", ColourDepth::kTrue},
      {"", "xterm-256color", ColourDepth::k256},
      {"", "tmux-256color", ColourDepth::k256},
      {"", "xterm", ColourDepth::k16},
      {"yes", "linux", ColourDepth::k16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseColourDepth(c.colorterm, c.term), c.depth) << c.colorterm << " " << c.term;
  }
  EXPECT_EQ(ChooseBlockKind("linux"), BlockKind::kHalf);
  EXPECT_EQ(ChooseBlockKind("xterm-256color"), BlockKind::kQuadrant);
}

TEST(ColourTest, PcColoursMapToTheirAnsiColours) {
  // PC order: black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones.
  const std::vector<std::uint32_t> pc{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // Both orders hold the same eight hues twice, but the bits for red and blue are swapped: PC blue
  // is 1 and ANSI blue is 4. The bright half adds 8 on both sides.
  const std::vector<int> ansi{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (std::size_t i = 0; i < pc.size(); ++i)
    EXPECT_EQ(Nearest16(pc[i]), ansi[i]) << "PC colour " << i;
  // Codes are 30 plus the colour for text and 40 for background, or 90 and 100 plus the colour
  // less 8 for bright ones: 0xFFFF55 is colour 11, so 90 + 3 = 93.
  EXPECT_EQ(ColourParameters(0x0000AA, false, ColourDepth::k16), "34");
  EXPECT_EQ(ColourParameters(0x0000AA, true, ColourDepth::k16), "44");
  EXPECT_EQ(ColourParameters(0xFFFF55, false, ColourDepth::k16), "93");
  EXPECT_EQ(ColourParameters(0x555555, true, ColourDepth::k16), "100");
  EXPECT_EQ(ColourParameters(0xAA5500, false, ColourDepth::kTrue), "38;2;170;85;0");
  // The cube's index is 16 + 36 * red + 6 * green + blue on levels 0, 95, 135, 175, 215 and 255.
  // 170 is nearest to level 3 and 85 to level 1, so 16 + 108 + 6 = 130.
  EXPECT_EQ(ColourParameters(0xAA5500, true, ColourDepth::k256), "48;5;130");
}

TEST(ColourTest, Nearest256UsesTheCubeAndTheGreyRamp) {
  EXPECT_EQ(Nearest256(0x0000AA), 19);   // cube (0, 0, 175)
  EXPECT_EQ(Nearest256(0xFFFFFF), 231);  // cube white
  // The grey ramp is 8 + 10 * n at index 232 + n. For 85 it offers 88 at n = 8, closer than the
  // cube's 95.
  EXPECT_EQ(Nearest256(0x555555), 240);  // grey 88
  EXPECT_EQ(Nearest256(0x000000), 16);   // cube black, not the user's colour 0
}

}  // namespace
