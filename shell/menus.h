#pragma once

#include "shell/program_state.h"

namespace shell {

// A menu's panel: its inside blanked on `background`, a double box in `box_fg` with the title
// on its top edge, and a black shadow one cell right and one row down.
struct MenuPanel {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
  int background = 0;
  int box_fg = 0;
  const char* title = "";
  int title_column = 0;
};

void DrawMenuPanel(ProgramState& state, const MenuPanel& panel);

// The main menu's box, heading box and "SOUND -" label on the 40-column screen; the items and
// the toggle are drawn by ChooseFromMenu.
void DrawMainMenuScreen(ProgramState& state);

// The level menu over whatever is on the screen, opening on END every time; leaves 1-4, 5 (END
// or ESC) or 6 (the hidden menu key) in Level.
void ChooseLevel(ProgramState& state);

// The level menu's box and shadow.
void DrawLevelMenuScreen(ProgramState& state);

}  // namespace shell
