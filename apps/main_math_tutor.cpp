#include "apps/console_choice.h"
#include "apps/programs.h"
#include "apps/window_icons.h"

int main() {
  return apps::RunOnBestConsole("Math Tutor", apps::MathTutorWindowIcon(), apps::RunMathTutor);
}
