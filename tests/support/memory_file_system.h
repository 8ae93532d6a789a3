#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "console/files.h"

namespace tutor_test {

// A file system in memory that fails any operation on request. Output replaces a file only on
// Close, as on disk; a random-access file is changed in place.
class MemoryFileSystem final : public console::FileSystem {
 public:
  // kOpen and kClose are every open and close. Two more are steps of output files only: kCreate
  // opens one (on disk it creates the new file beside the old, which a read-only folder refuses),
  // kRename is the end of its Close that puts the new file in place of the old.
  enum class Operation { kOpen, kCreate, kRead, kWrite, kSeek, kSize, kFlush, kClose, kRename };

  // From now on every `operation` on the file `name` (on every file when `name` is empty) raises
  // run-time error `number`, once `after` of them have passed. A Close that fails keeps nothing of
  // an output file.
  void Fail(Operation operation, int number, const std::string& name = {}, int after = 0);
  // Ends every failure asked for.
  void Heal() { faults_.clear(); }

  std::unique_ptr<console::FileStream> Open(const std::string& name, Mode mode) override;
  // A lock on `name` until it is let go; nullptr while one is held, as when another editor of the
  // same folder has the file.
  std::unique_ptr<console::FileLock> LockForEditing(const std::string& name) override;

  // Raises the error asked for `operation` on `name`, if any.
  void Check(Operation operation, const std::string& name);

  std::map<std::string, std::string> files;   // name -> bytes
  std::optional<std::size_t> write_capacity;  // bytes that fit; a longer write stops short with 61
  // A folder whose files may be read only (a read-only share, say): an output file cannot be
  // created (70 at kCreate), a random-access file opens for reading alone, is not created when
  // missing, and refuses every write with 70.
  bool read_only = false;
  int open_calls = 0;
  int closes = 0;                // Close calls that kept their file
  int discards = 0;              // Discard calls: files dropped unfinished
  std::set<std::string> locked;  // the names whose locks are held

 private:
  struct Fault {
    int number = 0;
    int passes_left = 0;  // operations still let through
  };
  std::map<std::pair<Operation, std::string>, Fault> faults_;
};

}  // namespace tutor_test
