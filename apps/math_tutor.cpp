#include "apps/programs.h"
#include "math/math.h"
#include "shell/program.h"

namespace apps {

void RunMathTutor(console::Console& console) {
  shell::ProgramState state(console);
  math::DrillContext context(state);  // the drill record lives for the whole run
  const auto activity = [&context](math::MathActivity chosen) {
    return [&context, chosen](shell::ProgramState&) { math::RunMathActivity(context, chosen); };
  };
  // The main menu's dispatch, walked in order. The hidden menu key (5) runs nothing and brings
  // the menu back on END.
  const std::vector<shell::MenuRow> dispatch = {
      {.choice = 1, .activity = activity(math::MathActivity::kAdditionAndSubtraction)},
      {.choice = 2, .activity = activity(math::MathActivity::kMultiplicationAndDivision)},
      {.choice = 3, .activity = activity(math::MathActivity::kAlgebra)},
      {.choice = 4, .after = shell::AfterChoice::kEndProgram},
      {.choice = 5, .next_choice = 4},
  };
  const shell::ProgramDescription program{
      .title_text = "PIPPINWOOD  Ver. 2.6b",
      .notice_text = "PIPPINWOOD Ver. 2.6b",
      .main_menu_items = {"ADDITION AND SUBTRACTION", "MULTIPLICATION AND DIVISION", "ALGEBRA",
                          "END"},
      .start_menu_choice = 4,
      .dispatch =
          [&dispatch](shell::ProgramState& s) { return shell::DispatchInOrder(s, dispatch); },
  };
  shell::RunProgram(state, program);
}

}  // namespace apps
