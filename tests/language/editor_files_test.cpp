// The editors' side of the word and sentence files: what an Add or Edit screen reads, what a save
// writes back, and a save on the real disk whose last step fails.
#include "language/editor_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/disk/system_disk_sync.h"
#include "console/runtime_error.h"
#include "tests/support/error_of.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/scratch_directory.h"

namespace language {
namespace {

using tutor_test::ErrorOf;

namespace fs = std::filesystem;

// Lines "w1", "w2" and so on, with both ends included, in the same form a save writes. The result
// can therefore serve as the file to read and as the bytes expected back.
std::string QuotedLines(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += "\"w" + std::to_string(i) + "\"\r\n";
  return bytes;
}

std::string SentenceLines(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i) bytes += "\"I ran " + std::to_string(i) + ".\",\"S-V\"\r\n";
  return bytes;
}

// Keeps the files in memory, where a test can set and compare their bytes directly. disk_ must
// stay declared before files_, which is constructed from it. In the sentence tests words_ serves
// as the table of pattern names.
class EditorFilesTest : public ::testing::Test {
 protected:
  tutor_test::MemoryFileSystem disk_;
  console::FileTable files_{disk_};
  TextTable words_{};
  TextTable sentences_{};
};

TEST_F(EditorFilesTest, MissingAndEmptyFilesHoldNoEntryForTheEditor) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
  };
  // Byte 26 ends the text, so the "dog" after it must not be read as an entry.
  const std::vector<Case> cases = {
      {"missing", false, ""},
      {"no bytes", true, ""},
      {"Ctrl-Z first", true, "\x1a\"dog\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the missing case would depend on its place in the list, as files from an
    // earlier case would still be there.
    disk_.files.clear();
    if (c.present) {
      disk_.files["noun1.dat"] = c.bytes;
      disk_.files["sentence.dat"] = c.bytes;
    }
    EXPECT_EQ(ReadWordListForEditor(files_, "noun1.dat", words_).count, 0);
    EXPECT_EQ(ReadSentencesForEditor(files_, sentences_, words_).count, 0);
    // Opening a missing file for reading must not leave an empty one behind.
    EXPECT_EQ(disk_.files.count("noun1.dat"), c.present ? 1u : 0u) << "a file made by reading";
  }
}

TEST_F(EditorFilesTest, ABrokenFileIsStillAnErrorNotAnEmptyList) {
  disk_.files["sentence.dat"] = "\"The dog ran.\"";  // a sentence without its pattern name
  EXPECT_EQ(ErrorOf([&] { ReadSentencesForEditor(files_, sentences_, words_); }),
            console::error::kInputPastEnd);
}

TEST_F(EditorFilesTest, EntriesBeyondTheTableAreWrittenBackUnchanged) {
  disk_.files["noun1.dat"] = QuotedLines(1, 102);
  EditorRead read = ReadWordListForEditor(files_, "noun1.dat", words_);
  EXPECT_EQ(read.count, kTableSize);
  ASSERT_TRUE(read.rest);
  WriteWordList(files_, "noun1.dat", words_, read.count, SavedEntries::kAll, read);
  EXPECT_EQ(disk_.files["noun1.dat"], QuotedLines(1, 102));
  words_[1].clear();
  WriteWordList(files_, "noun1.dat", words_, read.count, SavedEntries::kNonEmpty, read);
  EXPECT_EQ(disk_.files["noun1.dat"], QuotedLines(2, 102));

  disk_.files["sentence.dat"] = SentenceLines(1, 101);
  read = ReadSentencesForEditor(files_, sentences_, words_);
  EXPECT_EQ(read.count, kTableSize);
  ASSERT_TRUE(read.rest);
  words_[100].clear();  // the 100th record deleted
  WriteSentenceFile(files_, sentences_, words_, read.count, SavedEntries::kNonEmpty, read);
  EXPECT_EQ(disk_.files["sentence.dat"], SentenceLines(1, 99) + SentenceLines(101, 101));

  disk_.files["noun1.dat"] = QuotedLines(1, 100);
  EXPECT_FALSE(ReadWordListForEditor(files_, "noun1.dat", words_).rest) << "exactly 100";
}

// The data items of a file, read to its end or to the first that cannot be read.
std::vector<std::string> ItemsOf(console::FileTable& files, const std::string& name) {
  std::vector<std::string> items;
  const int file = files.OpenInput(name);
  while (!files.AtEnd(file)) items.push_back(files.ReadItem(file));
  files.Close(file);
  return items;
}

// Whatever stands after the 100th entry is copied, not read and written again: each save below
// leaves the table's entries as the editor writes them, then the old file's bytes after them,
// and the file reads as the same items as before.
TEST_F(EditorFilesTest, WhatFollowsTheTableIsCopiedByteForByte) {
  struct Case {
    const char* what;
    std::string file;
    std::string table_part;  // the first 100 entries
    std::string rest;        // what follows them in the old file
    std::string written;     // the save's bytes for the table part
  };
  const std::string cut_item = "\"" + std::string(300, 'q') + "\"\r\n";
  const std::vector<Case> cases = {
      {"unquoted lines, a lone CR, no last line end", "noun1.dat", QuotedLines(1, 100),
       "owl\r\n  hen , yak\rcow\nelk", QuotedLines(1, 100)},
      {"a byte 26 and what follows it", "noun1.dat", QuotedLines(1, 100),
       "\"w101\"\r\n\x1a\"gone\"\r\n\xff\xfe", QuotedLines(1, 100)},
      {"the 100th entry followed by a comma", "noun1.dat", QuotedLines(1, 99) + "w100,", "w101\r\n",
       QuotedLines(1, 100)},
      {"the 100th entry cut at 255 characters inside its quotes", "noun1.dat",
       QuotedLines(1, 99) + cut_item.substr(0, 256), cut_item.substr(256),
       QuotedLines(1, 99) + "\"" + std::string(255, 'q') + "\"\r\n\""},
      {"a record without its pattern name", "sentence.dat", SentenceLines(1, 100),
       "\"The dog ran.\"", SentenceLines(1, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.files.clear();
    disk_.files[c.file] = c.table_part + c.rest;
    const std::vector<std::string> items_before = ItemsOf(files_, c.file);
    const bool sentences = c.file == "sentence.dat";
    const EditorRead read = sentences ? ReadSentencesForEditor(files_, sentences_, words_)
                                      : ReadWordListForEditor(files_, c.file, words_);
    ASSERT_EQ(read.count, kTableSize);
    ASSERT_TRUE(read.rest);
    if (sentences) {
      WriteSentenceFile(files_, sentences_, words_, read.count, SavedEntries::kAll, read);
    } else {
      WriteWordList(files_, c.file, words_, read.count, SavedEntries::kAll, read);
    }
    EXPECT_EQ(disk_.files[c.file], c.written + c.rest);
    EXPECT_EQ(ItemsOf(files_, c.file), items_before);
  }
}

// A list a modern text editor saved: a byte order mark, UTF-8 letters, one the code page lacks.
// The editor shows the console's characters, keeps every entry it did not change byte for byte
// (the letter it shows as "?" too), and writes what is typed as UTF-8 after the same mark. A file
// in the code page, or one of ASCII alone, is written in the code page as before.
TEST_F(EditorFilesTest, AUtf8ListStaysUtf8AndKeepsTheLettersTheCodePageLacks) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string before;
    std::vector<std::string> shown;
    std::string after;  // once the second entry is changed to "na\x8Bve" and "\x82t\x82" added
  };
  const std::vector<Case> cases = {
      {"UTF-8 with a mark",
       mark + "\"caf\xC3\xA9\"\r\n\"dog\"\r\n\"\xC5\xBC"
              "aba\"\r\n",
       {"caf\x82", "dog", "?aba"},
       mark + "\"caf\xC3\xA9\"\r\n\"na\xC3\xAFve\"\r\n\"\xC5\xBC"
              "aba\"\r\n\"\xC3\xA9t\xC3\xA9\"\r\n"},
      {"UTF-8 without a mark",
       "\"dog\"\r\n\"cat\"\r\n\"\xC3\xA9l\xC3\xA8ve\"\r\n",
       {"dog", "cat", "\x82l\x8Ave"},
       "\"dog\"\r\n\"na\xC3\xAFve\"\r\n\"\xC3\xA9l\xC3\xA8ve\"\r\n\"\xC3\xA9t\xC3\xA9\"\r\n"},
      {"the code page",
       "\"caf\x82\"\r\n\"dog\"\r\n\"cat\"\r\n",
       {"caf\x82", "dog", "cat"},
       "\"caf\x82\"\r\n\"na\x8Bve\"\r\n\"cat\"\r\n\"\x82t\x82\"\r\n"},
      {"ASCII",
       "\"ant\"\r\n\"dog\"\r\n\"cat\"\r\n",
       {"ant", "dog", "cat"},
       "\"ant\"\r\n\"na\x8Bve\"\r\n\"cat\"\r\n\"\x82t\x82\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk_.files["noun1.dat"] = c.before;
    const EditorRead read = ReadWordListForEditor(files_, "noun1.dat", words_);
    ASSERT_EQ(read.count, 3);
    EXPECT_EQ(std::vector<std::string>(words_.begin() + 1, words_.begin() + 4), c.shown);
    WriteWordList(files_, "noun1.dat", words_, read.count, SavedEntries::kAll, read);
    EXPECT_EQ(disk_.files["noun1.dat"], c.before) << "saved unchanged";
    words_[2] = "na\x8Bve";
    words_[4] = "\x82t\x82";
    WriteWordList(files_, "noun1.dat", words_, 4, SavedEntries::kAll, read);
    EXPECT_EQ(disk_.files["noun1.dat"], c.after);
  }

  disk_.files["sentence.dat"] = mark + "\"Zo\xC3\xAB ran.\",\"S-V\"\r\n";
  const EditorRead read = ReadSentencesForEditor(files_, sentences_, words_);
  EXPECT_EQ(sentences_[1], "Zo\x89 ran.");
  sentences_[2] = "Zo\x89 sat.";
  words_[2] = "S-V";
  WriteSentenceFile(files_, sentences_, words_, 2, SavedEntries::kAll, read);
  EXPECT_EQ(disk_.files["sentence.dat"],
            mark + "\"Zo\xC3\xAB ran.\",\"S-V\"\r\n\"Zo\xC3\xAB sat.\",\"S-V\"\r\n");
}

TEST_F(EditorFilesTest, SavesWriteQuotedItemsWithNothingEscaped) {
  // The comma tests the quoting: written bare, it would split the entry in two when read back.
  words_[1] = "hen, red";
  words_[2] = "";
  WriteWordList(files_, "noun1.dat", words_, 2, SavedEntries::kAll, {});
  EXPECT_EQ(disk_.files["noun1.dat"], "\"hen, red\"\r\n\"\"\r\n");
  // The empty second entry was saved as a pair of quotes and counts as an entry, so the count is 2
  // and not 1.
  EXPECT_EQ(ReadWordListForEditor(files_, "noun1.dat", words_).count, 2);
  EXPECT_EQ(words_[1], "hen, red");

  sentences_[1] = "Yes, I ran.";
  words_[1] = "S-V";
  WriteSentenceFile(files_, sentences_, words_, 1, SavedEntries::kAll, {});
  EXPECT_EQ(disk_.files["sentence.dat"], "\"Yes, I ran.\",\"S-V\"\r\n");
}

// The disk's own files, except that an output file's name is taken by a folder at the moment
// the finished file is to be put in its place.
class FolderAtClose final : public console::FileSystem {
 public:
  std::unique_ptr<console::FileStream> Open(const std::string& name, Mode mode) override {
    auto stream = console::DiskFileSystem().Open(name, mode);
    if (mode != Mode::kOutput) return stream;
    return std::make_unique<Stream>(std::move(stream), name);
  }
  std::unique_ptr<console::FileLock> LockForEditing(const std::string& name) override {
    return console::DiskFileSystem().LockForEditing(name);
  }

 private:
  class Stream final : public console::FileStream {
   public:
    Stream(std::unique_ptr<console::FileStream> disk, std::string name)
        : disk_(std::move(disk)), name_(std::move(name)) {}
    std::size_t Read(std::span<char> out) override { return disk_->Read(out); }
    void Write(std::span<const char> bytes) override { disk_->Write(bytes); }
    void Seek(std::uint64_t offset) override { disk_->Seek(offset); }
    std::uint64_t Size() override { return disk_->Size(); }
    void Flush() override { disk_->Flush(); }
    // The order matters. The old file has to go before a folder can take its name, and the folder
    // must be there before the inner Close tries to put the finished file in its place. The file
    // inside makes the folder non-empty, so it cannot simply be replaced or removed, and the
    // temporary ofstream has closed it by the end of its statement.
    void Close() override {
      fs::remove(name_);
      fs::create_directory(name_);
      std::ofstream(name_ + "/lesson-plan.txt") << "keep me";
      disk_->Close();
    }
    void Discard() noexcept override { disk_->Discard(); }

   private:
    std::unique_ptr<console::FileStream> disk_;
    std::string name_;
  };
};

TEST(EditorFilesOnDisk, ASaveWhoseFileBecameAFolderLeavesTheFolderAndNoTemporaryFile) {
  tutor_test::ScratchDirectory directory("editor_files_test");
  const fs::path previous = fs::current_path();
  fs::current_path(directory.path());
  // The save starts over an existing file, which the stream's Close then swaps for the folder.
  std::ofstream("noun1.dat", std::ios::binary) << "\"dog\"\r\n";

  FolderAtClose disk;
  console::FileTable files(disk);
  TextTable words{};
  words[1] = "cat";
  EXPECT_EQ(ErrorOf([&] { WriteWordList(files, "noun1.dat", words, 1, SavedEntries::kAll, {}); }),
            console::error::kPathFileAccess);
  // One name left means that the failed save also removed the temporary file it had been writing.
  EXPECT_EQ(directory.Names(), std::vector<std::string>{"noun1.dat"});
  // Opening a path below noun1.dat works only if it is still a folder, and the text shows that its
  // contents were not touched.
  std::ifstream kept("noun1.dat/lesson-plan.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  // Leaves the scratch directory before the object that owns it is destroyed at the end of the
  // test.
  fs::current_path(previous);
}

}  // namespace
}  // namespace language
