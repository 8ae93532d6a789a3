#include "apps/programs.h"
#include "shell/frame.h"

namespace apps {

namespace {

// The main menu's dispatch, each test on the then current MenuChoice. The activities of items
// 1 to 3 are called here.
shell::AfterChoice DispatchMathChoice(shell::ProgramState& state) {
  if (state.MenuChoice == 4) return shell::AfterChoice::kEndProgram;
  // The hidden menu key runs nothing and brings the menu back on END.
  if (state.MenuChoice > 4) state.MenuChoice = 4;
  return shell::AfterChoice::kBackToMenu;
}

}  // namespace

void RunMathTutor(console::Console& console) {
  shell::ProgramState state(console);
  const shell::ProgramDescription program{
      .title_text = "PIPPINWOOD  Ver. 2.6b",
      .notice_text = "PIPPINWOOD Ver. 2.6b",
      .main_menu_items = {"ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION", "ALGEBRA",
                          "END"},
      .start_menu_choice = 4,
      .dispatch = DispatchMathChoice,
  };
  shell::RunProgram(state, program);
}

}  // namespace apps
