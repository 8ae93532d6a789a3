// A small program on the window console for the end-to-end test: it reports on standard output
// what the console receives, so that the test can check keys, joystick readings and sound. Its
// keyboard holds 15 keys unread, as the programs' does.
//   window-probe [play-string]
// Every key read is printed as "key" and its bytes in hex; then:
//   "m"  prints the joystick readings ("stick x y");
//   "d"  waits two seconds (keys typed meanwhile stay in the buffer);
//   "p"  plays the play-string and waits half a second more ("played");
//   "v"  plugs in a virtual game controller, left stick full left and full down ("plugged");
//   "j"  plugs in a virtual two-axis joystick, at (2000, 16384) ("plugged");
//   "u"  unplugs the first virtual device ("unplugged");
//   "Q"  ends the program ("end").
// The screen shows a blinking line.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/disk/system_disk_sync.h"
#include "console/sdl/sdl_backend.h"

namespace {

void PrintKey(console::Key key) {
  std::printf("key");
  for (char c : key.Codes()) std::printf(" %02x", static_cast<unsigned char>(c));
  std::printf("\n");
}

// Plugs in a virtual device with its first two axes at x and y.
void PlugIn(SDL_JoystickType type, int axes, Sint16 x, Sint16 y) {
  const int index = SDL_JoystickAttachVirtual(type, axes, 4, 0);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (joystick == nullptr) {
    std::printf("cannot plug in: %s\n", SDL_GetError());
    return;
  }
  SDL_JoystickSetVirtualAxis(joystick, 0, x);
  SDL_JoystickSetVirtualAxis(joystick, 1, y);
  std::printf("plugged\n");
}

void UnplugFirst() {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickIsVirtual(index) != SDL_TRUE) continue;
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickDetachVirtual(index);
    if (joystick != nullptr) SDL_JoystickClose(joystick);
    std::printf("unplugged\n");
    return;
  }
}

void Run(console::Console& con, const std::string& tune) {
  con.SetPointerArea({0, 0, 319, 170});  // the art studio's canvas
  con.SetTextScreen(40);
  con.SetColour(15, 1, 2);
  con.ClearScreen();
  con.Locate(12, 14);
  con.SetColour(31, 1);  // blinking
  con.Print("window probe");
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const console::Key key = con.ReadKey();
    if (!key) continue;
    PrintKey(key);
    if (key == 'Q') break;
    if (key == 'm') {
      const int x = con.Joystick(0);
      std::printf("stick %d %d\n", x, con.Joystick(1));
    } else if (key == 'd') {
      con.Delay(2.0);
    } else if (key == 'p') {
      con.Play(tune);
      con.Delay(0.5);
      std::printf("played\n");
    } else if (key == 'v') {
      PlugIn(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, -32768, 32767);
    } else if (key == 'j') {
      PlugIn(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2000, 16384);
    } else if (key == 'u') {
      UnplugFirst();
    }
    std::fflush(stdout);
  }
  std::printf("end\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<console::Backend> backend = console::sdl::OpenWindowBackend("window-probe", {});
  if (!backend) {
    std::fprintf(stderr, "window-probe: no display\n");
    return 1;
  }
  console::Console con(*backend, console::DiskFileSystem());
  con.LimitWaitingKeys(console::kLiveKeyboardKeys);
  try {
    Run(con, argc > 1 ? argv[1] : "");
  } catch (const console::ProgramExit&) {
    std::printf("closed\n");
  }
  std::fflush(stdout);
  return 0;
}
