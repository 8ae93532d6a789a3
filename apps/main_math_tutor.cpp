/*
 * Starts the math tutor through StartFromCommandLine; the empty folder_note makes --help leave
 * that line out.
 */
#include "apps/command_line.h"
#include "apps/programs.h"
#include "apps/window_icons.h"

int main(int argc, char** argv) {
  return apps::StartFromCommandLine(
      argc, argv,
      {.name = "math-tutor",
       .window_title = "Math Tutor",
       .window_icon = apps::MathTutorWindowIcon,
       .summary = "Addition, subtraction, multiplication, long division and algebra for children.",
       .folder_note = {}},
      apps::RunMathTutor);
}
