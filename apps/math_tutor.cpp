#include "math/math_tutor.h"

#include "apps/programs.h"
#include "shell/frame.h"

namespace apps {

namespace {

// The main menu's dispatch, each test on the then current MenuChoice.
shell::AfterChoice DispatchMathChoice(math::MathTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  if (state.MenuChoice == 1) {
    math::RunMathActivity(tutor, math::MathActivity::kAdditionAndSubtraction);
  }
  if (state.MenuChoice == 2) {
    math::RunMathActivity(tutor, math::MathActivity::kMultiplicationAndDivision);
  }
  if (state.MenuChoice == 3) math::RunMathActivity(tutor, math::MathActivity::kAlgebra);
  if (state.MenuChoice == 4) return shell::AfterChoice::kEndProgram;
  // The hidden menu key runs nothing and brings the menu back on END.
  if (state.MenuChoice > 4) state.MenuChoice = 4;
  return shell::AfterChoice::kBackToMenu;
}

}  // namespace

void RunMathTutor(console::Console& console) {
  shell::ProgramState state(console);
  math::MathTutor tutor(state);  // the drill record lives for the whole run
  const shell::ProgramDescription program{
      .title_text = "PIPPINWOOD  Ver. 2.6b",
      .notice_text = "PIPPINWOOD Ver. 2.6b",
      .main_menu_items = {"ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION", "ALGEBRA",
                          "END"},
      .start_menu_choice = 4,
      .dispatch = [&tutor](shell::ProgramState&) { return DispatchMathChoice(tutor); },
  };
  shell::RunProgram(state, program);
}

}  // namespace apps
