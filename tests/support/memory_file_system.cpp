/*
 * Keeps files as strings in a map and imitates a disk whose operations can be made to fail on
 * request. Open hands out streams that hold a reference to the file system, so they must not
 * outlive it. Their operations, except Discard, pass through Check first, where a fault set with
 * Fail is thrown. Random-access streams change the stored file at once, while output is gathered
 * in the stream and stored by Close.
 */
#include "tests/support/memory_file_system.h"

#include <algorithm>
#include <span>
#include <utility>

#include "console/runtime_error.h"

namespace tutor_test {

namespace {

using Operation = MemoryFileSystem::Operation;
using Mode = console::FileSystem::Mode;

class MemoryStream final : public console::FileStream {
 public:
  MemoryStream(MemoryFileSystem& file_system, std::string name, Mode mode)
      : file_system_(file_system),
        name_(std::move(name)),
        mode_(mode),
        read_only_(mode == Mode::kRandomAccess && file_system.read_only) {
    // Reading works on a copy taken here, so later changes to the stored file don't show. A
    // missing file opened read-only for random access reads as empty.
    if (mode_ == Mode::kInput || read_only_) {
      if (const auto file = file_system_.files.find(name_); file != file_system_.files.end()) {
        pending_ = file->second;
      }
    }
  }

  std::size_t Read(std::span<char> out) override {
    file_system_.Check(Operation::kRead, name_);
    const std::string& data = Data();
    // Seek may go past the end; without this test the unsigned subtraction below would wrap.
    if (position_ >= data.size()) return 0;
    const std::size_t count = std::min(out.size(), data.size() - position_);
    std::copy_n(data.begin() + static_cast<long>(position_), count, out.begin());
    position_ += count;
    return count;
  }

  void Write(std::span<const char> bytes) override {
    file_system_.Check(Operation::kWrite, name_);
    if (read_only_) throw console::RuntimeError(console::error::kPermissionDenied);
    std::size_t count = bytes.size();
    // The capacity is shared by all streams. With 3 left, a write of 5 bytes stores 3, leaves 0
    // and then raises disk full.
    if (file_system_.write_capacity) count = std::min(count, *file_system_.write_capacity);
    std::string& data = Data();
    // A gap left by Seek is filled with zero bytes: 2 bytes written at 10 in a 4-byte file make it
    // 12 long.
    if (data.size() < position_ + count) data.resize(position_ + count);
    std::copy_n(bytes.begin(), count, data.begin() + static_cast<long>(position_));
    position_ += count;
    if (file_system_.write_capacity) *file_system_.write_capacity -= count;
    if (count < bytes.size()) throw console::RuntimeError(console::error::kDiskFull);
  }

  void Seek(std::uint64_t offset) override {
    file_system_.Check(Operation::kSeek, name_);
    position_ = offset;
  }

  std::uint64_t Size() override {
    file_system_.Check(Operation::kSize, name_);
    return Data().size();
  }

  void Flush() override { file_system_.Check(Operation::kFlush, name_); }

  void Close() override {
    file_system_.Check(Operation::kClose, name_);
    if (mode_ == Mode::kOutput) {
      // A fault here leaves the previous contents in place and the close uncounted.
      file_system_.Check(Operation::kRename, name_);
      file_system_.files[name_] = pending_;
    }
    ++file_system_.closes;
  }

  void Discard() noexcept override { ++file_system_.discards; }

 private:
  std::string& Data() {
    return mode_ == Mode::kRandomAccess && !read_only_ ? file_system_.files[name_] : pending_;
  }

  MemoryFileSystem& file_system_;
  std::string name_;
  Mode mode_ = Mode::kInput;
  bool read_only_ = false;  // a random-access file opened for reading alone
  std::string pending_;
  std::size_t position_ = 0;
};

}  // namespace

// With `after` 2, two checks pass and each later one throws. A second call for the same operation
// and name replaces the first.
void MemoryFileSystem::Fail(Operation operation, int number, const std::string& name, int after) {
  faults_[{operation, name}] = {number, after};
}

void MemoryFileSystem::Check(Operation operation, const std::string& name) {
  // The file's own fault comes before the one under the empty name, which applies to every file.
  for (const std::string& key : {name, std::string()}) {
    if (const auto fault = faults_.find({operation, key}); fault != faults_.end()) {
      if (fault->second.passes_left > 0) {
        --fault->second.passes_left;
        continue;
      }
      throw console::RuntimeError(fault->second.number);
    }
  }
}

std::unique_ptr<console::FileStream> MemoryFileSystem::Open(const std::string& name, Mode mode) {
  ++open_calls;
  Check(Operation::kOpen, name);
  if (mode == Mode::kOutput) {
    Check(Operation::kCreate, name);
    if (read_only) throw console::RuntimeError(console::error::kPermissionDenied);
  }
  if (mode == Mode::kInput && !files.contains(name)) {
    throw console::RuntimeError(console::error::kFileNotFound);
  }
  // Creates a missing file but leaves an existing one's contents alone.
  if (mode == Mode::kRandomAccess && !read_only) files.try_emplace(name);
  return std::make_unique<MemoryStream>(*this, name, mode);
}

std::unique_ptr<console::FileLock> MemoryFileSystem::LockForEditing(const std::string& name) {
  class Lock final : public console::FileLock {
   public:
    Lock(std::set<std::string>& locked, std::string name)
        : locked_(locked), name_(std::move(name)) {
      locked_.insert(name_);
    }
    ~Lock() override { locked_.erase(name_); }
    // A copy would release the name while the other lock still held it.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool held() const override { return true; }

   private:
    std::set<std::string>& locked_;
    std::string name_;
  };
  if (locked.contains(name)) return nullptr;
  return std::make_unique<Lock>(locked, name);
}

}  // namespace tutor_test
