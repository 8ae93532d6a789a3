// The picture made from the screen model: palette, glyphs, text cells, cursor, graphics pixels,
// the bordered 4:3 picture, and the character set behind it.
#include "console/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/display.h"
#include "console/font.h"
#include "console/runtime_error.h"

namespace console {
namespace {

// Checks how a Display becomes pixels, from the colour and glyph tables up to the finished frame.
// The tests set up a Display by hand, compose it into a Frame and compare rectangles of pixels
// with colours and positions worked out in the test itself. The last part drives a FrameComposer,
// which keeps its frame between updates and reports the rows and the rectangle that changed. There
// the order of calls matters: a first update takes in the starting picture, so that the next one
// reports just the change. A randomised run then holds the kept frame and its reports against
// frames composed whole.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kRed = 0xAA0000;
constexpr std::uint32_t kBrown = 0xAA5500;
constexpr std::uint32_t kLightGrey = 0xAAAAAA;
constexpr std::uint32_t kYellow = 0xFFFF55;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The bounds check of at() covers the index as a whole, not x by itself. In a frame 640 wide, x =
// 640 on row 0 gives index 640, which is pixel (0,1), so callers must keep x below the width.
std::uint32_t At(const Frame& frame, int x, int y) {
  return frame.pixels.at(static_cast<std::size_t>(y) * frame.width + x);
}

// Every pixel of the rectangle has the colour; the message names the first that has not.
::testing::AssertionResult AllPixels(const Frame& frame, int x0, int y0, int width, int height,
                                     std::uint32_t colour) {
  // A rectangle of no width or height passes, since the loops find nothing to compare.
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      if (At(frame, x, y) != colour) {
        // std::hex stays in force once inserted, so it comes after the coordinates: those print in
        // decimal and both colours in hexadecimal.
        return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                             << At(frame, x, y) << ", not " << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Bit 7 of a glyph byte is the leftmost pixel: column 0 shifts by 7, column 7 by 0. The row is not
// checked here and must be less than the glyph's height.
bool GlyphBit(std::span<const std::uint8_t> glyph, int row, int column) {
  return (glyph[row] >> (7 - column)) & 1;
}

TEST(PaletteTest, TextColoursAreTheSixteenPcColours) {
  const std::array<std::uint32_t, 16> expected{
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(TextColourRgb(colour), expected[colour]) << "colour " << colour;
  }
}

TEST(PaletteTest, GraphicsColoursFollowBackgroundAndPalette) {
  struct Case {
    int background, palette, pixel;
    std::uint32_t rgb;
  };
  // Pixel 0 takes the background colour under either palette, as {14, 1, 0} shows with yellow.
  // Pixels 1 to 3 depend on the palette alone, so {9, 1, 3} is as white as {0, 1, 3}.
  const Case cases[] = {
      {0, 0, 0, kBlack},   {1, 0, 0, kBlue},    {14, 1, 0, kYellow},
      {0, 0, 1, 0x00AA00}, {0, 0, 2, kRed},     {0, 0, 3, kBrown},  // green, red, brown
      {0, 1, 1, 0x55FFFF}, {0, 1, 2, 0xFF55FF}, {0, 1, 3, kWhite},  // cyan, magenta, white
      {9, 1, 3, kWhite},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GraphicsColourRgb(c.background, c.palette, c.pixel), c.rgb)
        << "background " << c.background << " palette " << c.palette << " pixel " << c.pixel;
  }
}

// Border and graphics background hold different colours, 4 and 6, so picking the wrong one shows
// up as red against brown. Between the two checks nothing but the mode changes.
TEST(PaletteTest, BorderIsTheBorderColourInTextAndTheBackgroundInGraphics) {
  Display display;
  display.border = 4;
  display.graphics.SetColours(6, 0);
  EXPECT_EQ(BorderRgb(display), kRed);
  display.mode = ScreenMode::kGraphics;
  EXPECT_EQ(BorderRgb(display), kBrown);
}

TEST(FontTest, EveryCodeButTheBlanksHasAGlyphInBothSizes) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    // The comparison with !blank works in both directions: these three codes must have no ink at
    // all, and the other 253 must have some.
    const bool blank = code == 0 || code == 32 || code == 255;
    bool any16 = false, any8 = false;
    for (std::uint8_t row : Glyph8x16(c)) any16 = any16 || row != 0;
    for (std::uint8_t row : Glyph8x8(c)) any8 = any8 || row != 0;
    EXPECT_EQ(any16, !blank) << "8x16 glyph of code " << code;
    EXPECT_EQ(any8, !blank) << "8x8 glyph of code " << code;
  }
}

// Box-drawing glyphs must meet their neighbours: the rows a horizontal line uses reach both
// side edges, the columns a vertical line uses reach top and bottom, and a corner uses the
// same rows and columns as the lines it joins.
template <std::size_t Rows>
void ExpectBoxGlyphsJoin(std::span<const std::uint8_t, Rows> (*glyph)(std::uint8_t),
                         const char* size) {
  // Turns the two side columns of a glyph into bit masks: bit r is set if row r has ink at that
  // edge. A line on row 7 that runs right across gives 0x80 for both left and right. Even the 16
  // rows of the tall font fit the 32 bits.
  const auto rows_at_edges = [&](std::uint8_t code) {
    std::uint32_t left = 0, right = 0;
    for (std::size_t row = 0; row < Rows; ++row) {
      left |= ((glyph(code)[row] >> 7) & 1u) << row;
      right |= (glyph(code)[row] & 1u) << row;
    }
    return std::pair{left, right};
  };
  // The first and last row bytes serve as masks of columns, so comparing two of them tells whether
  // vertical strokes meet exactly when one cell stands above another.
  const auto top = [&](std::uint8_t code) { return glyph(code)[0]; };
  const auto bottom = [&](std::uint8_t code) { return glyph(code)[Rows - 1]; };

  struct Pair {
    std::uint8_t horizontal, vertical;
    const char* name;
  };
  for (const Pair& lines : {Pair{196, 179, "single"}, Pair{205, 186, "double"}}) {
    const auto [left, right] = rows_at_edges(lines.horizontal);
    // Without this check a glyph that reaches neither edge would pass the next one, as both masks
    // would be 0 and so equal.
    EXPECT_NE(left, 0u) << size << " " << lines.name;
    EXPECT_EQ(left, right) << size << " " << lines.name << " horizontal";
    EXPECT_NE(top(lines.vertical), 0) << size << " " << lines.name;
    EXPECT_EQ(top(lines.vertical), bottom(lines.vertical)) << size << " " << lines.name;
  }
  // The straight double lines supply the reference masks. A corner is then checked just on the two
  // sides where it has arms, for example ╔ on its right edge and its bottom row.
  const std::uint32_t double_rows = rows_at_edges(205).first;
  const std::uint8_t double_columns = top(186);
  // ╔ ╗ ╚ ╝ ╬: double lines towards right/left/down/up.
  EXPECT_EQ(rows_at_edges(201).second, double_rows) << size << " ╔ right";
  EXPECT_EQ(bottom(201), double_columns) << size << " ╔ down";
  EXPECT_EQ(rows_at_edges(187).first, double_rows) << size << " ╗ left";
  EXPECT_EQ(bottom(187), double_columns) << size << " ╗ down";
  EXPECT_EQ(rows_at_edges(200).second, double_rows) << size << " ╚ right";
  EXPECT_EQ(top(200), double_columns) << size << " ╚ up";
  EXPECT_EQ(rows_at_edges(188).first, double_rows) << size << " ╝ left";
  EXPECT_EQ(top(188), double_columns) << size << " ╝ up";
  // The cross has arms both ways, so its left and right masks are compared together as a pair.
  EXPECT_EQ(rows_at_edges(206), std::pair(double_rows, double_rows)) << size << " ╬";
  EXPECT_EQ(top(206), double_columns) << size << " ╬ up";
  const std::uint32_t single_rows = rows_at_edges(196).first;
  // Single and double lines must lie on different sets of rows, or the corner checks could not
  // tell the two styles apart.
  EXPECT_NE(single_rows, double_rows) << size;
  EXPECT_EQ(rows_at_edges(218).second, single_rows) << size << " ┌ right";
  EXPECT_EQ(bottom(218), top(179)) << size << " ┌ down";
}

TEST(FontTest, BoxDrawingGlyphsJoinTheirNeighbours) {
  ExpectBoxGlyphsJoin<16>(Glyph8x16, "8x16");
  ExpectBoxGlyphsJoin<8>(Glyph8x8, "8x8");
}

TEST(FontTest, BlocksAndShadesCoverTheirParts) {
  // Counts the lit pixels of a glyph of either size. A full block has 8 * 16 = 128 in the tall
  // font and 8 * 8 = 64 in the small one; a half block in the tall font has 64.
  const auto ink = [](std::span<const std::uint8_t> glyph) {
    int count = 0;
    for (std::uint8_t row : glyph) count += std::popcount(row);
    return count;
  };
  EXPECT_EQ(ink(Glyph8x16(219)), 128);
  EXPECT_EQ(ink(Glyph8x16(220)), 64);
  EXPECT_EQ(ink(Glyph8x8(219)), 64);
  EXPECT_EQ(Glyph8x16(220)[15], 0xFF);  // lower half
  EXPECT_EQ(Glyph8x16(223)[0], 0xFF);   // upper half
  EXPECT_EQ(Glyph8x16(221)[5], 0xF0);   // left half
  EXPECT_EQ(Glyph8x16(222)[5], 0x0F);   // right half
  // The shades are compared by amount of ink, not by pattern, so their dots may be rearranged as
  // long as 176 stays lighter than 177 and 177 lighter than 178.
  EXPECT_LT(ink(Glyph8x16(176)), ink(Glyph8x16(177)));
  EXPECT_LT(ink(Glyph8x16(177)), ink(Glyph8x16(178)));
  EXPECT_LT(ink(Glyph8x8(176)), ink(Glyph8x8(177)));
  EXPECT_LT(ink(Glyph8x8(177)), ink(Glyph8x8(178)));
  // The arrows 24-27 are four different shapes, and not the triangles 30, 31, 16, 17.
  for (int a = 16; a <= 31; ++a) {
    // Starting at a + 1 compares each pair once and no glyph with itself. The sixteen codes 16 to
    // 31 make 120 pairs, so a new glyph in this range must differ from all its fifteen neighbours
    // in both sizes.
    for (int b = a + 1; b <= 31; ++b) {
      EXPECT_FALSE(std::ranges::equal(Glyph8x8(a), Glyph8x8(b))) << a << " and " << b;
      EXPECT_FALSE(std::ranges::equal(Glyph8x16(a), Glyph8x16(b))) << a << " and " << b;
    }
  }
}

TEST(Cp437Test, CodesShowTheirPcGlyphs) {
  const std::pair<int, char32_t> cases[] = {
      {0, U' '},   {1, U'☺'},   {2, U'☻'},   {3, U'♥'},   {24, U'↑'},  {25, U'↓'},  {26, U'→'},
      {27, U'←'},  {32, U' '},  {65, U'A'},  {126, U'~'}, {127, U'⌂'}, {128, U'Ç'}, {158, U'₧'},
      {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {186, U'║'}, {187, U'╗'}, {188, U'╝'},
      {196, U'─'}, {200, U'╚'}, {201, U'╔'}, {205, U'═'}, {219, U'█'}, {224, U'α'}, {225, U'ß'},
      {227, U'π'}, {246, U'÷'}, {248, U'°'}, {251, U'√'}, {254, U'■'}, {255, U' '},
  };
  for (const auto& [code, unicode] : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), unicode) << "code " << code;
  }
}

TEST(Cp437Test, TypedCharactersMapBackToTheirCodes) {
  // Code 0 stays out of the round trip because 0 is also the answer for a character that has no
  // code, as the checks on € and ă below require. Code 255 is checked separately, through the
  // no-break space.
  for (int code = 1; code <= 254; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(c)), c) << "code " << code;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u00A0'), 255);
  EXPECT_EQ(UnicodeToCp437(U'€'), 0);
  EXPECT_EQ(UnicodeToCp437(U'ă'), 0);
  EXPECT_EQ(UnicodeToCp437(0x110000), 0);
}

TEST(Cp437Test, AppendUtf8EncodesEveryLength) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"},
      {U'÷', "\xC3\xB7"},
      {U'░', "\xE2\x96\x91"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},    // a surrogate is not a character
      {0x110000, "\xEF\xBF\xBD"},  // beyond Unicode
  };
  for (const auto& [c, utf8] : cases) {
    // Starting from "x" shows that the bytes are added after what the string already holds. For ÷,
    // U+00F7, the top bits give 0xC0 | 3 = C3 and the low six give 0x80 | 0x37 = B7.
    std::string out = "x";
    AppendUtf8(out, c);
    EXPECT_EQ(out, "x" + utf8) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
}

// Holds one display and one frame per test. Several tests compose repeatedly into the same frame_,
// so pixels left from an earlier picture would show up as failures.
class TextFrameTest : public ::testing::Test {
 protected:
  // A screen of blanks, light grey on black.
  void SetUpScreen(int columns) {
    // Resets the text and the mode but not the cursor or the border, which belong to the Display
    // itself. A test that calls this in a loop has to set the cursor again on its own.
    display_.text.Reset(columns, 7, 0);
    display_.mode = ScreenMode::kText;
  }

  Display display_;
  Frame frame_;
};

TEST_F(TextFrameTest, CellsLandOnTheirPixelsInBothWidths) {
  struct Case {
    int columns, row, column, x, y, width;
  };
  // Rows and columns count from 1 and a cell is 640 / columns pixels wide. Row 12, column 33
  // therefore starts at y = 11 * 16 = 176, and at x = 32 * 8 = 256 with 80 columns or 32 * 16 =
  // 512 with 40.
  const Case cases[] = {
      {80, 1, 1, 0, 0, 8},        {80, 1, 80, 632, 0, 8}, {80, 25, 80, 632, 384, 8},
      {80, 12, 33, 256, 176, 8},  {40, 1, 1, 0, 0, 16},   {40, 25, 40, 624, 384, 16},
      {40, 12, 33, 512, 176, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.columns << " columns, row " << c.row << " column " << c.column);
    SetUpScreen(c.columns);
    display_.text.Put(c.row, c.column, TextCell{219, 14, 1});  // full block, yellow on blue
    ComposeFrame(display_, true, frame_);
    ASSERT_EQ(frame_.width, 640);
    ASSERT_EQ(frame_.height, 400);
    EXPECT_TRUE(AllPixels(frame_, c.x, c.y, c.width, 16, kYellow));
    // The rectangle check above proves that the block is there; this count proves that it is
    // nowhere else. The total must be 8 * 16 = 128 yellow pixels with 80 columns and 256 with 40.
    int yellow = 0;
    for (std::uint32_t pixel : frame_.pixels) yellow += pixel == kYellow;
    EXPECT_EQ(yellow, c.width * 16) << "the block spills out of its cell";
  }
}

TEST_F(TextFrameTest, GlyphPixelsAreForegroundAndTheRestBackground) {
  for (int columns : {80, 40}) {
    SCOPED_TRACE(::testing::Message() << columns << " columns");
    SetUpScreen(columns);
    const int scale = 80 / columns;
    display_.text.Put(3, 5, TextCell{'A', 15, 4});
    ComposeFrame(display_, true, frame_);
    // 80 columns show the 8x16 font; 40 columns the 8x8 font doubled both ways, for strokes of
    // one thickness.
    const auto lit = [&](int row, int x) {
      // Halving both coordinates makes one glyph pixel cover 2 by 2 frame pixels. At 40 columns,
      // row 3 and x 5 of the cell show row 1, column 2 of the small glyph.
      return scale == 1 ? GlyphBit(Glyph8x16('A'), row, x)
                        : GlyphBit(Glyph8x8('A'), row / 2, x / 2);
    };
    // Column 5 starts after four cells, at x 32 with 80 columns or 64 with 40; row 3 starts at y
    // 32 in both.
    const int x0 = 4 * 8 * scale, y0 = 2 * 16;
    for (int row = 0; row < 16; ++row) {
      for (int x = 0; x < 8 * scale; ++x) {
        EXPECT_EQ(At(frame_, x0 + x, y0 + row), lit(row, x) ? kWhite : kRed)
            << "glyph row " << row << " pixel " << x;
      }
    }
  }
}

TEST_F(TextFrameTest, BackgroundsEightToFifteenShowAsMinusEight) {
  SetUpScreen(40);
  // Character 32 has no ink, so the whole cell shows its background: 12 - 8 = 4 is red, and 15 - 8
  // = 7 in the next cell is light grey.
  display_.text.Put(1, 1, TextCell{32, 7, 12});
  display_.text.Put(1, 2, TextCell{32, 7, 15});
  ComposeFrame(display_, true, frame_);
  EXPECT_TRUE(AllPixels(frame_, 0, 0, 16, 16, kRed));
  EXPECT_TRUE(AllPixels(frame_, 16, 0, 16, 16, kLightGrey));
}

TEST(BlinkTest, ShowsForTheFirstQuarterSecondOfEveryHalfSecond) {
  const struct {
    double time_s;
    bool visible;
  } cases[] = {
      {0, true},       {0.2499, true}, {0.25, false},   {0.374, false},
      {0.4999, false}, {0.5, true},    {0.7499, true},  {0.75, false},
      {100.1, true},   {100.3, false}, {100.45, false}, {100.55, true},
  };
  // What counts is the time modulo 0.5: 100.3 leaves 0.3 and is hidden, 100.55 leaves 0.05 and is
  // shown. A boundary belongs to the phase it begins, so 0.25 is already hidden and 0.5 visible
  // again.
  for (const auto& c : cases) EXPECT_EQ(BlinkVisibleAt(c.time_s), c.visible) << c.time_s;
}

TEST_F(TextFrameTest, BlinkingCharactersShowOnlyInTheVisiblePhase) {
  SetUpScreen(80);
  // A foreground of 16 or more blinks, and the remainder is its colour: 30 is a blinking 14. In
  // the hidden phase the glyph gives way to the cell's own background, blue here, not to black.
  display_.text.Put(2, 2, TextCell{219, 16 + 14, 1});  // blinking yellow block on blue
  display_.text.Put(2, 3, TextCell{219, 14, 1});       // steady
  ComposeFrame(display_, false, frame_);
  EXPECT_TRUE(AllPixels(frame_, 8, 16, 8, 16, kBlue));
  EXPECT_TRUE(AllPixels(frame_, 16, 16, 8, 16, kYellow));
  ComposeFrame(display_, true, frame_);
  EXPECT_TRUE(AllPixels(frame_, 8, 16, 8, 16, kYellow));
}

TEST_F(TextFrameTest, CursorIsAnUnderlineInTheCellsForeground) {
  for (int columns : {80, 40}) {
    SCOPED_TRACE(::testing::Message() << columns << " columns");
    SetUpScreen(columns);
    const int width = 8 * 80 / columns;
    // The cell holds a blank, so any yellow in it must come from the cursor. The cell starts at y
    // 64, which puts the underline on frame rows 77 and 78 and leaves row 79 blue.
    display_.text.Put(5, 10, TextCell{32, 14, 1});
    display_.cursor_visible = true;
    display_.cursor_row = 5;
    display_.cursor_column = 10;
    ComposeFrame(display_, true, frame_);
    const int x0 = 9 * width, y0 = 4 * 16;
    EXPECT_TRUE(AllPixels(frame_, x0, y0, width, 13, kBlue));
    EXPECT_TRUE(AllPixels(frame_, x0, y0 + 13, width, 2, kYellow));
    EXPECT_TRUE(AllPixels(frame_, x0, y0 + 15, width, 1, kBlue));

    // The same frame is composed again, so the underline drawn a moment ago has to be painted
    // over.
    ComposeFrame(display_, false, frame_);
    EXPECT_TRUE(AllPixels(frame_, x0, y0, width, 16, kBlue)) << "blink phase off";
    display_.cursor_visible = false;
    ComposeFrame(display_, true, frame_);
    EXPECT_TRUE(AllPixels(frame_, x0, y0, width, 16, kBlue)) << "cursor off";
  }
}

TEST_F(TextFrameTest, CursorPastTheLastColumnIsNotDrawn) {
  SetUpScreen(40);
  display_.cursor_visible = true;
  display_.cursor_row = 7;
  // Column 41 would start at x = 640, just past the end of a frame row, where an unchecked write
  // lands at the left edge of the next row. That is why the whole frame is tested and not just the
  // cursor's row.
  display_.cursor_column = 41;
  ComposeFrame(display_, true, frame_);
  EXPECT_TRUE(AllPixels(frame_, 0, 0, 640, 400, kBlack));
}

TEST_F(TextFrameTest, TheFrameBufferIsReused) {
  SetUpScreen(80);
  ComposeFrame(display_, true, frame_);
  const std::uint32_t* buffer = frame_.pixels.data();
  display_.mode = ScreenMode::kGraphics;
  ComposeFrame(display_, true, frame_);
  // Text and graphics frames are both 640 by 400, so the change of mode needs no new allocation
  // and the buffer must stay at the same address.
  EXPECT_EQ(frame_.pixels.data(), buffer);
}

TEST(GraphicsFrameTest, PixelsAreDoubledInBothDirectionsInThePaletteColours) {
  Display display;
  display.mode = ScreenMode::kGraphics;
  display.graphics.SetColours(1, 0);
  display.graphics.PSet(0, 0, 3);
  display.graphics.PSet(319, 199, 2);
  display.graphics.PSet(100, 50, 1);
  Frame frame;
  ComposeFrame(display, true, frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 400);
  // Graphics pixel (x, y) covers frame pixels from (2x, 2y), two each way: (319, 199) becomes
  // (638, 398). The blue checks further down look right, below and diagonally up from the middle
  // pixel to prove that it does not spread.
  EXPECT_TRUE(AllPixels(frame, 0, 0, 2, 2, kBrown));
  EXPECT_TRUE(AllPixels(frame, 638, 398, 2, 2, kRed));
  EXPECT_TRUE(AllPixels(frame, 200, 100, 2, 2, 0x00AA00));
  EXPECT_TRUE(AllPixels(frame, 202, 100, 2, 2, kBlue));
  EXPECT_TRUE(AllPixels(frame, 200, 102, 2, 2, kBlue));
  EXPECT_TRUE(AllPixels(frame, 198, 98, 2, 2, kBlue));

  // The graphics screen holds colour numbers, not RGB values. New colours therefore recolour what
  // was drawn before: the pixel of colour 3 turns from brown to white without being drawn again.
  display.graphics.SetColours(0, 1);
  ComposeFrame(display, true, frame);
  EXPECT_TRUE(AllPixels(frame, 0, 0, 2, 2, kWhite));
  EXPECT_TRUE(AllPixels(frame, 638, 398, 2, 2, 0xFF55FF));
  EXPECT_TRUE(AllPixels(frame, 200, 100, 2, 2, 0x55FFFF));
  EXPECT_TRUE(AllPixels(frame, 202, 100, 2, 2, kBlack));
}

TEST(BorderedFrameTest, PictureIsStretchedToFourByThreeInsideTheBorder) {
  Display display;
  display.text.Reset(80, 7, 1);
  display.border = 4;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The code reaches at most 25 * 7 + 80 = 255 and so fits its byte. Foregrounds stay below
      // 16, which keeps blinking out of it, and the background changes from one text row to the
      // next so that a shifted row is noticed.
      display.text.Put(
          row, column,
          TextCell{static_cast<std::uint8_t>(row * 7 + column),
                   static_cast<std::uint8_t>(column % 16), static_cast<std::uint8_t>(row % 8)});
    }
  }
  Frame active, bordered;
  ComposeFrame(display, true, active);
  ComposeBorderedFrame(display, true, bordered);
  // The borders take 32 pixels at each side and 24 rows above and below: 640 + 64 = 704 and 480 +
  // 48 = 528.
  ASSERT_EQ(bordered.width, 704);
  ASSERT_EQ(bordered.height, 528);
  EXPECT_EQ(bordered.width * 3, bordered.height * 4);
  EXPECT_TRUE(AllPixels(bordered, 0, 0, 704, 24, kRed));
  EXPECT_TRUE(AllPixels(bordered, 0, 504, 704, 24, kRed));
  EXPECT_TRUE(AllPixels(bordered, 0, 24, 32, 480, kRed));
  EXPECT_TRUE(AllPixels(bordered, 672, 24, 32, 480, kRed));
  // Picture row y shows active row y * 5 / 6: every active row once, every fifth one twice.
  for (int y = 0; y < 480; ++y) {
    // Integer division repeats a row at the start of each group of six: picture rows 0 to 6 show
    // active rows 0, 0, 1, 2, 3, 4, 5. The last one, 479, shows row 399.
    const int source = y * 5 / 6;
    for (int x = 0; x < 640; ++x) {
      if (At(bordered, 32 + x, 24 + y) != At(active, x, source)) {
        ADD_FAILURE() << "picture row " << y << " differs from active row " << source << " at x "
                      << x;
        // Leaves the loop over x only, so a wrong picture row is reported once and the following
        // rows are still compared.
        break;
      }
    }
  }
}

TEST(BorderedFrameTest, GraphicsBorderIsTheBackgroundColour) {
  Display display;
  display.mode = ScreenMode::kGraphics;
  // This text border colour must have no effect in graphics mode; red in the margins would mean
  // that it was used.
  display.border = 4;
  display.graphics.SetColours(14, 1);
  display.graphics.PSet(0, 0, 3);
  Frame frame;
  ComposeBorderedFrame(display, true, frame);
  EXPECT_TRUE(AllPixels(frame, 0, 0, 704, 24, kYellow));
  EXPECT_TRUE(AllPixels(frame, 0, 24, 32, 480, kYellow));
  EXPECT_TRUE(AllPixels(frame, 32, 24, 2, 3, kWhite));  // one pixel: 2 wide, 3 rows tall here
  EXPECT_EQ(At(frame, 34, 24), kYellow);
  // Picture rows 0 and 1 show active row 0 and picture row 2 shows active row 1, which makes the
  // white pixel three rows tall. Picture row 3, here y = 27, shows active row 2 and is background
  // again.
  EXPECT_EQ(At(frame, 32, 27), kYellow);
}

// --- the kept frame ---

}  // namespace

// GoogleTest finds this by argument-dependent lookup in the namespace of FrameRect. That lookup
// does not reach into an unnamed namespace, which is why the unnamed one is closed before this
// function and opened again after it.
void PrintTo(const FrameRect& rect, std::ostream* out) {
  *out << "{x " << rect.x << ", y " << rect.y << ", " << rect.width << "x" << rect.height << "}";
}

namespace {

// Frame rows first .. first + count - 1.
struct RowSpan {
  int first = 0;
  int count = 0;
};

// Gives one flag for each of the 400 frame rows, so {32, 16} sets rows 32 to 47 and an empty list
// sets none. The index is not checked: spans must stay within 0 to 399.
std::vector<bool> RowFlags(std::initializer_list<RowSpan> spans) {
  std::vector<bool> rows(400, false);
  for (const RowSpan& span : spans) {
    for (int y = span.first; y < span.first + span.count; ++y) rows[y] = true;
  }
  return rows;
}

// What a backend that keeps its picture is told after each kind of change: the frame rows and
// the rectangle that now look different, and no more.
TEST(FrameComposerTest, EachKindOfChangeRedrawsWhatItChanges) {
  using Shape = GraphicsScreen::LineShape;
  const TextCell block{219, 14, 1};          // a full block, yellow on blue
  const TextCell blinking{219, 16 + 14, 1};  // the same, blinking
  const auto text40 = [](Display& d) { d.text.Reset(40, 7, 0); };
  const auto graphics = [](Display& d) {
    d.mode = ScreenMode::kGraphics;
    d.graphics.SetColours(0, 1);
  };
  const auto cursor_at = [](Display& d, int row, int column) {
    d.cursor_visible = true;
    d.cursor_row = row;
    d.cursor_column = column;
  };
  // One scenario: before builds the starting picture, change alters it, and rows and rect are what
  // the second update must report. An empty rect goes with no flagged row.
  struct Case {
    const char* name;
    std::function<void(Display&)> before;
    // The change, and whether the blink phase is visible after it (it is before).
    std::function<void(Display&, bool& blink_visible)> change;
    std::vector<bool> rows;
    FrameRect rect;
  };
  // Text row r (40 columns) is frame rows 16(r-1) to 16r-1, column c frame x 16(c-1) to 16c-1.
  const Case cases[] = {
      {"nothing", text40, [](Display&, bool&) {}, RowFlags({}), {}},
      {"a cell",
       text40,
       [&](Display& d, bool&) { d.text.Put(3, 5, block); },
       RowFlags({{32, 16}}),
       {64, 32, 16, 16}},
      {"two cells on rows apart",
       text40,
       [&](Display& d, bool&) {
         // The cells lie at the right edge of rows 16 to 31 and the left edge of rows 80 to 95.
         // The rectangle has to enclose both and spans 80 rows, while the flags mark just the 32
         // rows that changed.
         d.text.Put(2, 40, block);
         d.text.Put(6, 1, block);
       },
       RowFlags({{16, 16}, {80, 16}}),
       {0, 16, 640, 80}},
      {"a cell written back as it was",
       [&](Display& d) {
         text40(d);
         d.text.Put(3, 5, block);
       },
       [&](Display& d, bool&) {
         // The cell is overwritten and then restored between two updates. Nothing may be reported,
         // because what counts is how the picture looks, not how often it was written.
         d.text.Put(3, 5, TextCell{32, 7, 0});
         d.text.Put(3, 5, block);
       },
       RowFlags({}),
       {}},
      {"a scroll",
       [&](Display& d) {
         text40(d);
         // The scroll moves the block from text row 10 to row 9, that is from frame rows 144-159
         // to 128-143. Both the place it left and the place it reached must be redrawn.
         d.text.Put(10, 7, block);
       },
       [](Display& d, bool&) { d.text.ScrollUp(1, 24, 7, 0); },
       RowFlags({{128, 32}}),
       {96, 128, 16, 32}},
      {"a clear",
       [&](Display& d) {
         text40(d);
         d.text.Put(2, 3, block);
         d.text.Put(20, 4, block);
       },
       [](Display& d, bool&) { d.text.Fill(7, 0); },
       RowFlags({{16, 16}, {304, 16}}),
       {32, 16, 32, 304}},
      {"a clear in a new colour",
       text40,
       [](Display& d, bool&) { d.text.Fill(7, 1); },
       RowFlags({{0, 400}}),
       {0, 0, 640, 400}},
      {"80 columns after 40",
       [&](Display& d) {
         text40(d);
         // Blank cells look the same at either width, so the switch to 80 columns changes only the
         // 16 by 16 pixels where this block stood.
         d.text.Put(1, 1, block);
       },
       [](Display& d, bool&) { d.text.Reset(80, 7, 0); },
       RowFlags({{0, 16}}),
       {0, 0, 16, 16}},
      {"the graphics screen after text",
       [&](Display& d) {
         text40(d);
         d.text.Put(25, 40, block);
       },
       [&](Display& d, bool&) { graphics(d); },
       RowFlags({{384, 16}}),
       {624, 384, 16, 16}},
      {"the text screen changed behind the graphics",
       graphics,
       [&](Display& d, bool&) { d.text.Put(1, 1, block); },
       RowFlags({}),
       {}},
      // Graphics pixel (x, y) is frame pixels 2x to 2x + 1 on frame rows 2y and 2y + 1.
      {"the top left pixel",
       graphics,
       [](Display& d, bool&) { d.graphics.PSet(0, 0, 3); },
       RowFlags({{0, 2}}),
       {0, 0, 2, 2}},
      {"the bottom right pixel",
       graphics,
       [](Display& d, bool&) { d.graphics.PSet(319, 199, 3); },
       RowFlags({{398, 2}}),
       {638, 398, 2, 2}},
      {"the top right and the bottom left pixel",
       graphics,
       [](Display& d, bool&) {
         // Two pixels in opposite corners stretch the rectangle over the whole frame, yet just
         // four rows are flagged: 0, 1, 398 and 399.
         d.graphics.PSet(319, 0, 1);
         d.graphics.PSet(0, 199, 1);
       },
       RowFlags({{0, 2}, {398, 2}}),
       {0, 0, 640, 400}},
      // The leftmost change is on a later row than the rightmost one.
      {"a line across rows",
       graphics,
       [](Display& d, bool&) { d.graphics.Line(200, 50, 100, 53, 2, Shape::kLine); },
       RowFlags({{100, 8}}),
       {200, 100, 202, 8}},
      {"graphics colours: a new background",
       graphics,
       [](Display& d, bool&) { d.graphics.SetColours(1, 1); },
       RowFlags({{0, 400}}),
       {0, 0, 640, 400}},
      // Only the pixels in colour 1 to 3 look different in the other palette.
      {"graphics colours: the other palette",
       [&](Display& d) {
         graphics(d);
         d.graphics.PSet(100, 50, 1);
       },
       [](Display& d, bool&) { d.graphics.SetColours(0, 0); },
       RowFlags({{100, 2}}),
       {200, 100, 2, 2}},
      {"the border", text40, [](Display& d, bool&) { d.border = 4; }, RowFlags({}), {}},
      // The cursor is an underline on rows 13 and 14 of its cell.
      {"the cursor shown",
       text40,
       [&](Display& d, bool&) { cursor_at(d, 5, 10); },
       RowFlags({{77, 2}}),
       {144, 77, 16, 2}},
      {"the cursor moved",
       [&](Display& d) {
         text40(d);
         // Moving the cursor changes two places: the old underline at x 144, row 77, and the new
         // one at x 32, row 109. The rectangle around them is 160 - 32 = 128 wide and 111 - 77 =
         // 34 tall.
         cursor_at(d, 5, 10);
       },
       [&](Display& d, bool&) { cursor_at(d, 7, 3); },
       RowFlags({{77, 2}, {109, 2}}),
       {32, 77, 128, 34}},
      {"the cursor at the turn of the blink",
       [&](Display& d) {
         text40(d);
         cursor_at(d, 5, 10);
       },
       [](Display&, bool& blink_visible) { blink_visible = false; },
       RowFlags({{77, 2}}),
       {144, 77, 16, 2}},
      {"the cursor hidden",
       [&](Display& d) {
         text40(d);
         cursor_at(d, 5, 10);
       },
       [](Display& d, bool&) { d.cursor_visible = false; },
       RowFlags({{77, 2}}),
       {144, 77, 16, 2}},
      {"a blinking character at the turn of the blink",
       [&](Display& d) {
         text40(d);
         d.text.Put(2, 2, blinking);
         // A steady block, which must stay out of the report when the blink phase turns.
         d.text.Put(9, 2, block);
       },
       [](Display&, bool& blink_visible) { blink_visible = false; },
       RowFlags({{16, 16}}),
       {16, 16, 16, 16}},
      {"a blinking blank at the turn of the blink",
       [&](Display& d) {
         text40(d);
         // The cell is marked as blinking but has no ink, so both phases look alike and the turn
         // of the blink reports nothing.
         d.text.Put(2, 2, TextCell{32, 16 + 14, 1});
       },
       [](Display&, bool& blink_visible) { blink_visible = false; },
       RowFlags({}),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display display;
    c.before(display);
    FrameComposer composer;
    // This first update reports the whole frame, and its result is ignored. It must come after
    // before() and ahead of change(), or the starting picture would be counted as part of the
    // change.
    composer.Update(display, true);
    bool blink_visible = true;
    c.change(display, blink_visible);
    composer.Update(display, blink_visible);
    EXPECT_EQ(composer.changed_rect(), c.rect);
    EXPECT_EQ(composer.changed_rows(), c.rows);
  }
}

TEST(FrameComposerTest, TheFirstUpdateAndOneOfAnotherDisplayChangeAll) {
  const Display blank;
  // Made just like blank, so both displays give the same picture. The composer must nevertheless
  // report everything when it is handed a different display than last time.
  const Display other;
  FrameComposer composer;
  composer.Update(blank, true);
  EXPECT_EQ(composer.changed_rect(), (FrameRect{0, 0, 640, 400})) << "first";
  EXPECT_EQ(composer.changed_rows(), RowFlags({{0, 400}})) << "first";
  composer.Update(blank, true);
  EXPECT_EQ(composer.changed_rect(), FrameRect{}) << "again";
  composer.Update(other, true);
  EXPECT_EQ(composer.changed_rect(), (FrameRect{0, 0, 640, 400})) << "another display";
}

// The rows and the smallest rectangle in which two frames of one size differ.
struct Difference {
  std::vector<bool> rows;
  FrameRect rect;
};

// Both frames must have the same size, since after's dimensions are used to index into before. The
// bounds start inverted, left at the width and right at -1, so the first differing pixel sets all
// four.
Difference Compare(const Frame& before, const Frame& after) {
  Difference difference{std::vector<bool>(after.height, false), {}};
  int left = after.width, right = -1, top = after.height, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    const auto row = [y](const Frame& frame) {
      return frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
    };
    // Equal rows are skipped with one comparison, which matters in a test that compares thousands
    // of frames pixel by pixel.
    if (std::equal(row(after), row(after) + after.width, row(before))) continue;
    for (int x = 0; x < after.width; ++x) {
      if (At(before, x, y) == At(after, x, y)) continue;
      difference.rows[y] = true;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // If right is still -1, nothing differed and the rectangle stays empty. Otherwise both ends are
  // included: columns 200 to 401 give a width of 202.
  if (right >= 0) difference.rect = {left, top, right - left + 1, bottom - top + 1};
  return difference;
}

// A storm of drawing of every kind, on both screens: the frame kept up to date is always the frame
// composed whole, and each update tells exactly the rows and the rectangle that came out different.
TEST(FrameComposerTest, TheKeptFrameIsAlwaysTheFrameComposedWhole) {
  using Shape = GraphicsScreen::LineShape;
  // The fixed seed repeats the same run with the same build, so a step named in a failure can be
  // reached again. Another compiler may evaluate the random arguments in another order and so draw
  // a different sequence.
  std::mt19937 random(20240607);
  const auto below = [&](int count) {
    // Gives 0 to count - 1, so count must be at least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  // Covers 0 to 31, so about half of the characters drawn with it blink.
  const auto colour = [&] { return static_cast<std::uint8_t>(below(32)); };
  Display display;
  display.text.Reset(40, 7, 0);
  const std::vector<std::function<void()>> operations = {
      [&] {
        display.text.Put(1 + below(25), 1 + below(display.text.columns()),
                         TextCell{static_cast<std::uint8_t>(below(256)), colour(),
                                  static_cast<std::uint8_t>(below(8))});
      },
      [&] {
        const int first = 1 + below(25);
        // The last row can be as high as 25 + 2 = 27, so the filled range may run past the bottom
        // of the screen.
        display.text.FillRows(first, first + below(3), colour(),
                              static_cast<std::uint8_t>(below(8)));
      },
      [&] {
        display.text.ScrollUp(1 + below(5), 20 + below(6), 7, static_cast<std::uint8_t>(below(2)));
      },
      [&] { display.text.Reset(below(2) == 0 ? 40 : 80, 7, static_cast<std::uint8_t>(below(2))); },
      [&] {
        display.cursor_row = 1 + below(25);
        // Goes up to one past the last column, the position where no cursor is drawn. A later
        // switch from 80 to 40 columns can leave the cursor still further out.
        display.cursor_column = 1 + below(display.text.columns() + 1);
      },
      [&] { display.cursor_visible = !display.cursor_visible; },
      [&] { display.mode = below(2) == 0 ? ScreenMode::kText : ScreenMode::kGraphics; },
      [&] { display.border = below(16); },
      [&] { display.graphics.PSet(below(330) - 5, below(210) - 5, below(4)); },
      [&] {
        display.graphics.Line(below(320), below(200), below(320), below(200), below(4),
                              static_cast<Shape>(below(3)));
      },
      [&] { display.graphics.Circle(below(320), below(200), 1 + below(40), below(4), {}, {}, {}); },
      [&] { display.graphics.Paint(below(320), below(200), below(4), below(4)); },
      [&] {
        if (below(3) == 0) {
          display.graphics.ResetViewport();
        } else {
          const int x = below(300);
          const int y = below(180);
          // The second corner is at most 319 across and 199 down, whatever x and y are, so the
          // viewport stays on the screen. With x at most 299, below() is also never given a count
          // of 0.
          display.graphics.SetViewport(x, y, x + below(320 - x), y + below(200 - y));
        }
      },
      [&] { display.graphics.Clear(); },
      [&] { display.graphics.SetColours(below(16), below(2)); },
      [&] {
        display.graphics.PutChar(1 + below(25), 1 + below(40),
                                 static_cast<std::uint8_t>(below(256)));
      },
      [&] {
        const int x = below(300);
        const int y = below(180);
        // Get is evaluated before Put is entered, so if it throws, nothing of the image is drawn.
        display.graphics.Put(below(320), below(200),
                             display.graphics.Get(x, y, x + below(20), y + below(20)));
      },
      [&] {
        // Just one pick in ten really resets, so that drawings have time to pile up on the
        // graphics screen.
        if (below(10) == 0) display.graphics.Reset();
      },
  };
  FrameComposer composer;
  Frame before;
  Frame whole;
  bool blink_visible = true;
  // The composer's first update reports the whole frame, so it is made outside the loop. From here
  // on the composer and before stand for the same picture.
  composer.Update(display, blink_visible);
  ComposeFrame(display, blink_visible, before);
  for (int step = 0; step < 2000; ++step) {
    // May be 0, which also tests updates with nothing new except perhaps the blink phase.
    const int count = below(4);
    for (int i = 0; i < count; ++i) {
      try {
        // An operation that throws a RuntimeError is dropped and the step carries on with the next
        // one. Any other exception escapes and fails the test.
        operations[below(static_cast<int>(operations.size()))]();
      } catch (const RuntimeError&) {
        // an image partly off the screen: refused as the program would be
      }
    }
    if (below(4) == 0) blink_visible = !blink_visible;
    composer.Update(display, blink_visible);
    ComposeFrame(display, blink_visible, whole);
    // The expected difference comes from two frames composed whole, so it does not depend on the
    // composer's own bookkeeping.
    const Difference difference = Compare(before, whole);
    // ASSERT ends the test at the first bad step, because later steps would build on a frame that
    // is already wrong.
    ASSERT_EQ(composer.frame().pixels, whole.pixels) << "step " << step;
    ASSERT_EQ(composer.changed_rows(), difference.rows) << "step " << step;
    ASSERT_EQ(composer.changed_rect(), difference.rect) << "step " << step;
    // This step's picture becomes the reference for the next one. Swapping avoids copying the
    // pixels, and the older frame is overwritten by the next ComposeFrame.
    std::swap(before, whole);
  }
}

}  // namespace
}  // namespace console
