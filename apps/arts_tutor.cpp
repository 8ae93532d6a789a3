#include <vector>

#include "apps/programs.h"
#include "art/art.h"
#include "language/language.h"
#include "music/music.h"
#include "shell/program.h"

namespace apps {

void RunArtsTutor(console::Console& console) {
  shell::ProgramState state(console);
  language::EnglishTutor english(state);
  art::Studio studio(state);
  // The main menu's dispatch, walked in order: the activities of items 1 to 4, END, and the file
  // editor under the hidden menu key (6), after which the menu opens on END.
  const std::vector<shell::MenuRow> dispatch = {
      {.choice = 1, .activity = music::ComposeTune},
      {.choice = 2, .activity = [&studio](shell::ProgramState&) { art::ArtStudio(studio); }},
      {.choice = 3, .activity = language::RunSpellingDrill},
      {.choice = 4,
       .activity = [&english](shell::ProgramState&) { language::RunEnglishActivity(english); }},
      {.choice = 5, .after = shell::AfterChoice::kEndProgram},
      {.choice = 6, .activity = language::RunFileEditor, .next_choice = 5},
  };
  const shell::ProgramDescription program{
      .title_text = "PIPPINWOOD  Ver. 2.6a",
      .notice_text = "PIPPINWOOD Ver. 2.6a",
      .main_menu_items = {"MUSIC", "ART", "SPELLING", "ENGLISH", "END"},
      .start_menu_choice = 5,
      .dispatch =
          [&dispatch](shell::ProgramState& s) { return shell::DispatchInOrder(s, dispatch); },
  };
  shell::RunProgram(state, program);
}

}  // namespace apps
