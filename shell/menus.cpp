#include "shell/menus.h"

#include <string>

#include "shell/screen_parts.h"

namespace shell {

namespace {

constexpr int kEndLevel = 5;
constexpr int kLevelCount = 5;

}  // namespace

void DrawMainMenuScreen(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(5, 4);
  for (int row = 2; row <= 18; ++row) PrintAt(con, row, 4, Repeated(' ', 33));

  con.SetColour(3, 4);
  DrawDoubleBox(state, 2, 4, 17, 33);
  PrintAt(con, 2, 16, "Main Menu");

  con.SetColour(5, 0);
  for (int row = 3; row <= 19; ++row) PrintAt(con, row, 37, " ");
  PrintAt(con, 19, 5, Repeated(' ', 33));

  con.SetColour(7, 4);
  DrawSingleBox(con, 3, 11, 29);
  PrintAt(con, 4, 12, "YOUR OPTIONS ARE:");
  PrintAt(con, 16, 14, "SOUND -");
}

void ChooseLevel(ProgramState& state) {
  state.Level = kEndLevel;
  DrawLevelMenuScreen(state);
  state.ShowSoundToggle = "n";
  state.MenuItems[1] = "LEVEL 1";
  state.MenuItems[2] = "LEVEL 2";
  state.MenuItems[3] = "LEVEL 3";
  state.MenuItems[4] = "LEVEL 4";
  state.MenuItems[5] = "END";
  ChooseFromMenu(state, 10, 17, state.Level, state.SoundChoice, 5, 8, 7, state.MenuItems,
                 kLevelCount, state.ShowSoundToggle);
}

void DrawLevelMenuScreen(ProgramState& state) {
  console::Console& con = state.con;
  con.SetColour(5, 7);
  for (int row = 9; row <= 15; ++row) PrintAt(con, row, 15, Repeated(' ', 16));

  con.SetColour(1, 7);
  DrawDoubleBox(state, 9, 15, 7, 16);
  PrintAt(con, 9, 18, "Level Menu");

  con.SetColour(5, 0);
  for (int row = 10; row <= 16; ++row) PrintAt(con, row, 31, " ");
  PrintAt(con, 16, 16, Repeated(' ', 16));
}

}  // namespace shell
