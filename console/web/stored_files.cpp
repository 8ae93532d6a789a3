#include "console/web/stored_files.h"

#include <unistd.h>

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "console/runtime_error.h"

extern "C" {
int web_load_folder(const char* path);
int web_store_folder();
void web_folder_open(const char* path, const char* defaults, int stored);
}

namespace console::web {

namespace {

namespace fs = std::filesystem;

// Whether the folder is kept in the browser's storage; without one it lives in memory only.
bool folder_stored = false;

void StoreFolder() {
  if (folder_stored && web_store_folder() == 0) throw RuntimeError(error::kDiskFull);
}

// An output file is stored once it replaces the old one (at Close); a file written in place is
// stored whenever it is flushed (after every record), since it may stay open until the page is
// left.
class StoredStream final : public FileStream {
 public:
  StoredStream(std::unique_ptr<FileStream> stream, bool in_place)
      : stream_(std::move(stream)), in_place_(in_place) {}

  std::size_t Read(std::span<char> out) override { return stream_->Read(out); }
  void Write(std::span<const char> bytes) override { stream_->Write(bytes); }
  void Seek(std::uint64_t offset) override { stream_->Seek(offset); }
  std::uint64_t Size() override { return stream_->Size(); }
  void Flush() override {
    stream_->Flush();
    if (in_place_) StoreFolder();
  }
  void Close() override {
    stream_->Close();
    StoreFolder();
  }
  void Discard() noexcept override { stream_->Discard(); }

 private:
  std::unique_ptr<FileStream> stream_;
  bool in_place_ = false;
};

class StoredFiles final : public FileSystem {
 public:
  std::unique_ptr<FileStream> Open(const std::string& name, Mode mode) override {
    std::unique_ptr<FileStream> stream = DiskFileSystem().Open(name, mode);
    if (mode == Mode::kInput) return stream;
    return std::make_unique<StoredStream>(std::move(stream), mode == Mode::kRandomAccess);
  }
  // The page runs one program, and a page in another tab works on a copy of the folder of its
  // own: there is no other editor to keep off, and no lock file is stored.
  std::unique_ptr<FileLock> LockForEditing(const std::string&) override {
    return std::make_unique<FileLock>();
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
  bool seeded = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(defaults, error)) {
    const fs::path target = fs::path(folder) / entry.path().filename();
    if (fs::exists(fs::symlink_status(target, error))) continue;
    SeedFile(entry.path(), target);
    seeded = true;
  }
  if (seeded && folder_stored) web_store_folder();
  const bool opened = chdir(folder.c_str()) == 0;
  web_folder_open(folder.c_str(), defaults.c_str(), folder_stored ? 1 : 0);
  return opened && folder_stored;
}

FileSystem& StoredFileSystem() {
  static StoredFiles files;
  return files;
}

}  // namespace console::web
