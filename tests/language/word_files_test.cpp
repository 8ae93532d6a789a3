/*
 * Checks the readers of word lists, sentence files and spelling files against exact bytes on an
 * in-memory disk. The first two are text, split into items at line ends and commas and ended by
 * byte 26; spelling files have records of a fixed length without separators. A test writes a file,
 * reads it through the fixture's table of open files and compares entries, counts or the error
 * raised. Several also check that no file number is still taken afterwards.
 */
#include "language/word_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/runtime_error.h"
#include "tests/support/error_of.h"
#include "tests/support/memory_file_system.h"

namespace language {
namespace {

using tutor_test::ErrorOf;

// Each test with word files in memory.
class WordFilesTest : public ::testing::Test {
 protected:
  void WriteFile(std::string_view name, const std::string& bytes) {
    disk_.files[std::string(name)] = bytes;
  }
  // Throws when the file does not exist, where indexing the map would quietly add an empty one.
  std::string ReadFile(std::string_view name) { return disk_.files.at(std::string(name)); }
  // The table's entries 1 to count.
  static std::vector<std::string> Entries(const TextTable& table, int count) {
    // Entry 0 is left out because the tables are filled from 1, so the table needs at least count
    // + 1 elements.
    return {table.begin() + 1, table.begin() + 1 + count};
  }
  // True when every file was closed: the next open gets file number 1.
  bool NoFileLeftOpen() {
    // A file still open on number 1 pushes the probe to another number. The probe is closed again
    // so that the check itself leaves nothing open.
    const int file = files_.OpenRandom("probe.dat", 1);
    files_.Close(file);
    return file == 1;
  }

  tutor_test::MemoryFileSystem disk_;
  // Built on disk_ and so declared after it: members are constructed in the order of declaration
  // and destroyed in reverse.
  console::FileTable files_{disk_};
};

TEST_F(WordFilesTest, WordListEntriesAreReadInFileOrder) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> entries;
  };
  // The literal with byte 26 is in two parts because a hex escape takes in every hex digit after
  // it: in one piece, the c and a of "cat" would become part of the escape.
  const std::vector<Case> cases = {
      {"as the editor writes them", "\"dog\"\r\n\"cat\"\r\n", {"dog", "cat"}},
      {"one word", "\"dog\"\r\n", {"dog"}},
      {"unquoted, the last line without a line end", "dog\r\ncat", {"dog", "cat"}},
      {"a comma splits an unquoted line", "dog, cat\r\n", {"dog", "cat"}},
      {"a blank line at the end is an empty entry", "\"dog\"\r\n\r\n", {"dog", ""}},
      {"byte 26 ends the file",
       "dog\r\n\x1a"
       "cat\r\n",
       {"dog"}},
  };
  for (const Case& word_case : cases) {
    SCOPED_TRACE(word_case.what);
    WriteFile("noun1.dat", word_case.bytes);
    TextTable table;
    EXPECT_EQ(LoadWordList(files_, kNounBase, kFirstSuffix, table),
              static_cast<int>(word_case.entries.size()));
    EXPECT_EQ(Entries(table, static_cast<int>(word_case.entries.size())), word_case.entries);
    EXPECT_TRUE(NoFileLeftOpen());
  }
}

TEST_F(WordFilesTest, TablesKeepTheFirstHundredEntriesAndTellOfMore) {
  // 100 fills the table exactly and 101 is the first size that leaves something over. Entries
  // begin at 1, so the last one kept is table[100].
  for (const int words : {100, 101, 150}) {
    SCOPED_TRACE(words);
    std::string bytes;
    for (int word = 1; word <= words; ++word) bytes += "\"w" + std::to_string(word) + "\"\r\n";
    WriteFile("adverb1.dat", bytes);
    TextTable table;
    const TableRead read = ReadWordList(files_, "adverb1.dat", table);
    EXPECT_EQ(read.count, 100);
    EXPECT_EQ(read.more_in_file, words > 100);
    EXPECT_EQ(table[100], "w100");
    EXPECT_TRUE(NoFileLeftOpen());
    EXPECT_EQ(ReadFile("adverb1.dat"), bytes) << "the file itself is never cut";
  }
}

TEST_F(WordFilesTest, SentenceRecordsAreCountedAndReadFromTheStart) {
  WriteFile(kSentenceFileName,
            "\"Birds sing.\",\"S-V\"\r\n"
            "\"Yes, we ate lunch.\",\"S-V-DO\"\r\n"
            "\"Mom gave me a hug.\",\"S-V-IO-DO\"");
  SentenceFile file(files_);
  EXPECT_EQ(file.Count(), 3);

  const SentenceRecord second = file.Read(2);
  EXPECT_EQ(second.sentence, "Yes, we ate lunch.");
  EXPECT_EQ(second.pattern, "S-V-DO");
  EXPECT_EQ(file.Read(9).sentence, "Mom gave me a hug.") << "past the end: the last";

  TextTable sentences;
  TextTable patterns;
  const TableRead read = ReadSentenceFile(files_, sentences, patterns);
  EXPECT_EQ(read.count, 3);
  EXPECT_FALSE(read.more_in_file);
  EXPECT_EQ(Entries(sentences, 3),
            (std::vector<std::string>{"Birds sing.", "Yes, we ate lunch.", "Mom gave me a hug."}));
  EXPECT_EQ(Entries(patterns, 3), (std::vector<std::string>{"S-V", "S-V-DO", "S-V-IO-DO"}));
  // The SentenceFile above is still in scope, so this also shows that it holds no file open
  // between calls.
  EXPECT_TRUE(NoFileLeftOpen());
}

// A record is read from the nearest mark before it, and comes out as a reading from the start
// gives it: across the marks at records 257, 513 and 769 of a file of about 1,000, in a UTF-8 file
// whose encoding was decided long before a mark, and at a mark that falls inside an item cut at
// 255 letters (record 256's pattern name; record 600's sentence is long too, so that the items
// still pair up).
TEST_F(WordFilesTest, EverySentenceIsReadFromTheMarkBeforeIt) {
  // The first three bytes are the UTF-8 byte order mark. The two bytes C3 AB then count as one
  // letter, which comes out as the single byte 89 of code page 437, as the check on record 1 near
  // the end shows.
  std::string bytes = "\xEF\xBB\xBF";
  for (int record = 1; record <= 1000; ++record) {
    const std::string number = std::to_string(record);
    const std::string sentence = record == 600 ? std::string(300, 'S') : "Zo\xC3\xAB ran " + number;
    const std::string pattern = record == 256 ? std::string(300, 'P') : "S-V";
    bytes += "\"" + sentence + "\",\"" + pattern + "\"\r\n";
  }
  WriteFile(kSentenceFileName, bytes);
  std::vector<SentenceRecord> from_the_start;
  const int input = files_.OpenInput(kSentenceFileName);
  while (!files_.AtEnd(input)) {
    SentenceRecord record;
    record.sentence = files_.ReadItem(input);
    record.pattern = files_.ReadItem(input);
    from_the_start.push_back(record);
  }
  files_.Close(input);
  // An assertion, not an expectation, because the index on the next line relies on this size.
  ASSERT_EQ(from_the_start.size(), 1001u);
  EXPECT_EQ(from_the_start[256].sentence, std::string(45, 'P')) << "record 257 goes on with 256's";

  SentenceFile file(files_);
  ASSERT_EQ(file.Count(), 1001);
  for (int record = 1; record <= file.Count(); ++record) {
    const SentenceRecord read = file.Read(record);
    ASSERT_EQ(read.sentence, from_the_start[record - 1].sentence) << record;
    ASSERT_EQ(read.pattern, from_the_start[record - 1].pattern) << record;
  }
  EXPECT_EQ(file.Read(1).sentence, "Zo\x89 ran 1");
  EXPECT_TRUE(NoFileLeftOpen());
}

TEST_F(WordFilesTest, MissingAndEmptyFilesRaiseTheirErrors) {
  TextTable table;
  TextTable patterns;
  // The braces in SentenceFile{files_} matter: with parentheses the statement would declare a new
  // variable called files_ instead of building a temporary from the fixture's table.
  const std::vector<std::pair<const char*, std::function<void()>>> readers = {
      {"word list", [&] { LoadWordList(files_, kVerbBase, kObjectVerbSuffix, table); }},
      {"sentence count", [&] { SentenceFile{files_}; }},
      {"sentence file", [&] { ReadSentenceFile(files_, table, patterns); }},
  };
  struct Case {
    const char* what;
    bool exists;
    std::string bytes;
    int error;
  };
  const std::vector<Case> cases = {
      {"missing", false, "", console::error::kFileNotFound},
      {"no bytes", true, "", console::error::kInputPastEnd},
      {"byte 26 first", true, "\x1a\"dog\"\r\n", console::error::kInputPastEnd},
  };
  for (const Case& file_case : cases) {
    for (const auto& [reader, read] : readers) {
      SCOPED_TRACE(std::string(file_case.what) + ", " + reader);
      for (const std::string_view name : {"verb2.dat", "sentence.dat"}) {
        disk_.files.erase(std::string(name));
        if (file_case.exists) WriteFile(name, file_case.bytes);
      }
      EXPECT_EQ(ErrorOf(read), file_case.error);
      files_.CloseAll();  // as the error handler does
    }
  }
}

TEST_F(WordFilesTest, ASentenceWithoutItsPatternNameIsInputPastTheEnd) {
  // Counting reads both items of each record, so the lone sentence at the end raises the error in
  // the constructor, before any record is asked for.
  WriteFile(kSentenceFileName, "\"Birds sing.\",\"S-V\"\r\n\"Dogs bark.\"\r\n");
  EXPECT_EQ(ErrorOf([&] { SentenceFile{files_}; }), console::error::kInputPastEnd);
}

TEST_F(WordFilesTest, AFailingDiskReachesTheErrorHandler) {
  using Operation = tutor_test::MemoryFileSystem::Operation;
  WriteFile("noun1.dat", "\"dog\"\r\n");
  WriteFile(kSentenceFileName, "\"Birds sing.\",\"S-V\"\r\n");
  WriteFile("spell_1.dat", "cat");
  TextTable table;
  for (const Operation operation : {Operation::kOpen, Operation::kRead}) {
    // Without a file name the failure applies to whichever file is used, so one setting serves all
    // three readers.
    disk_.Fail(operation, console::error::kDiskNotReady);
    EXPECT_EQ(ErrorOf([&] { LoadWordList(files_, kNounBase, kFirstSuffix, table); }),
              console::error::kDiskNotReady);
    EXPECT_EQ(ErrorOf([&] { SentenceFile{files_}; }), console::error::kDiskNotReady);
    EXPECT_EQ(ErrorOf([&] {
                SpellingFile file(files_, 1);
                std::string word;
                file.Read(1, word);
              }),
              console::error::kDiskNotReady);
    files_.CloseAll();
    disk_.Heal();
  }
}

TEST_F(WordFilesTest, SpellingRecordsAreFixedLengthWithNoSeparators) {
  struct Case {
    const char* what;
    int level;
    std::string bytes;
    std::vector<std::string> words;
  };
  // A record has level + 2 bytes: at level 2 the 14 bytes of the third case make three words of 4
  // and leave 2 over. At level 4 a line end is just two more bytes of a word.
  const std::vector<Case> cases = {
      {"three records of 4", 2, "bookfishjump", {"book", "fish", "jump"}},
      {"no records", 1, "", {}},
      {"a part of a record at the end is no word", 2, "bookfishjumpsw", {"book", "fish", "jump"}},
      {"bytes kept as they are", 4, "Friend\r\nabcdfriend", {"Friend", "\r\nabcd", "friend"}},
  };
  for (const Case& spelling_case : cases) {
    SCOPED_TRACE(spelling_case.what);
    const std::string name = SpellingFileName(spelling_case.level);
    WriteFile(name, spelling_case.bytes);
    SpellingFile file(files_, spelling_case.level);
    EXPECT_EQ(file.record_length(), spelling_case.level + 2);
    const auto count = static_cast<long>(spelling_case.words.size());
    EXPECT_EQ(file.Count(), count);
    std::string word;
    for (long record = 1; record <= count; ++record) {
      EXPECT_TRUE(file.Read(record, word));
      EXPECT_EQ(word, spelling_case.words[record - 1]);
    }
    // Reading one past the last word gives false and a blank word, even where part of a record
    // stands there: the result is four blanks, not "sw" with two blanks.
    EXPECT_FALSE(file.Read(count + 1, word));
    EXPECT_EQ(word, std::string(file.record_length(), ' '));
    file.Close();
    EXPECT_EQ(ReadFile(name), spelling_case.bytes) << "reading changes nothing";
  }
}

TEST_F(WordFilesTest, AMissingSpellingFileIsCreatedEmpty) {
  SpellingFile file(files_, 3);
  EXPECT_EQ(file.Count(), 0);
  file.Close();
  EXPECT_EQ(ReadFile("spell_3.dat"), "");
}

TEST_F(WordFilesTest, SpellingWordsAreFoundByteForByte) {
  WriteFile("spell_1.dat", "Catdogsun\xFF\xFEzdogab");  // "ab": a partial record, no word
  SpellingFile file(files_, 1);
  SpellingWordSet words(file);
  // The 17 bytes are five records and 2 bytes over. A word is found only by its exact bytes at
  // full length, so the partial record is absent both as it stands and padded with a blank.
  const std::pair<const char*, bool> lookups[] = {
      {"dog", true}, {"Cat", true},   {"\xFF\xFEz", true}, {"cat", false},
      {"do", false}, {"dogs", false}, {"ab", false},       {"ab ", false},
  };
  for (const auto& [word, found] : lookups) EXPECT_EQ(words.Contains(word), found) << word;

  // The file holds "dog" twice: it stays a word until both of its records are changed.
  words.Replace("dog", "owl");
  EXPECT_TRUE(words.Contains("dog"));
  EXPECT_TRUE(words.Contains("owl"));
  words.Replace("dog", "elk");
  EXPECT_FALSE(words.Contains("dog"));
  words.Add("ant");
  EXPECT_TRUE(words.Contains("ant"));
  file.Close();
}

// 20,000 words, read a block of thousands of records at a time, not record by record: the fourth
// read would fail.
TEST_F(WordFilesTest, TheWordSetReadsTheFileInBlocks) {
  constexpr int kWords = 20'000;
  const auto word_of = [](int number) {
    std::string word(6, 'a');
    // Writes the number in base 26, with a for 0 and the units in the last letter: 28 gives
    // "aaaabc".
    for (int place = 5; place >= 0; --place, number /= 26) word[place] += number % 26;
    return word;
  };
  std::string bytes;
  for (int number = 0; number < kWords; ++number) bytes += word_of(number * 7);
  WriteFile("spell_4.dat", bytes);
  SpellingFile file(files_, 4);
  // Set after the file is opened, so that only reads from here on count. Three may succeed, so the
  // 20,000 records must come at an average of about 6,667 or more to a read.
  disk_.Fail(tutor_test::MemoryFileSystem::Operation::kRead, console::error::kDiskNotReady,
             "spell_4.dat", 3);
  const SpellingWordSet words(file);
  // Only multiples of 7 were written, so six of every seven lookups must find nothing.
  for (int number = 0; number < kWords * 7; ++number) {
    ASSERT_EQ(words.Contains(word_of(number)), number % 7 == 0) << word_of(number);
  }
  file.Close();
}

TEST_F(WordFilesTest, OnlyLevelsOneToFourHaveASpellingFile) {
  for (const int level : {0, 5, 6}) {
    EXPECT_EQ(ErrorOf([&] { SpellingFile(files_, level); }), console::error::kIllegalFunctionCall)
        << level;
  }
  EXPECT_TRUE(NoFileLeftOpen());
}

TEST(WordFileNames, AreBuiltFromTheirParts) {
  EXPECT_EQ(WordListFileName(kAdjectiveBase, kFirstSuffix), "adject1.dat");
  EXPECT_EQ(WordListFileName(kVerbBase, kObjectVerbSuffix), "verb2.dat");
  EXPECT_EQ(SpellingFileName(4), "spell_4.dat");
  // Pattern names are matched exactly: small letters or a blank at the end are enough to fail.
  EXPECT_TRUE(IsPatternName("S-V-DO-OC"));
  EXPECT_FALSE(IsPatternName("s-v"));
  EXPECT_FALSE(IsPatternName("S-V "));
}

}  // namespace
}  // namespace language
