#pragma once

#include "shell/program_state.h"

namespace shell {

// A menu's panel: its inside blanked on `background`, a double box in `box_fg` with the title
// on its top edge, and a black shadow one cell right and one row down.
void DrawMenuPanel(ProgramState& state, int top, int left, int height, int width, int background,
                   int box_fg, const char* title, int title_column);

// The main menu's box, heading box and "SOUND -" label on the 40-column screen; the items and
// the toggle are drawn by ChooseFromMenu.
void DrawMainMenuScreen(ProgramState& state);

// The level menu over whatever is on the screen, opening on END every time; leaves 1-4, 5 (END
// or ESC) or 6 (the hidden menu key) in Level.
void ChooseLevel(ProgramState& state);

// The level menu's box and shadow.
void DrawLevelMenuScreen(ProgramState& state);

}  // namespace shell
