#include "console/web/stored_files.h"

#include <unistd.h>

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "console/disk/system_disk_sync.h"
#include "console/runtime_error.h"

extern "C" {
int web_load_folder(const char* path);
void web_load_file(const char* name);
int web_store_file(const char* name);
int web_lock_file(const char* name);
void web_unlock_file(int number);
void web_folder_open(const char* path, const char* defaults, int stored);
}

namespace console::web {

namespace {

namespace fs = std::filesystem;

// Whether the folder is kept in the browser's storage; without one it lives in memory only.
bool folder_stored = false;

// Only the file written is stored: a page in another tab shares the storage, and the files it
// stored stay as it stored them.
void StoreFile(const std::string& name) {
  if (folder_stored && web_store_file(name.c_str()) == 0) throw RuntimeError(error::kDiskFull);
}

// An output file is stored once it replaces the old one (at Close); a file written in place is
// stored whenever it is flushed (after every record), since it may stay open until the page is
// left.
class StoredStream final : public FileStream {
 public:
  StoredStream(std::unique_ptr<FileStream> stream, std::string name, bool in_place)
      : stream_(std::move(stream)), name_(std::move(name)), in_place_(in_place) {}

  std::size_t Read(std::span<char> out) override { return stream_->Read(out); }
  void Write(std::span<const char> bytes) override { stream_->Write(bytes); }
  void Seek(std::uint64_t offset) override { stream_->Seek(offset); }
  std::uint64_t Size() override { return stream_->Size(); }
  void Flush() override {
    stream_->Flush();
    if (in_place_) StoreFile(name_);
  }
  void Close() override {
    stream_->Close();
    StoreFile(name_);
  }
  void Discard() noexcept override { stream_->Discard(); }

 private:
  std::unique_ptr<FileStream> stream_;
  std::string name_;
  bool in_place_ = false;
};

// An editor's lock that every tab of the page keeps off; let go when the editor is done, or when
// the tab is closed or reloaded.
class PageLock final : public FileLock {
 public:
  explicit PageLock(int number) : number_(number) {}
  ~PageLock() override { web_unlock_file(number_); }
  PageLock(const PageLock&) = delete;
  PageLock& operator=(const PageLock&) = delete;
  bool held() const override { return true; }

 private:
  int number_;
};

// The page's files reach the browser's storage one by one, as StoredStream stores them. A sync of
// the page's file system would store the whole folder, and with it the files that another tab
// stored since, as this page last read them: so nothing is synced.
class PageSync final : public DiskSync {
 public:
  bool SyncData(std::FILE*) override { return true; }
  void SyncFolder(const std::string&) noexcept override {}
  bool KeepProperties(std::FILE* file, const std::string& old_file) override {
    return SystemDiskSync().KeepProperties(file, old_file);
  }
  std::unique_ptr<FileLock> TryLock(const std::string&) override {
    return std::make_unique<FileLock>();
  }
};

FileSystem& PageFiles() {
  static PageSync sync;
  static const std::unique_ptr<FileSystem> files = MakeDiskFileSystem(sync);
  return *files;
}

class StoredFiles final : public FileSystem {
 public:
  // The page's copy of a file is brought up to date with what a page in another tab stored
  // before it is read or replaced.
  std::unique_ptr<FileStream> Open(const std::string& name, Mode mode) override {
    if (folder_stored && IsPlainFileName(name)) web_load_file(name.c_str());
    std::unique_ptr<FileStream> stream = PageFiles().Open(name, mode);
    if (mode == Mode::kInput) return stream;
    return std::make_unique<StoredStream>(std::move(stream), name, mode == Mode::kRandomAccess);
  }
  // The page runs one program; pages in other tabs share the folder, and their editors keep off
  // a file that one of them edits. Without the browser's locks, or without storage, the lock holds
  // nothing.
  std::unique_ptr<FileLock> LockForEditing(const std::string& name) override {
    if (!folder_stored || !IsPlainFileName(name)) return std::make_unique<FileLock>();
    const int number = web_lock_file(name.c_str());
    if (number == 0) return nullptr;
    if (number < 0) return std::make_unique<FileLock>();
    return std::make_unique<PageLock>(number);
  }
};

// Copies one default file in under a temporary name first, so that an interrupted copy never
// stands as the file.
void SeedFile(const fs::path& source, const fs::path& target) {
  fs::path temp = target;
  temp += ".new";
  std::error_code error;
  if (fs::copy_file(source, temp, fs::copy_options::overwrite_existing, error)) {
    fs::rename(temp, target, error);
  }
  if (error) fs::remove(temp, error);
}

}  // namespace

bool OpenStoredFolder(const std::string& folder, const std::string& defaults) {
  folder_stored = web_load_folder(folder.c_str()) != 0;
  std::error_code error;
  fs::create_directories(folder, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(defaults, error)) {
    const fs::path target = fs::path(folder) / entry.path().filename();
    if (fs::exists(fs::symlink_status(target, error))) continue;
    SeedFile(entry.path(), target);
    if (folder_stored) web_store_file(target.filename().c_str());
  }
  const bool opened = chdir(folder.c_str()) == 0;
  web_folder_open(folder.c_str(), defaults.c_str(), folder_stored ? 1 : 0);
  return opened && folder_stored;
}

FileSystem& StoredFileSystem() {
  static StoredFiles files;
  return files;
}

}  // namespace console::web
