// The operating system's side of the disk files: fsync of a file's data and of a folder, the
// owner and mode kept by a save, and the editors' locks (flock on a lock file).
#include "console/disk/system_disk_sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

namespace console {
namespace {

// Tries of a lock whose file was removed by the editor that let it go just before.
constexpr int kLockAttempts = 4;

// A lock held on an open lock file. Letting it go removes the file first, while it is still held,
// so that no lock file stays behind in the folder: an editor that opened it just before finds,
// once it holds the lock, that the name leads to another file or to none, and tries again.
class HeldLock final : public FileLock {
 public:
  HeldLock(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~HeldLock() override {
    unlink(path_.c_str());
    close(descriptor_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool held() const override { return true; }

 private:
  int descriptor_ = -1;
  std::string path_;
};

// The lock file, made when missing, opened for writing where it may be (a lock on a network
// folder needs that), else for reading; -1 where there is none to be had.
int OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (descriptor >= 0 || (errno != EACCES && errno != EROFS)) return descriptor;
  return open(path.c_str(), O_RDONLY | kFlags);
}

// True when `path` still names the file open as `descriptor`.
bool StillNamed(int descriptor, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return fstat(descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The lock of the file `path`, as DiskSync::TryLock gives it.
std::unique_ptr<FileLock> TakeLock(const std::string& path) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int descriptor = OpenLockFile(path);
    // No lock file can be had: a read-only folder, say, where no editor can change a file.
    if (descriptor < 0) return std::make_unique<FileLock>();
    int locked = flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR) locked = flock(descriptor, LOCK_EX | LOCK_NB);
    if (locked != 0) {
      const bool held_elsewhere = errno == EWOULDBLOCK;
      close(descriptor);
      if (held_elsewhere) return nullptr;
      // A file system that keeps no locks (a network folder without a lock service).
      return std::make_unique<FileLock>();
    }
    if (StillNamed(descriptor, path)) return std::make_unique<HeldLock>(descriptor, path);
    close(descriptor);
  }
  return nullptr;  // removed and made again by other editors all the while
}

class SystemSync final : public DiskSync {
 public:
  bool SyncData(std::FILE* file) override {
    const int descriptor = fileno(file);
    if (descriptor < 0) return false;
    while (fsync(descriptor) != 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }

  // Some file systems cannot sync a directory; the rename is then as safe as they make it.
  void SyncFolder(const std::string& path) noexcept override {
    const int saved_errno = errno;
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      while (fsync(folder) != 0 && errno == EINTR) {
      }
      close(folder);
    }
    errno = saved_errno;
  }

  // The owner first: giving a file away clears its set-user and set-group bits, which the mode
  // then sets again. Only a privileged user may give a file away; a user may still give it a
  // group of its own, and otherwise the new file is the user's.
  bool KeepProperties(std::FILE* file, const std::string& old_file) override {
    struct stat old_status {};
    if (stat(old_file.c_str(), &old_status) != 0) return errno == ENOENT;
    const int descriptor = fileno(file);
    if (descriptor < 0) return false;
    [[maybe_unused]] const bool owner_kept =
        fchown(descriptor, old_status.st_uid, old_status.st_gid) == 0 ||
        fchown(descriptor, static_cast<uid_t>(-1), old_status.st_gid) == 0;
    return fchmod(descriptor, old_status.st_mode & 07777) == 0;
  }

  std::unique_ptr<FileLock> TryLock(const std::string& lock_path) override {
    const int saved_errno = errno;
    std::unique_ptr<FileLock> lock = TakeLock(lock_path);
    errno = saved_errno;
    return lock;
  }
};

}  // namespace

DiskSync& SystemDiskSync() {
  static SystemSync sync;
  return sync;
}

FileSystem& DiskFileSystem() {
  static const std::unique_ptr<FileSystem> file_system = MakeDiskFileSystem(SystemDiskSync());
  return *file_system;
}

}  // namespace console
