// The console's files on the real disk: the operating system's side of a safe save and of the
// editors' locks.
#pragma once

#include "console/files.h"

namespace console {

// The operating system's DiskSync: fsync of a file's data and of a folder, the mode and owner a
// save keeps, and the editors' locks.
DiskSync& SystemDiskSync();

// The files of the current directory, synced and locked by SystemDiskSync.
FileSystem& DiskFileSystem();

}  // namespace console
