#pragma once

#include <string>

#include "shell/program_state.h"
#include "shell/screen_parts.h"

namespace language {

// The spelling drill's working values, alive while the drill runs.
struct SpellingDrill {
  explicit SpellingDrill(shell::ProgramState& program_state) : state(program_state) {}
  shell::ProgramState& state;
  int level = 0;
  int record_length = 0;
  long word_count = 0;
  long word_number = 0;
  std::string word;
  int word_column = 0;
  std::string answer;
  shell::EditResult field_result = shell::EditResult::kDone;
};

// The column of the shown word and of the answer field: 20 - record_length / 2, a half going to
// the even neighbour (18 for words of 3, 4 and 5 letters, 17 for 6).
int WordColumn(int record_length);

}  // namespace language
