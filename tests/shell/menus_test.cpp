/*
 * Checks the main menu and the level menu on a simulated machine, cell by cell, for characters and
 * colours. A test draws a screen or queues keys, runs the menu until it ends or waits for a key
 * with none left, then reads the screen and the program state that menu and test share. The main
 * menu comes in two steps, the fixed screen first and then the items and sound words over it, and
 * the level menu is drawn on top of that.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "shell/screen_parts.h"
#include "tests/support/test_machine.h"

namespace {

using tutor_test::ColoursAre;
using tutor_test::ScreenText;
using tutor_test::StopsAtKeyWait;

using console::key::kEnter;
using console::key::kEscape;

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

class MenusTest : public ::testing::Test {
 protected:
  const console::TextScreen& screen() const { return con.display().text; }

  // The screen as the main loop leaves it before the items are drawn.
  void DrawMainMenu() {
    con.SetColour(7, 1);
    con.ClearScreen();
    shell::DrawMainMenuScreen(state);
  }

  // The main menu as the math tutor shows it, waiting for a key.
  void ShowMainMenu(int sound_choice) {
    DrawMainMenu();
    // Items count from 1 and the entry at index 0 is an unused blank, so choice 4 with a count of
    // 4 is END.
    state.MenuItems = {"", "ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION", "ALGEBRA",
                       "END"};
    state.MenuChoice = 4;
    state.SoundChoice = sound_choice;
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
    // still run afterwards.
    ASSERT_TRUE(StopsAtKeyWait([&] {
      shell::ChooseFromMenu(state, 7, 8, state.MenuChoice, state.SoundChoice,
                            {.text_fg = 7, .highlight_bg = 1, .text_bg = 4}, state.MenuItems, 4,
                            true);
    }));
  }

  tutor_test::TestMachine machine;
  // These references point into machine, so machine has to stay declared above them: members are
  // initialised in the order of declaration.
  console::Console& con = machine.con;
  shell::ProgramState& state = machine.state;
};

TEST_F(MenusTest, MainMenuFrameAndHeading) {
  DrawMainMenu();
  // The double frame over rows 2-18, columns 4-36, in 3 on 4, with its title on the top edge.
  EXPECT_EQ(ScreenText(screen(), 2, 4, 33),
            "\xc9" + Repeat('\xcd', 11) + "Main Menu" + Repeat('\xcd', 11) + "\xbb");
  // Lengths count cells: 33 from column 4 reach column 36, which is the corner, 11 bars, the 9
  // characters of the title, 11 bars and the corner.
  EXPECT_TRUE(ColoursAre(screen(), 2, 4, 33, 3, 4));
  EXPECT_EQ(ScreenText(screen(), 18, 4, 33), "\xc8" + Repeat('\xcd', 31) + "\xbc");
  EXPECT_TRUE(ColoursAre(screen(), 18, 4, 33, 3, 4));
  for (int row = 3; row <= 17; ++row) {
    EXPECT_EQ(ScreenText(screen(), row, 4, 1), "\xba") << "row " << row;
    EXPECT_EQ(ScreenText(screen(), row, 36, 1), "\xba") << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 4, 1, 3, 4)) << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 36, 1, 3, 4)) << "row " << row;
  }
  // The inside is red: blanks in 5 on 4 where nothing else is printed.
  for (int row : {6, 7, 12, 17}) {
    // The items on rows 7-10 are drawn by ChooseFromMenu, which has not run here, so row 7 is
    // still empty.
    EXPECT_EQ(ScreenText(screen(), row, 5, 31), Repeat(' ', 31)) << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 5, 31, 5, 4)) << "row " << row;
  }

  // The shadow: column 37 of rows 3-19 and columns 5-37 of row 19, blanks in 5 on 0.
  for (int row = 3; row <= 19; ++row) {
    EXPECT_EQ(ScreenText(screen(), row, 37, 1), " ");
    EXPECT_TRUE(ColoursAre(screen(), row, 37, 1, 5, 0)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(screen(), 19, 5, 33), Repeat(' ', 33));
  EXPECT_TRUE(ColoursAre(screen(), 19, 5, 33, 5, 0));
  // The shadow is the frame moved one row down and one column right, so these two corners keep the
  // 7 on 1 that the clear left.
  EXPECT_TRUE(ColoursAre(screen(), 2, 37, 1, 7, 1)) << "no shadow beside the top row";
  EXPECT_TRUE(ColoursAre(screen(), 19, 4, 1, 7, 1)) << "no shadow under the left edge";
  EXPECT_TRUE(ColoursAre(screen(), 10, 38, 1, 7, 1)) << "the screen beside the shadow";

  // The single-line box around the heading, in 7 on 4.
  EXPECT_EQ(ScreenText(screen(), 3, 11, 19), "\xda" + Repeat('\xc4', 17) + "\xbf");
  EXPECT_EQ(ScreenText(screen(), 4, 11, 19), "\xb3YOUR OPTIONS ARE:\xb3");
  EXPECT_EQ(ScreenText(screen(), 5, 11, 19), "\xc0" + Repeat('\xc4', 17) + "\xd9");
  for (int row = 3; row <= 5; ++row) {
    EXPECT_TRUE(ColoursAre(screen(), row, 11, 19, 7, 4)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(screen(), 16, 14, 7), "SOUND -");
  EXPECT_TRUE(ColoursAre(screen(), 16, 14, 7, 7, 4));
}

TEST_F(MenusTest, MainMenuItemsAndToggleColours) {
  ShowMainMenu(1);
  const std::vector<std::string> items = {"ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION",
                                          "ALGEBRA", "END"};
  for (int i = 0; i < 4; ++i) {
    const int row = 7 + i;
    const int length = static_cast<int>(items[static_cast<std::size_t>(i)].size());
    EXPECT_EQ(ScreenText(screen(), row, 8, length), items[static_cast<std::size_t>(i)]);
    // i counts from 0, so i == 3 is item 4, the choice the menu was opened on.
    EXPECT_TRUE(ColoursAre(screen(), row, 8, length, 7, i == 3 ? 1 : 4)) << "row " << row;
  }
  // Sound ON: "ON" on blue, "OFF" on red.
  EXPECT_EQ(ScreenText(screen(), 16, 22, 3), "OFF");
  EXPECT_EQ(ScreenText(screen(), 16, 26, 2), "ON");
  EXPECT_TRUE(ColoursAre(screen(), 16, 22, 3, 7, 4));
  EXPECT_TRUE(ColoursAre(screen(), 16, 26, 2, 7, 1));

  // Sound choice 2 is OFF, so the two backgrounds trade places; the whole screen is drawn afresh
  // first.
  ShowMainMenu(2);
  EXPECT_TRUE(ColoursAre(screen(), 16, 22, 3, 7, 1));
  EXPECT_TRUE(ColoursAre(screen(), 16, 26, 2, 7, 4));
}

TEST_F(MenusTest, LevelMenuOverTheMainMenuOpensOnEnd) {
  DrawMainMenu();
  // A level other than 5 going in shows that the menu opens on END and not on the level chosen
  // before; Level already holds 5 while the menu still waits.
  state.Level = 3;
  ASSERT_TRUE(StopsAtKeyWait([&] { shell::ChooseLevel(state); }));
  EXPECT_EQ(state.Level, 5);
  EXPECT_FALSE(state.ShowSoundToggle);

  // The frame over rows 9-15, columns 15-30, in 1 on 7.
  EXPECT_EQ(ScreenText(screen(), 9, 15, 16), "\xc9\xcd\xcdLevel Menu\xcd\xcd\xbb");
  EXPECT_TRUE(ColoursAre(screen(), 9, 15, 16, 1, 7));
  EXPECT_EQ(ScreenText(screen(), 15, 15, 16), "\xc8" + Repeat('\xcd', 14) + "\xbc");
  EXPECT_TRUE(ColoursAre(screen(), 15, 15, 16, 1, 7));
  for (int row = 10; row <= 14; ++row) {
    EXPECT_EQ(ScreenText(screen(), row, 15, 1), "\xba");
    EXPECT_EQ(ScreenText(screen(), row, 30, 1), "\xba");
    EXPECT_TRUE(ColoursAre(screen(), row, 15, 1, 1, 7)) << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 30, 1, 1, 7)) << "row " << row;
    EXPECT_TRUE(ColoursAre(screen(), row, 16, 1, 5, 7)) << "inside, row " << row;
  }

  // The items in 5 on 7; END highlighted on background 8, shown as 0.
  const char* items[] = {"LEVEL 1", "LEVEL 2", "LEVEL 3", "LEVEL 4"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ScreenText(screen(), 10 + i, 17, 7), items[i]);
    EXPECT_TRUE(ColoursAre(screen(), 10 + i, 17, 7, 5, 7)) << items[i];
    EXPECT_TRUE(ColoursAre(screen(), 10 + i, 24, 6, 5, 7)) << "blanks after " << items[i];
  }
  EXPECT_EQ(ScreenText(screen(), 14, 17, 3), "END");
  EXPECT_TRUE(ColoursAre(screen(), 14, 17, 3, 5, 0));

  // The shadow: column 31 of rows 10-16 and columns 16-31 of row 16, in 5 on 0.
  for (int row = 10; row <= 16; ++row) {
    EXPECT_TRUE(ColoursAre(screen(), row, 31, 1, 5, 0)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(screen(), 16, 16, 16), Repeat(' ', 16));
  EXPECT_TRUE(ColoursAre(screen(), 16, 16, 16, 5, 0));

  // The main menu stays around the level box.
  EXPECT_EQ(ScreenText(screen(), 2, 16, 9), "Main Menu");
  EXPECT_EQ(ScreenText(screen(), 4, 12, 17), "YOUR OPTIONS ARE:");
  // Cells right next to the box must still be the red inside of the main menu: the shadow starts
  // one row below the box's top, so column 31 of row 9 is not part of it.
  EXPECT_TRUE(ColoursAre(screen(), 9, 14, 1, 5, 4)) << "left of the level box";
  EXPECT_TRUE(ColoursAre(screen(), 9, 31, 1, 5, 4)) << "beside the shadow's top";
  EXPECT_TRUE(ColoursAre(screen(), 17, 16, 16, 5, 4)) << "under the shadow";
}

TEST_F(MenusTest, LevelMenuResults) {
  const struct {
    const char* name;
    std::vector<console::Input> keys;
    int level;
  } cases[] = {
      {"Enter on the first highlight is END", {kEnter}, 5},
      {"ESC is END", {kEscape}, 5},
      {"the hidden key", {console::key::kHiddenMenu}, 6},
      {"down from END wraps to LEVEL 1", {console::key::kDown, kEnter}, 1},
      {"up from END is LEVEL 4", {console::key::kUp, kEnter}, 4},
      {"left and right do nothing",
       {console::key::kLeft, console::key::kRight, console::key::kRight, kEnter},
       5},
      // The items stand on rows 10-14 from column 17, the widest 7 cells.
      {"a click on LEVEL 1", {console::Click{10, 17}}, 1},
      {"a click on the last cell of LEVEL 3", {console::Click{12, 23}}, 3},
      {"a click on END", {console::Click{14, 17}}, 5},
      {"a click on END's row past its text, as wide as LEVEL 4", {console::Click{14, 23}}, 5},
      {"a click past the items' width does nothing", {console::Click{11, 24}, kEnter}, 5},
      {"a click on the frame does nothing", {console::Click{9, 17}, kEnter}, 5},
      {"a click under the items does nothing", {console::Click{15, 17}, kEnter}, 5},
      {"a click on the sound toggle's place does nothing", {console::Click{16, 22}, kEnter}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tutor_test::TestMachine case_machine;
    shell::ProgramState& case_state = case_machine.state;
    case_state.SoundChoice = 2;
    // No case expects level 2, so a call that left Level alone would fail in each of them.
    case_state.Level = 2;
    case_machine.Type(c.keys);
    shell::ChooseLevel(case_state);
    EXPECT_EQ(case_state.Level, c.level);
    EXPECT_EQ(case_state.SoundChoice, 2) << "the level menu never changes the sound";
    // A click that wrongly counted as END would also give 5; the Enter it left in the queue is
    // what would give it away.
    EXPECT_EQ(case_machine.typed_keys_left(), 0u);
  }
}

}  // namespace
