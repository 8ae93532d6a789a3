/*
 * Checks FileTable and the file systems beneath it, partly against files held in memory, where a
 * test can set contents, capacity and failures, and partly against the real disk in a scratch
 * directory. Reading goes from an open through ReadItem until AtEnd is true; saving goes from
 * OpenOutput, which leaves the old file alone, to Close, which puts the new one in its place. To
 * see the order of syncs and renames, some tests hand MakeDiskFileSystem a DiskSync of their own
 * that takes notes. The disk tests use bare names and depend on the current directory of the
 * process, so they cannot run side by side in one process.
 */
#include "console/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "console/disk/system_disk_sync.h"
#include "console/runtime_error.h"
#include "tests/support/error_of.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/scratch_directory.h"

namespace console {
namespace {

using tutor_test::ErrorOf;

namespace fs = std::filesystem;
using Mode = FileSystem::Mode;
using Fault = tutor_test::MemoryFileSystem::Operation;

// Every item of an open input file, read until the end-of-file test is true.
std::vector<std::string> ReadAllItems(FileTable& table, int file) {
  // AtEnd is asked before each read, so a file without entries gives an empty vector and no error.
  std::vector<std::string> items;
  while (!table.AtEnd(file)) items.push_back(table.ReadItem(file));
  return items;
}

// Runs each test in an empty directory of its own, made the current one.
class DiskFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old directory has to be noted before the move, as TearDown has no other way to find it
    // again.
    previous_ = fs::current_path();
    fs::current_path(directory_.path());
  }
  // The fixture's members are destroyed after TearDown, so the process has already left the
  // scratch directory when `directory_` goes.
  void TearDown() override { fs::current_path(previous_); }

  static void WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR and LF as the bytes given. The unnamed stream is closed at the end of
    // the statement, so the whole file can be read as soon as the function returns.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& name) {
    // A missing file reads as an empty string, just like an empty one; a test that must tell them
    // apart also looks at DirectoryNames.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Tests compare the result with lists in sorted order, and one picks names by index, so the
  // order matters as much as the names.
  std::vector<std::string> DirectoryNames() const { return directory_.Names(); }

  FileTable table_{DiskFileSystem()};

 private:
  tutor_test::ScratchDirectory directory_{"files_test"};
  fs::path previous_;
};

// --- reading data items ---

struct ItemCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> items;
};

TEST(DataItemReader, ReadsItemsAsTheFileFormatDefinesThem) {
  // An item holds at most 255 characters, and what is left over becomes the next item instead of
  // being lost: 600 characters give 255, 255 and 90. Inside quotes the remainder still runs to the
  // closing quote, so its leading blanks and its comma are kept as text.
  const std::string x255(255, 'x');
  // Some literals are split after \x1a because a hexadecimal escape takes in every hex digit that
  // follows: written in one piece, the b or c of the next text would become part of the escape.
  const std::vector<ItemCase> cases = {
      {"quoted lines", "\"cat\"\r\n\"dog\"\r\n", {"cat", "dog"}},
      {"unquoted lines", "cat\r\ndog\r\n", {"cat", "dog"}},
      {"last line without line end", "\"cat\"\r\ndog", {"cat", "dog"}},
      {"lone CR and lone LF end lines", "a\rb\nc", {"a", "b", "c"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"trailing empty line is one empty entry", "\"a\"\r\n\r\n", {"a", ""}},
      {"empty line inside", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"leading blanks skipped, a tab kept", "   a\r\n\tb\r\n", {"a", "\tb"}},
      {"comma splits an unquoted line", "big, red\r\n", {"big", "red"}},
      {"unquoted item keeps trailing blanks", "cat  \r\n", {"cat  "}},
      {"sentence and pattern", "\"Yes, I ran.\",\"S-V\"\r\n", {"Yes, I ran.", "S-V"}},
      {"line end inside quotes", "\"a\r\nb\"\r\n", {"a\r\nb"}},
      {"blanks and tabs after the closing quote", "\"a\" \t,\"b\"\r\n", {"a", "b"}},
      {"text after the closing quote is the next item", "\"a\"x\r\n", {"a", "x"}},
      {"quote inside an unquoted item", "ab\"c,d\r\n", {"ab\"c", "d"}},
      {"missing closing quote runs to the end", "\"abc\r\ndef", {"abc\r\ndef"}},
      {"empty quoted item", "\"\"\r\n", {""}},
      {"blanks after the last line", "a\r\n   ", {"a", ""}},
      {"byte 26 ends the file",
       "a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"byte 26 ends an item",
       "ab\x1a"
       "cd",
       {"ab"}},
      {"byte 26 ends a quoted item",
       "\"ab\x1a"
       "cd\"",
       {"ab"}},
      {"byte 26 first: no entry",
       "\x1a"
       "a\r\n",
       {}},
      {"empty file: no entry", "", {}},
      {"item of exactly 255", x255 + "\r\nb", {x255, "b"}},
      {"unquoted item beyond 255", x255 + "yz\r\nb", {x255, "yz", "b"}},
      {"quoted item beyond 255 goes on to its quote",
       "\"" + x255 + "  y,z\",b",
       {x255, "  y,z", "b"}},
      {"item of 600", std::string(600, 'x'), {x255, x255, std::string(90, 'x')}},
  };
  for (const ItemCase& item_case : cases) {
    SCOPED_TRACE(item_case.what);
    tutor_test::MemoryFileSystem file_system;
    file_system.files["noun1.dat"] = item_case.bytes;
    FileTable table(file_system);
    const int file = table.OpenInput("noun1.dat");
    EXPECT_EQ(ReadAllItems(table, file), item_case.items);
    // One read more than there are entries must raise an error instead of giving an empty item,
    // since an empty item is a legal entry. For an empty file this is the very first read.
    EXPECT_EQ(ErrorOf([&] { table.ReadItem(file); }), error::kInputPastEnd);
  }
}

// A file saved by a modern text editor: a byte order mark first, UTF-8 letters. Each is read as
// the console's own characters; a file in the console's own code page reads as it always did.
TEST(DataItemReader, ReadsUtf8AsTheConsolesCharacters) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> items;
    TextEncoding encoding;  // as far as read
  };
  // Three hundred letters of two bytes each make 600 bytes. Expected are items of 255 and 45
  // letters; a limit applied to bytes would cut after 127 and a half letters.
  const std::string e_acute_300 = [] {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "\xC3\xA9";
    return bytes;
  }();
  // 4095 bytes, so that the next letter's two bytes lie in two blocks of 4096 read.
  std::string lines_of_ab;
  std::vector<std::string> ab_then_xyz_e_acute;
  // 1023 lines of 4 bytes make 4092, and the "xyz" added in the case makes 4095. The first byte of
  // the last letter is then the last of one block and its second byte the first of the next.
  for (int line = 0; line < 1023; ++line) {
    lines_of_ab += "ab\r\n";
    ab_then_xyz_e_acute.push_back("ab");
  }
  // Byte 0x82 is the console's e with an acute accent, the same letter that UTF-8 writes as C3 A9.
  ab_then_xyz_e_acute.push_back("xyz\x82");
  // The first bytes above ASCII settle the encoding for the rest of the file. After 0x82 alone, a
  // later C3 A9 stays two characters of the code page; after a valid C3 A9, a later 0x82 does not
  // turn the file back and passes through as it is. A letter cut off by the end of the file is not
  // valid UTF-8 and so counts as code page.
  const std::vector<Case> cases = {
      {"a byte order mark first", "\xEF\xBB\xBF\"dog\"\r\n", {"dog"}, TextEncoding::kUtf8WithMark},
      {"nothing but a byte order mark", "\xEF\xBB\xBF", {}, TextEncoding::kUtf8WithMark},
      {"a mark anywhere else is a character the code page lacks",
       "a\r\n\xEF\xBB\xBF",
       {"a", "?"},
       TextEncoding::kUtf8},
      {"UTF-8 letters",
       "\"caf\xC3\xA9\",\"na\xC3\xAFve\"\r\n",
       {"caf\x82", "na\x8Bve"},
       TextEncoding::kUtf8},
      {"the no-break space and the block",
       "\xC2\xA0\xE2\x96\x88",
       {"\xFF\xDB"},
       TextEncoding::kUtf8},
      {"the code page, as the editor writes it",
       "\"caf\x82\"\r\n\"\xE1\"",
       {"caf\x82", "\xE1"},
       TextEncoding::kCodePage},
      {"the code page, a UTF-8 pair further on",
       "\x82\r\n\xC3\xA9",
       {"\x82", "\xC3\xA9"},
       TextEncoding::kCodePage},
      {"UTF-8, a byte of the code page further on",
       "\xC3\xA9\r\n\x82\xE1!",
       {"\x82", "\x82\xE1!"},
       TextEncoding::kUtf8},
      {"ASCII alone decides nothing", "\"dog\"\r\n", {"dog"}, TextEncoding::kAscii},
      {"a letter the code page lacks",
       "\"\xC5\xBC"
       "aba\"",
       {"?aba"},
       TextEncoding::kUtf8},
      {"no letter read is a quote, comma, line end or byte 26",
       "a\xE2\x80\x9C\xE2\x99\xAA\xE2\x86\x92,b",
       {"a???", "b"},
       TextEncoding::kUtf8},
      {"the item limit counts letters, not bytes",
       e_acute_300,
       {std::string(255, '\x82'), std::string(45, '\x82')},
       TextEncoding::kUtf8},
      {"a letter across two blocks read", lines_of_ab + "xyz\xC3\xA9", ab_then_xyz_e_acute,
       TextEncoding::kUtf8},
      {"a letter cut off by the end of the file",
       "ab\xE2\x82",
       {"ab\xE2\x82"},
       TextEncoding::kCodePage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tutor_test::MemoryFileSystem file_system;
    file_system.files["noun1.dat"] = c.bytes;
    FileTable table(file_system);
    const int file = table.OpenInput("noun1.dat");
    EXPECT_EQ(ReadAllItems(table, file), c.items);
    // Asked only after the last item, because the encoding is known just as far as the file has
    // been read: a file stays kAscii until a byte above ASCII turns up.
    EXPECT_EQ(table.Position(file).encoding, c.encoding);
  }
}

// ReadItem can also hand out the bytes an item had in the file. A letter the code page lacks is
// read as "?", from which it cannot be recovered, so only these bytes allow such an item to be
// written back unchanged.
TEST(DataItemReader, GivesEachItemsBytesAsStored) {
  tutor_test::MemoryFileSystem file_system;
  // The mark, the quotes, the comma and the blank after it belong to no item, so none of them may
  // appear in the stored bytes.
  file_system.files["noun1.dat"] =
      "\xEF\xBB\xBF\"caf\xC3\xA9\", \xC5\xBC"
      "aba\r\n";
  FileTable table(file_system);
  const int file = table.OpenInput("noun1.dat");
  std::string stored;
  EXPECT_EQ(table.ReadItem(file, stored), "caf\x82");
  EXPECT_EQ(stored, "caf\xC3\xA9");
  // The same string is passed again and must hold the second item alone: each read replaces what
  // the one before left in it.
  EXPECT_EQ(table.ReadItem(file, stored), "?aba");
  EXPECT_EQ(stored,
            "\xC5\xBC"
            "aba");
}

TEST(TextWriter, WritesTheConsolesCharactersInTheFilesEncoding) {
  struct Case {
    const char* what;
    TextEncoding encoding;
    std::string written;
  };
  // The two items are written with no comma between them, so their quotes meet. In the UTF-8 cases
  // 0x82 becomes C3 A9 and 0xFF becomes C2 A0, while the lone C5 given to WriteQuotedAsStored
  // stays one byte in all four, although by itself it is not valid UTF-8.
  const std::vector<Case> cases = {
      {"the code page, as it is", TextEncoding::kCodePage, "\"caf\x82\xFF\"\"\xC5\""},
      {"ASCII so far: as the code page", TextEncoding::kAscii, "\"caf\x82\xFF\"\"\xC5\""},
      {"UTF-8", TextEncoding::kUtf8, "\"caf\xC3\xA9\xC2\xA0\"\"\xC5\""},
      {"UTF-8 with its mark", TextEncoding::kUtf8WithMark,
       "\xEF\xBB\xBF\"caf\xC3\xA9\xC2\xA0\"\"\xC5\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tutor_test::MemoryFileSystem file_system;
    FileTable table(file_system);
    const int file = table.OpenOutput("noun1.dat", c.encoding);
    table.WriteQuoted(file, "caf\x82\xFF");
    table.WriteQuotedAsStored(file, "\xC5");
    table.Close(file);
    EXPECT_EQ(file_system.files["noun1.dat"], c.written);
  }
}

// If two codes were written as the same UTF-8 letter, or one had no letter at all, the string
// could not come back equal.
TEST(TextWriter, EveryCharacterOfTheCodePageComesBackFromUtf8) {
  std::string all;
  // These 128 characters stay below the limit of 255, so they return as a single item.
  for (int code = 0x80; code <= 0xFF; ++code) all.push_back(static_cast<char>(code));
  tutor_test::MemoryFileSystem file_system;
  FileTable table(file_system);
  int file = table.OpenOutput("noun1.dat", TextEncoding::kUtf8);
  table.WriteQuoted(file, all);
  table.Close(file);
  // Opening for input takes no encoding; the reader has to recognise UTF-8 from the bytes, as the
  // last check confirms.
  file = table.OpenInput("noun1.dat");
  EXPECT_EQ(table.ReadItem(file), all);
  EXPECT_EQ(table.Position(file).encoding, TextEncoding::kUtf8);
}

// A spelling file a text editor saved with a byte order mark: its records begin after the mark,
// which no write moves; a file that does not start with the whole mark has its records from its
// first byte.
TEST(RandomAccessFile, RecordsBeginAfterAByteOrderMark) {
  const std::string mark = "\xEF\xBB\xBF";
  tutor_test::MemoryFileSystem file_system;
  file_system.files["spell_2.dat"] = mark + "bookfish";
  FileTable table(file_system);
  int file = table.OpenRandom("spell_2.dat", 4);
  // The count alone proves little, since 11 bytes with the mark and 8 without it both hold two
  // whole records of 4. The contents read below show where record 1 starts: without the skip it
  // would be the three bytes of the mark and a "b".
  EXPECT_EQ(table.RecordCount(file), 2);
  for (const auto& [record, word] : {std::pair{1, "book"}, std::pair{2, "fish"}}) {
    table.ReadRecord(file, record);
    EXPECT_EQ(table.RecordBuffer(file), word);
    EXPECT_FALSE(table.AtEnd(file));
  }
  table.ReadRecord(file, 3);
  EXPECT_TRUE(table.AtEnd(file));
  // RecordBuffer gives a reference to the text that the next WriteRecord stores, so a record is
  // written by assigning to it first. Record 3 lands at byte 3 + 2 * 4 = 11, the end of the file,
  // and record 1 at byte 3, just behind the mark.
  table.RecordBuffer(file) = "lamb";
  table.WriteRecord(file, 3);
  table.RecordBuffer(file) = "frog";
  table.WriteRecord(file, 1);
  EXPECT_EQ(file_system.files["spell_2.dat"], mark + "frogfishlamb");
  table.Close(file);

  // Two bytes of a mark, or two followed by something else, are plain data: with records of 1 byte
  // the files hold 2 and 3 records, and the first is 0xEF.
  for (const std::string& bytes : {std::string("\xEF\xBB"), std::string("\xEF\xBB!")}) {
    file_system.files["spell_1.dat"] = bytes;
    file = table.OpenRandom("spell_1.dat", 1);
    EXPECT_EQ(table.RecordCount(file), static_cast<long>(bytes.size()));
    table.ReadRecord(file, 1);
    EXPECT_EQ(table.RecordBuffer(file), "\xEF");
    table.Close(file);
  }
}

// An input file of 16 MiB of one repeated line, made up as it is read, counting the bytes taken.
class EndlessFileSystem final : public FileSystem {
 public:
  static constexpr std::uint64_t kFileBytes = 16u << 20;
  // Serves as the reading position and as the measure of the test at once, and is shared by every
  // stream opened here, so one object is good for one open file.
  std::uint64_t bytes_read = 0;
  // Must be set before the first read: the position is taken modulo its length, which an empty
  // line would make a division by zero.
  std::string line;

  std::unique_ptr<FileStream> Open(const std::string&, Mode) override {
    class Endless final : public FileStream {
     public:
      explicit Endless(EndlessFileSystem& owner) : owner_(owner) {}
      std::size_t Read(std::span<char> out) override {
        // Near the end a read gives fewer bytes than asked for, and once all 16 MiB are taken it
        // gives 0, which is how a stream reports its end.
        const std::size_t count = static_cast<std::size_t>(
            std::min<std::uint64_t>(out.size(), kFileBytes - owner_.bytes_read));
        for (char& byte : out.first(count)) {
          byte = owner_.line[owner_.bytes_read++ % owner_.line.size()];
        }
        return count;
      }
      void Write(std::span<const char>) override {}
      void Seek(std::uint64_t) override {}
      std::uint64_t Size() override { return kFileBytes; }
      void Flush() override {}
      void Close() override {}
      void Discard() noexcept override {}

     private:
      EndlessFileSystem& owner_;
    };
    // The stream keeps a reference to this object and counts in it, so the file system has to
    // outlive every stream it opens.
    return std::make_unique<Endless>(*this);
  }
  std::unique_ptr<FileLock> LockForEditing(const std::string&) override {
    // A lock that guards nothing, but not null, because null means that someone else is editing
    // the file.
    return std::make_unique<FileLock>();
  }
};

// Covers short quoted items and a single line of x without any end, which the reader must cut at
// 255 instead of looking for the line end.
TEST(DataItemReader, StreamsAHugeFileInsteadOfLoadingIt) {
  for (const std::string& line : {std::string("\"word\"\r\n"), std::string(1, 'x')}) {
    EndlessFileSystem file_system;
    file_system.line = line;
    FileTable table(file_system);
    const int file = table.OpenInput("noun1.dat");
    // A hundred items take 800 bytes in the first case and 25,500 in the second. The bound of
    // 65,536 leaves room for reading ahead in blocks, yet is far below the 16 MiB of the file.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(table.ReadItem(file).empty());
    EXPECT_LT(file_system.bytes_read, 64u * 1024u) << "line " << line;
  }
}

// --- the disk ---

TEST_F(DiskFilesTest, WrittenWordListReadsBackTheSameEntries) {
  const int out = table_.OpenOutput("sentence.dat");
  table_.WriteQuoted(out, "Yes, I ran.");
  table_.WriteComma(out);
  table_.WriteQuoted(out, "S-V");
  table_.WriteLineEnd(out);
  // An empty item is written as two quotes, so it comes back as one empty entry. The comma inside
  // the first sentence likewise survives only because of the quotes around it.
  table_.WriteQuoted(out, "");
  table_.WriteLineEnd(out);
  table_.Close(out);
  EXPECT_EQ(ReadFile("sentence.dat"), "\"Yes, I ran.\",\"S-V\"\r\n\"\"\r\n");

  const int in = table_.OpenInput("sentence.dat");
  EXPECT_EQ(ReadAllItems(table_, in), (std::vector<std::string>{"Yes, I ran.", "S-V", ""}));
  EXPECT_EQ(ErrorOf([&] { table_.ReadItem(in); }), error::kInputPastEnd);
  table_.Close(in);
}

// A program that dies halfway through a save must leave the old list whole, so nothing may show
// under the real name until Close. The last check makes sure that the temporary file has gone as
// well.
TEST_F(DiskFilesTest, OutputReplacesTheOldFileOnlyWhenClosed) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  const int file = table_.OpenOutput("noun1.dat");
  table_.WriteQuoted(file, "new");
  table_.WriteLineEnd(file);
  EXPECT_EQ(ReadFile("noun1.dat"), "\"old\"\r\n") << "replaced before the close";
  table_.Close(file);
  EXPECT_EQ(ReadFile("noun1.dat"), "\"new\"\r\n");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"noun1.dat"});
}

TEST_F(DiskFilesTest, AbandonedOutputKeepsTheOldFileAndLeavesNothingBehind) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  // Nobody holds the editing lock here, so a file with the look of a leftover must stay: clearing
  // those away is left to the holder of the lock.
  WriteFile("noun1.dat.new", "someone else's");
  table_.WriteQuoted(table_.OpenOutput("noun1.dat"), "half");
  table_.WriteQuoted(table_.OpenOutput("verb1.dat"), "half");
  // Close completes a save, whereas CloseAll gives up the outputs still open. verb1.dat had no
  // earlier version, so no file of that name may appear at all.
  table_.CloseAll();
  EXPECT_EQ(ReadFile("noun1.dat"), "\"old\"\r\n");
  EXPECT_EQ(ReadFile("noun1.dat.new"), "someone else's");
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"noun1.dat", "noun1.dat.new"}));
}

// A class folder's files may be made for a group, or kept from other users: a save keeps that,
// the set-group-ID bit too.
TEST_F(DiskFilesTest, ASavedFileKeepsTheModeOfTheFileItReplaces) {
  for (const fs::perms mode :
       {fs::perms(0640), fs::perms(0600), fs::perms(0660), fs::perms(0604), fs::perms(02660)}) {
    WriteFile("noun1.dat", "\"old\"\r\n");
    // Each of these modes lets the owner write, which WriteFile needs to refill the same file on
    // the next round.
    fs::permissions("noun1.dat", mode);
    const int file = table_.OpenOutput("noun1.dat");
    table_.WriteQuoted(file, "new");
    table_.Close(file);
    EXPECT_EQ(fs::status("noun1.dat").permissions(), mode) << std::oct << static_cast<int>(mode);
    EXPECT_EQ(ReadFile("noun1.dat"), "\"new\"");
  }
  // A new file is made as any file of the user.
  const mode_t umask_now = umask(0);
  // The mask can be read only by setting it, so it is put back at once, before any file is made
  // with a mask of 0.
  umask(umask_now);
  const int file = table_.OpenOutput("verb1.dat");
  table_.Close(file);
  // With a mask of 022, for example, the new file gets 0644. A temporary file made for its owner
  // alone, as mkstemp makes it, would need its mode widened to pass.
  EXPECT_EQ(fs::status("verb1.dat").permissions(), fs::perms(0666 & ~umask_now));
}

TEST_F(DiskFilesTest, ASavedFileKeepsTheOwnerOfTheFileItReplacesWhereItMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  WriteFile("noun1.dat", "\"old\"\r\n");
  // The test runs as root, so a saved file that did not take over the owner would belong to user 0
  // and be told apart from 65534.
  ASSERT_EQ(chown("noun1.dat", 65534, 65534), 0);
  fs::permissions("noun1.dat", fs::perms(0640));
  const int again = table_.OpenOutput("noun1.dat");
  table_.Close(again);
  struct stat saved {};
  ASSERT_EQ(stat("noun1.dat", &saved), 0);
  EXPECT_EQ(saved.st_uid, 65534u);
  EXPECT_EQ(saved.st_gid, 65534u);
  // The mask 07777 drops the file type from st_mode but keeps the set-ID and sticky bits, so one
  // of those set by mistake would show.
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
}

TEST_F(DiskFilesTest, EachSaveHasATemporaryNameOfItsOwn) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  // A second table is needed because one table refuses to open the same file for output twice.
  FileTable other(DiskFileSystem());
  const int first = table_.OpenOutput("noun1.dat");
  const int second = other.OpenOutput("noun1.dat");
  table_.WriteQuoted(first, "first");
  other.WriteQuoted(second, "second");
  const std::vector<std::string> names = DirectoryNames();
  // In sorted order noun1.dat comes first, being the beginning of the other two names, so names[1]
  // and names[2] are the temporary files.
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : {names[1], names[2]}) {
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(noun1\.dat\.new-[A-Za-z0-9]{6})"))) << name;
  }
  table_.Close(first);
  // Both saves are complete, and the one closed last decides what the file holds.
  other.Close(second);
  EXPECT_EQ(ReadFile("noun1.dat"), "\"second\"");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"noun1.dat"});
}

// Saves that a crash, a power cut or a kill interrupted left their temporary files; the editor
// that holds the file's lock removes them, and nothing else.
TEST_F(DiskFilesTest, TheLockHolderRemovesTheTemporaryFilesOfInterruptedSaves) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  // Three forms count as leftovers: the bare .new, .new- with exactly six letters or digits, and
  // .new followed by a number.
  std::vector<std::string> stale = {"noun1.dat.new", "noun1.dat.new-a1B2c3",
                                    "noun1.dat.new-ZZZZZZ"};
  for (int i = 1; i < 100; ++i) stale.push_back("noun1.dat.new" + std::to_string(i));
  // Each name misses those forms by a little: five or seven characters after the dash, an
  // underscore among them, something after the number, a letter in place of it, or the name of
  // another list in front.
  const std::vector<std::string> kept = {
      "noun1.dat.bak",      "noun1.dat.new-abcde", "noun1.dat.new-abcdefg", "noun1.dat.new-abc_ef",
      "noun1.dat.new1.txt", "noun1.dat.newt",      "verb1.dat.new",         "verb1.dat.new-a1B2c3",
      "xnoun1.dat.new",     "noun1.datnew"};
  for (const std::string& name : stale) WriteFile(name, "half");
  for (const std::string& name : kept) WriteFile(name, "keep");
  // Both names have the form of .new with a number, so only their being a folder and a link can
  // spare them.
  fs::create_directory("noun1.dat.new123");
  fs::create_symlink("noun1.dat", "noun1.dat.new100");

  std::unique_ptr<FileLock> lock = DiskFileSystem().LockForEditing("noun1.dat");
  ASSERT_NE(lock, nullptr);
  const int file = table_.OpenOutput("noun1.dat");
  table_.WriteQuoted(file, "new");
  table_.Close(file);
  // Letting go of the lock removes its own file, which would otherwise turn up in the listing
  // below.
  lock.reset();
  EXPECT_EQ(ReadFile("noun1.dat"), "\"new\"");
  std::vector<std::string> left = kept;
  left.insert(left.end(), {"noun1.dat", "noun1.dat.new100", "noun1.dat.new123"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(DirectoryNames(), left) << "a folder and a link are no temporary files";
}

// Notes each sync of a save with what the directory holds at that moment; SyncData fails with
// `data_errno` when it is set. Locks are the operating system's.
class RecordingSync final : public DiskSync {
 public:
  struct Step {
    std::string what;
    std::string old_name_holds;  // the bytes under "noun1.dat"
    std::vector<std::string> names;
  };
  // The names come from a function called at each step, since the directory changes during a save
  // and a list taken at the start would be out of date.
  explicit RecordingSync(std::function<std::vector<std::string>()> names)
      : names_(std::move(names)) {}

  // The temporary file of a save of noun1.dat, in the names noted.
  static constexpr const char* kTemporary = "noun1.dat.new-XXXXXX";

  // "data of NAME: BYTES", the file synced being read under its name.
  bool SyncData(std::FILE* file) override {
    // A FILE* does not know its name, but on Linux the link in /proc/self/fd leads from the
    // descriptor to the path of the open file.
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(fileno(file)));
    const std::string name = path.filename().string();
    // The file is read through a second stream, which sees only what has left the buffer of the
    // first. If a save synced before flushing, the missing bytes would show in this note.
    Note("data of " + (IsTemporary(name) ? std::string(kTemporary) : name) + ": " +
         Bytes(path.string()));
    // The step is noted before the failure is decided, so a sync that fails is still on record and
    // tests can check that nothing follows it.
    if (data_errno == 0) return true;
    // The reason travels in errno, as with a system call: the tests set EIO and expect the program
    // to see kDiskNotReady.
    errno = data_errno;
    return false;
  }
  void SyncFolder(const std::string& folder) noexcept override { Note("folder " + folder); }
  bool KeepProperties(std::FILE* file, const std::string& old_file) override {
    return SystemDiskSync().KeepProperties(file, old_file);
  }
  std::unique_ptr<FileLock> TryLock(const std::string& lock_path) override {
    return SystemDiskSync().TryLock(lock_path);
  }

  std::vector<Step> steps;
  // Stays in force for every later SyncData until it is set back to 0.
  int data_errno = 0;

 private:
  static std::string Bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool IsTemporary(const std::string& name) {
    return std::regex_match(name, std::regex(R"(noun1\.dat\.new-[A-Za-z0-9]{6})"));
  }
  void Note(std::string what) {
    std::vector<std::string> names = names_();
    // Temporary names end in random characters, so each is replaced by one fixed name; only then
    // can whole steps be compared for equality.
    std::replace_if(names.begin(), names.end(), IsTemporary, kTemporary);
    steps.push_back({std::move(what), Bytes("noun1.dat"), std::move(names)});
  }
  std::function<std::vector<std::string>()> names_;
};

// GoogleTest compares vectors of steps with this operator and prints a failed comparison through
// PrintTo. It finds both by the type of their arguments, so they have to stay in this namespace.
bool operator==(const RecordingSync::Step& a, const RecordingSync::Step& b) {
  return std::tie(a.what, a.old_name_holds, a.names) == std::tie(b.what, b.old_name_holds, b.names);
}
void PrintTo(const RecordingSync::Step& step, std::ostream* out) {
  *out << step.what << " / noun1.dat holds " << step.old_name_holds << " /";
  for (const std::string& name : step.names) *out << " " << name;
}

TEST_F(DiskFilesTest, ASaveSyncsTheWholeNewFileBeforeTheRenameAndTheDirectoryAfterIt) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  RecordingSync sync([this] { return DirectoryNames(); });
  const std::unique_ptr<FileSystem> disk = MakeDiskFileSystem(sync);
  FileTable table(*disk);

  const int file = table.OpenOutput("noun1.dat");
  table.WriteQuoted(file, "new");
  table.WriteLineEnd(file);
  EXPECT_TRUE(sync.steps.empty()) << "synced before the close";
  table.Close(file);
  // During the data sync the old list is still under its name with the complete new file beside
  // it; at the folder sync the rename is done and the temporary name gone. A power cut at either
  // point therefore finds one whole version. In the other order the name could lead to data that
  // never reached the disk.
  const std::vector<RecordingSync::Step> expected = {
      {"data of noun1.dat.new-XXXXXX: \"new\"\r\n",
       "\"old\"\r\n",
       {"noun1.dat", RecordingSync::kTemporary}},
      {"folder .", "\"new\"\r\n", {"noun1.dat"}},
  };
  EXPECT_EQ(sync.steps, expected);

  sync.steps.clear();
  // An input file has nothing to make durable, and a sync here would only slow the reading down.
  table.Close(table.OpenInput("noun1.dat"));
  EXPECT_TRUE(sync.steps.empty()) << "a read syncs nothing";
}

// A record is written in place at once: it is synced as a save is, and so is the folder of a
// file made for it.
TEST_F(DiskFilesTest, EachRecordIsSyncedAsItIsWritten) {
  WriteFile("spell_2.dat", "frog");
  RecordingSync sync([this] { return DirectoryNames(); });
  const std::unique_ptr<FileSystem> disk = MakeDiskFileSystem(sync);
  FileTable table(*disk);
  // The missing file is made by the open itself, so its folder is synced before any record is
  // written; spell_2.dat exists already and causes no folder sync.
  const int made = table.OpenRandom("spell_1.dat", 3);
  const int stored = table.OpenRandom("spell_2.dat", 4);
  for (const auto& [file, word] : {std::pair{made, "cat"}, std::pair{stored, "duck"}}) {
    table.RecordBuffer(file) = word;
    // Record 2 of the empty spell_1.dat lies behind a gap of one record, which is filled with
    // three blanks, while in spell_2.dat it follows "frog" directly.
    table.WriteRecord(file, 2);
  }
  table.Close(made);
  table.Close(stored);
  const std::vector<std::string> names = {"spell_1.dat", "spell_2.dat"};
  // The middle field is empty because this test has no noun1.dat. The two closes add no step, as
  // each record was synced when it was written.
  const std::vector<RecordingSync::Step> expected = {
      {"folder .", "", names},
      {"data of spell_1.dat:    cat", "", names},
      {"data of spell_2.dat: frogduck", "", names},
  };
  EXPECT_EQ(sync.steps, expected);

  sync.steps.clear();
  sync.data_errno = EIO;
  const int file = table.OpenRandom("spell_2.dat", 4);
  table.RecordBuffer(file) = "lamb";
  // The failed sync surfaces at the write itself, so the program learns at once that the record
  // may not be on the disk.
  EXPECT_EQ(ErrorOf([&] { table.WriteRecord(file, 3); }), error::kDiskNotReady);
  table.CloseAll();
}

TEST_F(DiskFilesTest, ADataSyncThatFailsKeepsTheOldFileAndRaisesTheDisksError) {
  WriteFile("noun1.dat", "\"old\"\r\n");
  RecordingSync sync([this] { return DirectoryNames(); });
  sync.data_errno = EIO;
  const std::unique_ptr<FileSystem> disk = MakeDiskFileSystem(sync);
  FileTable table(*disk);

  const int file = table.OpenOutput("noun1.dat");
  table.WriteQuoted(file, "new");
  // Close is the last chance to report that the new data did not reach the disk. The rename must
  // then not happen, or a list known to be good would give way to a doubtful one.
  EXPECT_EQ(ErrorOf([&] { table.Close(file); }), error::kDiskNotReady);
  EXPECT_EQ(ReadFile("noun1.dat"), "\"old\"\r\n");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"noun1.dat"});
  // The single step is the data sync that failed; a folder sync after it would mean that the save
  // had gone on.
  ASSERT_EQ(sync.steps.size(), 1u) << "the directory synced after a failed save";
  table.CloseAll();
}

TEST_F(DiskFilesTest, FailuresGiveTheirErrorNumbers) {
  fs::create_directory("folder");
  // Linux file systems commonly allow 255 bytes in a name, so 300 are refused by the system, not
  // by the table's own check of names.
  const std::string long_name(300, 'n');
  struct Case {
    const char* what;
    std::function<void(FileTable&)> action;
    int error_number;
  };
  const std::vector<Case> cases = {
      {"missing input file", [](FileTable& t) { t.OpenInput("noun1.dat"); }, error::kFileNotFound},
      {"directory read as input", [](FileTable& t) { t.ReadItem(t.OpenInput("folder")); },
       error::kPathFileAccess},
      {"directory as output", [](FileTable& t) { t.OpenOutput("folder"); }, error::kPathFileAccess},
      {"directory as random file", [](FileTable& t) { t.OpenRandom("folder", 4); },
       error::kPathFileAccess},
      {"name too long", [&](FileTable& t) { t.OpenOutput(long_name); }, error::kPathFileAccess},
  };
  for (const Case& c : cases) {
    // A new table for each case keeps a file left open by one action from affecting the next.
    FileTable table(DiskFileSystem());
    EXPECT_EQ(ErrorOf([&] { c.action(table); }), c.error_number) << c.what;
  }
  // The refused opens must not leave a new or temporary file behind.
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"folder"});
}

TEST_F(DiskFilesTest, BadNamesAreRefusedBeforeTheDiskIsTouched) {
  // The length is given for the last name because a plain literal would end at its zero byte and
  // test the valid name "a".
  const std::vector<std::string> names = {"",    ".",      "..",   "../noun1.dat",
                                          "a/b", "/tmp/x", "a\\b", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_EQ(ErrorOf([&] { table_.OpenOutput(name); }), error::kBadFileName);
    EXPECT_EQ(ErrorOf([&] { table_.OpenRandom(name, 3); }), error::kBadFileName);
    // The file system is asked directly as well, so the names are refused even when no FileTable
    // stands in front of it.
    EXPECT_EQ(ErrorOf([&] { DiskFileSystem().Open(name, Mode::kInput); }), error::kBadFileName);
  }
  EXPECT_TRUE(DirectoryNames().empty());
  tutor_test::MemoryFileSystem fake;
  FileTable table(fake);
  EXPECT_EQ(ErrorOf([&] { table.OpenInput("../noun1.dat"); }), error::kBadFileName);
  // Zero calls show that the table checks the name itself before it passes anything on.
  EXPECT_EQ(fake.open_calls, 0);
}

TEST_F(DiskFilesTest, RandomAccessRecords) {
  int file = table_.OpenRandom("spell_2.dat", 4);
  EXPECT_EQ(ReadFile("spell_2.dat"), "") << "a missing file is created empty";
  EXPECT_EQ(table_.RecordCount(file), 0);
  // Reading past the end is no error: AtEnd turns true and the buffer is filled with blanks to the
  // record length.
  table_.ReadRecord(file, 1);
  EXPECT_TRUE(table_.AtEnd(file));
  EXPECT_EQ(table_.RecordBuffer(file), "    ");

  // Only the first word has the length of a record: "EF" is padded to "EF  " and "GHIJKL" loses
  // its last two letters.
  for (const auto& [record, word] :
       std::vector<std::pair<long, std::string>>{{1, "ABCD"}, {2, "EF"}, {3, "GHIJKL"}}) {
    table_.RecordBuffer(file) = word;
    table_.WriteRecord(file, record);
  }
  table_.Close(file);
  EXPECT_EQ(ReadFile("spell_2.dat"), "ABCDEF  GHIJ") << "padded and cut to 4";

  file = table_.OpenRandom("spell_2.dat", 4);
  EXPECT_EQ(table_.RecordCount(file), 3);
  // Read out of order, so each record must be found by its number and not by where the last read
  // stopped. AtEnd must also be false again after the read past the end above.
  for (const auto& [record, word] :
       std::vector<std::pair<long, std::string>>{{2, "EF  "}, {1, "ABCD"}, {3, "GHIJ"}}) {
    table_.ReadRecord(file, record);
    EXPECT_FALSE(table_.AtEnd(file)) << "record " << record;
    EXPECT_EQ(table_.RecordBuffer(file), word) << "record " << record;
  }
  table_.ReadRecord(file, 4);
  EXPECT_TRUE(table_.AtEnd(file));
  EXPECT_EQ(table_.RecordBuffer(file), "    ");
  // Records count from 1, so 0 and negative numbers are errors, unlike numbers past the end.
  EXPECT_EQ(ErrorOf([&] { table_.ReadRecord(file, 0); }), error::kBadRecordNumber);
  EXPECT_EQ(ErrorOf([&] { table_.WriteRecord(file, -1); }), error::kBadRecordNumber);

  table_.RecordBuffer(file) = "WXYZ";
  table_.WriteRecord(file, 2);
  table_.RecordBuffer(file) = "LAST";
  // Record 6 starts at byte 5 * 4 = 20 while the file ends at 12, so records 4 and 5 are written
  // as eight blanks.
  table_.WriteRecord(file, 6);
  table_.Close(file);
  EXPECT_EQ(ReadFile("spell_2.dat"), "ABCDWXYZGHIJ        LAST") << "gap filled with blanks";
}

TEST_F(DiskFilesTest, PartialLastRecordIsPastTheEndAndIsOverwrittenByTheNext) {
  WriteFile("spell_3.dat", "ABCDEFG");
  const int file = table_.OpenRandom("spell_3.dat", 5);
  // Seven bytes hold one whole record of 5, and the two bytes left over do not count as a second.
  EXPECT_EQ(table_.RecordCount(file), 1);
  table_.ReadRecord(file, 2);
  EXPECT_TRUE(table_.AtEnd(file));
  table_.RecordBuffer(file) = "HIJKL";
  // Record 2 starts at byte 5 whatever follows there, so "FG" is overwritten and the file ends
  // with 10 bytes, a whole number of records again.
  table_.WriteRecord(file, 2);
  table_.Close(file);
  EXPECT_EQ(ReadFile("spell_3.dat"), "ABCDEHIJKL");
}

// Root may write whatever the modes say: as root, tests/tools/real_disk_test.sh shows the same
// on a read-only file system and as another user.
TEST_F(DiskFilesTest, AFileOrFolderThatRefusesWritingIsOpenedForReadingAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores the modes";
  WriteFile("spell_2.dat", "frogduck");
  fs::permissions("spell_2.dat", fs::perms::owner_read | fs::perms::group_read);
  int file = table_.OpenRandom("spell_2.dat", 4);
  EXPECT_EQ(table_.RecordCount(file), 2);
  table_.ReadRecord(file, 2);
  EXPECT_EQ(table_.RecordBuffer(file), "duck");
  table_.RecordBuffer(file) = "lamb";
  // Record 3 would lengthen the file and record 1 would overwrite it; both must be refused, and
  // the file stays as it was.
  EXPECT_EQ(ErrorOf([&] { table_.WriteRecord(file, 3); }), error::kPermissionDenied);
  EXPECT_EQ(ErrorOf([&] { table_.WriteRecord(file, 1); }), error::kPermissionDenied);
  table_.Close(file);
  EXPECT_EQ(ReadFile("spell_2.dat"), "frogduck");

  // A missing file in a folder that refuses writing is empty and is not made.
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  // The folder can still be read and searched but takes no new names. The open succeeds all the
  // same, and only an attempt to write raises the error.
  file = table_.OpenRandom("spell_3.dat", 5);
  EXPECT_EQ(table_.RecordCount(file), 0);
  table_.ReadRecord(file, 1);
  EXPECT_TRUE(table_.AtEnd(file));
  EXPECT_EQ(ErrorOf([&] { table_.WriteRecord(file, 1); }), error::kPermissionDenied);
  table_.Close(file);
  // Write permission is needed to remove what a folder holds, so it is given back before the
  // scratch directory is cleared away.
  fs::permissions(".", fs::perms::owner_all);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"spell_2.dat"});
}

// The device stands for a full disk; a record written to it would be error 61 (a real full disk
// at a record's write is in tests/tools/system_calls_test.sh).
TEST_F(DiskFilesTest, ANameThatIsNotARegularFileIsErrorSeventyFiveAtItsOpen) {
  alarm(10);  // a FIFO opened for reading waits for a writer: the test would never end
  fs::create_directory("folder");
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  // Making a device file takes root, but anyone may link to one. Like the link to the FIFO below,
  // it shows that the kind of file is judged at the end of the link.
  fs::create_symlink("/dev/full", "device");
  fs::create_symlink("fifo", "link");
  const std::vector<std::string> names_before = DirectoryNames();
  for (const char* name : {"folder", "fifo", "device", "link"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { table_.OpenInput(name); }), error::kPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { table_.OpenRandom(name, 4); }), error::kPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { table_.OpenOutput(name); }), error::kPathFileAccess);
  }
  // A refused OpenOutput must neither replace the odd file nor leave a temporary one beside it.
  EXPECT_EQ(DirectoryNames(), names_before);
  // A pending alarm would otherwise go off during a later test and kill the whole test program.
  alarm(0);
}

// A class's shared lists linked into a pupil's folder: shared/ holds the files, the current
// folder the links.
class LinkedFilesTest : public DiskFilesTest {
 protected:
  void SetUp() override {
    // Has to come first: it enters the scratch directory, and every path below is relative to
    // that.
    DiskFilesTest::SetUp();
    fs::create_directory("shared");
    for (const char* name : {"noun1.dat", "verb1.dat", "adverb1.dat", "spell_1.dat"}) {
      // The spelling file holds bare records of three letters, so it gets one whole record; the
      // other lists only need some old content.
      WriteFile(std::string("shared/") + name, name == std::string("spell_1.dat") ? "cat" : "old");
    }
    fs::create_symlink("shared/noun1.dat", "noun1.dat");
    // A chain of two links, a link by its absolute path, links to files still missing.
    fs::create_symlink("shared/verb1.dat", "verb1.link");
    fs::create_symlink("verb1.link", "verb1.dat");
    // The other links hold relative targets. With this one the target's folder becomes an absolute
    // path, which the test of folder syncs expects to see.
    fs::create_symlink(fs::absolute("shared/adverb1.dat"), "adverb1.dat");
    fs::create_symlink("shared/adject1.dat", "adject1.dat");
    fs::create_symlink("shared/spell_1.dat", "spell_1.dat");
    fs::create_symlink("shared/spell_2.dat", "spell_2.dat");
    // Taken last, so that it lists every link just made and can serve as the state to return to.
    names_ = DirectoryNames();
  }
  // Every name of the current folder but shared/ is still a link.
  void ExpectLinksKept() const {
    // A save that renamed its file over the link would leave the same names, so each is also
    // checked for still being a link. The comparison of names catches temporary files left beside
    // the links.
    EXPECT_EQ(DirectoryNames(), names_);
    for (const std::string& name : names_) {
      if (name != "shared") {
        EXPECT_TRUE(fs::is_symlink(name)) << name;
      }
    }
  }
  std::vector<std::string> SharedNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("shared")) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::vector<std::string> names_;
};

// Notes the folders synced; syncs and locks are the operating system's.
class FolderRecordingSync final : public DiskSync {
 public:
  bool SyncData(std::FILE* file) override { return SystemDiskSync().SyncData(file); }
  // The call is only noted and not passed on; the test is about which folder a save names.
  void SyncFolder(const std::string& folder) noexcept override { folders.push_back(folder); }
  bool KeepProperties(std::FILE* file, const std::string& old_file) override {
    return SystemDiskSync().KeepProperties(file, old_file);
  }
  std::unique_ptr<FileLock> TryLock(const std::string& lock_path) override {
    return SystemDiskSync().TryLock(lock_path);
  }
  std::vector<std::string> folders;
};

TEST_F(LinkedFilesTest, ASaveWritesThroughTheLinkAndSyncsTheTargetsFolder) {
  FolderRecordingSync sync;
  const std::unique_ptr<FileSystem> disk = MakeDiskFileSystem(sync);
  FileTable table(*disk);
  for (const char* name : {"noun1.dat", "verb1.dat", "adverb1.dat", "adject1.dat"}) {
    SCOPED_TRACE(name);
    // Each save must name exactly one folder, so the notes of the previous one are dropped first.
    sync.folders.clear();
    const int file = table.OpenOutput(name);
    table.WriteQuoted(file, "new");
    table.Close(file);
    EXPECT_EQ(ReadFile(std::string("shared/") + name), "\"new\"");
    // The rename happens in the folder of the target, so that is the folder to sync; syncing the
    // pupil's own would not make the new entry there durable. It is named as the link gives it:
    // "shared" for relative links, the full path for adverb1.dat.
    EXPECT_EQ(sync.folders, std::vector<std::string>{name == std::string("adverb1.dat")
                                                         ? fs::absolute("shared").string()
                                                         : "shared"});
  }
  ExpectLinksKept();
  // adject1.dat is new, made by the save at the end of its dangling link. spell_2.dat is absent
  // because nothing has opened it.
  EXPECT_EQ(SharedNames(), (std::vector<std::string>{"adject1.dat", "adverb1.dat", "noun1.dat",
                                                     "spell_1.dat", "verb1.dat"}));
}

TEST_F(LinkedFilesTest, ARecordIsWrittenThroughTheLink) {
  for (const char* name : {"spell_1.dat", "spell_2.dat"}) {
    const int file = table_.OpenRandom(name, 3);
    table_.RecordBuffer(file) = "dog";
    // Record 2 follows "cat" in spell_1.dat. spell_2.dat did not exist, so its first record is
    // filled with blanks.
    table_.WriteRecord(file, 2);
    table_.Close(file);
  }
  EXPECT_EQ(ReadFile("shared/spell_1.dat"), "catdog");
  EXPECT_EQ(ReadFile("shared/spell_2.dat"), "   dog") << "made at the link's end";
  ExpectLinksKept();
}

// Two pupils' folders link to the same list: the lock is beside the list itself, and its holder
// removes the temporary files of interrupted saves there.
TEST_F(LinkedFilesTest, TheLockIsTheLinkedFilesOwn) {
  WriteFile("shared/noun1.dat.new-h4lf5v", "half");
  fs::create_directory("other");
  fs::create_symlink("../shared/noun1.dat", "other/noun1.dat");
  const std::unique_ptr<FileLock> lock = DiskFileSystem().LockForEditing("noun1.dat");
  ASSERT_NE(lock, nullptr);
  // Taking the lock has already removed the leftover, even before any save, and the lock's own
  // file stands beside the list and not beside the link.
  EXPECT_EQ(SharedNames(), (std::vector<std::string>{"adverb1.dat", "noun1.dat", "noun1.dat.lock",
                                                     "spell_1.dat", "verb1.dat"}));
  // A name may not contain a slash, so the second pupil's link can be reached only by entering
  // that folder.
  fs::current_path("other");
  EXPECT_EQ(DiskFileSystem().LockForEditing("noun1.dat"), nullptr);
  // The lock is let go at the end of the test, after this return, so a relative path used for its
  // removal still means the same place.
  fs::current_path("..");
}

TEST_F(DiskFilesTest, ALoopOfLinksIsErrorSeventyFive) {
  fs::create_symlink("b.dat", "a.dat");
  fs::create_symlink("a.dat", "b.dat");
  EXPECT_EQ(ErrorOf([&] { table_.OpenInput("a.dat"); }), error::kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { table_.OpenRandom("a.dat", 3); }), error::kPathFileAccess);
  EXPECT_EQ(ErrorOf([&] { table_.OpenOutput("a.dat"); }), error::kPathFileAccess);
  // An error and not null: null would tell the editor that someone else has the file open, which
  // is not the case here.
  EXPECT_EQ(ErrorOf([&] { table_.LockForEditing("a.dat"); }), error::kPathFileAccess);
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// --- the editors' locks ---

TEST_F(DiskFilesTest, AnEditorsLockKeepsOthersOffUntilLetGoAndLeavesNoFile) {
  std::unique_ptr<FileLock> lock = DiskFileSystem().LockForEditing("noun1.dat");
  ASSERT_NE(lock, nullptr);
  // The second attempt returns null at once instead of waiting, even within one process. No
  // noun1.dat exists, so a list can be locked before it is first saved.
  EXPECT_EQ(DiskFileSystem().LockForEditing("noun1.dat"), nullptr);
  // This lock is a temporary and gone at the end of the statement, so its file is missing from the
  // listing below.
  EXPECT_NE(DiskFileSystem().LockForEditing("verb1.dat"), nullptr) << "another file";
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"noun1.dat.lock"});
  lock.reset();
  EXPECT_TRUE(DirectoryNames().empty());
  lock = DiskFileSystem().LockForEditing("noun1.dat");
  EXPECT_NE(lock, nullptr) << "let go";
  EXPECT_EQ(ErrorOf([&] { table_.LockForEditing("../noun1.dat"); }), error::kBadFileName);
}

// Another process holds the lock until it is killed, as an editor that crashes: the lock is free
// again, and its file, which stayed behind, is taken and then removed.
TEST_F(DiskFilesTest, ALockOfAnotherProcessHoldsUntilThatProcessDies) {
  // The pipe tells the parent when the child has tried for the lock; without it the parent might
  // look before the lock is taken.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t editor = fork();
  ASSERT_GE(editor, 0);
  if (editor == 0) {
    const std::unique_ptr<FileLock> lock = DiskFileSystem().LockForEditing("noun1.dat");
    const char held = lock != nullptr ? 'y' : 'n';
    // _exit ends the child without running the exit handlers and flushing the buffers it inherited
    // from the test program.
    if (write(ready[1], &held, 1) != 1) _exit(1);
    // pause returns after a handled signal, so it is called again and again until the parent kills
    // the process.
    for (;;) pause();
  }
  // With its own writing end closed, the parent's read returns 0 if the child dies early, instead
  // of waiting forever.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(DiskFileSystem().LockForEditing("noun1.dat"), nullptr);
  kill(editor, SIGKILL);
  // Waiting makes sure that the process is gone and the system has released its lock before the
  // next attempt.
  waitpid(editor, nullptr, 0);
  // A killed process cannot tidy up, so the file remains. Its mere existence must therefore not
  // count as a lock.
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"noun1.dat.lock"});
  std::unique_ptr<FileLock> lock = DiskFileSystem().LockForEditing("noun1.dat");
  EXPECT_NE(lock, nullptr);
  lock.reset();
  EXPECT_TRUE(DirectoryNames().empty());
}

// --- failures through the seam ---

TEST(FileTableFaults, FailedWriteNeverReplacesTheOldFile) {
  // The table has two ways to let go of a broken file, and neither may put the half-written list
  // in place of the old one.
  for (const bool close_normally : {true, false}) {
    SCOPED_TRACE(close_normally ? "Close" : "CloseAll");
    tutor_test::MemoryFileSystem file_system;
    file_system.files["noun1.dat"] = "\"old\"\r\n";
    FileTable table(file_system);
    const int file = table.OpenOutput("noun1.dat");
    table.WriteQuoted(file, "cat");
    // Too little for "mouse", which takes 7 bytes with its quotes.
    file_system.write_capacity = 3;
    EXPECT_EQ(ErrorOf([&] { table.WriteQuoted(file, "mouse"); }), error::kDiskFull);
    // There is room again, yet the file must go on refusing: part of an item is already lost, and
    // later writes would hide the gap.
    file_system.write_capacity.reset();
    EXPECT_EQ(ErrorOf([&] { table.WriteLineEnd(file); }), error::kDiskFull)
        << "a broken file takes no more writes";
    if (close_normally) {
      // Close repeats the error because the program expects a saved file from it; CloseAll
      // abandons the file and raises nothing.
      EXPECT_EQ(ErrorOf([&] { table.Close(file); }), error::kDiskFull);
    } else {
      table.CloseAll();
    }
    EXPECT_EQ(file_system.files["noun1.dat"], "\"old\"\r\n");
    EXPECT_EQ(ErrorOf([&] { table.Close(file); }), error::kBadFileNumber) << "still open";
  }
}

TEST(FileTableFaults, ErrorsOfTheFileSystemReachTheProgram) {
  tutor_test::MemoryFileSystem file_system;
  file_system.files["noun1.dat"] = "cat\r\n";
  FileTable table(file_system);

  file_system.Fail(Fault::kOpen, error::kPermissionDenied, "verb1.dat");
  EXPECT_EQ(ErrorOf([&] { table.OpenOutput("verb1.dat"); }), error::kPermissionDenied);
  // This file simply does not exist; the failure set above is for verb1.dat alone.
  EXPECT_EQ(ErrorOf([&] { table.OpenInput("adverb1.dat"); }), error::kFileNotFound);

  const int in = table.OpenInput("noun1.dat");
  EXPECT_EQ(in, 1) << "failed opens take no file number";
  file_system.Fail(Fault::kRead, error::kDiskNotReady);
  EXPECT_EQ(ErrorOf([&] { table.ReadItem(in); }), error::kDiskNotReady);
  file_system.Heal();

  const int out = table.OpenOutput("adject1.dat");
  table.WriteQuoted(out, "red");
  file_system.Fail(Fault::kClose, error::kDiskNotReady);
  EXPECT_EQ(ErrorOf([&] { table.Close(out); }), error::kDiskNotReady);
  // A failed close must not leave a new file that looks like a finished save.
  EXPECT_FALSE(file_system.files.contains("adject1.dat"));
  EXPECT_EQ(ErrorOf([&] { table.Close(out); }), error::kBadFileNumber) << "closed all the same";

  table.CloseAll();
  // The failed read did not close the input, which held its number until CloseAll released it.
  EXPECT_EQ(ErrorOf([&] { table.AtEnd(in); }), error::kBadFileNumber);
}

TEST(FileTableFaults, FileNumbersAndModesAreChecked) {
  tutor_test::MemoryFileSystem file_system;
  file_system.files["noun1.dat"] = "cat\r\n";
  FileTable table(file_system);
  // These take numbers 1 to 3. Number 4 is then valid but not open, and 5 is out of range.
  const int in = table.OpenInput("noun1.dat");
  const int out = table.OpenOutput("verb1.dat");
  const int random = table.OpenRandom("spell_1.dat", 3);
  struct Case {
    const char* what;
    std::function<void()> action;
    int error_number;
  };
  // The order matters at the end: the second input of noun1.dat succeeds, shown by 0, and takes
  // the last of the four numbers, so the next open fails with 67. The refused opens before it must
  // not have used up a number.
  const std::vector<Case> cases = {
      {"file number 0", [&] { table.ReadItem(0); }, error::kBadFileNumber},
      {"file number 5", [&] { table.WriteComma(5); }, error::kBadFileNumber},
      {"file number not open", [&] { table.Close(4); }, error::kBadFileNumber},
      {"read from output", [&] { table.ReadItem(out); }, error::kBadFileMode},
      {"end test on output", [&] { table.AtEnd(out); }, error::kBadFileMode},
      {"write to input", [&] { table.WriteQuoted(in, "x"); }, error::kBadFileMode},
      {"record of input", [&] { table.ReadRecord(in, 1); }, error::kBadFileMode},
      {"item of random file", [&] { table.ReadItem(random); }, error::kBadFileMode},
      {"output open twice", [&] { table.OpenOutput("verb1.dat"); }, error::kFileAlreadyOpen},
      {"random open as input", [&] { table.OpenInput("spell_1.dat"); }, error::kFileAlreadyOpen},
      {"record length 0", [&] { table.OpenRandom("spell_2.dat", 0); }, error::kIllegalFunctionCall},
      {"second input of the same file", [&] { table.OpenInput("noun1.dat"); }, 0},
      {"a fifth file", [&] { table.OpenInput("noun1.dat"); }, 67},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.error_number) << c.what;
}

TEST(FileTableFaults, EveryFileOperationIsCounted) {
  tutor_test::MemoryFileSystem file_system;
  file_system.files["noun1.dat"] = "cat\r\n";
  FileTable table(file_system);
  // Set by the opens and used by the operations after them, so the list works only when it is run
  // in order.
  int file = 0;
  const std::vector<std::function<void()>> operations = {
      [&] { file = table.OpenInput("noun1.dat"); },
      [&] { table.AtEnd(file); },
      [&] { table.ReadItem(file); },
      [&] { ErrorOf([&] { table.ReadItem(file); }); },
      [&] { table.Close(file); },
      [&] { file = table.OpenRandom("spell_1.dat", 3); },
      [&] { table.WriteRecord(file, 1); },
      [&] { table.ReadRecord(file, 1); },
      [&] { table.RecordCount(file); },
      [&] { table.LockForEditing("noun1.dat"); },
      [&] { table.CloseAll(); },
  };
  // Reads, end tests and counts must raise the number as well as writes, and so must the second
  // ReadItem, which fails past the end. Any increase is enough, as one operation may consist of
  // several counted steps.
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const std::uint64_t before = table.change_count();
    operations[i]();
    EXPECT_GT(table.change_count(), before) << "operation " << i;
  }
}

}  // namespace
}  // namespace console
