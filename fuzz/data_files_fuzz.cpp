// The data-item reader and the readers of the word list, sentence and spelling files, with the
// input as the whole of every file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/files.h"
#include "console/runtime_error.h"
#include "fuzz/check.h"
#include "language/word_files.h"
#include "tests/support/memory_file_system.h"

namespace {

// Calls `read`; a run-time error (a file with no entry, say) is a normal outcome.
template <typename Read>
void Attempt(console::FileTable& files, Read read) {
  try {
    read();
  } catch (const console::RuntimeError&) {
    files.CloseAll();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tutor_test::MemoryFileSystem disk;
  for (std::string_view name : language::kWordFileNames) disk.files[std::string(name)] = bytes;
  console::FileTable files(disk);

  // Every item to the end: each is at most 255 characters and each read moves on.
  Attempt(files, [&] {
    const int file = files.OpenInput("noun1.dat");
    std::size_t items = 0;
    while (!files.AtEnd(file)) {
      Check(files.ReadItem(file).size() <= console::FileTable::kMaxItemLength);
      Check(++items <= size + 1);
    }
    files.Close(file);
  });

  language::TextTable table;
  language::TextTable patterns;
  Attempt(files, [&] {
    const language::TableRead read = language::ReadWordList(files, "verb1.dat", table);
    Check(read.count >= 1 && read.count <= language::kTableSize);
  });
  Attempt(files, [&] {
    const language::TableRead read = language::ReadSentenceFile(files, table, patterns);
    Check(read.count >= 1 && read.count <= language::kTableSize);
  });
  // A record read from the mark before it is the record a reading from the start gives.
  Attempt(files, [&] {
    language::SentenceFile sentences(files);
    const int count = sentences.Count();
    Check(count >= 1);
    const int last_read = std::min(count, 2 * language::SentenceFile::kRecordsBetweenMarks + 1);
    const int file = files.OpenInput("sentence.dat");
    for (int record = 1; record <= last_read; ++record) {
      const std::string sentence = files.ReadItem(file);
      const std::string pattern = files.ReadItem(file);
      if (record % language::SentenceFile::kRecordsBetweenMarks <= 1 || record == last_read) {
        const language::SentenceRecord read = sentences.Read(record);
        Check(read.sentence == sentence && read.pattern == pattern);
      }
    }
    files.Close(file);
    sentences.Read(count + 1);
  });
  for (int level = 1; level <= 4; ++level) {
    Attempt(files, [&] {
      language::SpellingFile spelling(files, level);
      const long count = spelling.Count();
      // The records begin after a byte order mark.
      const std::size_t records_start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
      Check(count == static_cast<long>(size - records_start) / spelling.record_length());
      const language::SpellingWordSet words(spelling);
      std::string word;
      for (long record = 1; record <= count; ++record) {
        Check(spelling.Read(record, word));
        Check(static_cast<int>(word.size()) == spelling.record_length());
        Check(words.Contains(word));
      }
      Check(!spelling.Read(count + 1, word));
      spelling.Close();
    });
  }
  // Reading changes no file.
  for (const auto& [name, contents] : disk.files) Check(contents == bytes);
  return 0;
}
