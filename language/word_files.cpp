#include "language/word_files.h"

#include <algorithm>
#include <cstddef>

#include "console/runtime_error.h"

namespace language {
namespace {

// A record limit of ReadRecords that reads to the end of the file.
constexpr int kWholeFile = 0;

// Reads records of `kItemsPerRecord` data items from the start of `file_name`, handing each to
// `take` with its number, until the end of the file or until record `last_record`. The read comes
// before the end-of-file test, so a file with no record fails with error 62. Returns the number of
// records read and whether the file went on after the last one.
template <std::size_t kItemsPerRecord, typename TakeRecord>
TableRead ReadRecords(console::FileTable& files, std::string_view file_name, int last_record,
                      TakeRecord take) {
  const int file = files.OpenInput(file_name);
  TableRead read;
  std::array<std::string, kItemsPerRecord> items;
  while (true) {
    for (std::string& item : items) item = files.ReadItem(file);
    ++read.count;
    take(read.count, items);
    if (files.AtEnd(file)) break;
    if (read.count == last_record) {
      read.more_in_file = true;
      read.rest = files.Position(file);
      break;
    }
  }
  files.Close(file);
  return read;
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
  return ReadRecords<1>(files, file_name, kTableSize,
                        [&table](int entry, std::array<std::string, 1>& items) {
                          table[entry] = std::move(items[0]);
                        });
}

int LoadWordList(console::FileTable& files, std::string_view base, std::string_view suffix,
                 TextTable& table) {
  return ReadWordList(files, WordListFileName(base, suffix), table).count;
}

int CountSentences(console::FileTable& files) {
  return ReadRecords<2>(files, kSentenceFileName, kWholeFile,
                        [](int, std::array<std::string, 2>&) {})
      .count;
}

SentenceRecord ReadSentence(console::FileTable& files, int record) {
  SentenceRecord found;
  ReadRecords<2>(files, kSentenceFileName, std::max(record, 1),
                 [&found](int, std::array<std::string, 2>& items) {
                   found.sentence = std::move(items[0]);
                   found.pattern = std::move(items[1]);
                 });
  return found;
}

TableRead ReadSentenceFile(console::FileTable& files, TextTable& sentences, TextTable& patterns) {
  return ReadRecords<2>(files, kSentenceFileName, kTableSize,
                        [&](int entry, std::array<std::string, 2>& items) {
                          sentences[entry] = std::move(items[0]);
                          patterns[entry] = std::move(items[1]);
                        });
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

bool SpellingFile::Contains(std::string_view word) {
  std::string stored;
  for (long record = 1; Read(record, stored); ++record) {
    if (stored == word) return true;
  }
  return false;
}

void SpellingFile::Close() { files_.Close(file_); }

}  // namespace language
