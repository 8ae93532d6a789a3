#include "console/files.h"

#include "console/runtime_error.h"

namespace console {

struct FileTable::OpenFile {
  std::unique_ptr<FileStream> stream;
  std::string record_buffer;
  bool at_end = false;
};

FileSystem& DiskFileSystem() {
  struct NoFileSystem : FileSystem {
    std::unique_ptr<FileStream> Open(const std::string&, Mode) override {
      throw RuntimeError(error::kPathFileAccess);
    }
  };
  static NoFileSystem file_system;
  return file_system;
}

FileTable::FileTable(FileSystem& file_system) : file_system_(file_system) {}
FileTable::~FileTable() = default;

int FileTable::OpenInput(std::string_view) { throw RuntimeError(error::kPathFileAccess); }
int FileTable::OpenOutput(std::string_view) { throw RuntimeError(error::kPathFileAccess); }
int FileTable::OpenRandom(std::string_view, int) { throw RuntimeError(error::kPathFileAccess); }
std::string FileTable::ReadItem(int file) { Get(file); return {}; }
bool FileTable::AtEnd(int file) { return Get(file).at_end; }
void FileTable::WriteQuoted(int file, std::string_view) { Get(file); }
void FileTable::WriteComma(int file) { Get(file); }
void FileTable::WriteLineEnd(int file) { Get(file); }
void FileTable::ReadRecord(int file, long) { Get(file); }
void FileTable::WriteRecord(int file, long) { Get(file); }
std::string& FileTable::RecordBuffer(int file) { return Get(file).record_buffer; }
long FileTable::RecordCount(int file) { Get(file); return 0; }
void FileTable::Close(int file) { Get(file); }
void FileTable::CloseAll() {}

FileTable::OpenFile& FileTable::Get(int file) {
  if (file < 1 || file > 4 || !files_[file - 1]) throw RuntimeError(error::kBadFileNumber);
  return *files_[file - 1];
}

}  // namespace console
