/*
 * Builds a Display by hand, has ComposeCells turn it into a picture of terminal cells, and checks
 * the glyphs, colours and underlines found there. The first tests cover the geometry both ways,
 * from screen to terminal and from a terminal cell back to a text cell; then come text screens,
 * the message for a terminal that is too small, and graphics reduced to block characters.
 * Positions on the text grid count from 1, while pixels and the cells of a picture count from 0,
 * so most expected positions are shifted by one. The graphics tests ask PlaceScreen for the
 * margins, as the picture seldom fills the terminal.
 */
#include "console/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/display.h"
#include "console/terminal/block_graphics.h"

namespace {

using console::Display;
using console::GraphicsScreen;
using console::ScreenMode;
using console::TextCell;
using console::terminal::BlockKind;
using console::terminal::Cell;
using console::terminal::CellPicture;
using console::terminal::ComposeCells;
using console::terminal::Placement;
using console::terminal::PlaceScreen;
using console::terminal::TerminalSize;

// The standard PC colours the tests name.
constexpr std::uint32_t kBlack = 0x000000;
// Text colours 1, 4 and 14 of the tests come out as kBlue, kRed and kYellow; kWhite serves both
// text colour 15 and graphics colour 3.
constexpr std::uint32_t kBlue = 0x0000AA;
constexpr std::uint32_t kRed = 0xAA0000;
constexpr std::uint32_t kYellow = 0xFFFF55;
constexpr std::uint32_t kCyan = 0x55FFFF;     // graphics palette 1, colour 1
constexpr std::uint32_t kMagenta = 0xFF55FF;  // graphics palette 1, colour 2
constexpr std::uint32_t kWhite = 0xFFFFFF;    // graphics palette 1, colour 3

Display TextDisplay(int columns) {
  Display display;
  display.mode = ScreenMode::kText;
  // Every cell starts as 7 on 0, so cells a test doesn't write have a black background.
  display.text.Reset(columns, 7, 0);
  return display;
}

Display GraphicsDisplay(int background, int palette) {
  Display display;
  display.mode = ScreenMode::kGraphics;
  display.graphics.SetColours(background, palette);
  display.graphics.Reset();
  return display;
}

// The bytes of `text` are PC character codes, not UTF-8, and each fills one cell. Adding 16 to
// `fg` makes the character blink.
void PutText(Display& display, int row, int column, const std::string& text, std::uint8_t fg,
             std::uint8_t bg) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    display.text.Put(row, column + static_cast<int>(i),
                     TextCell{static_cast<std::uint8_t>(text[i]), fg, bg});
  }
}

void PrintOnGraphics(Display& display, int row, int column, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes above 127 positive where char is signed.
    display.graphics.PutChar(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]));
  }
}

// The glyphs of a terminal row, as UTF-8.
std::string RowText(const CellPicture& picture, int row, int from = 0, int length = -1) {
  // A negative length stands for the rest of the row, from `from` to the right edge.
  if (length < 0) length = picture.columns - from;
  std::string text;
  for (int column = from; column < from + length; ++column) {
    console::AppendUtf8(text, picture.At(row, column).glyph);
  }
  return text;
}

CellPicture Compose(const Display& display, TerminalSize size, bool blink_visible = true,
                    BlockKind blocks = BlockKind::kQuadrant) {
  CellPicture picture;
  ComposeCells(display, size, blink_visible, blocks, picture);
  return picture;
}

TEST(PlaceScreenTest, FindsThePlaceAndScaleForEveryScreenAndSize) {
  struct Case {
    const char* what;
    ScreenMode mode;
    int text_columns;
    TerminalSize size;
    Placement expected;
  };
  // Placement lists fits, left, top, columns, rows and cell_width. Margins are half the space left
  // over, rounded down: 40 columns on 100x30 take 80x25, so left is 10 and top is 2. Graphics keep
  // 4:3 with terminal cells twice as high as wide, which makes columns 8/3 of the rows: 25 rows
  // give 67 columns, 60 rows give 160. At 50 columns that shape would leave fewer than 19 rows, so
  // the 25 rows win.
  const std::vector<Case> cases = {
      {"40 columns, two terminal columns each",
       ScreenMode::kText,
       40,
       {80, 25},
       {true, 0, 0, 80, 25, 2}},
      {"40 columns, centred", ScreenMode::kText, 40, {100, 30}, {true, 10, 2, 80, 25, 2}},
      {"40 columns, narrow terminal", ScreenMode::kText, 40, {60, 25}, {true, 10, 0, 40, 25, 1}},
      {"40 columns, too narrow", ScreenMode::kText, 40, {39, 25}, {}},
      {"40 columns, 24 rows", ScreenMode::kText, 40, {80, 24}, {}},
      {"80 columns", ScreenMode::kText, 80, {80, 25}, {true, 0, 0, 80, 25, 1}},
      {"80 columns, centred", ScreenMode::kText, 80, {90, 27}, {true, 5, 1, 80, 25, 1}},
      {"80 columns, too narrow", ScreenMode::kText, 80, {79, 40}, {}},
      {"graphics, 4:3 in 25 rows", ScreenMode::kGraphics, 40, {80, 25}, {true, 6, 0, 67, 25, 1}},
      {"graphics, tall terminal", ScreenMode::kGraphics, 40, {80, 50}, {true, 0, 10, 80, 30, 1}},
      {"graphics, large terminal", ScreenMode::kGraphics, 40, {200, 60}, {true, 20, 0, 160, 60, 1}},
      {"graphics, narrow: shape gives way",
       ScreenMode::kGraphics,
       40,
       {50, 40},
       {true, 0, 7, 50, 25, 1}},
      {"graphics, too small", ScreenMode::kGraphics, 40, {39, 30}, {}},
  };
  for (const Case& c : cases) {
    Display display =
        c.mode == ScreenMode::kText ? TextDisplay(c.text_columns) : GraphicsDisplay(0, 1);
    const Placement placement = PlaceScreen(display, c.size);
    EXPECT_EQ(placement.fits, c.expected.fits) << c.what;
    // The other fields mean nothing when the screen does not fit, so they are not compared.
    if (!c.expected.fits) continue;
    EXPECT_EQ(placement.left, c.expected.left) << c.what;
    EXPECT_EQ(placement.top, c.expected.top) << c.what;
    EXPECT_EQ(placement.columns, c.expected.columns) << c.what;
    EXPECT_EQ(placement.rows, c.expected.rows) << c.what;
    EXPECT_EQ(placement.cell_width, c.expected.cell_width) << c.what;
  }
}

// The text cell under a terminal cell, on the placements above.
TEST(GridCellAtTest, FindsTheTextCellUnderATerminalCell) {
  using console::Click;
  struct Case {
    const char* what;
    Placement placement;
    int grid_columns;
    int column, row;  // the terminal cell, from 0
    std::optional<Click> cell;
  };
  const Placement wide_40{true, 10, 2, 80, 25, 2};
  const Placement narrow_40{true, 10, 0, 40, 25, 1};
  const Placement columns_80{true, 5, 1, 80, 25, 1};
  const Placement graphics{true, 0, 10, 80, 30, 1};
  // The margin is taken off, the rest scaled to the grid and rounded down, then 1 added. For the
  // graphics case at column 40, row 25: 40 x 40 / 80 = 20 gives column 21, and (25 - 10) x 25 / 30
  // = 12.5 gives row 13. Anything in the margins has no cell.
  const std::vector<Case> cases = {
      {"40 columns: the first of a cell's two terminal columns", wide_40, 40, 10, 2, Click{1, 1}},
      {"40 columns: the second", wide_40, 40, 11, 2, Click{1, 1}},
      {"40 columns: the next cell", wide_40, 40, 12, 2, Click{1, 2}},
      {"40 columns: the last cell", wide_40, 40, 89, 26, Click{25, 40}},
      {"40 columns: the border left of it", wide_40, 40, 9, 2, std::nullopt},
      {"40 columns: the border under it", wide_40, 40, 10, 27, std::nullopt},
      {"40 columns, one terminal column each", narrow_40, 40, 26, 9, Click{10, 17}},
      {"80 columns", columns_80, 80, 84, 25, Click{25, 80}},
      {"graphics: 30 rows show 25", graphics, 40, 0, 10, Click{1, 1}},
      {"graphics: the grid's middle", graphics, 40, 40, 25, Click{13, 21}},
      {"graphics: the last row", graphics, 40, 79, 39, Click{25, 40}},
      {"a terminal too small", Placement{}, 40, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::terminal::GridCellAt(c.placement, c.grid_columns, c.column, c.row), c.cell)
        << c.what;
  }
}

TEST(ComposeCellsTest, TextCellsShowTheCharacterSetAndColours) {
  Display display = TextDisplay(80);
  // Codes 1, 201 and 176 have no ASCII glyph and must appear as the smiling face, the double
  // corner and the light shade. Grid row 3, column 5 is row 2, column 4 of the picture.
  PutText(display, 3, 5, "Hi\x01\xC9\xB0", 14, 1);
  const CellPicture picture = Compose(display, {80, 25});
  EXPECT_EQ(RowText(picture, 2, 4, 5), "Hi\u263A\u2554\u2591");
  EXPECT_EQ(picture.At(2, 4).fg, kYellow);
  EXPECT_EQ(picture.At(2, 4).bg, kBlue);
  EXPECT_EQ(picture.At(2, 9).bg, kBlack) << "the cell after the text";
}

TEST(ComposeCellsTest, FortyColumnsAreTwoTerminalColumnsWideAndBoxesCloseOnBothSides) {
  Display display = TextDisplay(40);
  PutText(display, 1, 1, "AB", 7, 0);
  PutText(display, 2, 1, "\xDD\xDE\xDB\xB1", 7, 0);  // ▌▐█▒
  // A double box beside a single one with a tee on either side, and a lone vertical line.
  PutText(display, 4, 1, "\xC9\xCD\xBB \xDA\xC4\xBF \xBA", 7, 0);  // ╔═╗ ┌─┐ ║
  PutText(display, 5, 1, "\xBA \xBA \xC3\xC4\xB4", 7, 0);          // ║ ║ ├─┤
  PutText(display, 6, 1, "\xC8\xCD\xBC \xC0\xC4\xD9", 7, 0);       // ╚═╝ └─┘
  const CellPicture picture = Compose(display, {80, 25});
  // A letter takes the first of its two terminal columns and a blank fills the second.
  EXPECT_EQ(RowText(picture, 0, 0, 4), "A B ");
  // Cell by cell this is the left half block and a blank, a blank and the right half, two full
  // blocks, and the shade twice; doubling each glyph would put four solid columns where there
  // should be two.
  EXPECT_EQ(RowText(picture, 1, 0, 8), "█  ███▒▒") << "half blocks keep their half of the cell";
  // The right-hand corner stands in the second column of its cell, with the line carried on
  // through the first, so every box is six columns wide and closed on both sides.
  EXPECT_EQ(RowText(picture, 3, 0, 18), "╔════╗  ┌────┐  ║ ") << "a lone line stands on the left";
  // The same code 186 goes left as the box's left side and right as its right side; what stands
  // around it decides which.
  EXPECT_EQ(RowText(picture, 4, 0, 14), "║    ║  ├────┤");
  EXPECT_EQ(RowText(picture, 5, 0, 14), "╚════╝  └────┘");
}

TEST(ComposeCellsTest, BorderColourFramesTheScreenInALargerTerminal) {
  Display display = TextDisplay(80);
  display.border = 4;
  // The terminal is four columns and four rows larger than the screen, so the border is two cells
  // thick all round and the screen covers columns 2 to 81, rows 2 to 26.
  const CellPicture picture = Compose(display, {84, 29});
  EXPECT_EQ(picture.At(0, 0).bg, kRed);
  EXPECT_EQ(picture.At(28, 83).bg, kRed);
  EXPECT_EQ(picture.At(14, 1).bg, kRed) << "left margin";
  EXPECT_EQ(picture.At(14, 82).bg, kRed) << "right margin";
  EXPECT_EQ(picture.At(2, 2).bg, kBlack) << "the screen's first cell";
  EXPECT_EQ(picture.At(26, 81).bg, kBlack) << "the screen's last cell";
}

TEST(ComposeCellsTest, BlinkingCharactersShowOnlyInTheVisiblePhase) {
  Display display = TextDisplay(80);
  PutText(display, 1, 1, "X", 16 + 14, 1);
  PutText(display, 1, 2, "Y", 14, 1);
  const CellPicture shown = Compose(display, {80, 25}, true);
  const CellPicture hidden = Compose(display, {80, 25}, false);
  EXPECT_EQ(RowText(shown, 0, 0, 2), "XY");
  // Only the character goes in the hidden phase: the cell keeps its background, and the steady Y
  // beside it is untouched.
  EXPECT_EQ(RowText(hidden, 0, 0, 2), " Y");
  EXPECT_EQ(hidden.At(0, 0).bg, kBlue);
  EXPECT_EQ(shown.At(0, 0).fg, kYellow);
}

// The cells that carry an underline, as "row,column" from 0.
std::vector<std::string> Underlined(const CellPicture& picture) {
  // Listed row by row and from left to right, so the expected list has to be in that order.
  std::vector<std::string> cells;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < picture.columns; ++column) {
      if (picture.At(row, column).underline) {
        cells.push_back(std::to_string(row) + "," + std::to_string(column));
      }
    }
  }
  return cells;
}

TEST(ComposeCellsTest, TheCursorIsAnUnderlineInTheCellsColoursInTheVisiblePhase) {
  Display display = TextDisplay(40);
  PutText(display, 5, 10, "7", 15, 1);
  display.cursor_visible = true;
  display.cursor_row = 5;
  display.cursor_column = 10;
  // At 100x27 the screen starts at row 1, column 10; a 40-column cell is two terminal columns.
  const CellPicture picture = Compose(display, {100, 27});
  // Column 10 starts at 10 + 9 x 2 = 28 and row 5 at 1 + 4 = 5, and the underline runs under both
  // terminal columns of the cell.
  EXPECT_EQ(Underlined(picture), (std::vector<std::string>{"5,28", "5,29"}));
  EXPECT_EQ(picture.At(5, 28).glyph, U'7');
  EXPECT_EQ(picture.At(5, 28).fg, kWhite);
  EXPECT_EQ(picture.At(5, 29).bg, kBlue);
  EXPECT_TRUE(Underlined(Compose(display, {100, 27}, false)).empty()) << "the hidden phase";

  display.cursor_column = 41;  // just after the last column: nothing to show it on
  EXPECT_TRUE(Underlined(Compose(display, {100, 27})).empty());
  display.cursor_column = 10;
  display.cursor_visible = false;
  EXPECT_TRUE(Underlined(Compose(display, {100, 27})).empty());
}

TEST(ComposeCellsTest, TooSmallTerminalGetsAMessageInsteadOfTheScreen) {
  Display display = TextDisplay(80);
  PutText(display, 1, 1, "SECRET", 7, 0);
  const CellPicture picture = Compose(display, {70, 20});
  std::string all;
  for (int row = 0; row < picture.rows; ++row) all += RowText(picture, row) + "\n";
  // The message has to name both sizes, the one needed and the one the terminal has.
  EXPECT_NE(all.find("too small"), std::string::npos) << all;
  EXPECT_NE(all.find("80 x 25"), std::string::npos) << all;
  EXPECT_NE(all.find("70 x 20"), std::string::npos) << all;
  EXPECT_EQ(all.find("SECRET"), std::string::npos);
}

// The message's lines, without the blanks around them.
std::vector<std::string> MessageLines(const CellPicture& picture) {
  std::vector<std::string> lines;
  for (int row = 0; row < picture.rows; ++row) {
    std::string line = RowText(picture, row);
    // On a row of blanks this finds nothing and erases the whole line; the next erase then starts
    // at npos + 1 = 0 and does no harm to the empty string.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    // Blank rows are dropped, so the tests check the wording and the wrapping but not where the
    // message stands.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST(ComposeCellsTest, TheTooSmallMessageIsWrappedToTheTerminalAndKeepsItsNumbersWhole) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    int text_columns;
    TerminalSize size;
    Lines expected;
  };
  // Each sentence starts a line of its own. A size stays together where the width allows: at 20
  // columns "80" would still fit after "needs", but "80 x 25," moves down as one. At 6 columns
  // that is impossible, so it breaks at a blank into "40 x" and "25,", while a long word is cut
  // after six letters.
  const Case cases[] = {
      {"one column short",
       40,
       {39, 25},
       {"The terminal is too small.", "PIPPINWOOD needs 40 x 25, this one is", "39 x 25.",
        "Please make it larger."}},
      {"20 x 10",
       80,
       {20, 10},
       {"The terminal is too", "small.", "PIPPINWOOD needs", "80 x 25, this one is", "20 x 10.",
        "Please make it", "larger."}},
      {"6 columns: words longer than that are cut, numbers are not",
       40,
       {6, 20},
       {"The", "termin", "al is", "too", "small.", "PIPPIN", "WOOD", "needs", "40 x", "25,", "this",
        "one is", "6 x", "20.", "Please", "make", "it", "larger", "."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageLines(Compose(TextDisplay(c.text_columns), c.size)), c.expected) << c.what;
  }
  // Three columns: the message is cut off at the bottom, but its numbers are whole.
  const Lines narrow = MessageLines(Compose(TextDisplay(40), {3, 25}));
  // As many lines as the terminal has rows: the message fills it from top to bottom and what is
  // left over is lost.
  EXPECT_EQ(narrow.size(), 25u);
  for (const char* number : {"40", "25,", "3 x"}) {
    EXPECT_NE(std::find(narrow.begin(), narrow.end(), number), narrow.end()) << number;
  }
  const CellPicture tiny = Compose(TextDisplay(80), {5, 1});
  EXPECT_EQ(tiny.columns, 5) << "a tiny terminal still gets a picture of its own size";
}

// --- graphics ---

TEST(GraphicsCellsTest, BackgroundFillsPictureAndBorder) {
  const CellPicture picture = Compose(GraphicsDisplay(1, 1), {80, 25});
  // Runs over the whole terminal, margins included, since the 67 columns of the picture leave some
  // on both sides. ASSERT stops at the first wrong cell instead of reporting up to 2000.
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      ASSERT_EQ(picture.At(row, column).bg, kBlue) << row << "," << column;
      ASSERT_EQ(picture.At(row, column).glyph, U' ') << row << "," << column;
    }
  }
}

// True when the cell shows `rgb` in some part of it.
bool Shows(const Cell& cell, std::uint32_t rgb) {
  // The foreground colour of a blank cell can't be seen, so it counts only when there is a glyph
  // to show it.
  return cell.bg == rgb || (cell.glyph != U' ' && cell.fg == rgb);
}

TEST(GraphicsCellsTest, OnePixelLinesSurviveTheReduction) {
  // In 25 rows a block is several pixels high and more than two wide, so a line of one pixel is
  // the smaller part of every block it crosses. Choosing each block's commonest colour would lose
  // it, with either kind of block.
  for (BlockKind blocks : {BlockKind::kQuadrant, BlockKind::kHalf}) {
    Display display = GraphicsDisplay(1, 1);
    display.graphics.Line(0, 101, 319, 101, 3, GraphicsScreen::LineShape::kLine);
    display.graphics.Line(161, 0, 161, 199, 2, GraphicsScreen::LineShape::kLine);
    const CellPicture picture = Compose(display, {80, 25}, true, blocks);
    const Placement placement = PlaceScreen(display, {80, 25});
    // Pixel row 101 falls in terminal row 101 x 25 / 200 = 12, rounded down.
    const int line_row = placement.top + 101 * placement.rows / 200;
    for (int column = placement.left; column < placement.left + placement.columns; ++column) {
      // Magenta is accepted as well because the vertical line is drawn second and takes over the
      // crossing.
      EXPECT_TRUE(Shows(picture.At(line_row, column), kWhite) ||
                  Shows(picture.At(line_row, column), kMagenta))
          << "horizontal line, column " << column;
    }
    // Only asks that the line shows somewhere in each row, not in which column. Starting from 0
    // works because the picture fills all 25 rows here and has no top margin.
    for (int row = 0; row < placement.rows; ++row) {
      bool found = false;
      for (int column = placement.left; column < placement.left + placement.columns; ++column) {
        found = found || Shows(picture.At(row, column), kMagenta);
      }
      EXPECT_TRUE(found) << "vertical line, row " << row;
    }
  }
}

// The quarter of a quadrant cell (1 top left, 2 top right, 4 bottom left, 8 bottom right) that
// alone shows `rgb`, or 0 when no quarter does.
int LoneQuarter(const Cell& cell, std::uint32_t rgb) {
  // The two glyphs of an entry are complements, so each can draw the same picture with the colours
  // swapped.
  const struct {
    char32_t one;    // that quarter in the foreground
    char32_t three;  // the other three in the foreground
    int quarter;
  } kGlyphs[] = {{U'\u2598', U'\u259F', 1},
                 {U'\u259D', U'\u2599', 2},
                 {U'\u2596', U'\u259C', 4},
                 {U'\u2597', U'\u259B', 8}};
  for (const auto& g : kGlyphs) {
    // Either choice of foreground is right, and the test must not depend on which one ComposeCells
    // makes.
    if ((cell.glyph == g.one && cell.fg == rgb) || (cell.glyph == g.three && cell.bg == rgb)) {
      return g.quarter;
    }
  }
  return 0;
}

TEST(GraphicsCellsTest, EachBlockBeginsAtItsShareOfThePixelsRoundedDown) {
  // 120x45 cells: 240 blocks across the 320 pixels begin at x 0 1 2 4 5 6 8 ..., and 90 blocks
  // down the 200 begin at y 0 2 4 6 8 11 13 ...
  const struct {
    int x, y;
    int column, row, quarter;
  } cases[] = {
      {0, 0, 0, 0, 1},  {1, 2, 0, 0, 8}, {2, 11, 1, 2, 4},
      {5, 10, 2, 2, 1}, {3, 7, 1, 1, 4}, {319, 199, 119, 44, 8},
  };
  // A fresh display each time, so the single pixel is the only magenta on it and LoneQuarter can
  // have but one answer.
  for (const auto& c : cases) {
    Display display = GraphicsDisplay(1, 1);
    display.graphics.PSet(c.x, c.y, 2);
    const CellPicture picture = Compose(display, {120, 45});
    // 45 rows need exactly 120 columns, so there is no margin and the columns in the cases can be
    // used as they are.
    ASSERT_EQ(PlaceScreen(display, {120, 45}).columns, 120);
    EXPECT_EQ(LoneQuarter(picture.At(c.row, c.column), kMagenta), c.quarter)
        << "pixel " << c.x << "," << c.y;
  }
}

TEST(GraphicsCellsTest, HalfBlocksShowTwoPixelRowsPerCell) {
  Display display = GraphicsDisplay(1, 1);
  display.graphics.Line(0, 0, 319, 99, 1, GraphicsScreen::LineShape::kFilledBox);
  display.graphics.Line(0, 100, 319, 199, 2, GraphicsScreen::LineShape::kFilledBox);
  // 50 rows of terminal: 100 half rows of 2 pixels; the colours change at pixel row 100.
  const CellPicture picture = Compose(display, {134, 50}, true, BlockKind::kHalf);
  const Placement placement = PlaceScreen(display, {134, 50});
  ASSERT_EQ(placement.rows, 50);
  // Row 24 shows pixel rows 96 to 99 and row 25 shows 100 to 103, so the change of colour falls
  // between the two cells and each is of one colour.
  const Cell& above = picture.At(24, 60);
  const Cell& below = picture.At(25, 60);
  EXPECT_EQ(above.bg, kCyan);
  EXPECT_EQ(below.bg, kMagenta);
  EXPECT_TRUE(above.glyph == U' ' || above.glyph == U'\u2580');
}

TEST(GraphicsCellsTest, QuadrantsSplitACellBetweenLeftAndRight) {
  Display display = GraphicsDisplay(1, 1);
  display.graphics.Line(0, 0, 159, 199, 1, GraphicsScreen::LineShape::kFilledBox);
  display.graphics.Line(160, 0, 319, 199, 2, GraphicsScreen::LineShape::kFilledBox);
  const CellPicture picture = Compose(display, {80, 25}, true, BlockKind::kQuadrant);
  const Placement placement = PlaceScreen(display, {80, 25});
  for (int row = 0; row < placement.rows; ++row) {
    int split_cells = 0;
    for (int column = placement.left; column < placement.left + placement.columns; ++column) {
      const Cell& cell = picture.At(row, column);
      // A cell of a single colour is drawn as a blank on that colour, so any other glyph marks a
      // cell with both.
      if (cell.glyph == U' ') continue;
      ++split_cells;
      // The picture is 67 columns or 134 blocks wide, and block 67 begins at pixel 67 x 320 / 134
      // = 160, just where the colour changes. The middle cell therefore has cyan on its left and
      // magenta on its right.
      EXPECT_EQ(cell.glyph, U'\u258C') << "left half block, column " << column;
      EXPECT_EQ(cell.fg, kCyan);
      EXPECT_EQ(cell.bg, kMagenta);
    }
    EXPECT_LE(split_cells, 1) << "row " << row;
  }
}

TEST(GraphicsCellsTest, GridTextIsShownAsCharactersWhereItLies) {
  Display display = GraphicsDisplay(1, 1);
  PrintOnGraphics(display, 11, 16, "PIPPINWOOD  Ver. 2.6b");
  PrintOnGraphics(display, 23, 8, "Press any key to continue");
  const Placement placement = PlaceScreen(display, {80, 25});
  const CellPicture picture = Compose(display, {80, 25});
  const std::string row_11 = RowText(picture, 10);
  // Finding the title in one piece shows that its letters stand side by side, although a grid
  // column is about 1.7 terminal columns wide here.
  const std::size_t title = row_11.find("PIPPINWOOD  Ver. 2.6b");
  ASSERT_NE(title, std::string::npos) << row_11;
  // ASCII before it, so the byte offset is the column.
  const int expected_column = placement.left + 15 * placement.columns / 40;
  // The position works out as 6 + 15 x 67 / 40 = 31, with one column of tolerance for rounding.
  EXPECT_NEAR(static_cast<int>(title), expected_column, 1);
  EXPECT_EQ(picture.At(10, static_cast<int>(title)).fg, kWhite);
  EXPECT_EQ(picture.At(10, static_cast<int>(title)).bg, kBlue);
  EXPECT_NE(RowText(picture, 22).find("Press any key to continue"), std::string::npos);
}

TEST(GraphicsCellsTest, TextCoveredByDrawingIsNotShown) {
  Display display = GraphicsDisplay(1, 1);
  PrintOnGraphics(display, 5, 5, "HIDDEN");
  // The letters lie in pixels 32 to 79 across and 32 to 39 down, all inside the box, so what was
  // printed there is no longer on the screen.
  display.graphics.Line(30, 30, 100, 45, 2, GraphicsScreen::LineShape::kFilledBox);
  const CellPicture picture = Compose(display, {80, 25});
  EXPECT_EQ(RowText(picture, 4).find("HIDDEN"), std::string::npos);
  // Not even the first letter may be left standing by itself.
  EXPECT_EQ(RowText(picture, 4).find('H'), std::string::npos);
}

TEST(GraphicsCellsTest, LargeTerminalKeepsTextOnOneRowAndClearsTheLettersAround) {
  Display display = GraphicsDisplay(0, 1);
  PrintOnGraphics(display, 8, 21, "Welcome to");
  const Placement placement = PlaceScreen(display, {200, 60});
  const CellPicture picture = Compose(display, {200, 60});
  int rows_with_text = 0;
  // A grid row is 60 / 25 = 2.4 terminal rows high here, so the same text could easily be repeated
  // on a neighbouring row; the count has to be exactly one.
  for (int row = 0; row < picture.rows; ++row) {
    const std::string text = RowText(picture, row);
    if (text.find("Welcome to") != std::string::npos) ++rows_with_text;
    for (int column = placement.left; column < placement.left + placement.columns; ++column) {
      const Cell& cell = picture.At(row, column);
      // Nothing but the text is drawn, so a glyph from 0x80 up can only be a block made from the
      // letters' own pixels, which the characters are meant to replace.
      if (cell.glyph == U' ' || (cell.glyph < 0x80 && cell.glyph != U' ')) continue;
      ADD_FAILURE() << "block left over from the letters at " << row << "," << column;
    }
  }
  EXPECT_EQ(rows_with_text, 1);
}

}  // namespace
