// The data-item reader and the readers of the word list, sentence and spelling files, with the
// input as the whole of every file. Inputs go up to 64 KiB (tools/test.sh), more than the word
// list and sentence readers take in for their hundred entries of the longest items, and a
// spelling file of thousands of records; the files are read straight from the input, so that
// inputs that large still run fast.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/files.h"
#include "console/runtime_error.h"
#include "fuzz/check.h"
#include "language/word_files.h"

namespace {

// Every word file holds the same bytes, and nothing may be written: a reader that writes (or
// creates a file, or locks one) stops the fuzzer.
class InputFile final : public console::FileStream {
 public:
  explicit InputFile(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Read(std::span<char> out) override {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(out.size(), bytes_.size() - position_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, out.begin());
    position_ += count;
    return count;
  }
  void Write(std::span<const char>) override { Check(false); }
  void Seek(std::uint64_t offset) override { position_ = offset; }
  std::uint64_t Size() override { return bytes_.size(); }
  void Flush() override {}
  void Close() override {}
  void Discard() noexcept override {}

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

class InputFiles final : public console::FileSystem {
 public:
  explicit InputFiles(std::string_view bytes) : bytes_(bytes) {}
  std::unique_ptr<console::FileStream> Open(const std::string& name, Mode mode) override {
    Check(mode != Mode::kOutput);
    if (std::find(language::kWordFileNames.begin(), language::kWordFileNames.end(), name) ==
        language::kWordFileNames.end()) {
      Check(mode == Mode::kInput);  // a random-access file would be made
      throw console::RuntimeError(console::error::kFileNotFound);
    }
    return std::make_unique<InputFile>(bytes_);
  }
  // Readers take no lock: only the editors do.
  std::unique_ptr<console::FileLock> LockForEditing(const std::string&) override {
    Check(false);
    return nullptr;
  }

 private:
  std::string_view bytes_;
};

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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  InputFiles disk(bytes);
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
  return 0;
}
