// arts-tutor's word folder in the browser's storage (IndexedDB through the file system of the
// page), seeded with the default files on first use.
#pragma once

#include <memory>
#include <string>

#include "console/files.h"

namespace console::web {

// Mounts the browser's storage at `folder`, reads what it holds and makes `folder` the current
// directory. Each file of `defaults` that the folder does not hold yet is copied in; a file that
// is there is never touched. Then the page may save and load the word files (the names of the
// defaults) of the folder. False when the browser keeps no storage for the page: the folder then
// lives in memory until the page is left.
bool OpenStoredFolder(const std::string& folder, const std::string& defaults);

// The files of the current directory (DiskFileSystem), stored in the browser as they change: an
// output file when it is closed, a file written in place at every write, each file alone. When
// storing fails, the file is read back as the storage holds it, so the old file stays, and the
// close or flush raises "Disk full" (61). Pages in other tabs share the storage: a file is read
// anew from it when it is opened, and an editor's lock keeps the other tabs' editors off the file.
FileSystem& StoredFileSystem();

}  // namespace console::web
