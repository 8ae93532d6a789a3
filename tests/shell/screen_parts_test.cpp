/*
 * Tests the building blocks of the text screens one at a time: the menu, the single key wait, the
 * input field, reading a number from an answer, the double frame and the run of blanks. The menu
 * and the field are driven by tables, with a new machine for each row; a call consumes the queued
 * keys, and then the returned values, the keys left over and the cells on the screen are compared.
 * Where a menu or field is to be looked at while it waits, the queue is left too short and
 * StopsAtKeyWait stops it there.
 */
#include "shell/screen_parts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/test_machine.h"

namespace {

using tutor_test::ColoursAre;
using tutor_test::ScreenText;
using tutor_test::StopsAtKeyWait;

using console::key::kBackspace;
using console::key::kDelete;
using console::key::kDown;
using console::key::kEnd;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kHiddenMenu;
using console::key::kHome;
using console::key::kInsert;
using console::key::kLeft;
using console::key::kRight;
using console::key::kUp;

class ScreenPartsTest : public ::testing::Test {
 protected:
  const console::TextScreen& screen() const { return con.display().text; }

  tutor_test::TestMachine machine;
  console::Console& con = machine.con;
  shell::ProgramState& state = machine.state;
};

// --- ChooseFromMenu ---

constexpr int kMenuTop = 7;
constexpr int kMenuColumn = 8;
// The blank at index 0 makes item n the element n; the count passed with this list is 3, not its
// size.
const std::vector<std::string> kItems = {"", "ONE", "TWO", "END"};
constexpr shell::MenuColours kMenuColours{.text_fg = 7, .highlight_bg = 1, .text_bg = 4};

// One run of the menu. The sound values are 1 for ON and 2 for OFF. choice and highlighted are
// separate because ESC and the hidden key return a number without moving the highlight.
struct MenuCase {
  const char* name;
  std::vector<console::Input> keys;
  int start_choice;
  int start_sound;
  bool toggle;
  int choice;       // returned
  int sound;        // returned
  int highlighted;  // item shown highlighted afterwards
};

// With three items, ESC after one down from item 1 returns 3 while item 2 stays lit, and the
// hidden key returns 4. In the last row the click on OFF sets the sound to 2 without ending the
// menu, and then down and Enter choose item 2.
const MenuCase kMenuCases[] = {
    {"Enter keeps the choice", {kEnter}, 2, 1, true, 2, 1, 2},
    {"down moves to the next item", {kDown, kEnter}, 1, 1, true, 2, 1, 2},
    {"up moves to the item before", {kUp, kEnter}, 3, 1, true, 2, 1, 2},
    {"down on the last item wraps to the first", {kDown, kEnter}, 3, 1, true, 1, 1, 1},
    {"up on the first item wraps to the last", {kUp, kEnter}, 1, 1, false, 3, 1, 3},
    {"ESC gives the count without moving the highlight", {kDown, kEscape}, 1, 1, true, 3, 1, 2},
    {"the hidden key gives count + 1", {kHiddenMenu}, 2, 1, false, 4, 1, 2},
    {"other keys change nothing",
     {'x', kHome, console::key::Function(1), kEnter},
     2,
     1,
     true,
     2,
     1,
     2},
    {"right moves the toggle from OFF to ON", {kRight, kEnter}, 1, 2, true, 1, 1, 1},
    {"right on ON stays on ON", {kRight, kRight, kEnter}, 1, 1, true, 1, 1, 1},
    {"left moves the toggle from ON to OFF", {kLeft, kEnter}, 1, 1, true, 1, 2, 1},
    {"left on OFF stays on OFF", {kLeft, kLeft, kEnter}, 1, 2, true, 1, 2, 1},
    {"left and right do nothing without the toggle",
     {kLeft, kRight, kRight, kEnter},
     2,
     2,
     false,
     2,
     2,
     2},
    // Clicks: the items on rows 7-9 from column 8, the widest (all) 3 cells; OFF at 16,22-24 and
    // ON at 16,26-27.
    {"a click on an item below chooses it", {console::Click{9, 8}}, 1, 1, true, 3, 1, 3},
    {"a click on an item above chooses it", {console::Click{7, 10}}, 3, 1, true, 1, 1, 1},
    {"a click on the highlighted item is Enter", {console::Click{8, 9}}, 2, 1, false, 2, 1, 2},
    {"a click past an item does nothing", {console::Click{8, 11}, kEnter}, 1, 1, true, 1, 1, 1},
    {"a click left of an item does nothing", {console::Click{8, 7}, kEnter}, 1, 1, true, 1, 1, 1},
    {"a click under the items does nothing", {console::Click{10, 8}, kEnter}, 1, 1, true, 1, 1, 1},
    {"a click on OFF moves the toggle there",
     {console::Click{16, 24}, kEnter},
     1,
     1,
     true,
     1,
     2,
     1},
    {"a click on ON moves the toggle there", {console::Click{16, 26}, kEnter}, 1, 2, true, 1, 1, 1},
    {"a click between OFF and ON does nothing",
     {console::Click{16, 25}, kEnter},
     1,
     2,
     true,
     1,
     2,
     1},
    {"a click on the toggle's place does nothing without the toggle",
     {console::Click{16, 22}, kEnter},
     1,
     1,
     false,
     1,
     1,
     1},
    {"keys typed after a click come after what it stands for",
     {console::Click{16, 22}, kDown, kEnter},
     1,
     1,
     true,
     2,
     2,
     2},
};

TEST_F(ScreenPartsTest, ChooseFromMenuKeys) {
  for (const MenuCase& c : kMenuCases) {
    SCOPED_TRACE(c.name);
    // A new machine for each row keeps the screen and the leftover keys of one case out of the
    // next.
    tutor_test::TestMachine case_machine;
    console::Console& case_con = case_machine.con;
    shell::ProgramState& case_state = case_machine.state;
    case_machine.Type(c.keys);
    int choice = c.start_choice;
    int sound = c.start_sound;
    shell::ChooseFromMenu(case_state, kMenuTop, kMenuColumn, choice, sound, kMenuColours, kItems, 3,
                          c.toggle);
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(sound, c.sound);
    // Nothing may be left: a click that wrongly chose an item would leave the Enter after it in
    // the queue.
    EXPECT_EQ(case_machine.typed_keys_left(), 0u);
    const console::TextScreen& text = case_con.display().text;
    for (int item = 1; item <= 3; ++item) {
      const int row = kMenuTop + item - 1;
      const int length = static_cast<int>(kItems[static_cast<std::size_t>(item)].size());
      EXPECT_EQ(ScreenText(text, row, kMenuColumn, length), kItems[static_cast<std::size_t>(item)]);
      EXPECT_TRUE(ColoursAre(text, row, kMenuColumn, length, 7, item == c.highlighted ? 1 : 4))
          << "item " << item;
    }
  }
}

TEST_F(ScreenPartsTest, ChooseFromMenuDrawsTheToggleOnlyWhenAsked) {
  int choice = 1;
  int sound = 2;
  EXPECT_TRUE(StopsAtKeyWait([&] {
    shell::ChooseFromMenu(state, kMenuTop, kMenuColumn, choice, sound, kMenuColours, kItems, 3,
                          true);
  }));
  EXPECT_EQ(ScreenText(screen(), 16, 22, 3), "OFF");
  EXPECT_TRUE(ColoursAre(screen(), 16, 22, 3, 7, 1));
  EXPECT_EQ(ScreenText(screen(), 16, 26, 2), "ON");
  EXPECT_TRUE(ColoursAre(screen(), 16, 26, 2, 7, 4));

  tutor_test::TestMachine plain_machine;
  console::Console& plain_con = plain_machine.con;
  shell::ProgramState& plain_state = plain_machine.state;
  EXPECT_TRUE(StopsAtKeyWait([&] {
    shell::ChooseFromMenu(plain_state, kMenuTop, kMenuColumn, choice, sound, kMenuColours, kItems,
                          3, false);
  }));
  // Columns 20-29 take in both places where the words would stand, 22-24 and 26-27.
  EXPECT_EQ(ScreenText(plain_con.display().text, 16, 20, 10), std::string(10, ' '));
}

// Every cell of two text screens, characters and colours, alike.
bool SameCells(const console::TextScreen& a, const console::TextScreen& b) {
  // Checked first, so that the loop bound taken from a also fits b.
  if (a.columns() != b.columns()) return false;
  for (int row = 1; row <= console::TextScreen::kRows; ++row) {
    for (int column = 1; column <= a.columns(); ++column) {
      if (!(a.At(row, column) == b.At(row, column))) return false;
    }
  }
  return true;
}

// The main menu's place and items, with the toggle: what a click there stands for must leave the
// screen and the results exactly as the keys do.
TEST_F(ScreenPartsTest, AClickOnAMenuItemLeavesWhatItsKeysLeave) {
  const std::vector<std::string> items = {"", "ADDITION AND SUBTRACTION",
                                          "MULTIPLICATION AND DIVISION", "ALGEBRA", "END"};
  // Runs one menu to its end and hands the machine back, so that two finished screens can be
  // compared. The result goes out through choice, whose first value is start.
  const auto choose = [&](int start, const std::vector<console::Input>& inputs, int& choice) {
    auto m = std::make_unique<tutor_test::TestMachine>();
    m->Type(inputs);
    choice = start;
    int sound = 1;
    shell::ChooseFromMenu(m->state, 7, 8, choice, sound, kMenuColours, items, 4, true);
    EXPECT_EQ(m->typed_keys_left(), 0u);
    return m;
  };
  for (int start = 1; start <= 4; ++start) {
    for (int item = 1; item <= 4; ++item) {
      SCOPED_TRACE("from item " + std::to_string(start) + " to item " + std::to_string(item));
      // The keys go down only, round the end of the list where they must.
      std::vector<console::Input> keys((item - start + 4) % 4, kDown);
      // The number of downs is the distance round the list, with 4 added before the remainder so
      // that it never goes negative: from item 3 to item 1 it is (1 - 3 + 4) % 4 = 2, by way of
      // item 4. From an item to itself it is 0, and Enter alone is left.
      keys.push_back(kEnter);
      int by_keys = 0;
      int by_click = 0;
      const auto keyed = choose(start, keys, by_keys);
      // The row is 7 for item 1, and the column moves along with the item. For END that is column
      // 12, past its three letters but inside the width of the longest item, which counts for
      // every item.
      const auto clicked = choose(start, {console::Click{6 + item, 8 + item}}, by_click);
      EXPECT_EQ(by_click, item);
      EXPECT_EQ(by_click, by_keys);
      EXPECT_TRUE(SameCells(clicked->display().text, keyed->display().text));
    }
  }
}

TEST_F(ScreenPartsTest, AClickElsewhereOnAMenuChangesNoCell) {
  // Just outside each side of the items, which take rows 7-9 and columns 8-10; on the sound row
  // the label, the gap between the words and the cell after ON; and two corners of the screen.
  const console::Click elsewhere[] = {{1, 1},   {6, 8},   {10, 8},  {8, 7},  {8, 11},
                                      {16, 14}, {16, 25}, {16, 28}, {25, 40}};
  for (const console::Click click : elsewhere) machine.Click(click.row, click.column);
  int choice = 2;
  int sound = 1;
  ASSERT_TRUE(StopsAtKeyWait([&] {
    shell::ChooseFromMenu(state, kMenuTop, kMenuColumn, choice, sound, kMenuColours, kItems, 3,
                          true);
  }));
  // The menu waited again after every click, with the same screen.
  ASSERT_EQ(machine.pauses().size(), std::size(elsewhere) + 1);
  for (std::size_t i = 1; i < machine.pauses().size(); ++i) {
    EXPECT_TRUE(SameCells(machine.AtPause(i).text, machine.AtPause(0).text))
        << "after a click at " << elsewhere[i - 1].row << "," << elsewhere[i - 1].column;
  }
  EXPECT_EQ(choice, 2);
  EXPECT_EQ(sound, 1);
}

TEST_F(ScreenPartsTest, WaitForKeyTakesAClickOnlyWhereItStandsForAKey) {
  // Row, first column, last column and the key it stands for. Both end columns belong to the
  // target, as the cases at 10, 26 and 27 show.
  const shell::ClickTarget targets[] = {{22, 10, 26, kEscape}};
  // clicks pairs the targets with the key for a click elsewhere; an empty Key() there means that
  // such a click is passed over.
  const struct {
    const char* name;
    shell::ClickKeys clicks;
    console::Click click;
    console::Key key;  // Key() when the click is passed over
  } cases[] = {
      {"by default a click is no key", {}, {22, 10}, console::Key()},
      {"on a screen that waits for any key a click is Enter", shell::kAnyClick, {3, 3}, kEnter},
      {"the first cell of a target", {targets, ' '}, {22, 10}, kEscape},
      {"the last cell of a target", {targets, ' '}, {22, 26}, kEscape},
      {"past a target", {targets, ' '}, {22, 27}, ' '},
      {"another row", {targets, ' '}, {23, 12}, ' '},
      {"a target and nothing elsewhere", {targets, console::Key()}, {21, 12}, console::Key()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tutor_test::TestMachine case_machine;
    // The z is read only if the click is passed over, so it tells a skipped click from one that
    // gave a key, and keeps the call from waiting with nothing to read.
    case_machine.Type({c.click, 'z'});
    EXPECT_EQ(shell::WaitForKey(case_machine.state, c.clicks), c.key ? c.key : console::Key('z'));
  }
}

TEST_F(ScreenPartsTest, ChooseFromMenuRefusesAChoiceOutsideTheItems) {
  int choice = 4;
  int sound = 1;
  EXPECT_THROW(shell::ChooseFromMenu(state, kMenuTop, kMenuColumn, choice, sound, kMenuColours,
                                     kItems, 3, false),
               console::RuntimeError);
  // Now the choice is fine but the count is not: kItems holds three items after its blank, and 4
  // are asked for.
  choice = 1;
  EXPECT_THROW(shell::ChooseFromMenu(state, kMenuTop, kMenuColumn, choice, sound, kMenuColours,
                                     kItems, 4, false),
               console::RuntimeError);
}

// --- EditField ---

constexpr int kFieldRow = 5;
constexpr int kFieldColumn = 10;
constexpr int kFieldFg = 14;
constexpr int kFieldBg = 1;
// Differs from kFieldBg, so a test can tell the cells of the field from the colour set when it
// ends.
constexpr int kFieldCellBg = 3;
constexpr shell::FieldColours kFieldColours{
    .fg = kFieldFg, .bg = kFieldBg, .field_bg = kFieldCellBg};

struct FieldCase {
  const char* name;
  std::string text;
  int width;
  bool allow_up_down;
  std::vector<console::Input> keys;
  std::string expected_text;
  shell::EditResult expected_result;
};

constexpr auto kDone = shell::EditResult::kDone;
// Named apart from the key kEscape, which the using line above already brings in.
constexpr auto kEscaped = shell::EditResult::kEscape;

// The cursor starts on the first cell and typing overwrites. In a field of 3, a, b and c fill the
// cells, the cursor stays on the third, and d replaces c: abd. In a full field End goes to the
// last cell, not behind it, so Backspace there removes the b of abc and keeps the c. Blanks at the
// end are dropped from the result; those in front or inside stay.
const FieldCase kFieldCases[] = {
    {"a blank start value and Enter give an empty text", " ", 3, false, {kEnter}, "", kDone},
    {"typed characters fill the cells", " ", 3, false, {'1', '2', kEnter}, "12", kDone},
    {"one character too many overwrites the last cell",
     " ",
     3,
     false,
     {'a', 'b', 'c', 'd', kEnter},
     "abd",
     kDone},
    {"insert in a full field loses the last character",
     "abc",
     3,
     false,
     {kInsert, 'x', kEnter},
     "xab",
     kDone},
    {"insert before the last cell shifts right",
     "ab",
     4,
     false,
     {kInsert, 'x', kEnter},
     "xab",
     kDone},
    {"insert on the last cell overwrites it",
     "abc",
     3,
     false,
     {kEnd, kInsert, 'x', kEnter},
     "abx",
     kDone},
    {"Ins twice is overwrite again",
     "abc",
     3,
     false,
     {kInsert, kInsert, 'x', kEnter},
     "xbc",
     kDone},
    {"Backspace on the first cell changes nothing",
     "abc",
     3,
     false,
     {kBackspace, 'x', kEnter},
     "xbc",
     kDone},
    {"Backspace deletes the cell left of the cursor",
     "abc",
     3,
     false,
     {kEnd, kBackspace, kEnter},
     "ac",
     kDone},
    {"Backspace after typing removes the last typed",
     " ",
     3,
     false,
     {'1', '2', kBackspace, kEnter},
     "1",
     kDone},
    {"Del on the last cell blanks it", "abc", 3, false, {kEnd, kDelete, kEnter}, "ab", kDone},
    {"Del in the middle closes the gap", "abc", 3, false, {kRight, kDelete, kEnter}, "ac", kDone},
    {"Home goes to the first cell", "abc", 3, false, {kEnd, kHome, 'x', kEnter}, "xbc", kDone},
    {"right stops at the last cell",
     "ab",
     3,
     false,
     {kRight, kRight, kRight, kRight, 'z', kEnter},
     "abz",
     kDone},
    {"left stops at the first cell", "ab", 3, false, {kLeft, kLeft, 'z', kEnter}, "zb", kDone},
    {"up ends the field when allowed", "ab", 3, true, {kUp}, "ab", shell::EditResult::kUp},
    {"down ends the field when allowed", "ab", 3, true, {kDown}, "ab", shell::EditResult::kDown},
    {"up and down are ignored otherwise", "ab", 3, false, {kUp, kDown, kEnter}, "ab", kDone},
    {"ESC keeps the text typed so far", " ", 3, false, {'4', '2', kEscape}, "42", kEscaped},
    {"text beyond the width is dropped", "abcdef", 3, false, {kEnter}, "abc", kDone},
    {"leading and inner blanks stay", " a b ", 6, false, {kEnter}, " a b", kDone},
    {"keys outside 32-126 are ignored",
     "ab",
     3,
     false,
     {console::key::kTab, '\x7f', '\xc8', console::key::Function(1), kEnter},
     "ab",
     kDone},
    {"a click, in the field or out of it, is no key",
     " ",
     3,
     false,
     {'a', console::Click{kFieldRow, kFieldColumn}, console::Click{1, 1}, 'b', kEnter},
     "ab",
     kDone},
};

TEST_F(ScreenPartsTest, EditFieldKeys) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    tutor_test::TestMachine case_machine;
    console::Console& case_con = case_machine.con;
    shell::ProgramState& case_state = case_machine.state;
    case_machine.Type(c.keys);
    std::string text = c.text;
    const shell::EditResult result = shell::EditField(
        case_state, kFieldRow, kFieldColumn, kFieldColours, text, c.width, c.allow_up_down);
    EXPECT_EQ(text, c.expected_text);
    EXPECT_EQ(result, c.expected_result);
    EXPECT_EQ(case_machine.typed_keys_left(), 0u);
    // The field on the screen shows what was returned, padded with blanks.
    std::string shown = c.expected_text;
    // Cells behind the text must be blank again too: ac in a field of 3 is compared as ac and one
    // space.
    shown.resize(static_cast<std::size_t>(c.width), ' ');
    EXPECT_EQ(ScreenText(case_con.display().text, kFieldRow, kFieldColumn, c.width), shown);
  }
}

TEST_F(ScreenPartsTest, EditFieldShowsABlankStartAsAnEmptyField) {
  std::string text = " ";
  EXPECT_TRUE(StopsAtKeyWait(
      [&] { shell::EditField(state, kFieldRow, kFieldColumn, kFieldColours, text, 3, false); }));
  EXPECT_EQ(ScreenText(screen(), kFieldRow, kFieldColumn, 3), "   ");
  EXPECT_TRUE(ColoursAre(screen(), kFieldRow, kFieldColumn, 3, kFieldFg, kFieldCellBg));
  EXPECT_TRUE(ColoursAre(screen(), kFieldRow, kFieldColumn + 3, 1, 7, 0)) << "outside the field";
  EXPECT_EQ(con.display().cursor_row, kFieldRow);
  EXPECT_EQ(con.display().cursor_column, kFieldColumn);
  EXPECT_TRUE(con.display().cursor_visible);
}

TEST_F(ScreenPartsTest, EditFieldKeepsTheCursorOnTheLastCellOfAFullField) {
  machine.Type({'1', '2', '3', '4'});
  std::string text = " ";
  EXPECT_TRUE(StopsAtKeyWait(
      [&] { shell::EditField(state, kFieldRow, kFieldColumn, kFieldColours, text, 3, false); }));
  // Four cells are read to include the one after the field, where the 4 would have landed had the
  // cursor moved on.
  EXPECT_EQ(ScreenText(screen(), kFieldRow, kFieldColumn, 4), "124 ");
  EXPECT_EQ(con.display().cursor_column, kFieldColumn + 2);
}

TEST_F(ScreenPartsTest, EditFieldEndsWithTheCursorHomeAndHiddenInTheTextColours) {
  machine.Type({'7', kEnter});
  std::string text = " ";
  shell::EditField(state, kFieldRow, kFieldColumn, kFieldColours, text, 3, false);
  EXPECT_EQ(con.display().cursor_row, 1);
  EXPECT_EQ(con.display().cursor_column, 1);
  EXPECT_FALSE(con.display().cursor_visible);
  // Printing a letter at the cursor shows which colours the field left set: its bg, not its
  // field_bg.
  con.Print("Q");
  EXPECT_TRUE(ColoursAre(screen(), 1, 1, 1, kFieldFg, kFieldBg));
}

TEST_F(ScreenPartsTest, EditFieldStartsInOverwriteOnEveryCall) {
  // The first call turns insert on and ends. If the second kept it, x would push the text along
  // and give xab.
  machine.Type({kInsert, kEnter, 'x', kEnter});
  std::string text = "ab";
  shell::EditField(state, kFieldRow, kFieldColumn, kFieldColours, text, 3, false);
  shell::EditField(state, kFieldRow, kFieldColumn, kFieldColours, text, 3, false);
  EXPECT_EQ(text, "xb");
}

// --- ParseAnswer ---

TEST_F(ScreenPartsTest, ParseAnswer) {
  // Numbers are read from the front, so 12a is 12, and halves round to the even neighbour: 2.5
  // gives 2 and 3.5 gives 4. Of the zeros only the plain 0 counts; 00, a blank before it and 0.4,
  // which would round to zero, give -1 like an empty text. 9e9, beyond a 32-bit int, gives -1 too.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"7", 7},    {"", -1},    {"abc", -1}, {"0", 0},     {"00", -1},
      {" 12", 12}, {"12a", 12}, {"2.5", 2},  {"3.5", 4},   {"-4", -4},
      {"0.4", -1}, {" 0", -1},  {"9e9", -1}, {"-9e9", -1}, {"999", 999},
  };
  for (const auto& c : cases) {
    // No case expects 12345, so a call that never set value would be caught.
    int value = 12345;
    shell::ParseAnswer(state, c.text, value);
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// --- DrawDoubleBox and BlankCells ---

TEST_F(ScreenPartsTest, DrawDoubleBoxDrawsOnlyTheFrameInTheCurrentColour) {
  // Put inside the coming frame in the default 7 on 0, to show later that neither text nor colour
  // there was changed.
  con.Locate(4, 6);
  con.Print("abcd");
  con.SetColour(2, 6);
  // The last two numbers are height and width with the frame included: 3 + 4 - 1 = row 6 and 5 + 6
  // - 1 = column 10.
  shell::DrawDoubleBox(state, 3, 5, 4, 6);  // rows 3-6, columns 5-10
  const std::string top = "\xc9\xcd\xcd\xcd\xcd\xbb";
  const std::string side = "\xba";
  const std::string bottom = "\xc8\xcd\xcd\xcd\xcd\xbc";
  EXPECT_EQ(ScreenText(screen(), 3, 5, 6), top);
  EXPECT_EQ(ScreenText(screen(), 6, 5, 6), bottom);
  for (int row = 4; row <= 5; ++row) {
    EXPECT_EQ(ScreenText(screen(), row, 5, 1), side) << "row " << row;
    EXPECT_EQ(ScreenText(screen(), row, 10, 1), side) << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 5, 1, 2, 6));
    EXPECT_TRUE(ColoursAre(screen(), row, 10, 1, 2, 6));
  }
  EXPECT_TRUE(ColoursAre(screen(), 3, 5, 6, 2, 6));
  EXPECT_TRUE(ColoursAre(screen(), 6, 5, 6, 2, 6));
  EXPECT_EQ(ScreenText(screen(), 4, 6, 4), "abcd") << "the inside is not touched";
  EXPECT_TRUE(ColoursAre(screen(), 4, 6, 4, 7, 0));
  EXPECT_TRUE(ColoursAre(screen(), 5, 6, 4, 7, 0));
  EXPECT_TRUE(ColoursAre(screen(), 3, 4, 1, 7, 0)) << "left of the frame";
  EXPECT_TRUE(ColoursAre(screen(), 3, 11, 1, 7, 0)) << "right of the frame";
  EXPECT_TRUE(ColoursAre(screen(), 7, 5, 6, 7, 0)) << "below the frame";
}

TEST_F(ScreenPartsTest, BlankCellsBlanksSpanPlusOneCells) {
  con.Locate(5, 1);
  con.Print(std::string(40, 'x'));
  con.SetColour(3, 5);
  // The last number is one less than the cells blanked: 37 from column 2 clears 38 cells, up to
  // column 39, and the x in column 40 survives.
  shell::BlankCells(state, 5, 2, 37);
  EXPECT_EQ(ScreenText(screen(), 5, 1, 40), "x" + std::string(38, ' ') + "x");
  EXPECT_TRUE(ColoursAre(screen(), 5, 2, 38, 3, 5));
  EXPECT_TRUE(ColoursAre(screen(), 5, 1, 1, 7, 0));
  EXPECT_TRUE(ColoursAre(screen(), 5, 40, 1, 7, 0));
  EXPECT_EQ(ScreenText(screen(), 6, 1, 40), std::string(40, ' '))
      << "nothing wraps to the next row";
}

}  // namespace
