#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/files.h"
#include "language/word_files.h"

// The file editors' side of the word and sentence files: reading a file for an Add or Edit screen,
// and writing it back. A word list or "sentence.dat" is written through the console's output
// files, which write a temporary file beside the old one and rename it over the old one only when
// the whole file was written and closed, so a failed save leaves the old file as it was.
namespace language {

// What an editor's Add or Edit screen read of a word list or sentence file, for its save.
struct EditorRead {
  int count = 0;  // entries (records) in the table, from 1
  // Where the entries beyond the table's 100 begin in the file, when it has more: they are not
  // read, and a save copies them from the old file after the table's entries byte for byte, so
  // that no save cuts a file to 100 and the editor holds no more than the table of a huge file.
  std::optional<console::TextPosition> rest;
  // The file's encoding, which the text a save writes keeps (a UTF-8 file stays UTF-8).
  console::TextEncoding encoding = console::TextEncoding::kAscii;
  // The entries as read (the words, or the pattern names, and the sentences) and their bytes in
  // the file: a save writes an entry whose text is unchanged as those bytes, so that a letter the
  // console's code page lacks, read as "?", is kept as it was.
  TextTable words{};
  TextTable stored_words{};
  TextTable sentences{};
  TextTable stored_sentences{};
};

// Which entries of the table a save writes: all of them after adding, the non-empty ones (the
// others were deleted) after editing.
enum class SavedEntries { kAll, kNonEmpty };

// A word list file into `words` for the editor. Unlike the exercises, the editor takes a missing
// file, or one that holds no entry, for an empty list, so that words can always be put back.
EditorRead ReadWordListForEditor(console::FileTable& files, std::string_view file_name,
                                 TextTable& words);

// Writes entries 1 to `count` of `words` (all, or only the non-empty ones), each as a quoted item
// and CR LF, then the old file from `read.rest` on.
void WriteWordList(console::FileTable& files, std::string_view file_name, const TextTable& words,
                   int count, SavedEntries saved, const EditorRead& read);

// "sentence.dat" into the editor's tables, as ReadWordListForEditor: missing or empty is no record.
EditorRead ReadSentencesForEditor(console::FileTable& files, TextTable& sentences,
                                  TextTable& patterns);

// Writes records 1 to `count` (all, or only those with a pattern name), each as the quoted
// sentence, a comma, the quoted pattern name and CR LF, then the old file from `read.rest` on.
void WriteSentenceFile(console::FileTable& files, const TextTable& sentences,
                       const TextTable& patterns, int count, SavedEntries saved,
                       const EditorRead& read);

// Writes `word` as record `record` of the open spelling file (blank-padded or cut to its length).
void WriteSpellingWord(console::FileTable& files, const SpellingFile& spelling, long record,
                       std::string_view word);

}  // namespace language
