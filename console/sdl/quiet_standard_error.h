// What SDL and the libraries under it print (ALSA's complaints when there is no sound card,
// Wayland's when there is no session, SDL's notes on its drivers) is kept off the user's screen:
// the programs say in their own words what fails for good.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace console::sdl {

// While it lives, standard error goes to /dev/null.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_fd_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_fd_ >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietStandardError() {
    if (saved_fd_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_fd_, STDERR_FILENO);
    ::close(saved_fd_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_fd_ = -1;
};

}  // namespace console::sdl
