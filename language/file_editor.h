#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/files.h"
#include "language/editor_files.h"
#include "language/word_files.h"
#include "shell/program_state.h"

namespace language {

// What the word and sentence file editors work with: the program-wide state and the tables of the
// file on the Add or Edit screen.
struct FileEditor {
  explicit FileEditor(shell::ProgramState& program_state) : state(program_state) {}
  shell::ProgramState& state;
  TextTable words{};      // a word list's words, or the sentences' pattern names
  TextTable sentences{};  // the sentences of "sentence.dat"
  int count = 0;          // entries held in the tables
  EditorRead read;        // the file as the Add or Edit screen read it, for its save
};

// The sentence file editor: Add, Edit and END for "sentence.dat".
void RunSentenceEditor(FileEditor& editor);

// Shared by the word list and the sentence file editor.

// The items of the Add / Edit / END menus, and of a spelling file's ADD WORDS / EDIT WORDS / END.
inline constexpr int kAddItem = 1;
inline constexpr int kEditItem = 2;
inline constexpr int kAddOrEditEndItem = 3;

// How long a refused entry's message stays.
inline constexpr double kRefusalSeconds = 2;

// The Add / Edit / END menu; leaves the choice in MenuChoice (4 for the hidden menu key).
void ChooseAddOrEdit(FileEditor& editor);

// Prompted line input at a row, column 1; rows a long line ran on into are blanked after it.
std::string InputAt(FileEditor& editor, int row, std::string_view prompt);

// The Edit screens' command: n, s, d or c, asked on rows 6 and 7, which are blanked after it.
console::Key AskEditCommand(FileEditor& editor);

// Blanks a whole 40-column row.
void BlankRow(FileEditor& editor, int row);

// A refusal at a row, column 1, shown for `seconds`.
void ShowRefusal(FileEditor& editor, int row, std::string_view message, double seconds);

// The lock on `file_name` that an editor holds from reading the file to its last save. When
// another editor has the file, says so for two seconds on the screen as it is and gives nullptr:
// the editor then goes back to its menu.
std::unique_ptr<console::FileLock> LockForEditing(FileEditor& editor, std::string_view file_name);

}  // namespace language
