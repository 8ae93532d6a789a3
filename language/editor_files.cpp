/*
 * Loads a word list or the sentence file into an editor's tables and writes the edited tables
 * back, keeping the stored bytes of entries whose text did not change. The read functions return
 * an EditorRead with the texts, their bytes, the encoding and the start of the part beyond the
 * table; the write functions compare the tables with it entry by entry. The same EditorRead must
 * therefore be kept unaltered from the read to the save.
 */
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
    // Only a missing file counts as empty. Another failure goes on to the caller, so that a file
    // that could not be opened is not taken for an empty list.
    if (failure.number() != console::error::kFileNotFound) throw;
    return true;
  }
  const bool empty = files.AtEnd(file);
  files.Close(file);
  return empty;
}

// The table read by the exercises' reader into `read`, with where the records beyond it begin.
template <typename ReadTable>
void ReadForEditor(console::FileTable& files, std::string_view file_name, EditorRead& read,
                   ReadTable read_table) {
  if (HoldsNoEntry(files, file_name)) return;
  const TableRead table = read_table();
  read.count = table.count;
  read.encoding = table.end.encoding;
  if (table.more_in_file) read.rest = table.end;
}

bool Saved(SavedEntries saved, const std::string& entry) {
  return saved == SavedEntries::kAll || !entry.empty();
}

// Entry `entry` of a table, quoted: as its bytes in the old file when its text is as read.
void WriteEntry(console::FileTable& files, int file, const EditorRead& read, int entry,
                const std::string& text, const TextTable& as_read, const TextTable& stored) {
  // The count is tested first because an added entry has no stored bytes: after 3 words are read,
  // entry 4 is written from its text whatever the tables hold at 4.
  if (entry <= read.count && text == as_read[entry]) {
    files.WriteQuotedAsStored(file, stored[entry]);
  } else {
    files.WriteQuoted(file, text);
  }
}

}  // namespace

EditorRead ReadWordListForEditor(console::FileTable& files, std::string_view file_name,
                                 TextTable& words) {
  EditorRead read;
  ReadForEditor(files, file_name, read,
                [&] { return ReadWordList(files, file_name, words, read.stored_words); });
  read.words = words;
  return read;
}

void WriteWordList(console::FileTable& files, std::string_view file_name, const TextTable& words,
                   int count, SavedEntries saved, const EditorRead& read) {
  const int file = files.OpenOutput(file_name, read.encoding);
  for (int entry = 1; entry <= count; ++entry) {
    // A skipped entry does not shift the others: with entry 2 of 3 deleted, entry 3 is still
    // compared with entry 3 as read.
    if (!Saved(saved, words[entry])) continue;
    WriteEntry(files, file, read, entry, words[entry], read.words, read.stored_words);
    files.WriteLineEnd(file);
  }
  // This must come before Close, while the name still stands for the old file that the position
  // was taken from.
  if (read.rest) files.CopyText(file, file_name, *read.rest);
  files.Close(file);
}

EditorRead ReadSentencesForEditor(console::FileTable& files, TextTable& sentences,
                                  TextTable& patterns) {
  EditorRead read;
  ReadForEditor(files, kSentenceFileName, read, [&] {
    return ReadSentenceFile(files, sentences, patterns, read.stored_sentences, read.stored_words);
  });
  read.sentences = sentences;
  read.words = patterns;
  return read;
}

void WriteSentenceFile(console::FileTable& files, const TextTable& sentences,
                       const TextTable& patterns, int count, SavedEntries saved,
                       const EditorRead& read) {
  const int file = files.OpenOutput(kSentenceFileName, read.encoding);
  for (int record = 1; record <= count; ++record) {
    // The pattern name alone decides: clearing it drops the sentence too.
    if (!Saved(saved, patterns[record])) continue;
    WriteEntry(files, file, read, record, sentences[record], read.sentences, read.stored_sentences);
    files.WriteComma(file);
    WriteEntry(files, file, read, record, patterns[record], read.words, read.stored_words);
    files.WriteLineEnd(file);
  }
  if (read.rest) files.CopyText(file, kSentenceFileName, *read.rest);
  files.Close(file);
}

void WriteSpellingWord(console::FileTable& files, const SpellingFile& spelling, long record,
                       std::string_view word) {
  files.RecordBuffer(spelling.file()).assign(word);
  files.WriteRecord(spelling.file(), record);
}

}  // namespace language
