#include "apps/programs.h"
#include "art/art_studio.h"
#include "language/english.h"
#include "language/file_editor.h"
#include "language/spelling.h"
#include "music/composer.h"
#include "shell/frame.h"

namespace apps {

namespace {

// The main menu's dispatch, each test on the then current MenuChoice. The activities of items
// 1 to 4 are called here, and the file editor under the hidden menu key (6).
shell::AfterChoice DispatchArtsChoice(shell::ProgramState& state, language::EnglishTutor& english,
                                      art::Studio& studio) {
  if (state.MenuChoice == 1) music::ComposeTune(state);
  if (state.MenuChoice == 2) art::ArtStudio(studio);
  if (state.MenuChoice == 3) language::RunSpellingDrill(state);
  if (state.MenuChoice == 4) language::RunEnglishActivity(english);
  if (state.MenuChoice == 5) return shell::AfterChoice::kEndProgram;
  if (state.MenuChoice == 6) {
    language::RunFileEditor(state);
    state.MenuChoice = 5;
  }
  return shell::AfterChoice::kBackToMenu;
}

}  // namespace

void RunArtsTutor(console::Console& console) {
  shell::ProgramState state(console);
  language::EnglishTutor english(state);
  art::Studio studio(state);
  const shell::ProgramDescription program{
      .title_text = "PIPPINWOOD  Ver. 2.6a",
      .notice_text = "PIPPINWOOD Ver. 2.6a",
      .main_menu_items = {"MUSIC", "ART", "SPELLING", "ENGLISH", "END"},
      .start_menu_choice = 5,
      .dispatch =
          [&english, &studio](shell::ProgramState& state) {
            return DispatchArtsChoice(state, english, studio);
          },
  };
  shell::RunProgram(state, program);
}

}  // namespace apps
