// The word and sentence file editors through the whole of arts-tutor, on files in memory: the
// colours and waits of their screens, what every save writes, and what a failing save leaves.
#include "language/file_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"

namespace language {
namespace {

namespace fs = std::filesystem;
using tutor_test::MemoryFileSystem;
using tutor_test::RowColours;
using tutor_test::ScreenText;
using tutor_test::TestMachine;
using Keys = std::vector<console::Key>;
using Operation = MemoryFileSystem::Operation;

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kUp;

// The title and notice screens passed, then the hidden menu key on the main menu.
const Keys kToEditorMenu = {'a', 'b', console::key::kHiddenMenu};
// On the Add / Edit / END menus, which open on END.
const Keys kAdd = {kUp, kUp, kEnter};
const Keys kEdit = {kUp, kEnter};

Keys Joined(std::initializer_list<Keys> parts) {
  Keys keys;
  for (const Keys& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Item `item` of the editor menu, which opens on END: down wraps to item 1 first.
Keys EditorItem(int item) {
  Keys keys(static_cast<std::size_t>(item), kDown);
  keys.push_back(kEnter);
  return keys;
}

// A typed line: its characters, then Enter.
Keys Line(const std::string& text) { return tutor_test::AnswerKeys(text); }

// Runs arts-tutor from the title screen on, each of `keys` pressed at a wait for a key in turn,
// up to the wait that finds no key left; fails the test if the program ended instead.
void RunArtsTutor(TestMachine& m, const Keys& keys) {
  for (const console::Key key : keys) m.Keys({key});
  ASSERT_TRUE(m.RunProgram(apps::RunArtsTutor)) << "the program ended";
}

// The main menu is shown, waiting, with END highlighted.
void ExpectMainMenuOnEnd(const TestMachine& m) {
  EXPECT_EQ(ScreenText(m.display(), 2, 16, 9), "Main Menu");
  EXPECT_EQ(ScreenText(m.display(), 11, 8, 3), "END");
  EXPECT_EQ(RowColours(m.display(), 11, 8, 3), "7/1 7/1 7/1");
}

// The first delay whose screen shows `text` at row, column; nullptr when none does.
const TestMachine::Snapshot* WaitShowing(const TestMachine& m, int row, int column,
                                         const std::string& text) {
  for (const TestMachine::Snapshot& wait : m.waits()) {
    if (ScreenText(wait.display, row, column, static_cast<int>(text.size())) == text) {
      return &wait;
    }
  }
  return nullptr;
}

const std::string kNouns = "\"dog\"\r\n\"cat\"\r\n";
const std::string kSentences = "\"The dog ran.\",\"S-V\"\r\n\"I kicked the ball.\",\"S-V-DO\"\r\n";

// --- screens ---

TEST(FileEditorScreens, ColoursAndBorders) {
  struct Case {
    const char* screen;
    Keys keys;
    int border;
    int row;
    int column;
    int length;
    std::string colours;
  };
  const int kUnchanged = 4;  // the notice screen's border, which the main menu keeps
  const Keys spelling_menu = Joined({kToEditorMenu, EditorItem(1)});
  const Keys noun_menu = Joined({kToEditorMenu, EditorItem(5)});
  const Keys sentence_menu = Joined({kToEditorMenu, EditorItem(10)});
  const std::vector<Case> cases = {
      {"editor menu items", kToEditorMenu, kUnchanged, 8, 10, 2, "0/3 0/3"},
      {"editor menu highlight", kToEditorMenu, kUnchanged, 18, 10, 3, "0/4 0/4 0/4"},
      {"editor menu heading", kToEditorMenu, kUnchanged, 4, 11, 1, "0/3"},
      {"spelling menu items", spelling_menu, 5, 10, 15, 2, "0/7 0/7"},
      {"spelling menu highlight", spelling_menu, 5, 12, 15, 3, "0/4 0/4 0/4"},
      {"spelling menu heading", spelling_menu, 5, 7, 11, 1, "1/7"},
      {"spelling add", Joined({spelling_menu, kAdd}), 5, 6, 1, 1, "1/7"},
      {"word list menu highlight", noun_menu, kUnchanged, 12, 18, 3, "0/4 0/4 0/4"},
      {"word list menu heading", noun_menu, kUnchanged, 6, 15, 1, "1/7"},
      {"word list add", Joined({noun_menu, kAdd}), kUnchanged, 4, 1, 1, "1/7"},
      {"word list edit", Joined({noun_menu, kEdit}), kUnchanged, 6, 1, 1, "1/7"},
      {"word list menu after a spelling file", Joined({spelling_menu, {kEscape}, EditorItem(5)}), 5,
       6, 15, 1, "1/7"},
      {"sentence menu items", sentence_menu, kUnchanged, 10, 18, 2, "0/7 0/7"},
      {"sentence add", Joined({sentence_menu, kAdd}), kUnchanged, 3, 1, 1, "1/7"},
      {"sentence edit", Joined({sentence_menu, kEdit}), kUnchanged, 4, 1, 1, "1/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    TestMachine m;
    m.files.files["noun1.dat"] = kNouns;
    m.files.files["sentence.dat"] = kSentences;
    RunArtsTutor(m, c.keys);
    EXPECT_EQ(m.display().border, c.border);
    EXPECT_EQ(RowColours(m.display(), c.row, c.column, c.length), c.colours);
  }
}

TEST(FileEditorScreens, RefusalsAreShownForTheirTimeAndChangeNothing) {
  struct Case {
    const char* refusal;
    std::string file;
    std::string bytes;
    Keys keys;
    int row;
    std::string message;
    double length_s;
  };
  const Keys spelling_add = Joined({kToEditorMenu, EditorItem(2), kAdd});
  const Keys spelling_edit = Joined({kToEditorMenu, EditorItem(2), kEdit});
  const Keys noun_add = Joined({kToEditorMenu, EditorItem(5), kAdd});
  const Keys sentence_add = Joined({kToEditorMenu, EditorItem(10), kAdd});
  std::string hundred_nouns;
  for (int i = 0; i < 100; ++i) hundred_nouns += "\"n" + std::to_string(i) + "\"\r\n";
  std::string hundred_sentences;
  for (int i = 0; i < 100; ++i) hundred_sentences += "\"I ran.\",\"S-V\"\r\n";
  const std::vector<Case> cases = {
      {"3 letters at level 2", "spell_2.dat", "frogduck", Joined({spelling_add, Line("cat")}), 8,
       "Word should be 4 characters long.", 2},
      {"5 letters at level 2", "spell_2.dat", "frogduck", Joined({spelling_add, Line("horse")}), 8,
       "Word should be 4 characters long.", 2},
      {"a stored word", "spell_2.dat", "frogduck", Joined({spelling_add, Line("duck")}), 8,
       "Word already exists.", 2},
      {"a word replaced by itself", "spell_2.dat", "frogduck",
       Joined({spelling_edit, {'c'}, Line("frog")}), 10, "That word already exists.", 2},
      {"a replacement of 3 letters", "spell_2.dat", "frogduck",
       Joined({spelling_edit, {'c'}, Line("owl")}), 10, "Word should be 4 characters long.", 2},
      {"the end of the words", "spell_2.dat", "frogduck", Joined({spelling_edit, {'n', 'n'}}), 10,
       "That's all the words.", 2},
      {"a word of 10 letters", "noun1.dat", kNouns, Joined({noun_add, Line("caterpilla")}), 7,
       "Word is too long.  Try again.", 3},
      {"a word the list holds", "noun1.dat", kNouns, Joined({noun_add, Line("cat")}), 7,
       "Word already exists.", 2},
      {"the 101st word", "noun1.dat", hundred_nouns, Joined({noun_add, Line("owl")}), 8,
       "Too many words in file.", 2},
      {"a sentence of 38 characters", "sentence.dat", kSentences,
       Joined({sentence_add, Line("The little brown dogs ran to the park.")}), 8,
       "Sentence too long.  Try again.", 2},
      {"a pattern name the exercise cannot accept", "sentence.dat", kSentences,
       Joined({sentence_add, Line("The cat sat."), Line("SV")}), 10,
       "The pattern must be one of S-V, S-V-DO,", 2},
      {"Edit of an empty word list", "verb1.dat", "", Joined({kToEditorMenu, EditorItem(7), kEdit}),
       10, "There are no words in this file.", 2},
      {"Edit of an empty sentence file", "sentence.dat", "",
       Joined({kToEditorMenu, EditorItem(10), kEdit}), 10, "There are no sentences in this file.",
       2},
      {"the 101st sentence", "sentence.dat", hundred_sentences,
       Joined({sentence_add, Line("The cat sat."), Line("S-V")}), 8, "File too big.", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    TestMachine m;
    m.files.files[c.file] = c.bytes;
    RunArtsTutor(m, c.keys);
    const TestMachine::Snapshot* wait = WaitShowing(m, c.row, 1, c.message);
    ASSERT_NE(wait, nullptr) << "never shown";
    EXPECT_EQ(wait->length_s, c.length_s);
    EXPECT_EQ(m.files.files[c.file], c.bytes);
  }
}

// --- saves and their faults ---

// One way an editor writes a file, from a file that holds `before`.
struct Save {
  const char* name;
  std::string file;
  std::string before;
  Keys keys;  // from the title screen to the end of the screen that saves
  std::string after;
};

const std::vector<Save>& Saves() {
  static const std::vector<Save> saves = {
      {"word list Add", "noun1.dat", kNouns,
       Joined({kToEditorMenu, EditorItem(5), kAdd, Line("fox"), Line("s")}),
       "\"dog\"\r\n\"cat\"\r\n\"fox\"\r\n"},
      {"word list Edit", "noun1.dat", kNouns,
       Joined({kToEditorMenu, EditorItem(5), kEdit, {'d', 's'}}), "\"cat\"\r\n"},
      {"sentence Add", "sentence.dat", kSentences,
       Joined({kToEditorMenu, EditorItem(10), kAdd, Line("The sun rose."), Line("S-V"), Line("s")}),
       kSentences + "\"The sun rose.\",\"S-V\"\r\n"},
      {"sentence Edit", "sentence.dat", kSentences,
       Joined(
           {kToEditorMenu, EditorItem(10), kEdit, {'c'}, Line("It rained."), Line("S-V"), {'s'}}),
       "\"It rained.\",\"S-V\"\r\n\"I kicked the ball.\",\"S-V-DO\"\r\n"},
  };
  return saves;
}

TEST(FileEditorSaves, WriteTheFileAndComeBackToTheMainMenu) {
  for (const Save& save : Saves()) {
    SCOPED_TRACE(save.name);
    TestMachine m;
    m.files.files[save.file] = save.before;
    RunArtsTutor(m, Joined({save.keys, {kEscape, kEscape}}));
    EXPECT_EQ(m.files.files[save.file], save.after);
    ExpectMainMenuOnEnd(m);
  }
}

// A failed save: the handler's message for two seconds, the old file byte for byte, and the
// main menu back with the program still running.
void ExpectFailedSave(TestMachine& m, const Save& save, int error_number) {
  EXPECT_EQ(m.files.files[save.file], save.before);
  ASSERT_EQ(m.EventsOfKind(console::ConsoleEvent::Kind::kError).size(), 1u);
  EXPECT_EQ(m.EventsOfKind(console::ConsoleEvent::Kind::kError)[0].number, error_number);
  const TestMachine::Snapshot* report = WaitShowing(m, 12, 17, "ERROR");
  ASSERT_NE(report, nullptr);
  if (error_number == console::error::kDiskNotReady) {
    EXPECT_EQ(ScreenText(report->display, 13, 12, 15), "Disk not ready!");
  } else {
    EXPECT_EQ(ScreenText(report->display, 13, 17, 4), " " + std::to_string(error_number) + " ");
  }
  EXPECT_EQ(report->length_s, 2);
  ExpectMainMenuOnEnd(m);
}

TEST(FileEditorSaves, EveryWriteFailingInTurnKeepsTheOldFile) {
  for (const Save& save : Saves()) {
    // The disk fills up after each byte in turn, so that each write of the save fails once.
    for (std::size_t room = 0; room < save.after.size(); ++room) {
      SCOPED_TRACE(std::string(save.name) + ", room for " + std::to_string(room) + " bytes");
      TestMachine m;
      m.files.files[save.file] = save.before;
      m.files.write_capacity = room;
      RunArtsTutor(m, save.keys);
      ExpectFailedSave(m, save, console::error::kDiskFull);
    }
  }
}

// Each step of a save failing with each error a disk gives (ENOSPC 61, EACCES and EROFS 70, EIO
// 71, anything else 75): a read-only folder refuses to create the new file, a full disk shows at
// a write or at the flush, the new file may not take the old one's place.
TEST(FileEditorSaves, FaultsOfTheFileItselfKeepTheOldFile) {
  const std::pair<Operation, const char*> operations[] = {
      {Operation::kOpen, "open"},   {Operation::kCreate, "create"}, {Operation::kWrite, "write"},
      {Operation::kFlush, "flush"}, {Operation::kClose, "close"},   {Operation::kRename, "rename"},
  };
  const int errors[] = {console::error::kDiskFull, console::error::kPermissionDenied,
                        console::error::kDiskNotReady, console::error::kPathFileAccess};
  for (const Save& save : Saves()) {
    // The editor opens and closes the file to read it before the save, which opens and closes it
    // last: the faults of open and close let those before the save's pass.
    TestMachine dry_run;
    dry_run.files.files[save.file] = save.before;
    RunArtsTutor(dry_run, save.keys);
    const int opens_before = dry_run.files.open_calls - 1;
    const int closes_before = dry_run.files.closes - 1;
    for (const auto& [operation, operation_name] : operations) {
      for (const int error_number : errors) {
        SCOPED_TRACE(std::string(save.name) + ", " + operation_name + " fails with " +
                     std::to_string(error_number));
        TestMachine m;
        m.files.files[save.file] = save.before;
        const int after = operation == Operation::kOpen    ? opens_before
                          : operation == Operation::kClose ? closes_before
                                                           : 0;
        m.files.Fail(operation, error_number, save.file, after);
        RunArtsTutor(m, save.keys);
        EXPECT_EQ(m.files.open_calls, opens_before + 1) << "the save was reached";
        ExpectFailedSave(m, save, error_number);
      }
    }
  }
}

// A list longer than the table: the words past the 100th are copied from the old file into the
// new one by the save, and a fault while copying them is a failed save like any other.
TEST(FileEditorSaves, TheWordsPastTheTableAreCopiedFromTheOldFile) {
  std::string nouns;
  for (int i = 1; i <= 101; ++i) nouns += "\"n" + std::to_string(i) + "\"\r\n";
  const Save save = {"word list Edit past the table", "noun1.dat", nouns,
                     Joined({kToEditorMenu, EditorItem(5), kEdit, {'d', 's'}}),
                     nouns.substr(nouns.find('\n') + 1)};
  TestMachine m;
  m.files.files[save.file] = save.before;
  RunArtsTutor(m, Joined({save.keys, {kEscape, kEscape}}));
  EXPECT_EQ(m.files.files[save.file], save.after);
  ExpectMainMenuOnEnd(m);

  // Reading a word list never seeks: the only seek is the copy's, to where the 101st word begins.
  // The Edit screen reads the file twice (is it empty? then its table), a block each time: the
  // third read is the copy's.
  for (const Operation operation : {Operation::kSeek, Operation::kRead}) {
    SCOPED_TRACE(operation == Operation::kSeek ? "the copy's seek fails" : "the copy's read fails");
    TestMachine faulty;
    faulty.files.files[save.file] = save.before;
    faulty.files.Fail(operation, console::error::kDiskNotReady, save.file,
                      operation == Operation::kRead ? 2 : 0);
    RunArtsTutor(faulty, save.keys);
    ExpectFailedSave(faulty, save, console::error::kDiskNotReady);
  }
}

TEST(FileEditorSaves, AFailedSpellingRecordKeepsTheRecordsBeforeIt) {
  struct Case {
    std::string what;
    Keys keys;
    std::function<void(MemoryFileSystem&)> fault;
    int error_number;
    std::string records_kept;
  };
  const Keys add = Joined({kToEditorMenu, EditorItem(2), kAdd, Line("lamb")});
  const Keys edit = Joined({kToEditorMenu, EditorItem(2), kEdit, {'n', 'c'}, Line("lamb")});
  std::vector<Case> cases;
  for (std::size_t room = 0; room < 4; ++room) {
    const auto full_disk = [room](MemoryFileSystem& files) { files.write_capacity = room; };
    const std::string bytes = ", room for " + std::to_string(room) + " bytes";
    cases.push_back({"ADD WORDS" + bytes, add, full_disk, console::error::kDiskFull, "frogduck"});
    cases.push_back({"EDIT WORDS" + bytes, edit, full_disk, console::error::kDiskFull, "frog"});
  }
  const auto fail = [](Operation operation, int number) {
    return [=](MemoryFileSystem& files) { files.Fail(operation, number, "spell_2.dat"); };
  };
  cases.push_back({"ADD WORDS, the record's flush", add,
                   fail(Operation::kFlush, console::error::kDiskFull), console::error::kDiskFull,
                   "frogduck"});
  cases.push_back({"EDIT WORDS, the record's flush", edit,
                   fail(Operation::kFlush, console::error::kDiskFull), console::error::kDiskFull,
                   "frog"});
  cases.push_back({"the close at END", Joined({add, Line("s"), {kEscape}}),
                   fail(Operation::kClose, console::error::kDiskNotReady),
                   console::error::kDiskNotReady, "frogducklamb"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine m;
    m.files.files["spell_2.dat"] = "frogduck";
    c.fault(m.files);
    RunArtsTutor(m, c.keys);
    EXPECT_EQ(m.files.files["spell_2.dat"].substr(0, c.records_kept.size()), c.records_kept);
    ASSERT_EQ(m.EventsOfKind(console::ConsoleEvent::Kind::kError).size(), 1u);
    EXPECT_EQ(m.EventsOfKind(console::ConsoleEvent::Kind::kError)[0].number, c.error_number);
    ExpectMainMenuOnEnd(m);
  }
}

TEST(FileEditorSaves, AReadOnlyFolderIsShownAndEveryWriteRefusedWithNothingChanged) {
  // A word list or the sentence file: error 70 at the save, the old file kept.
  for (const Save& save : Saves()) {
    SCOPED_TRACE(save.name);
    TestMachine m;
    m.files.files[save.file] = save.before;
    m.files.read_only = true;
    RunArtsTutor(m, save.keys);
    ExpectFailedSave(m, save, console::error::kPermissionDenied);
  }
  // A spelling file: its words are shown, and a word is refused with 70 when it is written.
  struct Case {
    const char* what;
    std::string before;  // spell_2.dat; none when empty
    Keys keys;
    int row;  // where the screen showed `shown` before the end
    std::string shown;
    int error_number;  // 0: none
  };
  const Keys add = Joined({kToEditorMenu, EditorItem(2), kAdd});
  const Keys edit = Joined({kToEditorMenu, EditorItem(2), kEdit});
  const std::vector<Case> cases = {
      {"ADD WORDS", "frogduck", Joined({add, Line("lamb")}), 4, " 2 duck",
       console::error::kPermissionDenied},
      {"EDIT WORDS", "frogduck", Joined({edit, {'n', 'c'}, Line("lamb")}), 4, " 2 duck",
       console::error::kPermissionDenied},
      {"EDIT WORDS to the end", "frogduck", Joined({edit, {'n', 'n'}}), 10, "That's all the words.",
       0},
      {"a missing file, not made", "", Joined({edit}), 10, "That's all the words.", 0},
      {"ADD WORDS to a missing file", "", Joined({add, Line("lamb")}), 6,
       "Enter new word, enter s to stop. lamb", console::error::kPermissionDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine m;
    if (!c.before.empty()) m.files.files["spell_2.dat"] = c.before;
    m.files.read_only = true;
    RunArtsTutor(m, c.keys);
    const auto shown = [&](const TestMachine::Snapshot& snapshot) {
      return ScreenText(snapshot.display, c.row, 1, static_cast<int>(c.shown.size())) == c.shown;
    };
    EXPECT_TRUE(std::ranges::any_of(m.pauses(), shown) || std::ranges::any_of(m.waits(), shown))
        << "never shown: " << c.shown;
    const std::vector<console::ConsoleEvent> errors =
        m.EventsOfKind(console::ConsoleEvent::Kind::kError);
    if (c.error_number == 0) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].number, c.error_number);
      ExpectMainMenuOnEnd(m);
    }
    if (c.before.empty()) {
      EXPECT_FALSE(m.files.files.contains("spell_2.dat"));
    } else {
      EXPECT_EQ(m.files.files["spell_2.dat"], c.before);
    }
  }
}

TEST(FileEditorSaves, SpellingWordsAreWrittenAtOnceRecordByRecord) {
  TestMachine m;
  m.files.files["spell_2.dat"] = "frogduck";
  RunArtsTutor(m, Joined({kToEditorMenu, EditorItem(2), kAdd, Line("lamb"), Line("toad")}));
  EXPECT_EQ(m.files.files["spell_2.dat"], "frogducklambtoad") << "before the Add screen ends";

  TestMachine edit;
  edit.files.files["spell_2.dat"] = "frogduck";
  RunArtsTutor(edit, Joined({kToEditorMenu, EditorItem(2), kEdit, {'n', 'c'}, Line("lamb")}));
  EXPECT_EQ(edit.files.files["spell_2.dat"], "froglamb");
}

// The spelling editor reads the file's words once when it opens: every word it then writes, or
// writes over, counts in its later checks.
TEST(FileEditorSaves, ASpellingFilesWordsFollowTheEditorsOwnWrites) {
  TestMachine m;
  m.files.files["spell_2.dat"] = "frogduck";
  RunArtsTutor(m, Joined({kToEditorMenu,
                          EditorItem(2),
                          kEdit,
                          {'c'},
                          Line("toad"),
                          {'s'},
                          kAdd,
                          Line("toad"),
                          Line("lamb"),
                          Line("frog"),
                          Line("lamb")}));
  EXPECT_EQ(m.files.files["spell_2.dat"], "toadducklambfrog");
  std::vector<std::string> refused;
  for (const TestMachine::Snapshot& wait : m.waits()) {
    if (ScreenText(wait.display, 8, 1, 20) == "Word already exists.") {
      refused.push_back(ScreenText(wait.display, 6, 34, 4));
    }
  }
  EXPECT_EQ(refused, (std::vector<std::string>{"toad", "lamb"}));
  EXPECT_EQ(ScreenText(m.display(), 4, 1, 7), " 4 frog");
}

TEST(FileEditorSaves, AMissingSpellingFileIsCreatedEmpty) {
  TestMachine m;
  RunArtsTutor(m, Joined({kToEditorMenu, EditorItem(4), kEdit}));
  EXPECT_EQ(ScreenText(m.display(), 10, 15, 9), "ADD WORDS");
  ASSERT_NE(WaitShowing(m, 10, 1, "That's all the words."), nullptr);
  EXPECT_EQ(m.files.files.at("spell_4.dat"), "");
}

// --- two editors on one folder ---

TEST(FileEditorLocks, AFileBeingChangedElsewhereIsLeftAsItWas) {
  struct Case {
    const char* editor;
    std::string file;
    Keys keys;
    // The menu it goes back to: a text on it.
    int row;
    int column;
    std::string menu_text;
  };
  const std::vector<Case> cases = {
      {"spelling file", "spell_2.dat", Joined({kToEditorMenu, EditorItem(2)}), 4, 11,
       "Choose an option."},
      {"word list Add", "noun1.dat", Joined({kToEditorMenu, EditorItem(5), kAdd}), 6, 15,
       "Choose one."},
      {"word list Edit", "noun1.dat", Joined({kToEditorMenu, EditorItem(5), kEdit}), 6, 15,
       "Choose one."},
      {"sentence Add", "sentence.dat", Joined({kToEditorMenu, EditorItem(10), kAdd}), 6, 15,
       "Choose one."},
      {"sentence Edit", "sentence.dat", Joined({kToEditorMenu, EditorItem(10), kEdit}), 6, 15,
       "Choose one."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    TestMachine m;
    m.files.files = {
        {"spell_2.dat", "frogduck"}, {"noun1.dat", kNouns}, {"sentence.dat", kSentences}};
    const auto before = m.files.files;
    const std::unique_ptr<console::FileLock> other_editor = m.files.LockForEditing(c.file);
    RunArtsTutor(m, c.keys);
    const TestMachine::Snapshot* told =
        WaitShowing(m, 10, 1, "This file is being changed elsewhere.");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->length_s, 2);
    EXPECT_EQ(ScreenText(told->display, 11, 1, 17), "Try again later. ");
    EXPECT_EQ(RowColours(told->display, 10, 1, 2), "1/7 1/7");
    EXPECT_EQ(ScreenText(m.display(), c.row, c.column, static_cast<int>(c.menu_text.size())),
              c.menu_text);
    EXPECT_EQ(m.files.open_calls, 0) << "the file was read";
    EXPECT_EQ(m.files.files, before);
    EXPECT_TRUE(m.EventsOfKind(console::ConsoleEvent::Kind::kError).empty());
  }
}

TEST(FileEditorLocks, EachEditorLetsGoOfItsFileWhenItsScreenEndsAndAfterAnError) {
  for (const bool save_fails : {false, true}) {
    for (const Save& save : Saves()) {
      SCOPED_TRACE(std::string(save.name) + (save_fails ? ", failing" : ""));
      TestMachine m;
      m.files.files[save.file] = save.before;
      if (save_fails) m.files.Fail(Operation::kRename, console::error::kDiskNotReady, save.file);
      // The same screen again from the main menu, where the error handler brings the editor back.
      const Keys again(save.keys.begin() + 2, save.keys.end());
      RunArtsTutor(m, Joined({save.keys, save_fails ? Keys{} : Keys{kEscape, kEscape}, again}));
      EXPECT_EQ(WaitShowing(m, 10, 1, "This file is being changed elsewhere."), nullptr);
      EXPECT_EQ(m.EventsOfKind(console::ConsoleEvent::Kind::kError).size(), save_fails ? 2u : 0u);
    }
  }
}

TEST(FileEditorLocks, TheExercisesReadFilesThatAnEditorHas) {
  TestMachine m;
  m.files.files = {{"spell_2.dat", "frogduck"},    {"noun1.dat", "\"dog\"\r\n"},
                   {"adject1.dat", "\"big\"\r\n"}, {"verb1.dat", "\"ran\"\r\n"},
                   {"verb2.dat", "\"hit\"\r\n"},   {"adverb1.dat", "\"fast\"\r\n"}};
  std::vector<std::unique_ptr<console::FileLock>> editors;
  for (const std::string_view name : kWordFileNames) {
    editors.push_back(m.files.LockForEditing(std::string(name)));
  }
  m.Draw(0, 2);  // SPELLING's word: frog
  RunArtsTutor(m, Joined({{'a', 'b'},
                          {kUp, kUp, kEnter},
                          {kUp, kUp, kUp, kEnter},  // SPELLING, LEVEL 2
                          {kEscape, kEscape},
                          {kDown, kEnter},
                          {kUp, kUp, kEnter}}));  // ENGLISH, LEVEL 1
  const TestMachine::Snapshot* word = WaitShowing(m, 8, 18, "frog");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->length_s, 3);
  EXPECT_EQ(ScreenText(m.display(), 2, 1, 4), "noun");
  EXPECT_EQ(ScreenText(m.display(), 4, 1, 3), "dog");
  EXPECT_TRUE(m.EventsOfKind(console::ConsoleEvent::Kind::kError).empty());
}

// arts-tutor on the scripted console of tutor-script, on the real files of the current folder,
// stepped from one wait for a key to the next.
class SteppedArtsTutor {
 public:
  SteppedArtsTutor() {
    machine_.Start([](shell::ProgramState& state) { apps::RunArtsTutor(state.con); });
  }
  // Each key at a wait for a key of its own.
  void Press(const Keys& keys) {
    for (const console::Key key : keys) machine_.Keys({key});
  }
  std::string Text(int row, int column, int length) {
    return ScreenText(machine_.display(), row, column, length);
  }
  std::vector<std::string> Events() { return machine_.Events(); }

 private:
  tutor_test::SteppedMachine machine_;
};

// Runs each test in an empty folder of its own, made the current one.
class EditorsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const { return folder_.Names(); }

 private:
  tutor_test::ScratchDirectory folder_{"editors_on_disk"};
  fs::path previous_;
};

// Two programs on one folder, each with an editor open in turn: the second is kept off a file
// from the moment the first read it until its screen ends, and then sees the first one's words.
TEST_F(EditorsOnDisk, TwoProgramsOnOneFolderKeepOffEachOthersFiles) {
  std::ofstream("noun1.dat", std::ios::binary) << kNouns;
  std::ofstream("spell_2.dat", std::ios::binary) << "frogduck";
  {
    SteppedArtsTutor first;
    SteppedArtsTutor second;
    const Keys noun_add = Joined({EditorItem(5), kAdd});
    first.Press(Joined({kToEditorMenu, noun_add}));
    EXPECT_EQ(first.Text(4, 1, 12), "Noun 2 = cat");
    second.Press(kToEditorMenu);
    second.Events();
    second.Press(noun_add);
    EXPECT_EQ(second.Text(6, 15, 11), "Choose one.") << "not back at its menu";
    EXPECT_EQ(second.Events(), (std::vector<std::string>{"delay 2.000"}));
    first.Press(Joined({Line("fox"), Line("s")}));
    second.Press(kAdd);
    EXPECT_EQ(second.Text(4, 1, 12), "Noun 3 = fox");
    second.Press(Joined({Line("owl"), Line("s"), {kEscape}}));

    // A spelling file, from the editor menu on.
    first.Press(Joined({{kEscape}, EditorItem(2)}));
    second.Press(EditorItem(2));
    EXPECT_EQ(second.Text(4, 11, 17), "Choose an option.");
    first.Press(Joined({kAdd, Line("lamb"), Line("s"), {kEscape}}));
    second.Press(Joined({EditorItem(2), kAdd}));
    EXPECT_EQ(second.Text(4, 1, 7), " 3 lamb");
    second.Press(Joined({Line("toad"), Line("s"), {kEscape}}));
    for (const std::vector<std::string>& events : {first.Events(), second.Events()}) {
      EXPECT_TRUE(std::ranges::none_of(events, [](const std::string& line) {
        return line.starts_with("error");
      })) << "an error on the way";
    }
  }
  EXPECT_EQ(Read("noun1.dat"), kNouns + "\"fox\"\r\n\"owl\"\r\n");
  EXPECT_EQ(Read("spell_2.dat"), "frogducklambtoad");
  EXPECT_EQ(Names(), (std::vector<std::string>{"noun1.dat", "spell_2.dat"}));
}

// A hundred temporary files of interrupted saves, as the earlier versions named them (after which
// no save could find a name of its own), and one of today's.
TEST_F(EditorsOnDisk, AFolderOfAHundredStaleTemporaryFilesSavesAndEndsWithNone) {
  std::ofstream("noun1.dat", std::ios::binary) << kNouns;
  std::ofstream("noun1.dat.new", std::ios::binary) << "\"half";
  for (int i = 1; i < 100; ++i) std::ofstream("noun1.dat.new" + std::to_string(i)) << "\"half";
  std::ofstream("noun1.dat.new-Q7x2Lm", std::ios::binary) << "\"half";
  {
    SteppedArtsTutor editor;
    editor.Press(Joined({kToEditorMenu, EditorItem(5), kAdd, Line("fox"), Line("s")}));
    EXPECT_EQ(editor.Text(6, 15, 11), "Choose one.");
  }
  EXPECT_EQ(Read("noun1.dat"), kNouns + "\"fox\"\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"noun1.dat"});
}

// --- the exercises read what the editors wrote ---

TEST(FileEditorRoundTrip, SpellingAndEnglishUseWhatTheEditorsWrote) {
  TestMachine m;
  m.files.files["noun1.dat"] = "\"dog\"\r\n";
  m.files.files["adject1.dat"] = "\"big\"\r\n";
  m.files.files["verb1.dat"] = "\"ran\"\r\n";
  m.files.files["adverb1.dat"] = "\"fast\"\r\n";
  const Keys keys = Joined({
      kToEditorMenu,
      // Level 2 has no spelling file yet: two words added, the first changed.
      EditorItem(2),
      kAdd,
      Line("frog"),
      Line("lamb"),
      Line("s"),
      kEdit,
      {'c'},
      Line("toad"),
      {'s', kEscape},
      // The only noun changed and one added; a sentence with a comma into a missing file.
      EditorItem(5),
      kEdit,
      {'c'},
      Line("zebra"),
      kAdd,
      Line("yak"),
      Line("s"),
      {kEscape},
      EditorItem(10),
      kAdd,
      Line("\"After lunch, we ate pie.\""),
      Line("S-V-DO"),
      Line("s"),
      {kEscape, kEscape},  // the editor left: the main menu on END
      // SPELLING at level 2: both words asked, the first spelled right.
      {kUp, kUp, kEnter},
      {kUp, kUp, kUp, kEnter},
      Line("toad"),
      {kEscape, kEscape},
      // ENGLISH, its LEVEL 1 (the seventh word of each column), then its LEVEL 2 past the lesson.
      {kDown, kEnter},
      {kUp, kUp, kEnter},
      {kEscape, kEscape, kEscape, kEscape},
      {kEscape},
      {kUp, kEnter},
      {' ', ' ', ' ', ' ', ' '},
  });
  m.Draw(0, 2).DrawTune(1).Draw(1, 2);                       // the spelling words: toad, then lamb
  m.Draw(0, 2);                                              // sentence form A: the nouns first
  for (int word = 0; word < 7; ++word) m.Draw(word % 2, 2);  // zebra, yak, zebra ...
  RunArtsTutor(m, keys);

  EXPECT_EQ(m.files.files["spell_2.dat"], "toadlamb");
  EXPECT_EQ(m.files.files["noun1.dat"], "\"zebra\"\r\n\"yak\"\r\n");
  // Each spelling word shown for three seconds at its place.
  for (const std::string word : {"toad", "lamb"}) {
    const TestMachine::Snapshot* shown = WaitShowing(m, 8, 18, word);
    ASSERT_NE(shown, nullptr) << word << " never shown";
    EXPECT_EQ(shown->length_s, 3);
  }
  ASSERT_NE(WaitShowing(m, 15, 18, "RIGHT"), nullptr);
  // The noun column of the parts-of-speech screen, at the first wait for a key there.
  const console::Display* nouns = nullptr;
  for (const TestMachine::Snapshot& pause : m.pauses()) {
    if (ScreenText(pause.display, 2, 1, 4) == "noun") {
      nouns = &pause.display;
      break;
    }
  }
  ASSERT_NE(nouns, nullptr) << "no parts-of-speech screen";
  for (int row = 4; row <= 10; ++row) {
    EXPECT_EQ(ScreenText(*nouns, row, 1, 5), row % 2 == 0 ? "zebra" : "yak  ") << "row " << row;
  }
  // The sentence pattern question: the only sentence, whole, comma and all.
  EXPECT_EQ(ScreenText(m.display(), 5, 2, 24), "After lunch, we ate pie.");
}

}  // namespace
}  // namespace language
