/*
 * Paints the bordered menu panels and runs the level menu on top of the panel code. A menu is
 * drawn in two stages: the panel with its shadow first, then the items and highlight, which
 * ChooseFromMenu prints inside it. The item texts go through state.MenuItems, which the main menu
 * also uses, so each menu fills its entries again before it opens.
 */
#include "shell/menus.h"

#include <string>

#include "shell/screen_parts.h"

namespace shell {

namespace {

// Must equal kLevelCount, because ESC makes ChooseFromMenu return the item count, and that has to
// mean END.
constexpr int kEndLevel = 5;
constexpr int kLevelCount = 5;

}  // namespace

void DrawMenuPanel(ProgramState& state, const MenuPanel& panel) {
  console::Console& con = state.con;
  const int top = panel.top;
  const int left = panel.left;
  const int height = panel.height;
  const int width = panel.width;
  con.SetColour(5, panel.background);
  for (int row = top; row < top + height; ++row) PrintAt(state, row, left, Repeated(' ', width));

  con.SetColour(panel.box_fg, panel.background);
  DrawDoubleBox(state, top, left, height, width);
  // The title comes after the box because it overwrites part of the top edge.
  PrintAt(state, top, panel.title_column, panel.title);

  con.SetColour(5, 0);
  // For the main menu (top 2, left 4, height 17, width 33) the shadow is column 37 on rows 3 to
  // 19, plus row 19 from column 5 to 37.
  for (int row = top + 1; row <= top + height; ++row) PrintAt(state, row, left + width, " ");
  PrintAt(state, top + height, left + 1, Repeated(' ', width));
}

void DrawMainMenuScreen(ProgramState& state) {
  console::Console& con = state.con;
  DrawMenuPanel(state, {.top = 2,
                        .left = 4,
                        .height = 17,
                        .width = 33,
                        .background = 4,
                        .box_fg = 3,
                        .title = "Main Menu",
                        .title_column = 16});

  con.SetColour(7, 4);
  DrawSingleBox(state, 3, 11, 29);
  PrintAt(state, 4, 12, "YOUR OPTIONS ARE:");
  PrintAt(state, 16, 14, "SOUND -");
}

void ChooseLevel(ProgramState& state) {
  state.Level = kEndLevel;
  DrawLevelMenuScreen(state);
  state.ShowSoundToggle = false;
  state.MenuItems[1] = "LEVEL 1";
  state.MenuItems[2] = "LEVEL 2";
  state.MenuItems[3] = "LEVEL 3";
  state.MenuItems[4] = "LEVEL 4";
  state.MenuItems[5] = "END";
  ChooseFromMenu(state, 10, 17, state.Level, state.SoundChoice,
                 {.text_fg = 5, .highlight_bg = 8, .text_bg = 7}, state.MenuItems, kLevelCount,
                 state.ShowSoundToggle);
}

void DrawLevelMenuScreen(ProgramState& state) {
  DrawMenuPanel(state, {.top = 9,
                        .left = 15,
                        .height = 7,
                        .width = 16,
                        .background = 7,
                        .box_fg = 1,
                        .title = "Level Menu",
                        .title_column = 18});
}

}  // namespace shell
