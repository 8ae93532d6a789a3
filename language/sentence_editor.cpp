// The sentence file editor: the sentences of "sentence.dat" with their pattern names.
#include <memory>
#include <string>
#include <string_view>

#include "language/editor_files.h"
#include "language/file_editor.h"
#include "shell/screen_parts.h"

namespace language {
namespace {

constexpr int kMaxSentenceLength = 37;

// The sentence on row 3 and "Pattern is " with the pattern name on row 4.
void ShowSentence(FileEditor& editor, int record) {
  shell::PrintAt(editor.state, 3, 1, editor.sentences[record]);
  shell::PrintAt(editor.state, 4, 1, "Pattern is " + editor.words[record]);
}

// A sentence typed on row 7, asked again while it is too long.
std::string AskSentence(FileEditor& editor) {
  for (;;) {
    std::string sentence = InputAt(editor, 7, "");
    if (sentence.size() <= kMaxSentenceLength) return sentence;
    ShowRefusal(editor, 8, "Sentence too long.  Try again.", kRefusalSeconds);
    BlankRow(editor, 7);
    BlankRow(editor, 8);
  }
}

// A pattern name typed on row 8, asked again until it is one of the five the exercise can accept
// (or, when `empty_deletes`, nothing at all, which deletes the record).
std::string AskPattern(FileEditor& editor, std::string_view prompt, bool empty_deletes) {
  for (;;) {
    std::string pattern = InputAt(editor, 8, prompt);
    if (IsPatternName(pattern) || (empty_deletes && pattern.empty())) return pattern;
    shell::PrintAt(editor.state, 10, 1, "The pattern must be one of S-V, S-V-DO,");
    ShowRefusal(editor, 11, "S-V-IO-DO, S-V-DO-OC or S-V-SC.", kRefusalSeconds);
    BlankRow(editor, 8);
    BlankRow(editor, 10);
    BlankRow(editor, 11);
  }
}

void ReadSentences(FileEditor& editor) {
  editor.read = ReadSentencesForEditor(editor.state.con.files(), editor.sentences, editor.words);
  editor.count = editor.read.count;
}

void SaveSentences(FileEditor& editor, SavedEntries saved) {
  WriteSentenceFile(editor.state.con.files(), editor.sentences, editor.words, editor.count, saved,
                    editor.read);
}

void EditSentences(FileEditor& editor) {
  shell::ProgramState& state = editor.state;
  state.con.SetColour(1, 7);
  state.con.ClearScreen();
  const std::unique_ptr<console::FileLock> lock = LockForEditing(editor, kSentenceFileName);
  if (!lock) return;
  ReadSentences(editor);
  if (editor.count == 0) {
    ShowRefusal(editor, 10, "There are no sentences in this file.", kRefusalSeconds);
    return;
  }
  for (int record = 1; record <= editor.count; ++record) {
    ShowSentence(editor, record);
    const console::Key key = AskEditCommand(editor);
    if (key == 's') break;
    if (key == 'd') editor.words[record].clear();
    if (key == 'c') {
      shell::PrintAt(state, 6, 1, "Enter new sentence.");
      editor.sentences[record] = AskSentence(editor);
      editor.words[record] = AskPattern(editor, "Enter basic pattern. ", true);
      BlankRow(editor, 6);
      BlankRow(editor, 7);
      BlankRow(editor, 8);
    }
    BlankRow(editor, 3);
    BlankRow(editor, 4);
  }
  SaveSentences(editor, SavedEntries::kNonEmpty);
}

void AddSentences(FileEditor& editor) {
  shell::ProgramState& state = editor.state;
  state.con.SetColour(1, 7);
  state.con.ClearScreen();
  const std::unique_ptr<console::FileLock> lock = LockForEditing(editor, kSentenceFileName);
  if (!lock) return;
  ReadSentences(editor);
  const int count_read = editor.count;
  for (;;) {
    for (int row : {3, 4, 6, 7, 8}) BlankRow(editor, row);
    if (editor.count > 0) ShowSentence(editor, editor.count);
    shell::PrintAt(state, 6, 1, "Enter sentence, or s to stop.");
    const std::string sentence = AskSentence(editor);
    if (sentence == "s") break;
    const std::string pattern = AskPattern(editor, "Enter sentence pattern. ", false);
    if (editor.count == kTableSize) {
      BlankRow(editor, 8);
      ShowRefusal(editor, 8, "File too big.", kRefusalSeconds);
      break;
    }
    ++editor.count;
    editor.sentences[editor.count] = sentence;
    editor.words[editor.count] = pattern;
  }
  // Nothing added, nothing to save: a missing file is not made an empty one.
  if (editor.count > count_read) SaveSentences(editor, SavedEntries::kAll);
}

}  // namespace

void RunSentenceEditor(FileEditor& editor) {
  for (;;) {
    ChooseAddOrEdit(editor);
    if (editor.state.MenuChoice == kAddOrEditEndItem) return;
    if (editor.state.MenuChoice == kEditItem) EditSentences(editor);
    if (editor.state.MenuChoice == kAddItem) AddSentences(editor);
  }
}

}  // namespace language
