#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shell/program_state.h"

namespace shell {

// What the main loop does after a main-menu choice has been dispatched.
enum class AfterChoice { kBackToMenu, kEndProgram };

// Runs the activity for state.MenuChoice, by the program's own table.
using Dispatch = std::function<AfterChoice(ProgramState&)>;

// One row of a main-menu dispatch: when MenuChoice is `choice`, run `activity` (if any), then
// end the program or set MenuChoice to `next_choice` (0 leaves it as the activity left it).
struct MenuRow {
  int choice = 0;
  std::function<void(ProgramState&)> activity = nullptr;
  AfterChoice after = AfterChoice::kBackToMenu;
  int next_choice = 0;
};

// Walks the rows in order, each testing MenuChoice as the rows before it left it, so that an
// activity that changes MenuChoice can lead to a later row.
AfterChoice DispatchInOrder(ProgramState& state, std::span<const MenuRow> rows);

// Everything in which the two programs differ.
struct ProgramDescription {
  std::string title_text;                    // on the title screen
  std::string notice_text;                   // on the notice screen
  std::vector<std::string> main_menu_items;  // END last; 1 to 11 items
  int start_menu_choice = 1;                 // the item highlighted on the first main menu
  Dispatch dispatch;
};

// The title screen's house with its belfry, drawn and painted on the graphics screen in its
// current colours, within the pixels 20-120 across and 0-100 down (the programs' icons too).
void DrawTitleHouse(console::Console& con);

// The whole run of a program: title and notice screens, then the main menu and its activities
// until the dispatch ends the program. A run-time error abandons the activity, is shown for two
// seconds and brings the main menu back.
void RunProgram(ProgramState& state, const ProgramDescription& program);

}  // namespace shell
