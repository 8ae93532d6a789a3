/*
 * Starts the arts tutor by handing its identity and entry function, RunArtsTutor, to
 * StartFromCommandLine, whose result becomes the exit status of the process.
 */
#include "apps/command_line.h"
#include "apps/programs.h"
#include "apps/window_icons.h"

int main(int argc, char** argv) {
  return apps::StartFromCommandLine(
      argc, argv,
      {.name = "arts-tutor",
       .window_title = "Arts Tutor",
       .window_icon = apps::ArtsTutorWindowIcon,
       .summary = "A tune composer, an art studio, a spelling drill and English exercises for "
                  "children.",
       .folder_note = "It works on the word files of the folder it is started in."},
      apps::RunArtsTutor);
}
