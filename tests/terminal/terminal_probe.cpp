// A small program on the terminal console for the signal test: real crashes, which a signal sent
// from outside only imitates. It shows "terminal probe" on the graphics screen, reads the
// joystick (which turns the terminal's mouse reports on there) and waits for a key:
//   "s"  writes to memory that may only be read (a segmentation fault);
//   "o"  overflows its stack;
//   any other key ends the program.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "console/console.h"
#include "console/disk/system_disk_sync.h"
#include "console/terminal/terminal_backend.h"

namespace {

void WriteToReadOnlyMemory() {
  const long page_bytes = ::sysconf(_SC_PAGESIZE);
  void* page = ::mmap(nullptr, static_cast<std::size_t>(page_bytes), PROT_READ,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return;
  *static_cast<volatile char*>(page) = 1;
}

// Never reached: the compiler cannot know, so each call stays a call with a frame of its own.
volatile long g_last_depth = -1;

long Recurse(long depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == g_last_depth) return frame[0];
  return Recurse(depth + 1) + frame[0];
}

void Run(console::Console& con) {
  con.SetGraphicsScreen();
  con.Locate(12, 14);
  con.Print("terminal probe");
  con.Joystick(0);
  for (;;) {
    const console::Key key = con.ReadKey();
    if (!key) continue;
    if (key == 's') WriteToReadOnlyMemory();
    if (key == 'o') Recurse(1);
    return;
  }
}

}  // namespace

int main() {
  std::unique_ptr<console::Backend> backend = console::terminal::OpenTerminalBackend();
  if (!backend) {
    std::fprintf(stderr, "terminal-probe: no terminal\n");
    return 1;
  }
  console::Console con(*backend, console::DiskFileSystem());
  try {
    Run(con);
  } catch (const console::ProgramExit&) {
  }
  return 0;
}
