// The editors' side of the word and sentence files: what an Add or Edit screen reads, what a save
// writes back, and a save on the real disk whose last step fails.
#include "language/editor_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
  // The 100 good records fill the table, so the error appears only if the reader goes on and
  // checks what lies beyond it. A save would otherwise have to write back a record it never read
  // whole.
  disk_.files["sentence.dat"] = SentenceLines(1, 100) + "\"The dog ran.\"";
  EXPECT_EQ(ErrorOf([&] { ReadSentencesForEditor(files_, sentences_, words_); }),
            console::error::kInputPastEnd)
      << "a broken record beyond the 100th";
}

TEST_F(EditorFilesTest, EntriesBeyondTheTableAreWrittenBackUnchanged) {
  disk_.files["noun1.dat"] = QuotedLines(1, 102);
  EditorRead read = ReadWordListForEditor(files_, "noun1.dat", words_);
  EXPECT_EQ(read.count, kTableSize);
  EXPECT_EQ(read.beyond_table, (std::vector<std::string>{"w101", "w102"}));
  // kAll writes the table first and then the entries beyond it, so saving without a change gives
  // back the same 102 lines.
  WriteWordList(files_, "noun1.dat", words_, read.count, SavedEntries::kAll, read.beyond_table);
  EXPECT_EQ(disk_.files["noun1.dat"], QuotedLines(1, 102));
  // An emptied entry is how a deletion looks to the writer: kNonEmpty leaves w1 out, while w101
  // and w102 still follow the table.
  words_[1].clear();
  WriteWordList(files_, "noun1.dat", words_, read.count, SavedEntries::kNonEmpty,
                read.beyond_table);
  EXPECT_EQ(disk_.files["noun1.dat"], QuotedLines(2, 102));

  disk_.files["sentence.dat"] = SentenceLines(1, 101);
  read = ReadSentencesForEditor(files_, sentences_, words_);
  EXPECT_EQ(read.count, kTableSize);
  // Records beyond the table are kept as a flat list, the sentence and then its pattern name, so
  // one record takes two strings.
  EXPECT_EQ(read.beyond_table, (std::vector<std::string>{"I ran 101.", "S-V"}));
  // words_ holds the pattern names here, so sentences_[100] still has its text. The empty pattern
  // name alone makes kNonEmpty drop the record.
  words_[100].clear();  // the 100th record deleted
  WriteSentenceFile(files_, sentences_, words_, read.count, SavedEntries::kNonEmpty,
                    read.beyond_table);
  EXPECT_EQ(disk_.files["sentence.dat"], SentenceLines(1, 99) + SentenceLines(101, 101));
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
    // Only files being written get the wrapper; other modes use the disk's stream directly.
    if (mode != Mode::kOutput) return stream;
    return std::make_unique<Stream>(std::move(stream), name);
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
