#pragma once

#include <stdexcept>

namespace console {

// Run-time error numbers raised by the console. 53, 62 and 71 are the ones the programs rely on;
// the others follow the classic numbering.
namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccess = 75;
}  // namespace error

// A numbered run-time error. Thrown by the console in place of a failing operation and caught by
// the program-wide error handler in the main loop.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number);
  int number() const { return number_; }

 private:
  int number_ = 0;
};

// Thrown by a backend when the program must end at once (the window was closed, the script ended).
// It is not a run-time error: the error handler lets it pass to the program's entry point.
class ProgramExit {};

}  // namespace console
