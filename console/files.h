#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace console {

// A file opened through a FileSystem. Every failure raises a RuntimeError with the classic number.
class FileStream {
 public:
  virtual ~FileStream() = default;
  // Reads up to out.size() bytes at the current offset; returns how many were read (0 at the end).
  virtual std::size_t Read(std::span<char> out) = 0;
  virtual void Write(std::span<const char> bytes) = 0;
  virtual void Seek(std::uint64_t offset) = 0;
  virtual std::uint64_t Size() = 0;
  // Hands what is written so far to the disk, so that a full disk shows now.
  virtual void Flush() = 0;
  // Flushes and closes; a file written for output replaces the old one only here, once all of
  // it is safely written. A caller that saw a Write fail calls Discard instead.
  virtual void Close() = 0;
  // Closes without raising and without keeping an unfinished output file: the old file, if any,
  // stays as it was.
  virtual void Discard() noexcept = 0;
};

// Held by one editor on a word file from reading it to its last save, so that a second editor
// keeps off the file; let go when destroyed, and by the operating system when the program ends in
// any way. This base class holds nothing: the lock where none can be had.
class FileLock {
 public:
  virtual ~FileLock() = default;
  // True when the lock keeps other editors off the file.
  virtual bool held() const { return false; }
};

// The seam through which the console reaches the disk, so that tests can force a full disk,
// a denied permission or a short write.
class FileSystem {
 public:
  enum class Mode {
    kInput,   // must exist (error 53 otherwise)
    kOutput,  // replaces an existing file when closed
    // Read and write in place; created empty when missing. Where the file or its folder refuses
    // writing, opened for reading alone (a missing file then reads as empty and is not made),
    // and every write raises error 70 before anything is written.
    kRandomAccess,
  };
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<FileStream> Open(const std::string& name, Mode mode) = 0;
  // The lock of the file `name` for one editor, taken without waiting: nullptr when another
  // editor holds it. Where no lock can be had (a folder that takes no new file, a file system
  // that keeps no locks) the lock holds nothing.
  virtual std::unique_ptr<FileLock> LockForEditing(const std::string& name) = 0;
};

// A plain file name of the current directory: not empty, no path separator, not "." or "..",
// no NUL byte. Other names are error 64.
bool IsPlainFileName(std::string_view name);

// What the disk files ask of the operating system beyond the C library: what a safe save does
// beyond writing (a power cut right after it leaves the old file or the new one under the name,
// never an empty one, and the new file is the old one's in all but its words), and the editors'
// locks.
class DiskSync {
 public:
  virtual ~DiskSync() = default;
  // Puts the data of `file`, already flushed out of the C library, onto the disk. False, with
  // errno set, when the disk refused.
  virtual bool SyncData(std::FILE* file) = 0;
  // Puts the names of `folder`, after a rename in it, onto the disk, as far as it can.
  virtual void SyncFolder(const std::string& folder) noexcept = 0;
  // Gives `file`, a new file that is to replace the file `old_file`, the mode of that file and,
  // where the system lets it, its owner and group. True when there is no such file. False, with
  // errno set, when the mode could not be given.
  virtual bool KeepProperties(std::FILE* file, const std::string& old_file) = 0;
  // An advisory lock on the file `lock_path` (made when missing), taken without waiting: nullptr
  // when another holds it, a FileLock that holds nothing where none can be had. The file is
  // removed when the lock is let go.
  virtual std::unique_ptr<FileLock> TryLock(const std::string& lock_path) = 0;
};

// The files of the current directory: an output file is written under a temporary name of its
// own (NAME.new-XXXXXX), its data synced, renamed over the old file, and then its folder synced;
// the temporary file is removed when the save fails. An editor's lock on NAME is the lock of the
// file NAME.lock beside it; the editor that takes it removes the temporary files of NAME that an
// interrupted save left. For a symbolic link, all of this happens beside the file it leads to,
// which a save replaces. A name that is not a regular file (a folder, a FIFO, a device) is error
// 75 at its open. The operating system's DiskSync and the files it syncs are in console/disk.
std::unique_ptr<FileSystem> MakeDiskFileSystem(DiskSync& sync);

// How the bytes of a text file stand for the console's characters. A file is read as UTF-8 when
// it starts with a byte order mark, or when its first byte past ASCII starts a well-formed UTF-8
// character; else as the console's own code page, a byte a character. In a file read as UTF-8 a
// character the code page lacks reads as "?", and a byte that is no part of a well-formed
// character as its code page character.
enum class TextEncoding {
  kAscii,         // nothing but ASCII read so far: the next byte past it decides
  kCodePage,      // the console's own code page (code page 437)
  kUtf8,          // UTF-8
  kUtf8WithMark,  // UTF-8 after a byte order mark
};

// Where a sequential input file stands: the offset of its next unread byte, whether that byte
// goes on with an item cut at the item length limit (and in which form), and how the file is
// read.
struct TextPosition {
  enum class Item { kNone, kQuoted, kUnquoted };
  std::uint64_t offset = 0;
  Item item = Item::kNone;
  TextEncoding encoding = TextEncoding::kAscii;
};

// The open files of a program, by file number, with the sequential and random-access operations
// the programs use.
class FileTable {
 public:
  static constexpr int kFileCount = 4;
  static constexpr int kMaxItemLength = 255;
  static constexpr int kMaxRecordLength = 32767;
  static constexpr long kMaxRecord = 16'777'215;

  explicit FileTable(FileSystem& file_system);
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Each returns the file number (the lowest free one, 1-4).
  int OpenInput(std::string_view name);
  // The text written goes to the file in `encoding` (ASCII and the code page as it is).
  int OpenOutput(std::string_view name, TextEncoding encoding = TextEncoding::kCodePage);
  int OpenRandom(std::string_view name, int record_length);

  // The lock an editor holds on a file from reading it to its last save: nullptr when another
  // editor holds it (FileSystem::LockForEditing).
  std::unique_ptr<FileLock> LockForEditing(std::string_view name);

  // Sequential input: one data item (quoted text up to its closing quote, otherwise text up to a
  // comma or line end; leading blanks skipped); error 62 past the end.
  std::string ReadItem(int file);
  // The same, and the item's bytes as they stand in the file into `stored`.
  std::string ReadItem(int file, std::string& stored);
  // No byte left, or the next byte is 26. For a random-access file: the last ReadRecord was past
  // the end.
  bool AtEnd(int file);
  // Where the next ReadItem of a sequential input file would begin.
  TextPosition Position(int file);
  // Goes on reading an input file from `position`, which Position gave for the same file.
  void SetPosition(int file, const TextPosition& position);

  // Sequential output.
  void WriteQuoted(int file, std::string_view text);
  // `stored`, bytes as a ReadItem of a file in the same encoding gave them, in double quotes.
  void WriteQuotedAsStored(int file, std::string_view stored);
  void WriteComma(int file);
  void WriteLineEnd(int file);
  // Appends the file `source`, from `from` to its end, byte for byte, read and written a block at
  // a time; a cut quoted item goes on after a double quote, so that the copy reads as the rest of
  // `source` did. `source` may be the file being written: its old contents are read.
  void CopyText(int file, std::string_view source, const TextPosition& from);

  // Random access, records counted from 1. ReadRecord past the end fills the buffer with
  // blanks and sets the end-of-file flag.
  void ReadRecord(int file, long record);
  // Pads or cuts the buffer to the record length and writes it as the record, at once; records
  // between the end of the file and this one are filled with blanks.
  void WriteRecord(int file, long record);
  std::string& RecordBuffer(int file);
  // Whole records from `first` on into `out`, as many as fit and the file holds, in one read;
  // returns how many. The record buffer and the end-of-file flag stay as they were.
  long ReadRecordBlock(int file, long first, std::span<char> out);
  // Whole records in the file; a partial last record does not count (reading it is past the end).
  long RecordCount(int file);

  void Close(int file);
  // Closes every file without raising, as the program abandons its work after an error: a file
  // being written for output is dropped and the old one kept.
  void CloseAll() noexcept;

  std::uint64_t change_count() const { return change_count_; }

 private:
  struct OpenFile;
  OpenFile& Get(int file);
  OpenFile& GetInMode(int file, FileSystem::Mode mode);
  int Open(std::string_view name, FileSystem::Mode mode, int record_length);
  std::string ReadItemOf(OpenFile& input, std::string* stored);
  void WriteBytes(OpenFile& open_file, std::string_view bytes);

  FileSystem& file_system_;
  std::array<std::unique_ptr<OpenFile>, kFileCount> files_;
  std::uint64_t change_count_ = 0;
};

}  // namespace console
