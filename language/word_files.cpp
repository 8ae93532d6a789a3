#include "language/word_files.h"

#include <algorithm>
#include <cstddef>

#include "console/runtime_error.h"

namespace language {
namespace {

// A record limit of ReadRecords that reads to the end of the file.
constexpr int kWholeFile = 0;

// Records a SpellingWordSet reads at a time.
constexpr std::size_t kSpellingBlockRecords = 8192;

// The data items of one record, and their bytes as they stand in the file when they are kept.
template <std::size_t kItemsPerRecord>
struct RecordItems {
  std::array<std::string, kItemsPerRecord> text;
  std::array<std::string, kItemsPerRecord> stored;
};

// Where ReadRecords begins: at the start of the file, or at record `record`, which begins at
// `position`.
struct FirstRecord {
  int record = 1;
  console::TextPosition position;
};

// Reads records of `kItemsPerRecord` data items of `file_name` from `first` on, handing each to
// `take` with its number and where it began, until the end of the file or until record
// `last_record`. The read comes before the end-of-file test, so a file with no record fails with
// error 62. Returns the number of the last record read and whether the file went on after it.
template <std::size_t kItemsPerRecord, typename TakeRecord>
TableRead ReadRecords(console::FileTable& files, std::string_view file_name, int last_record,
                      bool keep_stored, TakeRecord take, const FirstRecord& first = {}) {
  const int file = files.OpenInput(file_name);
  if (first.record > 1) files.SetPosition(file, first.position);
  TableRead read;
  read.count = first.record - 1;
  RecordItems<kItemsPerRecord> items;
  while (true) {
    const console::TextPosition start = files.Position(file);
    for (std::size_t i = 0; i < kItemsPerRecord; ++i) {
      items.text[i] = keep_stored ? files.ReadItem(file, items.stored[i]) : files.ReadItem(file);
    }
    ++read.count;
    take(read.count, items, start);
    if (files.AtEnd(file)) break;
    if (read.count == last_record) {
      read.more_in_file = true;
      break;
    }
  }
  read.end = files.Position(file);
  files.Close(file);
  return read;
}

// Every record into tables from entry 1, up to kTableSize: item i of each record into `tables[i]`,
// and its bytes into `stored[i]` when that is given.
template <std::size_t kItemsPerRecord>
TableRead ReadTables(console::FileTable& files, std::string_view file_name,
                     const std::array<TextTable*, kItemsPerRecord>& tables,
                     const std::array<TextTable*, kItemsPerRecord>& stored) {
  return ReadRecords<kItemsPerRecord>(
      files, file_name, kTableSize, stored[0] != nullptr,
      [&](int entry, RecordItems<kItemsPerRecord>& items, const console::TextPosition&) {
        for (std::size_t i = 0; i < kItemsPerRecord; ++i) {
          (*tables[i])[entry] = std::move(items.text[i]);
          if (stored[i] != nullptr) (*stored[i])[entry] = std::move(items.stored[i]);
        }
      });
}

}  // namespace

bool IsPatternName(std::string_view text) {
  return std::find(kPatternNames.begin(), kPatternNames.end(), text) != kPatternNames.end();
}

std::string WordListFileName(std::string_view base, std::string_view suffix) {
  std::string name(base);
  name.append(suffix).append(".dat");
  return name;
}

TableRead ReadWordList(console::FileTable& files, std::string_view file_name, TextTable& table) {
  return ReadTables<1>(files, file_name, {&table}, {nullptr});
}

TableRead ReadWordList(console::FileTable& files, std::string_view file_name, TextTable& table,
                       TextTable& stored) {
  return ReadTables<1>(files, file_name, {&table}, {&stored});
}

int LoadWordList(console::FileTable& files, std::string_view base, std::string_view suffix,
                 TextTable& table) {
  return ReadWordList(files, WordListFileName(base, suffix), table).count;
}

SentenceFile::SentenceFile(console::FileTable& files) : files_(files) {
  count_ = ReadRecords<2>(files_, kSentenceFileName, kWholeFile, false,
                          [this](int record, RecordItems<2>&, const console::TextPosition& start) {
                            if ((record - 1) % kRecordsBetweenMarks == 0) marks_.push_back(start);
                          })
               .count;
}

SentenceRecord SentenceFile::Read(int record) {
  record = std::clamp(record, 1, count_);
  const auto mark = static_cast<std::size_t>((record - 1) / kRecordsBetweenMarks);
  SentenceRecord found;
  ReadRecords<2>(
      files_, kSentenceFileName, record, false,
      [&found](int, RecordItems<2>& items, const console::TextPosition&) {
        found.sentence = std::move(items.text[0]);
        found.pattern = std::move(items.text[1]);
      },
      {.record = static_cast<int>(mark) * kRecordsBetweenMarks + 1, .position = marks_[mark]});
  return found;
}

TableRead ReadSentenceFile(console::FileTable& files, TextTable& sentences, TextTable& patterns) {
  return ReadTables<2>(files, kSentenceFileName, {&sentences, &patterns}, {nullptr, nullptr});
}

TableRead ReadSentenceFile(console::FileTable& files, TextTable& sentences, TextTable& patterns,
                           TextTable& stored_sentences, TextTable& stored_patterns) {
  return ReadTables<2>(files, kSentenceFileName, {&sentences, &patterns},
                       {&stored_sentences, &stored_patterns});
}

std::string SpellingFileName(int level) { return "spell_" + std::to_string(level) + ".dat"; }

int SpellingRecordLength(int level) { return level + 2; }

SpellingFile::SpellingFile(console::FileTable& files, int level)
    : files_(files), level_(level), record_length_(SpellingRecordLength(level)) {
  if (level < 1 || level > 4) throw console::RuntimeError(console::error::kIllegalFunctionCall);
  file_ = files_.OpenRandom(SpellingFileName(level), record_length_);
}

// Records past the last record number the file table can address are no words: reading them
// would be error 63.
long SpellingFile::Count() {
  return std::min(files_.RecordCount(file_), console::FileTable::kMaxRecord);
}

bool SpellingFile::Read(long record, std::string& word) {
  files_.ReadRecord(file_, record);
  word = files_.RecordBuffer(file_);
  return !files_.AtEnd(file_);
}

long SpellingFile::ReadBlock(long first, std::span<char> block) {
  return files_.ReadRecordBlock(file_, first, block);
}

void SpellingFile::Close() { files_.Close(file_); }

SpellingWordSet::SpellingWordSet(SpellingFile& file)
    : word_length_(static_cast<std::size_t>(file.record_length())) {
  const long count = file.Count();
  keys_.reserve(static_cast<std::size_t>(count));
  std::vector<char> block(kSpellingBlockRecords * word_length_);
  for (long first = 1; first <= count;) {
    const auto wanted =
        std::min(kSpellingBlockRecords, static_cast<std::size_t>(count - first + 1));
    const auto records = static_cast<std::size_t>(
        file.ReadBlock(first, std::span<char>(block).first(wanted * word_length_)));
    if (records == 0) break;
    for (std::size_t record = 0; record < records; ++record) {
      keys_.push_back(Key(std::string_view(block.data() + record * word_length_, word_length_)));
    }
    first += static_cast<long>(records);
  }
  std::sort(keys_.begin(), keys_.end());
}

bool SpellingWordSet::Contains(std::string_view word) const {
  return word.size() == word_length_ && std::binary_search(keys_.begin(), keys_.end(), Key(word));
}

void SpellingWordSet::Add(std::string_view word) {
  const std::uint64_t key = Key(word);
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key), key);
}

void SpellingWordSet::Replace(std::string_view old_word, std::string_view new_word) {
  const auto old_key = std::lower_bound(keys_.begin(), keys_.end(), Key(old_word));
  if (old_key != keys_.end() && *old_key == Key(old_word)) keys_.erase(old_key);
  Add(new_word);
}

// The word's bytes as the digits of a number, first byte highest: words of one length sort as
// their bytes do.
std::uint64_t SpellingWordSet::Key(std::string_view word) const {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < word_length_; ++i) {
    key = (key << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : ' ');
  }
  return key;
}

}  // namespace language
