#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"

// The ten word and sentence files of arts-tutor, in the current directory, and the readers the
// exercises and the editors share. Every failure is a console::RuntimeError for the program's one
// error handler: 53 for a missing word list or sentence file, 62 for one with no entry. A file is
// opened and closed within one call, except a spelling file, which a SpellingFile keeps open; after
// an error the handler closes every open file.
namespace language {

// Entries a text table holds.
inline constexpr int kTableSize = 100;

// A table of texts indexed from 1 to kTableSize; entry 0 is never used.
using TextTable = std::array<std::string, kTableSize + 1>;

// The five sentence patterns; an answer is compared with them byte for byte.
inline constexpr std::array<std::string_view, 5> kPatternNames = {"S-V", "S-V-DO", "S-V-IO-DO",
                                                                  "S-V-DO-OC", "S-V-SC"};

// True for one of the five pattern names exactly.
bool IsPatternName(std::string_view text);

// The base names and suffixes of the word list files: "noun" + "1" + ".dat" and so on; the verbs
// of sentence form B have the suffix "2".
inline constexpr std::string_view kNounBase = "noun";
inline constexpr std::string_view kAdjectiveBase = "adject";
inline constexpr std::string_view kVerbBase = "verb";
inline constexpr std::string_view kAdverbBase = "adverb";
inline constexpr std::string_view kFirstSuffix = "1";
inline constexpr std::string_view kObjectVerbSuffix = "2";

inline constexpr std::string_view kSentenceFileName = "sentence.dat";

// All ten files, the spelling files first.
inline constexpr std::array<std::string_view, 10> kWordFileNames = {
    "spell_1.dat", "spell_2.dat", "spell_3.dat", "spell_4.dat", "noun1.dat",
    "adject1.dat", "verb1.dat",   "verb2.dat",   "adverb1.dat", "sentence.dat"};

// "noun1.dat" from "noun" and "1".
std::string WordListFileName(std::string_view base, std::string_view suffix);

// What a table reader found: `count` entries stored from entry 1, and whether the file holds more
// entries than a table can. The entries beyond the 100th stay in the file but are not read: the
// exercises use the first 100, and an editor copies them from the old file when it saves.
struct TableRead {
  int count = 0;
  bool more_in_file = false;
  // Where the read stopped: the entries after the table begin there when more_in_file. Its
  // encoding is the file's, as far as it was read.
  console::TextPosition end;
};

// Every entry of a word list file (one data item per entry) into `table`, up to kTableSize. A
// blank line at the end of the file is one empty entry. Error 53 when the file is missing, 62 when
// it holds no entry.
TableRead ReadWordList(console::FileTable& files, std::string_view file_name, TextTable& table);
// The same, with each entry's bytes as they stand in the file in `stored`, for the editor.
TableRead ReadWordList(console::FileTable& files, std::string_view file_name, TextTable& table,
                       TextTable& stored);

// The exercise's loader: the word list file named by `base` and `suffix` into `table`; returns the
// number of entries, at least 1.
int LoadWordList(console::FileTable& files, std::string_view base, std::string_view suffix,
                 TextTable& table);

// One record of "sentence.dat": a sentence and its pattern name (any text as stored).
struct SentenceRecord {
  std::string sentence;
  std::string pattern;
};

// "sentence.dat" for the sentence-pattern exercise: its records counted once, from the start to
// the end, with the place where every 256th begins, so that a record is then read from the
// nearest such place before it, not from the start of the file again. The file is open only
// while it is read.
class SentenceFile {
 public:
  static constexpr int kRecordsBetweenMarks = 256;

  // Counts the records: error 53 when the file is missing, 62 when it holds no record or its
  // last record lacks the pattern name.
  explicit SentenceFile(console::FileTable& files);

  int Count() const { return count_; }

  // Record `record` (from 1); a number past the last record gives the last one.
  SentenceRecord Read(int record);

 private:
  console::FileTable& files_;
  int count_ = 0;
  std::vector<console::TextPosition> marks_;  // mark i: where record i * 256 + 1 begins
};

// Every record of "sentence.dat", up to kTableSize: sentence i into entry i of `sentences`, its
// pattern name into entry i of `patterns`.
TableRead ReadSentenceFile(console::FileTable& files, TextTable& sentences, TextTable& patterns);
// The same, with each entry's bytes as they stand in the file in the `stored_` tables.
TableRead ReadSentenceFile(console::FileTable& files, TextTable& sentences, TextTable& patterns,
                           TextTable& stored_sentences, TextTable& stored_patterns);

// "spell_1.dat" to "spell_4.dat".
std::string SpellingFileName(int level);

// The length of every record, and so of every word, of a level's spelling file: level + 2.
int SpellingRecordLength(int level);

// The spelling file of one level (1 to 4), open for random access for as long as the drill or the
// editor works on it. Record k, from 1, is bytes (k - 1) * L to k * L - 1 of the file, L being the
// record length; there is no header and no separator. A file whose length is not a whole number of
// records ends with a part of a record: that part is no word, is never read as one, and is kept
// as it is until a word is written as the record it belongs to.
class SpellingFile {
 public:
  // Opens the level's file, creating it empty when it is missing; a level outside 1-4 is error 5.
  SpellingFile(console::FileTable& files, int level);

  int level() const { return level_; }
  int record_length() const { return record_length_; }

  // The number of whole records: the words the file holds, at most the last record number a file
  // can have.
  long Count();

  // Record `record` into `word` (record-length characters); false, and `word` blank, when the
  // record lies past the last whole record.
  bool Read(long record, std::string& word);

  // The words of records `first` on, as many as `block` holds, one after another into `block`,
  // in one read; returns how many.
  long ReadBlock(long first, std::span<char> block);

  // Closes the file. Not called after an error: the error handler closes every file.
  void Close();

  // The file number in the console's file table, for the editor's writes.
  int file() const { return file_; }

 private:
  console::FileTable& files_;
  int level_ = 0;
  int record_length_ = 0;
  int file_ = 0;
};

// The words of a spelling file as a set, read once a block of records at a time, so that the
// editor checks a new word against the whole file without reading it again. Each word (a record
// is at most 6 bytes) is kept as one number in a sorted table: 8 bytes a record.
class SpellingWordSet {
 public:
  // Every word of `file`, up to its Count.
  explicit SpellingWordSet(SpellingFile& file);

  // True when a record of the file equals `word` byte for byte.
  bool Contains(std::string_view word) const;
  // `word` written as a new record.
  void Add(std::string_view word);
  // The record that held `old_word` now holds `new_word`.
  void Replace(std::string_view old_word, std::string_view new_word);

 private:
  std::uint64_t Key(std::string_view word) const;

  std::size_t word_length_ = 0;
  std::vector<std::uint64_t> keys_;  // sorted; a word the file holds twice is there twice
};

}  // namespace language
