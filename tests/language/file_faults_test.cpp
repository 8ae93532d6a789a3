// Every reader of the word and sentence files through the whole of arts-tutor, each file
// operation it makes failing in turn with each error a disk gives: the handler's message for two
// seconds, the main menu back with the activity highlighted, and the file byte for byte as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "language/word_files.h"
#include "tests/support/test_machine.h"

namespace language {
namespace {

using tutor_test::ColoursAre;
using tutor_test::ScreenText;
using tutor_test::TestMachine;
using Keys = std::vector<console::Key>;
using Operation = tutor_test::MemoryFileSystem::Operation;

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kUp;

// What the disk's errors become: ENOSPC 61, EACCES and EROFS 70, EIO 71, anything else 75.
const int kDiskErrors[] = {console::error::kDiskFull, console::error::kPermissionDenied,
                           console::error::kDiskNotReady, console::error::kPathFileAccess};

struct Reader {
  const char* what;
  std::string file;
  Keys keys;  // from the title screen to a wait after the file is read (and closed, if it is)
  std::vector<Operation> operations;  // those the reader makes on the file
  int menu_item;  // of the main menu, highlighted after the error; 0 for the editors, whose item
                  // is the implementer's choice
};

std::vector<Reader> Readers() {
  const Keys to_menu = {'a', 'b'};
  const Keys to_editor = {'a', 'b', console::key::kHiddenMenu};
  const Keys edit = {kUp, kEnter};
  const auto joined = [](std::initializer_list<Keys> parts) {
    Keys keys;
    for (const Keys& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  const auto editor_item = [](int item) {
    Keys keys(static_cast<std::size_t>(item), kDown);
    keys.push_back(kEnter);
    return keys;
  };
  const std::vector<Operation> input = {Operation::kOpen, Operation::kRead, Operation::kClose};
  const std::vector<Operation> records = {Operation::kOpen, Operation::kRead, Operation::kSeek,
                                          Operation::kSize};
  return {
      {"spelling drill", "spell_2.dat",
       joined({to_menu, {kUp, kUp, kEnter, kUp, kUp, kUp, kEnter}}), records, 3},
      {"parts of speech", "noun1.dat", joined({to_menu, {kUp, kEnter, kDown, kEnter}}), input, 4},
      {"word editor", "noun1.dat", joined({to_editor, editor_item(5), edit}), input, 0},
      {"sentence editor", "sentence.dat", joined({to_editor, editor_item(10), edit}), input, 0},
      {"spelling editor", "spell_2.dat", joined({to_editor, editor_item(2), edit}), records, 0},
  };
}

void FillFiles(TestMachine& m) {
  for (std::string_view name :
       {"noun1.dat", "adject1.dat", "verb1.dat", "verb2.dat", "adverb1.dat"}) {
    m.files.files[std::string(name)] = "\"dog\"\r\n\"cat\"\r\n";
  }
  m.files.files["sentence.dat"] = "\"The dog ran.\",\"S-V\"\r\n";
  for (int level = 1; level <= 4; ++level) {
    m.files.files[SpellingFileName(level)] = std::string(8 * (level + 2), 'w');
  }
  m.files.files["spell_2.dat"] = "bookfishlamb";
}

const char* OperationName(Operation operation) {
  switch (operation) {
    case Operation::kOpen:
      return "open";
    case Operation::kRead:
      return "read";
    case Operation::kSeek:
      return "seek";
    case Operation::kSize:
      return "size";
    case Operation::kClose:
      return "close";
    default:
      return "another operation";
  }
}

// The main menu's highlighted item (7 on 1 at column 8), from 1; 0 when none is.
int MainMenuHighlight(const console::TextScreen& screen) {
  for (int item = 1; item <= 5; ++item) {
    if (ColoursAre(screen, 6 + item, 8, 3, 7, 1)) return item;
  }
  return 0;
}

TEST(FileFaults, EveryReaderSurvivesEveryOperationFailingWithEveryDiskError) {
  for (const Reader& reader : Readers()) {
    for (const Operation operation : reader.operations) {
      for (const int error_number : kDiskErrors) {
        SCOPED_TRACE(std::string(reader.what) + ", " + OperationName(operation) + " fails with " +
                     std::to_string(error_number));
        TestMachine m;
        FillFiles(m);
        const std::string before = m.files.files[reader.file];
        m.files.Fail(operation, error_number, reader.file);
        for (const console::Key key : reader.keys) m.Keys({key});
        ASSERT_TRUE(m.RunProgram(apps::RunArtsTutor)) << "the program ended";

        const auto errors = m.EventsOfKind(console::ConsoleEvent::Kind::kError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].number, error_number);
        ASSERT_FALSE(m.waits().empty());
        const TestMachine::Snapshot& report = m.waits().back();
        EXPECT_EQ(report.length_s, 2);
        EXPECT_EQ(ScreenText(report.display, 12, 17, 5), "ERROR");
        if (error_number == console::error::kDiskNotReady) {
          EXPECT_EQ(ScreenText(report.display, 13, 12, 15), "Disk not ready!");
        } else {
          EXPECT_EQ(ScreenText(report.display, 13, 17, 4),
                    " " + std::to_string(error_number) + " ");
        }
        EXPECT_EQ(ScreenText(m.display(), 2, 16, 9), "Main Menu");
        const int highlight = MainMenuHighlight(m.display().text);
        if (reader.menu_item == 0) {
          EXPECT_NE(highlight, 0);
        } else {
          EXPECT_EQ(highlight, reader.menu_item);
        }
        EXPECT_EQ(m.files.files[reader.file], before);
      }
    }
  }
}

}  // namespace
}  // namespace language
