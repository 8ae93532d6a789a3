// Word and sentence files that no editor wrote: huge, binary, broken or not files at all. Each
// gives the readers' error path or entries, never a crash or a hang, and is read only as far as
// the tables need; through the whole of arts-tutor, each activity comes back to a wait for a key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "apps/programs.h"
#include "console/disk/system_disk_sync.h"
#include "console/files.h"
#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "language/editor_files.h"
#include "language/word_files.h"
#include "tests/support/error_of.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"

namespace language {
namespace {

namespace fs = std::filesystem;
using tutor_test::ErrorOf;
using tutor_test::ScreenText;
using tutor_test::TestMachine;

// The files of the current directory, counting the bytes read from them.
class CountingFileSystem final : public console::FileSystem {
 public:
  std::uint64_t bytes_read = 0;

  std::unique_ptr<console::FileStream> Open(const std::string& name, Mode mode) override {
    class Counting final : public console::FileStream {
     public:
      Counting(std::unique_ptr<console::FileStream> inner, std::uint64_t& bytes_read)
          : inner_(std::move(inner)), bytes_read_(bytes_read) {}
      std::size_t Read(std::span<char> out) override {
        const std::size_t count = inner_->Read(out);
        bytes_read_ += count;
        return count;
      }
      void Write(std::span<const char> bytes) override { inner_->Write(bytes); }
      void Seek(std::uint64_t offset) override { inner_->Seek(offset); }
      std::uint64_t Size() override { return inner_->Size(); }
      void Flush() override { inner_->Flush(); }
      void Close() override { inner_->Close(); }
      void Discard() noexcept override { inner_->Discard(); }

     private:
      std::unique_ptr<console::FileStream> inner_;
      std::uint64_t& bytes_read_;
    };
    return std::make_unique<Counting>(console::DiskFileSystem().Open(name, mode), bytes_read);
  }
  std::unique_ptr<console::FileLock> LockForEditing(const std::string& name) override {
    return console::DiskFileSystem().LockForEditing(name);
  }
};

// Runs each test in an empty directory of its own, made the current one.
class BadFilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(directory_.path());
  }
  void TearDown() override { fs::current_path(previous_); }

  // A file of `size` bytes, `pattern` repeated, written in pieces.
  static void WriteRepeated(const std::string& name, const std::string& pattern,
                            std::uint64_t size) {
    std::string piece;
    while (piece.size() < (1u << 16)) piece += pattern;
    std::ofstream out(name, std::ios::binary);
    for (std::uint64_t written = 0; written < size; written += piece.size()) {
      out.write(piece.data(), static_cast<std::streamsize>(
                                  std::min<std::uint64_t>(piece.size(), size - written)));
    }
  }

  CountingFileSystem disk_;
  console::FileTable files_{disk_};

 private:
  tutor_test::ScratchDirectory directory_{"bad_files_test"};
  fs::path previous_;
};

constexpr std::uint64_t kHugeBytes = 100u << 20;
constexpr std::uint64_t kTableReadBound = 64u << 10;

TEST_F(BadFilesOnDisk, AHundredMegabyteFileIsReadOnlyAsFarAsTheTable) {
  struct Case {
    const char* what;
    std::string file;
    std::string pattern;
  };
  const Case cases[] = {
      {"a word list of a hundred megabytes", "noun1.dat", "\"word\"\r\n"},
      {"a word list of one endless unquoted line", "verb1.dat", "x"},
      {"a word list of one endless quoted item", "verb2.dat", "\"" + std::string(4095, 'q')},
      {"a sentence file of a hundred megabytes", "sentence.dat", "\"The dog ran.\",\"S-V\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRepeated(c.file, c.pattern, kHugeBytes);
    disk_.bytes_read = 0;
    TextTable table;
    TextTable patterns;
    const TableRead read = c.file == kSentenceFileName ? ReadSentenceFile(files_, table, patterns)
                                                       : ReadWordList(files_, c.file, table);
    EXPECT_EQ(read.count, kTableSize);
    EXPECT_TRUE(read.more_in_file);
    EXPECT_LE(table[kTableSize].size(),
              static_cast<std::size_t>(console::FileTable::kMaxItemLength));
    EXPECT_LT(disk_.bytes_read, kTableReadBound);
    fs::remove(c.file);
  }
}

// The editor reads a huge list only as far as its table, and its save copies the rest from the
// old file, so that it holds no more than the table whatever the file's size.
TEST_F(BadFilesOnDisk, AHugeListIsEditedWithinItsTable) {
  constexpr std::uint64_t kListBytes = 16u << 20;
  const std::string line = "\"word\"\r\n";
  WriteRepeated("noun1.dat", line, kListBytes);
  disk_.bytes_read = 0;
  TextTable words;
  const EditorRead read = ReadWordListForEditor(files_, "noun1.dat", words);
  EXPECT_LT(disk_.bytes_read, kTableReadBound);
  ASSERT_TRUE(read.rest);
  words[1] = "owl";
  WriteWordList(files_, "noun1.dat", words, read.count, SavedEntries::kAll, read);

  std::ifstream saved("noun1.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_EQ(bytes.size(), kListBytes - 1);
  EXPECT_EQ(bytes.substr(0, 7), "\"owl\"\r\n");
  EXPECT_EQ(bytes.find_first_not_of(line, 7), std::string::npos) << "the other words, unchanged";
  EXPECT_EQ((bytes.size() - 7) % line.size(), 0u);
}

// A spelling file is counted from its size, not read through; records past the last record
// number a file can have (16,777,215) are no words, so that the drill never draws one.
TEST_F(BadFilesOnDisk, AHugeSpellingFileIsCountedFromItsSize) {
  struct Case {
    std::uint64_t bytes;
    long count;
  };
  for (const Case c :
       {Case{(40u << 20) + 3, (40 << 20) / 4}, Case{kHugeBytes, console::FileTable::kMaxRecord}}) {
    SCOPED_TRACE(c.bytes);
    WriteRepeated("spell_2.dat", "word", c.bytes);
    disk_.bytes_read = 0;
    SpellingFile spelling(files_, 2);
    EXPECT_EQ(spelling.Count(), c.count);
    std::string word;
    EXPECT_TRUE(spelling.Read(spelling.Count(), word));
    EXPECT_EQ(word, "word");
    spelling.Close();
    EXPECT_LT(disk_.bytes_read, kTableReadBound);
  }
}

// A folder, a FIFO (whose open would wait for a writer) or a device in place of every file: the
// error of a file that cannot be read, at once, and each stays as it was.
TEST_F(BadFilesOnDisk, AFolderAFifoOrADeviceInPlaceOfAFileIsAnError) {
  alarm(10);  // a reader waiting in an open would never come back
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> kinds = {
      {"folder", [](const std::string& name) { fs::create_directory(name); }},
      {"FIFO", [](const std::string& name) { ASSERT_EQ(mkfifo(name.c_str(), 0644), 0); }},
      {"device", [](const std::string& name) { fs::create_symlink("/dev/zero", name); }},
  };
  for (const auto& [kind, make] : kinds) {
    SCOPED_TRACE(kind);
    for (std::string_view name : kWordFileNames) make(std::string(name));
    TextTable table;
    TextTable patterns;
    EXPECT_EQ(ErrorOf([&] { ReadWordList(files_, "noun1.dat", table); }),
              console::error::kPathFileAccess);
    files_.CloseAll();
    EXPECT_EQ(ErrorOf([&] { ReadSentenceFile(files_, table, patterns); }),
              console::error::kPathFileAccess);
    files_.CloseAll();
    EXPECT_EQ(ErrorOf([&] { SpellingFile(files_, 1); }), console::error::kPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { files_.OpenOutput("adject1.dat"); }), console::error::kPathFileAccess);
    for (std::string_view name : kWordFileNames) {
      const fs::file_status status = fs::symlink_status(std::string(name));
      EXPECT_FALSE(fs::is_regular_file(status)) << name;
      fs::remove(std::string(name));
    }
  }
  alarm(0);
}

// --- through the whole program, on files in memory ---

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kUp;

std::string Binary(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

// `before`, Down `downs` times and Enter, then `after`.
std::vector<console::Key> Keys(std::vector<console::Key> before, int downs,
                               const std::vector<console::Key>& after) {
  before.insert(before.end(), static_cast<std::size_t>(downs), kDown);
  before.push_back(kEnter);
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// Each activity that reads the files, from the title screen on; the exercises go on past their
// first screen, the editors stop at the first entry they show, before anything is saved.
std::vector<std::pair<const char*, std::vector<console::Key>>> Activities() {
  const console::Key hidden = console::key::kHiddenMenu;
  return {
      {"spelling drill", {'a', 'b', kUp, kUp, kEnter, kUp, kUp, kUp, kEnter, 'x', kEnter, kDown}},
      {"parts of speech", {'a', 'b', kUp, kEnter, kDown, kEnter, kEnter, kEnter, kEnter, ' '}},
      {"sentence patterns", {'a', 'b', kUp, kEnter, kUp, kEnter, ' ', ' ', ' ', ' ', ' ', kEnter}},
      {"word editor", Keys({'a', 'b', hidden}, 5, {kUp, kEnter})},
      {"sentence editor", Keys({'a', 'b', hidden}, 10, {kUp, kEnter})},
      {"spelling editor", Keys({'a', 'b', hidden}, 2, {kUp, kEnter})},
  };
}

TEST(BadFilesInTheProgram, EveryActivityComesBackToAWaitForAKey) {
  struct Case {
    const char* what;
    std::string bytes;  // of every one of the ten files
  };
  const Case cases[] = {
      {"one item of a megabyte", std::string(1u << 20, 'w')},
      {"one quoted item of a megabyte", "\"" + std::string(1u << 20, 'w')},
      {"binary", Binary(1u << 16, 1)},
      {"binary with no byte 26",
       [] {
         std::string bytes = Binary(1u << 16, 2);
         for (char& byte : bytes) byte = byte == 26 ? 'z' : byte;
         return bytes;
       }()},
      {"unbalanced quotes", "\"The dog ran.,\"S-V\"\r\n\"A cat\",S-V\"\r\n\"open"},
      {"a trailing partial record", "lambbookfi"},
      {"lone CRs and a byte 26", "dog\rcat\r\r\x1a\"after\"\r\n"},
      {"items of 255 characters and more", std::string(255, 'a') + "\r\n" + std::string(256, 'b')},
  };
  for (const Case& c : cases) {
    for (const auto& [activity, keys] : Activities()) {
      SCOPED_TRACE(std::string(c.what) + ", " + activity);
      TestMachine m;
      for (std::string_view name : kWordFileNames) m.files.files[std::string(name)] = c.bytes;
      for (const console::Key key : keys) m.Keys({key});
      ASSERT_TRUE(m.RunProgram(apps::RunArtsTutor)) << "the program ended";
      for (const console::ConsoleEvent& error :
           m.EventsOfKind(console::ConsoleEvent::Kind::kError)) {
        EXPECT_NE(error.number, 0);
      }
      // Only an editor's save changes a file, and these keys save nothing.
      for (std::string_view name : kWordFileNames) {
        EXPECT_TRUE(m.files.files[std::string(name)] == c.bytes) << name << " changed";
      }
    }
  }
}

}  // namespace
}  // namespace language
