// A small program on the window console for the end-to-end test: it reports on standard output
// what the console receives, so that the test can check keys, mouse readings and sound.
//   window-probe [play-string]
// Keys: every key read is printed as "key" and its bytes in hex. "m" also prints the joystick
// readings ("stick x y"); "d" waits a second (keys typed meanwhile stay in the buffer); "p" plays
// the play-string and waits half a second more; "Q" ends the program ("end"). The screen shows a
// blinking line.
#include <cstdio>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/files.h"
#include "console/sdl/sdl_backend.h"

namespace {

void PrintKey(const std::string& key) {
  std::printf("key");
  for (char c : key) std::printf(" %02x", static_cast<unsigned char>(c));
  std::printf("\n");
}

void Run(console::Console& con, const std::string& tune) {
  con.SetTextScreen(40);
  con.SetColour(15, 1, 2);
  con.ClearScreen();
  con.Locate(12, 14);
  con.SetColour(31, 1);  // blinking
  con.Print("window probe");
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const std::string key = con.ReadKey();
    if (key.empty()) continue;
    PrintKey(key);
    if (key == "Q") break;
    if (key == "m") {
      const int x = con.Joystick(0);
      std::printf("stick %d %d\n", x, con.Joystick(1));
    } else if (key == "d") {
      con.Delay(1.0);
    } else if (key == "p") {
      con.Play(tune);
      con.Delay(0.5);
      std::printf("played\n");
    }
    std::fflush(stdout);
  }
  std::printf("end\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<console::Backend> backend = console::sdl::OpenWindowBackend("window-probe");
  if (!backend) {
    std::fprintf(stderr, "window-probe: no display\n");
    return 1;
  }
  console::Console con(*backend, console::DiskFileSystem());
  try {
    Run(con, argc > 1 ? argv[1] : "");
  } catch (const console::ProgramExit&) {
    std::printf("closed\n");
  }
  std::fflush(stdout);
  return 0;
}
