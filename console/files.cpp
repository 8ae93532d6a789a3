#include "console/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/runtime_error.h"
#include "console/utf8.h"

namespace console {
namespace {

constexpr int kEndOfText = 26;  // Ctrl-Z: the end of a text file, whatever follows it
constexpr std::size_t kReadAheadBytes = 4096;
constexpr std::size_t kCopyBlockBytes = 1 << 16;
// What a text editor may put before a UTF-8 file's first character.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// For a file "A" the names tried are "A.new", then "A.new1" up to "A.new99".
constexpr int kTempNameAttempts = 100;

// The run-time error for a failed library call, told from errno where it says something the
// programs can show; `fallback` otherwise.
int ErrorFromErrno(int errno_value, int fallback) {
  switch (errno_value) {
    case EACCES:
    case EPERM:
    case EROFS:
      return error::kPermissionDenied;
    case ENOSPC:
    case EFBIG:
      return error::kDiskFull;
    case EIO:
    case ENXIO:
    case ENODEV:
      return error::kDiskNotReady;
    default:
      return fallback;
  }
}

// A write that stopped short without a reason is taken for a full disk.
int WriteErrorFromErrno(int errno_value) {
  // Zero can mean "no reason given" only because callers clear errno before the library call; a
  // value left from earlier would pick the wrong error.
  return ErrorFromErrno(errno_value, errno_value == 0 ? error::kDiskFull : error::kPathFileAccess);
}

// The folder that holds `path`: "." for a plain name.
std::string FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path().string() : std::string(".");
}

// Symbolic links followed before a file is taken for missing: more is a loop.
constexpr int kMaxLinks = 40;

// The file that `name` stands for: itself, or the end of its chain of symbolic links (which may
// not exist yet). A save replaces that file, so that a link stays a link.
std::filesystem::path LinkTarget(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path path = name;
  for (int link = 0; link < kMaxLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;  // the open tells why
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw RuntimeError(error::kPathFileAccess);
}

// A word file that is not a regular file (a folder, a FIFO, a device) cannot be read: error 75 at
// once, before an open that could wait for ever (a FIFO's, for a writer).
void RefuseUnlessRegular(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw RuntimeError(error::kPathFileAccess);
  }
}

// What a file of the disk is opened for.
enum class Access {
  kRead,     // input, or random access where writing was refused: a write raises that refusal
  kInPlace,  // random access: each flush puts the records written onto the disk
  kReplace,  // output, written under a temporary name that a successful Close renames over it
};

// A file of the current directory through the C library. An output file is written under a
// temporary name beside the real one and renamed over it by a successful Close, its data synced
// to the disk before the rename and its folder after it.
class DiskFileStream final : public FileStream {
 public:
  DiskFileStream(std::FILE* file, std::string name, Access access, DiskSync& sync,
                 std::string temp_name = {})
      : file_(file),
        name_(std::move(name)),
        temp_name_(std::move(temp_name)),
        sync_(sync),
        access_(access) {}
  ~DiskFileStream() override { Discard(); }
  DiskFileStream(const DiskFileStream&) = delete;
  DiskFileStream& operator=(const DiskFileStream&) = delete;

  std::size_t Read(std::span<char> out) override {
    Prepare(Direction::kRead);
    errno = 0;
    const std::size_t count = std::fread(out.data(), 1, out.size(), file_);
    // A short count may just be the end of the file; ferror tells the two apart. The flag is
    // cleared afterwards, or a later short read at the end would look like this failure again.
    if (count < out.size() && std::ferror(file_)) {
      const int errno_value = errno;
      std::clearerr(file_);
      throw RuntimeError(ErrorFromErrno(errno_value, error::kPathFileAccess));
    }
    return count;
  }

  void Write(std::span<const char> bytes) override {
    if (access_ == Access::kRead) throw RuntimeError(error::kPermissionDenied);
    Prepare(Direction::kWrite);
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      const int errno_value = errno;
      std::clearerr(file_);
      throw RuntimeError(WriteErrorFromErrno(errno_value));
    }
  }

  void Seek(std::uint64_t offset) override {
    // fseek takes a long, so a larger offset is refused before the cast could change its value.
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) throw RuntimeError(error::kPathFileAccess);
    SeekTo(static_cast<long>(offset), SEEK_SET);
  }

  std::uint64_t Size() override {
    errno = 0;
    const long position = std::ftell(file_);
    if (position < 0) throw RuntimeError(ErrorFromErrno(errno, error::kPathFileAccess));
    // The size is found by going to the end and back, so the caller's position is kept. The seek
    // also writes out buffered bytes, which are therefore counted.
    SeekTo(0, SEEK_END);
    const long end = std::ftell(file_);
    if (end < 0) throw RuntimeError(ErrorFromErrno(errno, error::kPathFileAccess));
    SeekTo(position, SEEK_SET);
    return static_cast<std::uint64_t>(end);
  }

  // A file changed in place is synced as a save is: its records are on the disk itself.
  void Flush() override {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    if (!flushed || (access_ == Access::kInPlace && !sync_.SyncData(file_))) {
      const int errno_value = errno;
      std::clearerr(file_);
      throw RuntimeError(WriteErrorFromErrno(errno_value));
    }
  }

  void Close() override {
    if (file_ == nullptr) return;
    if (access_ == Access::kReplace) {
      KeepProperties();
      SyncTemp();
    }
    // fclose writes out what is still buffered and tells whether that worked.
    errno = 0;
    if (std::fclose(std::exchange(file_, nullptr)) != 0) {
      const int errno_value = errno;
      RemoveTemp();
      throw RuntimeError(WriteErrorFromErrno(errno_value));
    }
    if (access_ != Access::kReplace) return;
    errno = 0;
    if (std::rename(temp_name_.c_str(), name_.c_str()) != 0) {
      const int errno_value = errno;
      RemoveTemp();
      throw RuntimeError(ErrorFromErrno(errno_value, error::kPathFileAccess));
    }
    temp_name_.clear();
    // The new file stands; its folder's record of the rename follows it onto the disk.
    sync_.SyncFolder(FolderOf(name_));
  }

  void Discard() noexcept override {
    // The result of fclose is ignored because this path must not raise. Input and random-access
    // files have no temporary name and are simply closed.
    if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
    RemoveTemp();
  }

 private:
  enum class Direction { kNone, kRead, kWrite };

  // The C library needs a seek between a read and a write on the same file.
  void Prepare(Direction direction) {
    // Seeking by zero satisfies the rule without moving. It is skipped for the first transfer,
    // after a seek and while the direction stays the same.
    if (direction_ != Direction::kNone && direction_ != direction) SeekTo(0, SEEK_CUR);
    direction_ = direction;
  }

  // A seek also writes out what is buffered, so its failure can be a full disk.
  void SeekTo(long offset, int origin) {
    errno = 0;
    if (std::fseek(file_, offset, origin) != 0) {
      const int errno_value = errno;
      std::clearerr(file_);
      throw RuntimeError(ErrorFromErrno(errno_value, error::kPathFileAccess));
    }
    // A seek allows either direction next, so Prepare need not add another one.
    direction_ = Direction::kNone;
  }

  // The whole temporary file onto the disk before it may replace the old one; on failure it is
  // dropped and the old file stays.
  void SyncTemp() {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    // SyncData sees only what has left the C library, so it is not tried when the flush failed.
    const bool synced = flushed && sync_.SyncData(file_);
    if (!synced) {
      // Saved before Discard, whose fclose and remove may overwrite errno.
      const int errno_value = errno;
      Discard();
      throw RuntimeError(WriteErrorFromErrno(errno_value));
    }
  }

  // The new file gets the mode (and the owner, where it may) of the one it replaces, before it
  // is synced with its data; on failure it is dropped and the old file stays.
  void KeepProperties() {
    errno = 0;
    if (!sync_.KeepProperties(file_, name_)) {
      const int errno_value = errno;
      Discard();
      throw RuntimeError(ErrorFromErrno(errno_value, error::kPathFileAccess));
    }
  }

  void RemoveTemp() noexcept {
    if (temp_name_.empty()) return;
    std::remove(temp_name_.c_str());
    // Clearing the name makes a repeated call harmless.
    temp_name_.clear();
  }

  std::FILE* file_ = nullptr;
  std::string name_;
  std::string temp_name_;  // kReplace: the new file until Close; empty once renamed or removed
  DiskSync& sync_;
  Access access_ = Access::kRead;
  // The kind of the last transfer since the latest seek, kNone if there was none.
  Direction direction_ = Direction::kNone;
};

// A random-access file that is missing from a folder that refuses to create it: empty, and
// refusing every write as the folder did.
class UncreatedFile final : public FileStream {
 public:
  std::size_t Read(std::span<char>) override { return 0; }
  void Write(std::span<const char>) override { throw RuntimeError(error::kPermissionDenied); }
  void Seek(std::uint64_t) override {}
  std::uint64_t Size() override { return 0; }
  void Flush() override {}
  void Close() override {}
  void Discard() noexcept override {}
};

[[noreturn]] void RaiseOpenError(int errno_value) {
  throw RuntimeError(ErrorFromErrno(errno_value, error::kPathFileAccess));
}

std::unique_ptr<FileStream> OpenForInput(const std::string& name, DiskSync& sync) {
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    if (errno == ENOENT) throw RuntimeError(error::kFileNotFound);
    RaiseOpenError(errno);
  }
  return std::make_unique<DiskFileStream>(file, name, Access::kRead, sync);
}

// True when the failed open was refused only because writing is not allowed there: the file or
// the folder is read-only (its mode, a read-only file system, an immutable file).
bool RefusesWriting(int errno_value) {
  return errno_value == EACCES || errno_value == EPERM || errno_value == EROFS;
}

// For reading and writing where the file and the folder allow it; for reading alone where they
// refuse writing, so that a read-only class folder can still be read.
std::unique_ptr<FileStream> OpenForRandomAccess(const std::string& link, DiskSync& sync) {
  // A missing file at the end of a link is made there.
  const std::string name = LinkTarget(link).string();
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "r+b");
  if (file == nullptr && errno == ENOENT) {
    // Created only if it still does not exist, so that nothing is ever truncated here; the
    // folder's record of the new file goes onto the disk before any record in it.
    file = std::fopen(name.c_str(), "w+bx");
    if (file != nullptr) sync.SyncFolder(FolderOf(name));
    if (file == nullptr && errno == EEXIST) file = std::fopen(name.c_str(), "r+b");
  }
  if (file != nullptr) return std::make_unique<DiskFileStream>(file, name, Access::kInPlace, sync);
  if (!RefusesWriting(errno)) RaiseOpenError(errno);
  errno = 0;
  file = std::fopen(name.c_str(), "rb");
  if (file != nullptr) {
    return std::make_unique<DiskFileStream>(file, name, Access::kRead, sync);
  }
  if (errno == ENOENT) return std::make_unique<UncreatedFile>();
  RaiseOpenError(errno);
}

// The temporary file of a save of `name`: NAME.new-XXXXXX, the Xs random letters and digits.
constexpr std::string_view kTempSuffix = ".new";
constexpr std::size_t kTempTagLength = 6;
constexpr std::string_view kTempTagCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TemporaryName(const std::string& name) {
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, kTempTagCharacters.size() - 1);
  std::string temp_name = name + std::string(kTempSuffix) + "-";
  for (std::size_t i = 0; i < kTempTagLength; ++i) temp_name += kTempTagCharacters[pick(random)];
  return temp_name;
}

// True for a name that a save of `name` gives its temporary file: NAME.new-XXXXXX, and NAME.new,
// NAME.new1 ... NAME.new99 of earlier versions.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.substr(name.size()).starts_with(kTempSuffix)) {
    return false;
  }
  const std::string_view tag = entry.substr(name.size() + kTempSuffix.size());
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (std::all_of(tag.begin(), tag.end(), is_digit)) return true;
  return tag.size() == kTempTagLength + 1 && tag[0] == '-' &&
         tag.find_first_not_of(kTempTagCharacters, 1) == std::string_view::npos;
}

// The temporary files of saves of `file` that a crash, a power cut or a kill left behind. Only
// the holder of the file's lock may remove them: no other editor can be saving it then.
void RemoveStaleTemporaries(const std::filesystem::path& file) noexcept {
  namespace fs = std::filesystem;
  const std::string name = file.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(FolderOf(file), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (IsTemporaryOf(entry->path().filename().string(), name) &&
        entry->symlink_status(ignored).type() == fs::file_type::regular) {
      fs::remove(entry->path(), ignored);
    }
  }
}

// The new file is written beside the file it replaces, which for a link is the link's target.
std::unique_ptr<FileStream> OpenForOutput(const std::string& link, DiskSync& sync) {
  const std::string name = LinkTarget(link).string();
  // An existing file that may not be written is refused now, not after all the writing.
  errno = 0;
  if (std::FILE* probe = std::fopen(name.c_str(), "r+b")) {
    std::fclose(probe);
  } else if (errno != ENOENT) {
    RaiseOpenError(errno);
  }
  // A name of its own for this save, made only if no file has it.
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::string temp_name = TemporaryName(name);
    errno = 0;
    if (std::FILE* file = std::fopen(temp_name.c_str(), "wbx")) {
      return std::make_unique<DiskFileStream>(file, name, Access::kReplace, sync,
                                              std::move(temp_name));
    }
    if (errno != EEXIST) RaiseOpenError(errno);
  }
  throw RuntimeError(error::kPathFileAccess);
}

class CurrentDirectory final : public FileSystem {
 public:
  explicit CurrentDirectory(DiskSync& sync) : sync_(sync) {}

  std::unique_ptr<FileStream> Open(const std::string& name, Mode mode) override {
    if (!IsPlainFileName(name)) throw RuntimeError(error::kBadFileName);
    RefuseUnlessRegular(name);
    switch (mode) {
      case Mode::kInput:
        return OpenForInput(name, sync_);
      case Mode::kOutput:
        return OpenForOutput(name, sync_);
      case Mode::kRandomAccess:
        return OpenForRandomAccess(name, sync_);
    }
    throw RuntimeError(error::kBadFileMode);
  }

  std::unique_ptr<FileLock> LockForEditing(const std::string& name) override {
    if (!IsPlainFileName(name)) throw RuntimeError(error::kBadFileName);
    // The file a link leads to is the one changed: its lock is beside it, so that editors of
    // two folders that link to one list keep off each other.
    const std::filesystem::path file = LinkTarget(name);
    std::unique_ptr<FileLock> lock = sync_.TryLock(file.string() + ".lock");
    if (lock != nullptr && lock->held()) RemoveStaleTemporaries(file);
    return lock;
  }

 private:
  DiskSync& sync_;
};

// The byte offset of a record, counted from 1, in a file whose records begin at `records_start`.
std::uint64_t RecordOffset(long record, int record_length, std::uint64_t records_start) {
  if (record < 1 || record > FileTable::kMaxRecord) throw RuntimeError(error::kBadRecordNumber);
  return records_start +
         static_cast<std::uint64_t>(record - 1) * static_cast<std::uint64_t>(record_length);
}

// Where the records of a random-access file begin: after a byte order mark that a text editor
// put first, so that it shifts no record.
std::uint64_t RecordsStart(FileStream& stream) {
  if (stream.Size() < kByteOrderMark.size()) return 0;
  std::array<char, kByteOrderMark.size()> start{};
  stream.Seek(0);
  const std::size_t count = stream.Read(start);
  return std::string_view(start.data(), count) == kByteOrderMark ? kByteOrderMark.size() : 0;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  // The length is given because a string_view made from the pointer alone would end at the NUL. A
  // NUL in a name would cut it short when it is passed to fopen.
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kForbidden) == std::string_view::npos;
}

std::unique_ptr<FileSystem> MakeDiskFileSystem(DiskSync& sync) {
  return std::make_unique<CurrentDirectory>(sync);
}

struct FileTable::OpenFile {
  // An item cut at the length limit goes on in the next read, in the same form.
  using ItemForm = TextPosition::Item;

  // The next character of a sequential input file, as a code of the console's character set;
  // -1 at the end of the file or at a byte 26. A character of a UTF-8 file is every byte of it.
  int Peek() {
    if (peeked_length > 0) return peeked;
    if (at_start) SkipByteOrderMark();
    if (!Buffered(1)) return -1;
    const auto byte = static_cast<unsigned char>(read_ahead[read_pos]);
    if (byte == kEndOfText) return -1;
    peeked = byte;
    peeked_length = 1;
    if (byte < 0x80 || encoding == TextEncoding::kCodePage) return peeked;
    Buffered(utf8::kMaxSequenceLength);
    const utf8::Decoded decoded = utf8::DecodeFirst(Unread());
    const bool well_formed = decoded.status == utf8::Status::kValid;
    if (encoding == TextEncoding::kAscii) {
      encoding = well_formed ? TextEncoding::kUtf8 : TextEncoding::kCodePage;
    }
    if (encoding != TextEncoding::kCodePage && well_formed) {
      peeked = CodePageLetter(decoded.code_point);
      peeked_length = decoded.length;
    }
    return peeked;
  }
  // Passes over the character Peek gives, appending its bytes to `stored` when asked.
  void Advance(std::string* stored = nullptr) {
    Peek();
    if (stored != nullptr) stored->append(Unread().substr(0, peeked_length));
    read_pos += std::exchange(peeked_length, 0);
  }
  // Passes over bytes while they are one of `bytes`.
  void SkipAny(std::string_view bytes) {
    while (Peek() >= 0 && bytes.find(static_cast<char>(Peek())) != std::string_view::npos) {
      Advance();
    }
  }

  // The code of a character read from a UTF-8 file: always one past ASCII, so that no character
  // of a file is taken for a quote, a comma, a line end or the end of the text; "?" when the
  // code page has none.
  static int CodePageLetter(char32_t code_point) {
    const int code = UnicodeToCp437(code_point);
    return code >= 0x80 ? code : '?';
  }

  std::string_view Unread() const {
    return std::string_view(read_ahead.data() + read_pos, read_end - read_pos);
  }

  // Reads ahead until `count` bytes are unread or the file has no more; false when none is.
  bool Buffered(std::size_t count) {
    while (read_end - read_pos < count && !stream_ended) {
      std::copy(read_ahead.begin() + static_cast<long>(read_pos),
                read_ahead.begin() + static_cast<long>(read_end), read_ahead.begin());
      read_ahead_offset += read_pos;
      read_end -= read_pos;
      read_pos = 0;
      const std::size_t count_read = stream->Read(std::span<char>(read_ahead).subspan(read_end));
      if (count_read == 0) stream_ended = true;
      read_end += count_read;
    }
    return read_pos < read_end;
  }

  void SkipByteOrderMark() {
    at_start = false;
    if (Buffered(kByteOrderMark.size()) && Unread().starts_with(kByteOrderMark)) {
      read_pos += kByteOrderMark.size();
      encoding = TextEncoding::kUtf8WithMark;
    }
  }

  std::string name;
  FileSystem::Mode mode = FileSystem::Mode::kInput;
  std::unique_ptr<FileStream> stream;

  std::vector<char> read_ahead;
  std::uint64_t read_ahead_offset = 0;  // of the first byte of read_ahead in the file
  std::size_t read_pos = 0;
  std::size_t read_end = 0;
  bool stream_ended = false;
  bool at_start = true;  // a byte order mark may come first
  int peeked = 0;
  std::size_t peeked_length = 0;  // of the character peeked; 0 when it is still to be decoded
  ItemForm pending = ItemForm::kNone;

  // Of an input file: as read so far. Of an output file: the form its text is written in.
  TextEncoding encoding = TextEncoding::kAscii;
  bool mark_due = false;  // an output file's byte order mark, written before its first bytes
  int write_error = 0;  // the first failed write of an output file: it must not replace the old one

  int record_length = 0;
  std::uint64_t records_start = 0;  // past a byte order mark
  std::string record_buffer;
  // Set anew by ReadRecord; WriteRecord leaves it alone.
  bool past_end = false;
};

FileTable::FileTable(FileSystem& file_system) : file_system_(file_system) {}

FileTable::~FileTable() { CloseAll(); }

int FileTable::OpenInput(std::string_view name) { return Open(name, FileSystem::Mode::kInput, 0); }

int FileTable::OpenOutput(std::string_view name, TextEncoding encoding) {
  const int file = Open(name, FileSystem::Mode::kOutput, 0);
  OpenFile& output = *files_[file - 1];
  output.encoding = encoding;
  output.mark_due = encoding == TextEncoding::kUtf8WithMark;
  return file;
}

int FileTable::OpenRandom(std::string_view name, int record_length) {
  return Open(name, FileSystem::Mode::kRandomAccess, record_length);
}

std::unique_ptr<FileLock> FileTable::LockForEditing(std::string_view name) {
  ++change_count_;
  if (!IsPlainFileName(name)) throw RuntimeError(error::kBadFileName);
  return file_system_.LockForEditing(std::string(name));
}

int FileTable::Open(std::string_view name, FileSystem::Mode mode, int record_length) {
  ++change_count_;
  if (!IsPlainFileName(name)) throw RuntimeError(error::kBadFileName);
  if (mode == FileSystem::Mode::kRandomAccess &&
      (record_length < 1 || record_length > kMaxRecordLength)) {
    throw RuntimeError(error::kIllegalFunctionCall);
  }
  for (const auto& open_file : files_) {
    if (open_file && open_file->name == name &&
        (mode != FileSystem::Mode::kInput || open_file->mode != FileSystem::Mode::kInput)) {
      throw RuntimeError(error::kFileAlreadyOpen);
    }
  }
  const auto slot = std::find(files_.begin(), files_.end(), nullptr);
  if (slot == files_.end()) throw RuntimeError(error::kTooManyFiles);

  auto open_file = std::make_unique<OpenFile>();
  open_file->name = std::string(name);
  open_file->mode = mode;
  open_file->stream = file_system_.Open(open_file->name, mode);
  if (mode == FileSystem::Mode::kInput) open_file->read_ahead.resize(kReadAheadBytes);
  if (mode == FileSystem::Mode::kRandomAccess) {
    open_file->records_start = RecordsStart(*open_file->stream);
    open_file->record_length = record_length;
    open_file->record_buffer.assign(static_cast<std::size_t>(record_length), ' ');
  }
  *slot = std::move(open_file);
  return static_cast<int>(slot - files_.begin()) + 1;
}

std::string FileTable::ReadItem(int file) {
  ++change_count_;
  return ReadItemOf(GetInMode(file, FileSystem::Mode::kInput), nullptr);
}

std::string FileTable::ReadItem(int file, std::string& stored) {
  ++change_count_;
  stored.clear();
  return ReadItemOf(GetInMode(file, FileSystem::Mode::kInput), &stored);
}

std::string FileTable::ReadItemOf(OpenFile& input, std::string* stored) {
  if (input.Peek() < 0) throw RuntimeError(error::kInputPastEnd);

  using ItemForm = OpenFile::ItemForm;
  ItemForm form = std::exchange(input.pending, ItemForm::kNone);
  if (form == ItemForm::kNone) {
    input.SkipAny(" ");
    form = input.Peek() == '"' ? ItemForm::kQuoted : ItemForm::kUnquoted;
    if (form == ItemForm::kQuoted) input.Advance();
  }
  const auto ends_item = [form](int byte) {
    if (byte < 0) return true;
    if (form == ItemForm::kQuoted) return byte == '"';
    return byte == ',' || byte == '\r' || byte == '\n';
  };

  std::string item;
  while (!ends_item(input.Peek())) {
    if (item.size() == kMaxItemLength) {
      input.pending = form;
      return item;
    }
    item.push_back(static_cast<char>(input.Peek()));
    input.Advance(stored);
  }
  if (form == ItemForm::kQuoted && input.Peek() == '"') input.Advance();
  input.SkipAny(" \t");
  if (input.Peek() == ',') {
    input.Advance();
  } else if (input.Peek() == '\r') {
    input.Advance();
    if (input.Peek() == '\n') input.Advance();
  } else if (input.Peek() == '\n') {
    input.Advance();
  }
  return item;
}

bool FileTable::AtEnd(int file) {
  ++change_count_;
  OpenFile& open_file = Get(file);
  switch (open_file.mode) {
    case FileSystem::Mode::kInput:
      // ReadItem has already consumed the separator after its item, so this turns true right after
      // the last one is read.
      return open_file.Peek() < 0;
    case FileSystem::Mode::kRandomAccess:
      return open_file.past_end;
    case FileSystem::Mode::kOutput:
      break;
  }
  throw RuntimeError(error::kBadFileMode);
}

TextPosition FileTable::Position(int file) {
  const OpenFile& input = GetInMode(file, FileSystem::Mode::kInput);
  return {.offset = input.read_ahead_offset + input.read_pos,
          .item = input.pending,
          .encoding = input.encoding};
}

void FileTable::SetPosition(int file, const TextPosition& position) {
  ++change_count_;
  OpenFile& input = GetInMode(file, FileSystem::Mode::kInput);
  input.stream->Seek(position.offset);
  input.read_ahead_offset = position.offset;
  input.read_pos = 0;
  input.read_end = 0;
  input.stream_ended = false;
  input.at_start = position.offset == 0;
  input.peeked_length = 0;
  input.pending = position.item;
  input.encoding = position.encoding;
}

void FileTable::WriteQuoted(int file, std::string_view text) {
  ++change_count_;
  OpenFile& output = GetInMode(file, FileSystem::Mode::kOutput);
  std::string quoted(1, '"');
  if (output.encoding == TextEncoding::kUtf8 || output.encoding == TextEncoding::kUtf8WithMark) {
    for (const char c : text) {
      const auto code = static_cast<std::uint8_t>(c);
      // 255 shows as a blank but is typed as the no-break space, which it stands for in text.
      if (code < 0x80) {
        quoted.push_back(c);
      } else {
        AppendUtf8(quoted, code == 0xFF ? U'\u00A0' : Cp437ToUnicode(code));
      }
    }
  } else {
    quoted.append(text);
  }
  quoted.push_back('"');
  WriteBytes(output, quoted);
}

void FileTable::WriteQuotedAsStored(int file, std::string_view stored) {
  ++change_count_;
  std::string quoted;
  quoted.reserve(stored.size() + 2);
  quoted.append(1, '"').append(stored).append(1, '"');
  WriteBytes(GetInMode(file, FileSystem::Mode::kOutput), quoted);
}

void FileTable::WriteComma(int file) {
  ++change_count_;
  WriteBytes(GetInMode(file, FileSystem::Mode::kOutput), ",");
}

void FileTable::WriteLineEnd(int file) {
  ++change_count_;
  WriteBytes(GetInMode(file, FileSystem::Mode::kOutput), "\r\n");
}

void FileTable::CopyText(int file, std::string_view source, const TextPosition& from) {
  ++change_count_;
  OpenFile& output = GetInMode(file, FileSystem::Mode::kOutput);
  if (!IsPlainFileName(source)) throw RuntimeError(error::kBadFileName);
  const std::unique_ptr<FileStream> input =
      file_system_.Open(std::string(source), FileSystem::Mode::kInput);
  input->Seek(from.offset);
  if (from.item == TextPosition::Item::kQuoted) WriteBytes(output, "\"");
  std::vector<char> block(kCopyBlockBytes);
  while (const std::size_t count = input->Read(block)) {
    WriteBytes(output, std::string_view(block.data(), count));
  }
  input->Close();
}

void FileTable::WriteBytes(OpenFile& output, std::string_view bytes) {
  if (output.write_error != 0) throw RuntimeError(output.write_error);
  try {
    if (output.mark_due) {
      output.stream->Write(kByteOrderMark);
      output.mark_due = false;
    }
    output.stream->Write(bytes);
  } catch (const RuntimeError& failure) {
    output.write_error = failure.number();
    throw;
  }
}

void FileTable::ReadRecord(int file, long record) {
  ++change_count_;
  OpenFile& random = GetInMode(file, FileSystem::Mode::kRandomAccess);
  const std::uint64_t offset = RecordOffset(record, random.record_length, random.records_start);
  const auto length = static_cast<std::size_t>(random.record_length);
  random.record_buffer.assign(length, ' ');
  random.past_end = offset + length > random.stream->Size();
  if (random.past_end) return;
  random.stream->Seek(offset);
  std::size_t filled = 0;
  while (filled < length) {
    const std::size_t count =
        random.stream->Read(std::span<char>(random.record_buffer).subspan(filled));
    if (count == 0) break;
    filled += count;
  }
}

void FileTable::WriteRecord(int file, long record) {
  ++change_count_;
  OpenFile& random = GetInMode(file, FileSystem::Mode::kRandomAccess);
  const std::uint64_t offset = RecordOffset(record, random.record_length, random.records_start);
  random.record_buffer.resize(static_cast<std::size_t>(random.record_length), ' ');
  const std::uint64_t size = random.stream->Size();
  if (offset > size) {
    random.stream->Seek(size);
    const std::string blanks(kReadAheadBytes, ' ');
    for (std::uint64_t left = offset - size; left > 0;) {
      const std::size_t count =
          static_cast<std::size_t>(std::min<std::uint64_t>(left, blanks.size()));
      random.stream->Write(std::span<const char>(blanks.data(), count));
      left -= count;
    }
  }
  random.stream->Seek(offset);
  random.stream->Write(random.record_buffer);
  random.stream->Flush();
}

std::string& FileTable::RecordBuffer(int file) {
  // The reference is valid until the file is closed, which destroys the buffer.
  return GetInMode(file, FileSystem::Mode::kRandomAccess).record_buffer;
}

long FileTable::ReadRecordBlock(int file, long first, std::span<char> out) {
  ++change_count_;
  OpenFile& random = GetInMode(file, FileSystem::Mode::kRandomAccess);
  const std::uint64_t offset = RecordOffset(first, random.record_length, random.records_start);
  const auto record_length = static_cast<std::uint64_t>(random.record_length);
  const std::uint64_t size = random.stream->Size();
  const std::uint64_t in_file = size > offset ? (size - offset) / record_length : 0;
  const std::uint64_t records = std::min<std::uint64_t>(in_file, out.size() / record_length);
  if (records == 0) return 0;
  random.stream->Seek(offset);
  const auto bytes = static_cast<std::size_t>(records * record_length);
  std::size_t filled = 0;
  while (filled < bytes) {
    const std::size_t count = random.stream->Read(out.subspan(filled, bytes - filled));
    if (count == 0) break;
    filled += count;
  }
  return static_cast<long>(filled / record_length);
}

long FileTable::RecordCount(int file) {
  ++change_count_;
  OpenFile& random = GetInMode(file, FileSystem::Mode::kRandomAccess);
  const std::uint64_t size = random.stream->Size();
  const std::uint64_t record_bytes = size > random.records_start ? size - random.records_start : 0;
  return static_cast<long>(record_bytes / static_cast<std::uint64_t>(random.record_length));
}

void FileTable::Close(int file) {
  ++change_count_;
  // Called for its check alone; a bad number raises before the array is indexed.
  Get(file);
  // Taken out of the table first, so the number is free again even when one of the steps below
  // raises.
  const std::unique_ptr<OpenFile> open_file = std::move(files_[file - 1]);
  if (open_file->write_error != 0) {
    open_file->stream->Discard();
    throw RuntimeError(open_file->write_error);
  }
  if (open_file->mode == FileSystem::Mode::kOutput) {
    try {
      // A failure to write out the rest shows here, while the temporary file can still be
      // discarded and the old file kept.
      open_file->stream->Flush();
    } catch (const RuntimeError&) {
      open_file->stream->Discard();
      throw;
    }
  }
  open_file->stream->Close();
}

void FileTable::CloseAll() noexcept {
  ++change_count_;
  for (auto& open_file : files_) {
    if (!open_file) continue;
    // Discard instead of Close, so no output file replaces an old one. Records already written
    // stay, since WriteRecord flushes them.
    open_file->stream->Discard();
    open_file.reset();
  }
}

FileTable::OpenFile& FileTable::Get(int file) {
  // The range is tested before the slot, as file - 1 is an index only for 1 to kFileCount.
  if (file < 1 || file > kFileCount || !files_[file - 1]) {
    throw RuntimeError(error::kBadFileNumber);
  }
  return *files_[file - 1];
}

FileTable::OpenFile& FileTable::GetInMode(int file, FileSystem::Mode mode) {
  OpenFile& open_file = Get(file);
  if (open_file.mode != mode) throw RuntimeError(error::kBadFileMode);
  return open_file;
}

}  // namespace console
