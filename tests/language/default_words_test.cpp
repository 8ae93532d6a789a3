/*
 * Checks that the word and sentence data keeps to the limits and the exact layout that the
 * program's readers and editors work with. The fixture copies each file from the source tree named
 * by TUTOR_SOURCE_DIR into a scratch directory and makes that the current one, so the bare file
 * names resolve to the copies. Each test then loads the entries through the readers and checks
 * them one by one. For the quoted text files it also rebuilds the bytes from the loaded tables and
 * compares them with the raw file, which shows up differences in layout that reading hides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "console/disk/system_disk_sync.h"
#include "language/word_files.h"
#include "tests/support/scratch_directory.h"

// The word and sentence files shipped in data/words, read by the program's own readers from a copy
// of their own.
namespace language {
namespace {

namespace fs = std::filesystem;

class DefaultWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* source = std::getenv("TUTOR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const std::string_view name : kWordFileNames) {
      const fs::path shipped = fs::path(source) / "data" / "words" / name;
      ASSERT_TRUE(fs::exists(shipped)) << shipped;
      fs::copy_file(shipped, directory_.path() / name);
    }
    previous_ = fs::current_path();
    fs::current_path(directory_.path());
  }
  // Runs before the fixture's members are destroyed, so the process has left the scratch directory
  // by then.
  void TearDown() override { fs::current_path(previous_); }

  static std::string ReadFile(std::string_view name) {
    std::ifstream in{std::string(name), std::ios::binary};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The bytes of a text file as the editors write it: each line its items in quotes, separated by
  // commas, ended by CR LF.
  static std::string EditorBytes(const TextTable& first, const TextTable* second, int count) {
    std::string bytes;
    for (int entry = 1; entry <= count; ++entry) {
      bytes += '"' + first[entry] + '"';
      if (second != nullptr) bytes += ",\"" + (*second)[entry] + '"';
      bytes += "\r\n";
    }
    return bytes;
  }

  console::FileTable files_{console::DiskFileSystem()};

 private:
  tutor_test::ScratchDirectory directory_{"default_words_test"};
  fs::path previous_;
};

bool IsLowerCaseWord(const std::string& word) {
  // The empty check is needed because all_of is true for an empty range. The cast keeps bytes
  // above 127 from reaching islower as negative values, for which its behaviour is undefined.
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
  });
}

TEST_F(DefaultWordsTest, SpellingFilesHoldFortyDifferentWordsOfTheirLength) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(SpellingFileName(level));
    SpellingFile file(files_, level);
    // Count alone would not show a cut record: with the four-byte records of level 2, 163 bytes
    // hold 40 words and leave 3 bytes over.
    EXPECT_EQ(fs::file_size(SpellingFileName(level)) % file.record_length(), 0u)
        << "whole records only";
    const long count = file.Count();
    EXPECT_GE(count, 40);
    std::set<std::string> seen;
    std::string word;
    for (long record = 1; record <= count; ++record) {
      ASSERT_TRUE(file.Read(record, word));
      EXPECT_TRUE(IsLowerCaseWord(word)) << "record " << record << " \"" << word << "\"";
      EXPECT_TRUE(seen.insert(word).second) << "twice: " << word;
    }
    file.Close();
  }
}

TEST_F(DefaultWordsTest, WordListsHoldEnoughShortWordsInTheEditorsFormat) {
  const std::map<std::string, int> least_entries = {
      {"noun1.dat", 60}, {"adject1.dat", 40}, {"verb1.dat", 40},
      {"verb2.dat", 40}, {"adverb1.dat", 40},
  };
  for (const auto& [name, least] : least_entries) {
    SCOPED_TRACE(name);
    TextTable table;
    const TableRead read = ReadWordList(files_, name, table);
    EXPECT_GE(read.count, least);
    // A 101st entry would not be in the table, so the loop below would never check it.
    EXPECT_FALSE(read.more_in_file) << "at most 100 entries";
    std::set<std::string> seen;
    for (int entry = 1; entry <= read.count; ++entry) {
      EXPECT_TRUE(IsLowerCaseWord(table[entry]) && table[entry].size() <= 9)
          << "entry " << entry << " \"" << table[entry] << "\"";
      EXPECT_TRUE(seen.insert(table[entry]).second) << "twice: " << table[entry];
    }
    // A line without its quotes loads as the same entry but fails here, because the rebuilt line
    // has them.
    EXPECT_EQ(ReadFile(name), EditorBytes(table, nullptr, read.count));
  }
}

TEST_F(DefaultWordsTest, SentenceFileHoldsTenSentencesOfEachPattern) {
  TextTable sentences;
  TextTable patterns;
  const TableRead read = ReadSentenceFile(files_, sentences, patterns);
  EXPECT_GE(read.count, 50);
  EXPECT_FALSE(read.more_in_file) << "at most 100 records";
  std::map<std::string, int> per_pattern;
  for (int record = 1; record <= read.count; ++record) {
    SCOPED_TRACE(sentences[record]);
    EXPECT_FALSE(sentences[record].empty());
    EXPECT_LE(sentences[record].size(), 37u);
    // A misspelt pattern name would otherwise be counted under a key that the loop over
    // kPatternNames never looks up.
    EXPECT_TRUE(IsPatternName(patterns[record])) << patterns[record];
    ++per_pattern[patterns[record]];
  }
  // Going through the known names instead of the map's keys also catches a pattern with no
  // sentence: operator[] then yields 0.
  for (const std::string_view pattern : kPatternNames) {
    EXPECT_GE(per_pattern[std::string(pattern)], 10) << pattern;
  }
  EXPECT_EQ(ReadFile(kSentenceFileName), EditorBytes(sentences, &patterns, read.count));
}

}  // namespace
}  // namespace language
