// The editor menu, the spelling file editor and the word list editor.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "language/editor_files.h"
#include "language/file_editor.h"
#include "language/language.h"
#include "shell/screen_parts.h"

namespace language {
namespace {

// Captions stand in menu order, and a caption's place counted from 1 is the choice number it
// yields, so a new or moved caption also shifts the bounds below and the order of kWordLists.
constexpr int kEditorMenuItemCount = 11;
constexpr std::array<std::string_view, kEditorMenuItemCount> kEditorMenuItems = {
    "LEVEL 1 SPELL FILES",
    "LEVEL 2 SPELL FILES",
    "LEVEL 3 SPELL FILES",
    "LEVEL 4 SPELL FILES",
    "NOUN FILES",
    "ADJECTIVE FILES",
    "VERB1 FILES",
    "VERB2 FILES",
    "ADVERB FILES",
    "SENTENCE FILES",
    "END"};
// Upper ends of the choice ranges: 1 to 4 are spelling levels, with the choice being the level
// itself, 5 to 9 are word lists, and 10 and 11 stand alone.
constexpr int kLastSpellingItem = 4;
constexpr int kLastWordListItem = 9;
constexpr int kSentenceItem = 10;
constexpr int kEndItem = 11;

// A word list file and the title of its word lines.
struct WordList {
  std::string_view base;
  std::string_view suffix;
  std::string_view title;
};
// In the order of menu items 5 to 9, since RunFileEditor indexes this table by the choice. Both
// verb lists show the same title and differ only in their file.
constexpr std::array<WordList, 5> kWordLists = {{
    {kNounBase, kFirstSuffix, "Noun"},
    {kAdjectiveBase, kFirstSuffix, "Adjective"},
    {kVerbBase, kFirstSuffix, "Verb"},
    {kVerbBase, kObjectVerbSuffix, "Verb"},
    {kAdverbBase, kFirstSuffix, "Adverb"},
}};

// The limit itself is allowed: nine characters pass, ten are refused.
constexpr int kMaxWordLength = 9;
constexpr double kTooLongSeconds = 3;

constexpr std::string_view kTooLong = "Word is too long.  Try again.";
constexpr std::string_view kAlreadyExists = "Word already exists.";

constexpr shell::MenuColours kBlackOnWhiteMenu{.text_fg = 0, .highlight_bg = 4, .text_bg = 7};

// MenuItems from 1 on.
template <std::size_t kCount>
void SetMenuItems(shell::ProgramState& state, const std::array<std::string_view, kCount>& items) {
  // items[0] lands in MenuItems[1]. Entries past kCount keep the captions of an earlier menu, so
  // the menu call must be given the matching item count.
  for (std::size_t i = 0; i < kCount; ++i) state.MenuItems[i + 1] = items[i];
}

// A menu of three items, END last, under a heading that is underlined on a row of its own.
struct HeadedMenu {
  std::array<std::string_view, 3> items;
  std::string_view heading;
  int heading_row = 0;
  int heading_column = 0;
  int underline_row = 0;
  int top_row = 0;
  int column = 0;
};
constexpr HeadedMenu kSpellingMenu{
    {"ADD WORDS", "EDIT WORDS", "END"}, "Choose an option.", 7, 11, 8, 10, 15};
constexpr HeadedMenu kAddOrEditMenu{{"Add", "Edit", "END"}, "Choose one.", 6, 15, 8, 10, 18};

// The menu on the screen as it is, black on white with the highlight on red, opening on END;
// leaves the choice in MenuChoice.
void ChooseFromHeadedMenu(shell::ProgramState& state, const HeadedMenu& menu) {
  SetMenuItems(state, menu.items);
  state.MenuChoice = kAddOrEditEndItem;
  shell::PrintAt(state, menu.heading_row, menu.heading_column, menu.heading);
  shell::PrintAt(state, menu.underline_row, menu.heading_column,
                 std::string(menu.heading.size(), '_'));
  shell::ChooseFromMenu(state, menu.top_row, menu.column, state.MenuChoice, state.SoundChoice,
                        kBlackOnWhiteMenu, state.MenuItems, 3, false);
}

// --- the spelling file editor ---

// The spelling file of one level, open while its editor runs, and its words.
struct SpellingEditor {
  // All three are borrowed from RunSpellingEditor, which outlives every use. Whoever writes a
  // record to the file must bring the word set up to date as well, because the set does not look
  // at the file again.
  FileEditor& editor;
  SpellingFile& file;
  SpellingWordSet& words;
};

void SetSpellingScreen(shell::ProgramState& state) {
  state.con.SetColour(1, 7, 5);
  state.con.ClearScreen();
}

// Record k on row 4: the number in the number format, directly followed by the word.
void ShowRecord(shell::ProgramState& state, long record, std::string_view word) {
  state.con.Locate(4, 1);
  state.con.PrintNumber(static_cast<double>(record));
  state.con.Print(word);
}

// "Word should be 4 characters long." at a row.
void ShowWrongLength(shell::ProgramState& state, int row, int record_length) {
  // The texts carry no blanks next to the number; the number format supplies them.
  state.con.Locate(row, 1);
  state.con.Print("Word should be");
  state.con.PrintNumber(record_length);
  state.con.Print("characters long.");
  state.con.Delay(kRefusalSeconds);
}

// Spelling records have a fixed length, so a word must fill its record exactly; shorter words are
// refused as well as longer ones.
bool HasLength(std::string_view word, int length) {
  return word.size() == static_cast<std::size_t>(length);
}

// Appends words after the last record until "s" is entered. Each accepted word goes to the file at
// once, so stopping has nothing left to save.
void AddSpellingWords(SpellingEditor& spelling) {
  FileEditor& editor = spelling.editor;
  shell::ProgramState& state = editor.state;
  SetSpellingScreen(state);
  // Each stored word would pass over row 4 in turn: the last one is what stays.
  const long count = spelling.file.Count();
  if (std::string word; count > 0 && spelling.file.Read(count, word)) {
    ShowRecord(state, count, word);
  }
  // With 12 stored words the first new one becomes record 13; with an empty file it becomes record
  // 1.
  long record = count + 1;
  for (;;) {
    // Row 6 still shows the previous input and row 8 may show a refusal, so both are cleared
    // before asking again.
    BlankRow(editor, 6);
    BlankRow(editor, 8);
    const std::string word = InputAt(editor, 6, "Enter new word, enter s to stop. ");
    // Tested before the length, and it costs no word: the shortest spelling record, level 1, has
    // three characters.
    if (word == "s") return;
    if (!HasLength(word, spelling.file.record_length())) {
      ShowWrongLength(state, 8, spelling.file.record_length());
    } else if (spelling.words.Contains(word)) {
      ShowRefusal(editor, 8, kAlreadyExists, kRefusalSeconds);
    } else {
      WriteSpellingWord(state.con.files(), spelling.file, record, word);
      // The set was filled when the editor opened. Without this the word just written could be
      // entered a second time.
      spelling.words.Add(word);
      ShowRecord(state, record, word);
      // Advances only after a write; a refused word leaves the number alone, so no record is
      // skipped.
      ++record;
    }
  }
}

// Walks the records from 1 until Read reports the end or the user stops. Changes are written
// record by record, and words can be replaced here but not removed.
void EditSpellingWords(SpellingEditor& spelling) {
  FileEditor& editor = spelling.editor;
  shell::ProgramState& state = editor.state;
  SetSpellingScreen(state);
  long record = 1;
  // Clearing row 10 in the loop's step makes it happen after `continue` too, so a refusal is gone
  // before the next prompt.
  for (std::string word;; BlankRow(editor, 10)) {
    // The record is read afresh on each pass. After an unknown key or a refused replacement the
    // number is unchanged, and the same word comes up again.
    if (!spelling.file.Read(record, word)) {
      ShowRefusal(editor, 10, "That's all the words.", kRefusalSeconds);
      return;
    }
    BlankRow(editor, 6);
    BlankRow(editor, 7);
    ShowRecord(state, record, word);
    shell::PrintAt(state, 6, 1, "Press n for next, s to stop or,");
    shell::PrintAt(state, 7, 1, "c to change.");
    const console::Key key = shell::WaitForKey(state);
    if (key == 's') return;
    if (key == 'n') ++record;
    if (key != 'c') continue;

    const std::string replacement = InputAt(editor, 10, "Enter replacement word. ");
    BlankRow(editor, 10);
    if (!HasLength(replacement, spelling.file.record_length())) {
      ShowWrongLength(state, 10, spelling.file.record_length());
    } else if (spelling.words.Contains(replacement)) {
      ShowRefusal(editor, 10, "That word already exists.", kRefusalSeconds);
    } else {
      WriteSpellingWord(state.con.files(), spelling.file, record, replacement);
      // `word` still holds the record's former text, which Replace needs to find the key to drop.
      // It drops one key only, so a second record with the same word remains known.
      spelling.words.Replace(word, replacement);
      ++record;
    }
  }
}

// Holds the lock from before the file is opened until the function returns, across any number of
// add and edit rounds. The word set is built once and shared by those rounds.
void RunSpellingEditor(FileEditor& editor, int level) {
  shell::ProgramState& state = editor.state;
  SetSpellingScreen(state);
  const std::unique_ptr<console::FileLock> lock = LockForEditing(editor, SpellingFileName(level));
  if (!lock) return;
  SpellingFile file(state.con.files(), level);
  SpellingWordSet words(file);
  SpellingEditor spelling{editor, file, words};
  for (;;) {
    SetSpellingScreen(state);
    ChooseFromHeadedMenu(state, kSpellingMenu);
    if (state.MenuChoice == kAddItem) AddSpellingWords(spelling);
    if (state.MenuChoice == kEditItem) EditSpellingWords(spelling);
    if (state.MenuChoice == kAddOrEditEndItem) {
      // Closed here while the lock is still held; the lock object goes only when the function
      // returns.
      file.Close();
      return;
    }
  }
}

// --- the word list editor ---

// "Noun 1 = dog" on row 4: the title, the entry number in the number format, "= ", the word.
void ShowWordLine(FileEditor& editor, const WordList& list, int entry) {
  shell::PrintAt(editor.state, 4, 1, list.title);
  editor.state.con.PrintNumber(entry);
  editor.state.con.Print("= ");
  editor.state.con.Print(editor.words[entry]);
}

// True when another entry than `except` holds the word; empty entries never count.
bool ListHolds(const FileEditor& editor, std::string_view word, int except) {
  if (word.empty()) return false;
  for (int entry = 1; entry <= editor.count; ++entry) {
    // Entries count from 1, so passing 0 as `except` leaves none out, which is what adding a word
    // needs.
    if (entry != except && editor.words[entry] == word) return true;
  }
  return false;
}

// The whole read result is kept beside the count because SaveList hands it on to WriteWordList.
// The count starts equal to the one read and grows as words are added.
void ReadList(FileEditor& editor, const std::string& file_name) {
  editor.read = ReadWordListForEditor(editor.state.con.files(), file_name, editor.words);
  editor.count = editor.read.count;
}

void SaveList(FileEditor& editor, const std::string& file_name, SavedEntries saved) {
  WriteWordList(editor.state.con.files(), file_name, editor.words, editor.count, saved,
                editor.read);
}

// Changes the list in memory and writes it once at the end, whether the user stops early or passes
// the last entry. The lock covers reading, editing and saving, so the list saved is based on what
// was read under it.
void EditWordList(FileEditor& editor, const WordList& list) {
  shell::ProgramState& state = editor.state;
  const std::string file_name = WordListFileName(list.base, list.suffix);
  state.con.SetColour(1, 7);
  state.con.ClearScreen();
  const std::unique_ptr<console::FileLock> lock = LockForEditing(editor, file_name);
  if (!lock) return;
  ReadList(editor, file_name);
  if (editor.count == 0) {
    ShowRefusal(editor, 10, "There are no words in this file.", kRefusalSeconds);
    return;
  }
  for (int entry = 1; entry <= editor.count; ++entry) {
    shell::BlankCells(state, 4, 8, 32);
    ShowWordLine(editor, list, entry);
    const console::Key key = AskEditCommand(editor);
    // Leaves the loop rather than the function, so changes made so far are still saved.
    if (key == 's') break;
    // The entry is emptied, not taken out, so the entries after it keep their numbers during the
    // walk. Saving with kNonEmpty is what drops it.
    if (key == 'd') editor.words[entry].clear();
    // The key never changes here; only the `break` after an accepted word ends this loop.
    while (key == 'c') {
      std::string& word = editor.words[entry];
      // The input overwrites the table entry before it is checked. That holds because the loop
      // cannot be left with a refused word in place. An empty line passes both checks and acts
      // like a delete.
      word = InputAt(editor, 6, "Enter new word. ");
      BlankRow(editor, 6);
      if (word.size() > kMaxWordLength) {
        ShowRefusal(editor, 7, kTooLong, kTooLongSeconds);
      } else if (ListHolds(editor, word, entry)) {
        ShowRefusal(editor, 7, kAlreadyExists, kRefusalSeconds);
      } else {
        break;
      }
      BlankRow(editor, 7);
    }
  }
  shell::BlankCells(state, 4, 8, 32);
  SaveList(editor, file_name, SavedEntries::kNonEmpty);
}

// Collects new words at the end of the table and saves them together after the loop, unlike the
// spelling editor, which writes each word as it comes.
void AddToWordList(FileEditor& editor, const WordList& list) {
  shell::ProgramState& state = editor.state;
  const std::string file_name = WordListFileName(list.base, list.suffix);
  state.con.SetColour(1, 7);
  state.con.ClearScreen();
  const std::unique_ptr<console::FileLock> lock = LockForEditing(editor, file_name);
  if (!lock) return;
  ReadList(editor, file_name);
  const int count_read = editor.count;
  for (;;) {
    BlankRow(editor, 4);
    // Shows the last entry, which after an addition is the word just entered; an empty list has
    // none to show.
    if (editor.count > 0) ShowWordLine(editor, list, editor.count);
    BlankRow(editor, 6);
    const std::string word = InputAt(editor, 6, "Enter new word or s to stop. ");
    if (word == "s") break;
    if (word.size() > kMaxWordLength) {
      ShowRefusal(editor, 7, kTooLong, kTooLongSeconds);
      BlankRow(editor, 7);
    } else if (ListHolds(editor, word, 0)) {
      ShowRefusal(editor, 7, kAlreadyExists, kRefusalSeconds);
      BlankRow(editor, 7);
    } else if (editor.count == kTableSize) {
      ShowRefusal(editor, 8, "Too many words in file.", kRefusalSeconds);
      break;
    } else {
      // The count is raised first: with 12 entries the new word goes into entry 13.
      editor.words[++editor.count] = word;
    }
  }
  // Nothing added, nothing to save: a missing file is not made an empty one.
  if (editor.count > count_read) SaveList(editor, file_name, SavedEntries::kAll);
}

// The lock is taken inside each edit or add round, so the file is not held while this menu waits.
void RunWordListEditor(FileEditor& editor, const WordList& list) {
  for (;;) {
    ChooseAddOrEdit(editor);
    if (editor.state.MenuChoice == kAddOrEditEndItem) return;
    if (editor.state.MenuChoice == kEditItem) EditWordList(editor, list);
    if (editor.state.MenuChoice == kAddItem) AddToWordList(editor, list);
  }
}

}  // namespace

// Clears the screen first because ChooseFromHeadedMenu draws over whatever is there. Callers find
// the result in MenuChoice.
void ChooseAddOrEdit(FileEditor& editor) {
  shell::ProgramState& state = editor.state;
  state.con.SetColour(1, 7);
  state.con.ClearScreen();
  ChooseFromHeadedMenu(state, kAddOrEditMenu);
}

std::string InputAt(FileEditor& editor, int row, std::string_view prompt) {
  console::Console& con = editor.state.con;
  con.Locate(row, 1);
  std::string text = con.InputLine(prompt);
  // A line typed past the end of its row ran on into the rows below: they are cleared again.
  const int row_after = con.CursorRow();
  // The prompt row and the row the cursor ends on are left alone. For a prompt on row 6 and a
  // cursor on row 9, rows 7 and 8 are cleared; with the cursor on row 7 there is nothing to clear.
  for (int wrapped = row + 1; wrapped < row_after; ++wrapped) BlankRow(editor, wrapped);
  return text;
}

// Returns the key unjudged, with the prompt already cleared. In EditWordList a key other than s, d
// or c simply moves on to the next entry.
console::Key AskEditCommand(FileEditor& editor) {
  shell::PrintAt(editor.state, 6, 1, "Press n for next, s to stop,");
  shell::PrintAt(editor.state, 7, 1, "d to delete, or c to change.");
  const console::Key key = shell::WaitForKey(editor.state);
  BlankRow(editor, 6);
  BlankRow(editor, 7);
  return key;
}

void BlankRow(FileEditor& editor, int row) { shell::BlankCells(editor.state, row, 1, 39); }

// The message stays on the screen after the delay; clearing its row is up to the caller.
void ShowRefusal(FileEditor& editor, int row, std::string_view message, double seconds) {
  shell::PrintAt(editor.state, row, 1, message);
  editor.state.con.Delay(seconds);
}

// Returns null once the user has been told that the file is taken, so callers just return.
// Otherwise the caller owns the lock and must keep it for as long as it works on the file.
std::unique_ptr<console::FileLock> LockForEditing(FileEditor& editor, std::string_view file_name) {
  std::unique_ptr<console::FileLock> lock = editor.state.con.files().LockForEditing(file_name);
  if (!lock) {
    shell::PrintAt(editor.state, 10, 1, "This file is being changed elsewhere.");
    // Only the second line waits, so both lines are on the screen together.
    ShowRefusal(editor, 11, "Try again later.", kRefusalSeconds);
  }
  return lock;
}

// Shows the editor menu until END is chosen and passes each choice to its editor. One FileEditor
// serves all of them; its word table is filled anew whenever a word list is opened.
void RunFileEditor(shell::ProgramState& state) {
  // The editor's menus reuse MenuChoice. However the editor ends, also through a run-time error,
  // it leaves the editor menu's END behind, a choice beyond the main menu's items, so that the
  // main menu opens on its own END.
  struct LeavesEnd {
    shell::ProgramState& state;
    ~LeavesEnd() { state.MenuChoice = kEndItem; }
  } leaves_end{state};
  FileEditor editor(state);
  for (;;) {
    state.con.SetColour(0, 3);
    state.con.ClearScreen();
    // Set again on every pass, because the submenus write their own captions over the first three
    // items and their own choice into MenuChoice.
    SetMenuItems(state, kEditorMenuItems);
    state.MenuChoice = kEndItem;
    shell::PrintAt(state, 4, 11, "Choose an option.");
    shell::PrintAt(state, 5, 5, std::string(29, '_'));
    shell::ChooseFromMenu(state, 8, 10, state.MenuChoice, state.SoundChoice,
                          {.text_fg = 0, .highlight_bg = 4, .text_bg = 3}, state.MenuItems,
                          kEditorMenuItemCount, false);
    const int choice = state.MenuChoice;
    // The ranges are tested in rising order, so each test needs only its upper end.
    if (choice <= kLastSpellingItem) {
      RunSpellingEditor(editor, choice);
    } else if (choice <= kLastWordListItem) {
      RunWordListEditor(editor,
                        kWordLists[static_cast<std::size_t>(choice - kLastSpellingItem - 1)]);
    } else if (choice == kSentenceItem) {
      RunSentenceEditor(editor);
    } else if (choice == kEndItem) {
      return;
    }
  }
}

}  // namespace language
