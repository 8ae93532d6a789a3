// The blink rule both backends follow: when the phase turns, and whether a display blinks at all;
// and the rows of each screen that an operation counts as changed.
#include "console/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "console/font.h"

namespace console {
namespace {

// A time that falls exactly on a turn belongs to the phase that starts there: at 0.2499 the next
// turn is 0.25, at 0.25 it is already 0.5. The turns lie on multiples of a quarter second counted
// from zero, so 10.8, which is past 10.75, gives 11.0.
TEST(Blink, TheNextTurnIsTheNextChangeOfThePhase) {
  const struct {
    double time_s;
    double next_turn_s;
  } cases[] = {{0.0, 0.25}, {0.2499, 0.25}, {0.25, 0.5}, {0.4999, 0.5}, {0.5, 0.75}, {10.8, 11.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NextBlinkTurn(c.time_s), c.next_turn_s) << "after " << c.time_s << " s";
    // The phase must still be the same a microsecond before the promised turn and must differ at
    // the turn itself, which ties NextBlinkTurn to BlinkVisibleAt. If the two disagreed, a caller
    // that sleeps until the next turn would wake with nothing to redraw, or too late.
    EXPECT_EQ(BlinkVisibleAt(c.time_s), BlinkVisibleAt(c.next_turn_s - 1e-6)) << c.time_s;
    EXPECT_NE(BlinkVisibleAt(c.time_s), BlinkVisibleAt(c.next_turn_s)) << c.time_s;
  }
}

TEST(Blink, ADisplayBlinksWithTheCursorOrABlinkingCharacterThatShows) {
  Display display;
  EXPECT_FALSE(DisplayBlinks(display)) << "a blank screen";
  display.text.Put(3, 4, TextCell{' ', 16 + 14, 1});
  EXPECT_FALSE(DisplayBlinks(display)) << "a blinking space looks the same in both phases";
  // Row 25, column 40 is the far corner of the screen, so a search that ends one row or one column
  // early would miss this X.
  display.text.Put(25, 40, TextCell{'X', 16 + 14, 1});
  EXPECT_TRUE(DisplayBlinks(display)) << "a blinking X in the last cell";
  // The blinking X is still in the text screen here, so the answer can turn false only because of
  // the mode.
  display.mode = ScreenMode::kGraphics;
  EXPECT_FALSE(DisplayBlinks(display)) << "the graphics screen never blinks";

  // A fresh display holds no blinking character, which leaves the cursor as the only possible
  // cause.
  Display field;
  field.cursor_visible = true;
  EXPECT_TRUE(DisplayBlinks(field)) << "the cursor of a text screen";
  field.mode = ScreenMode::kGraphics;
  EXPECT_FALSE(DisplayBlinks(field)) << "no cursor on the graphics screen";
}

// Each screen counts the real changes of every row: a kept picture is made again on those rows
// alone, so a row left out is a picture that stays wrong, and a row too many is work for nothing.
TEST(RowChanges, EachOperationCountsTheRowsItChanges) {
  using Rows = std::set<int>;
  using Shape = GraphicsScreen::LineShape;
  const TextCell x{'X', 15, 1};
  // `before` prepares the display and its changes are not counted; only the rows touched by
  // `change` are compared with the two sets.
  struct Case {
    const char* name;
    std::function<void(Display&)> before;
    std::function<void(Display&)> change;
    Rows text_rows;      // 1-25
    Rows graphics_rows;  // 0-199
  };
  const auto nothing = [](Display&) {};
  Rows every_text_row;
  for (int row = 1; row <= TextScreen::kRows; ++row) every_text_row.insert(row);
  // Character row 2 covers pixel rows 8 to 15, and on a blank screen only the glyph rows with at
  // least one lit pixel change anything. The rows are taken from the font itself, so the
  // expectation follows the shape of the letter.
  const auto rows_of_a = [] {
    Rows rows;
    for (int y = 0; y < 8; ++y) {
      if (Glyph8x8('A')[y] != 0) rows.insert(8 + y);
    }
    return rows;
  }();
  const Case cases[] = {
      {"a cell", nothing, [&](Display& d) { d.text.Put(3, 5, x); }, {3}, {}},
      {"a cell written as it is",
       [&](Display& d) { d.text.Put(3, 5, x); },
       [&](Display& d) { d.text.Put(3, 5, x); },
       {},
       {}},
      {"a cell outside the screen", nothing, [&](Display& d) { d.text.Put(26, 1, x); }, {}, {}},
      {"rows blanked, two of them written",
       [&](Display& d) {
         // Row 3 lies in the filled range 2 to 4 too, but it is already blank in colours 7 and 0,
         // so filling it changes nothing and it must not be counted.
         d.text.Put(2, 1, x);
         d.text.Put(4, 40, x);
       },
       [](Display& d) { d.text.FillRows(2, 4, 7, 0); },
       {2, 4},
       {}},
      {"a clear in a new colour",
       nothing,
       [](Display& d) { d.text.Fill(7, 1); },
       every_text_row,
       {}},
      // Row 10's text moves to row 9 and row 11's blank to row 10; the other rows stay blank.
      {"a scroll",
       [&](Display& d) { d.text.Put(10, 7, x); },
       [](Display& d) { d.text.ScrollUp(1, 24, 7, 0); },
       {9, 10},
       {}},
      {"a new number of columns",
       nothing,
       [](Display& d) { d.text.Reset(80, 7, 0); },
       every_text_row,
       {}},
      {"a pixel", nothing, [](Display& d) { d.graphics.PSet(10, 20, 3); }, {}, {20}},
      {"a pixel set to its colour",
       [](Display& d) { d.graphics.PSet(10, 20, 3); },
       [](Display& d) { d.graphics.PSet(10, 20, 3); },
       {},
       {}},
      {"a line across rows",
       nothing,
       [](Display& d) { d.graphics.Line(5, 10, 100, 14, 1, Shape::kLine); },
       {},
       {10, 11, 12, 13, 14}},
      {"a box",
       nothing,
       [](Display& d) { d.graphics.Line(10, 50, 20, 53, 2, Shape::kBox); },
       {},
       {50, 51, 52, 53}},
      {"a clear of a viewport",
       [](Display& d) {
         // The viewport set below spans rows 90 to 110, so the clear wipes the line on row 100 and
         // leaves the one on row 5. Every other row in the viewport is blank already.
         d.graphics.Line(0, 5, 319, 5, 1, Shape::kLine);
         d.graphics.Line(0, 100, 319, 100, 1, Shape::kLine);
         d.graphics.SetViewport(0, 90, 319, 110);
       },
       [](Display& d) { d.graphics.Clear(); },
       {},
       {100}},
      {"a character", nothing, [](Display& d) { d.graphics.PutChar(2, 3, 'A'); }, {}, rows_of_a},
      {"an image put",
       [](Display& d) {
         // Set pixels lie on rows 0 and 2 of the picture. Put with its top at row 70, it changes
         // rows 70 and 72, while row 71 receives only background.
         d.graphics.PSet(0, 0, 1);
         d.graphics.PSet(1, 2, 1);
       },
       [](Display& d) { d.graphics.Put(40, 70, d.graphics.Get(0, 0, 3, 3)); },
       {},
       {70, 72}},
      {"a disc painted",
       [](Display& d) { d.graphics.Circle(160, 100, 4, 3, {}, {}, 1.0); },
       [](Display& d) { d.graphics.Paint(160, 100, 2, 3); },
       {},
       {97, 98, 99, 100, 101, 102, 103}},
      {"a reset",
       [](Display& d) { d.graphics.Line(0, 3, 0, 4, 1, Shape::kLine); },
       [](Display& d) { d.graphics.Reset(); },
       {},
       {3, 4}},
      {"new colours", nothing, [](Display& d) { d.graphics.SetColours(4, 0); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display display;
    c.before(display);
    // The counts are taken after `before` has run, so the preparation is not charged to the
    // operation under test.
    std::vector<std::uint64_t> text_counts;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      text_counts.push_back(display.text.row_change_count(row));
    }
    std::vector<std::uint64_t> graphics_counts;
    for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
      graphics_counts.push_back(display.graphics.row_change_count(y));
    }
    c.change(display);
    Rows text_rows;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      // Text rows count from 1 and the vector from 0, hence the shift by one; pixel rows start at
      // 0 and need none. Counts are compared only for being different, so an operation may raise a
      // row's count by more than one.
      if (display.text.row_change_count(row) != text_counts[row - 1]) text_rows.insert(row);
    }
    Rows graphics_rows;
    for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
      if (display.graphics.row_change_count(y) != graphics_counts[y]) graphics_rows.insert(y);
    }
    EXPECT_EQ(text_rows, c.text_rows);
    EXPECT_EQ(graphics_rows, c.graphics_rows);
  }
}

}  // namespace
}  // namespace console
