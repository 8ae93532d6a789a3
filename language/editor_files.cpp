/*
 * Moves word lists and sentence files between disk and an editor's 1-based tables. Both readers go
 * through ReadForEditor, which first rules out a missing or empty file, then runs the exercises'
 * reader, and opens the file once more if that reader says records remain. Both writers put out
 * the table's entries first and the kept items after them, so the records stay in file order.
 */
#include "language/editor_files.h"

#include <cstddef>

#include "console/runtime_error.h"

namespace language {
namespace {

constexpr int kItemsPerSentence = 2;

// True when the file is missing or holds no entry (no byte, or a byte 26 first).
bool HoldsNoEntry(console::FileTable& files, std::string_view file_name) {
  // Declared outside the try block, which covers the open alone: an error raised by AtEnd or Close
  // goes straight to the caller.
  int file = 0;
  try {
    file = files.OpenInput(file_name);
  } catch (const console::RuntimeError& failure) {
    // Other errors pass on. Were they taken for an empty list too, a later save would replace
    // entries that had never been read.
    if (failure.number() != console::error::kFileNotFound) throw;
    return true;
  }
  const bool empty = files.AtEnd(file);
  files.Close(file);
  return empty;
}

// The data items of the records after the first `records_read`, up to the end of the file.
std::vector<std::string> ItemsAfter(console::FileTable& files, std::string_view file_name,
                                    int records_read, int items_per_record) {
  const int file = files.OpenInput(file_name);
  // Records are skipped by reading their items: 100 records of 2 items mean 200 reads before the
  // first one kept.
  for (int item = 0; item < records_read * items_per_record; ++item) files.ReadItem(file);
  std::vector<std::string> items;
  do {
    for (int item = 0; item < items_per_record; ++item) items.push_back(files.ReadItem(file));
  } while (!files.AtEnd(file));
  files.Close(file);
  return items;
}

// The table read by the exercises' reader, with the records beyond it.
template <typename ReadTable>
EditorRead ReadForEditor(console::FileTable& files, std::string_view file_name,
                         int items_per_record, ReadTable read_table) {
  EditorRead read;
  // The tables are left untouched here, so after a count of 0 their old contents must not be used.
  if (HoldsNoEntry(files, file_name)) return read;
  const TableRead table = read_table();
  read.count = table.count;
  if (table.more_in_file) {
    read.beyond_table = ItemsAfter(files, file_name, table.count, items_per_record);
  }
  return read;
}

bool Saved(SavedEntries saved, const std::string& entry) {
  return saved == SavedEntries::kAll || !entry.empty();
}

}  // namespace

EditorRead ReadWordListForEditor(console::FileTable& files, std::string_view file_name,
                                 TextTable& words) {
  return ReadForEditor(files, file_name, 1, [&] { return ReadWordList(files, file_name, words); });
}

void WriteWordList(console::FileTable& files, std::string_view file_name, const TextTable& words,
                   int count, SavedEntries saved, const std::vector<std::string>& beyond_table) {
  const int file = files.OpenOutput(file_name);
  const auto write_entry = [&](const std::string& entry) {
    files.WriteQuoted(file, entry);
    files.WriteLineEnd(file);
  };
  for (int entry = 1; entry <= count; ++entry) {
    if (Saved(saved, words[entry])) write_entry(words[entry]);
  }
  for (const std::string& entry : beyond_table) write_entry(entry);
  files.Close(file);
}

EditorRead ReadSentencesForEditor(console::FileTable& files, TextTable& sentences,
                                  TextTable& patterns) {
  return ReadForEditor(files, kSentenceFileName, kItemsPerSentence,
                       [&] { return ReadSentenceFile(files, sentences, patterns); });
}

void WriteSentenceFile(console::FileTable& files, const TextTable& sentences,
                       const TextTable& patterns, int count, SavedEntries saved,
                       const std::vector<std::string>& beyond_table) {
  const int file = files.OpenOutput(kSentenceFileName);
  const auto write_record = [&](const std::string& sentence, const std::string& pattern) {
    files.WriteQuoted(file, sentence);
    files.WriteComma(file);
    files.WriteQuoted(file, pattern);
    files.WriteLineEnd(file);
  };
  for (int record = 1; record <= count; ++record) {
    // The pattern name alone marks a deleted record; its sentence may still be in the table.
    if (Saved(saved, patterns[record])) write_record(sentences[record], patterns[record]);
  }
  // Pairs (0, 1), (2, 3) and so on. Adding to `item` keeps an empty list right, where size() - 1
  // would wrap round.
  for (std::size_t item = 0; item + 1 < beyond_table.size(); item += kItemsPerSentence) {
    write_record(beyond_table[item], beyond_table[item + 1]);
  }
  files.Close(file);
}

void WriteSpellingWord(console::FileTable& files, const SpellingFile& spelling, long record,
                       std::string_view word) {
  // The buffer must be filled before WriteRecord; the file stays open for the caller.
  files.RecordBuffer(spelling.file()).assign(word);
  files.WriteRecord(spelling.file(), record);
}

}  // namespace language
