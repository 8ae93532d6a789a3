// The language activities as the program sees them: SPELLING, ENGLISH with the working values it
// keeps for the whole run (language/english.h), and the word file editors of the hidden menu key.
#pragma once

#include "language/english.h"
#include "shell/program_state.h"

namespace language {

// SPELLING: Score to 0, then the level menu and word after word of the chosen level's spelling
// file until END on the level menu.
void RunSpellingDrill(shell::ProgramState& state);

// ENGLISH: Score to 0, then the English menu until END, which leaves MenuChoice on ENGLISH.
void RunEnglishActivity(EnglishTutor& tutor);

// The editor menu behind the hidden menu key: the four spelling files, the five word lists and
// the sentence file, until END (or ESC).
void RunFileEditor(shell::ProgramState& state);

}  // namespace language
