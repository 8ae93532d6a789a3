#include "language/editor_files.h"

#include "console/runtime_error.h"

namespace language {
namespace {

// True when the file is missing or holds no entry (no byte, or a byte 26 first).
bool HoldsNoEntry(console::FileTable& files, std::string_view file_name) {
  int file = 0;
  try {
    file = files.OpenInput(file_name);
  } catch (const console::RuntimeError& failure) {
    if (failure.number() != console::error::kFileNotFound) throw;
    return true;
  }
  const bool empty = files.AtEnd(file);
  files.Close(file);
  return empty;
}

// The table read by the exercises' reader, and where the records beyond it begin.
template <typename ReadTable>
EditorRead ReadForEditor(console::FileTable& files, std::string_view file_name,
                         ReadTable read_table) {
  EditorRead read;
  if (HoldsNoEntry(files, file_name)) return read;
  const TableRead table = read_table();
  read.count = table.count;
  if (table.more_in_file) read.rest = table.rest;
  return read;
}

bool Saved(SavedEntries saved, const std::string& entry) {
  return saved == SavedEntries::kAll || !entry.empty();
}

}  // namespace

EditorRead ReadWordListForEditor(console::FileTable& files, std::string_view file_name,
                                 TextTable& words) {
  return ReadForEditor(files, file_name, [&] { return ReadWordList(files, file_name, words); });
}

void WriteWordList(console::FileTable& files, std::string_view file_name, const TextTable& words,
                   int count, SavedEntries saved,
                   const std::optional<console::TextPosition>& rest) {
  const int file = files.OpenOutput(file_name);
  for (int entry = 1; entry <= count; ++entry) {
    if (!Saved(saved, words[entry])) continue;
    files.WriteQuoted(file, words[entry]);
    files.WriteLineEnd(file);
  }
  if (rest) files.CopyText(file, file_name, *rest);
  files.Close(file);
}

EditorRead ReadSentencesForEditor(console::FileTable& files, TextTable& sentences,
                                  TextTable& patterns) {
  return ReadForEditor(files, kSentenceFileName,
                       [&] { return ReadSentenceFile(files, sentences, patterns); });
}

void WriteSentenceFile(console::FileTable& files, const TextTable& sentences,
                       const TextTable& patterns, int count, SavedEntries saved,
                       const std::optional<console::TextPosition>& rest) {
  const int file = files.OpenOutput(kSentenceFileName);
  for (int record = 1; record <= count; ++record) {
    if (!Saved(saved, patterns[record])) continue;
    files.WriteQuoted(file, sentences[record]);
    files.WriteComma(file);
    files.WriteQuoted(file, patterns[record]);
    files.WriteLineEnd(file);
  }
  if (rest) files.CopyText(file, kSentenceFileName, *rest);
  files.Close(file);
}

void WriteSpellingWord(console::FileTable& files, const SpellingFile& spelling, long record,
                       std::string_view word) {
  files.RecordBuffer(spelling.file()).assign(word);
  files.WriteRecord(spelling.file(), record);
}

}  // namespace language
