// The operating system's side of a safe save: fsync of a file's data and of the current directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/files.h"

namespace console {
namespace {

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
  void SyncFolder() noexcept override {
    const int saved_errno = errno;
    const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      while (fsync(folder) != 0 && errno == EINTR) {
      }
      close(folder);
    }
    errno = saved_errno;
  }
};

}  // namespace

DiskSync& SystemDiskSync() {
  static SystemSync sync;
  return sync;
}

}  // namespace console
