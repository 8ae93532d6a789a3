// Figures for the window console: for each program, the time from its start to the first frame
// in its window, the processor time it uses over 10 seconds while it waits on its main menu, and
// its resident memory there; then the processor time while math-tutor waits in an answer field,
// where the cursor blinks, and while arts-tutor's tune composer waits for a note, with the window
// shown and hidden; in the art studio's DRAW with the mouse over the picture, still, and moving
// 125 and 1000 times a second (with the window's presents a second, the share of the window each
// sends and the X server's processor time), in each moving picture at its start pace and in SPACE
// WORMS at its fastest; the time to compose one frame of the title, notice and main menu screens,
// and to bring a kept frame up to date after a menu move, a cursor's blink and a stroke of DRAW's
// pen. It runs the programs under Xvfb, starting one itself when DISPLAY is not set. The figures
// that bench/targets.sh gathers are also printed as "figure NAME VALUE" lines; with --targets
// only the art studio's are measured (DRAW and SPACE WORMS).
//   window-bench [--targets] [math-tutor arts-tutor]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/programs.h"
#include "console/frame.h"
#include "console/keyboard.h"
#include "console/scripted/scripted_backend.h"
#include "console/window/window_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;
using console::window::PixelRect;

constexpr double kIdleMeasure_s = 10.0;
constexpr double kMouseRatesHz[] = {125, 1000};
// Damage reported within this long of the last belongs to the same present.
constexpr long kPresentGap_ms = 2;
constexpr double kSettle_s = 1.0;
constexpr double kStepTimeout_s = 20.0;
constexpr int kComposeRounds = 2000;
// SPACE WORMS on the art menu: this many presses of Up from END.
constexpr int kWormsUps = 2;
constexpr std::uint32_t kHouseMagenta = 0xFF55FF;
constexpr std::uint32_t kRed = 0xAA0000;
constexpr std::uint32_t kBlack = 0x000000;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "window-bench: %s\n", message.c_str());
  std::exit(1);
}

// --- Xvfb and the programs ---

pid_t StartXvfb() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) Fail("no pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    // Xvfb reports every display number it finds taken; only the one it takes matters.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    const std::string fd = std::to_string(pipe_fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1440x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  pollfd ready{pipe_fds[0], POLLIN, 0};
  char number[16] = {};
  if (poll(&ready, 1, 15000) != 1 || read(pipe_fds[0], number, sizeof number - 1) <= 0) {
    Fail("Xvfb did not start (is it installed?)");
  }
  close(pipe_fds[0]);
  setenv("DISPLAY", (":" + std::string(number, std::strcspn(number, "\n"))).c_str(), 1);
  return pid;
}

pid_t StartProgram(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits up to the step timeout for the program to end; kills it if it does not.
void EndProgram(pid_t pid) {
  const Clock::time_point start = Clock::now();
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (SecondsSince(start) > kStepTimeout_s) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    Pause(0.01);
  }
}

// Processor time of each of the process's threads, from the scheduler's nanosecond counts.
std::map<std::string, double> ThreadCpuSeconds(pid_t pid) {
  std::map<std::string, double> seconds;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream stat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    if (stat >> on_cpu_ns) seconds[task.path().filename().string()] = on_cpu_ns * 1e-9;
  }
  return seconds;
}

// The processor time a process uses from its making on, summed over its threads. A thread that
// ends meanwhile (SDL's sound thread, once the device is closed after a quiet spell) takes its
// count with it and is left out, so that the figure never goes below zero.
class CpuMeter {
 public:
  explicit CpuMeter(pid_t pid) : pid_(pid), start_(ThreadCpuSeconds(pid)) {}
  double Seconds() const {
    double total_s = 0;
    for (const auto& [thread, seconds] : ThreadCpuSeconds(pid_)) {
      const auto started = start_.find(thread);
      total_s += seconds - (started != start_.end() ? started->second : 0.0);
    }
    return total_s;
  }

 private:
  pid_t pid_;
  std::map<std::string, double> start_;
};

// A "VmRSS"-style line of /proc/<pid>/status, in megabytes.
double StatusMegabytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    double kilobytes = 0;
    value >> kilobytes;
    return kilobytes / 1024.0;
  }
  return 0;
}

// --- the window, seen from outside ---

class WindowWatcher {
 public:
  WindowWatcher() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) Fail("cannot open the display");
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int error_base = 0;
    if (!XDamageQueryExtension(display_, &damage_event_base_, &error_base)) {
      Fail("the X server has no DAMAGE extension");
    }
  }
  ~WindowWatcher() { XCloseDisplay(display_); }
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;

  // The shown top-level window with this title, if there is one.
  std::optional<Window> Find(const std::string& title) {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children,
                   &count) == 0) {
      return {};
    }
    for (unsigned i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes{};
      if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
        if (title == name && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
          found = children[i];
        }
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // The colour of one point of the 640x400 active picture, as the window shows it.
  std::optional<std::uint32_t> ActivePixel(Window window, double x, double y) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    const PixelRect picture = console::window::FitPicture({attributes.width, attributes.height});
    return Pixel(window, picture.x + static_cast<int>(x * picture.width / 640),
                 picture.y + static_cast<int>(y * picture.height / 400));
  }

  // The colour of the border margin, left of the picture.
  std::optional<std::uint32_t> BorderPixel(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
    const PixelRect picture = console::window::FitPicture({attributes.width, attributes.height});
    return Pixel(window, picture.x / 2, attributes.height / 2);
  }

  // Sends a key press and release to the window, as xdotool's --window does.
  void SendKey(Window window, KeySym keysym) {
    for (int type : {KeyPress, KeyRelease}) {
      XEvent event{};
      event.xkey.type = type;
      event.xkey.display = display_;
      event.xkey.window = window;
      event.xkey.root = DefaultRootWindow(display_);
      event.xkey.time = CurrentTime;
      event.xkey.same_screen = True;
      event.xkey.keycode = XKeysymToKeycode(display_, keysym);
      XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display_);
  }

  // Puts the mouse pointer over the middle of the window, as xdotool's mousemove does.
  void MoveMouseToMiddle(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return;
    XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XFlush(display_);
  }

  // Puts the mouse pointer at window pixel (x, y).
  void MovePointer(Window window, int x, int y) {
    XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
    XFlush(display_);
  }

  XWindowAttributes Attributes(Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return attributes;
  }

  // What the window sends to the X server from now on: its presents, the damage it reports
  // within kPresentGap_ms of the last counting as one, and the pixels they cover.
  struct Shown {
    long presents = 0;
    double pixels = 0;
  };
  void StartDamage(Window window) {
    damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    counted_ = {};
    last_damage_ms_ = -kPresentGap_ms - 1;
  }
  void CountDamage() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type != damage_event_base_ + XDamageNotify) continue;
      const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const auto time_ms = static_cast<long>(notify.timestamp);
      if (time_ms - last_damage_ms_ > kPresentGap_ms) ++counted_.presents;
      last_damage_ms_ = time_ms;
      counted_.pixels += static_cast<double>(notify.area.width) * notify.area.height;
    }
  }
  Shown StopDamage() {
    CountDamage();
    XDamageDestroy(display_, damage_);
    XSync(display_, False);
    CountDamage();
    return counted_;
  }

  // Takes the window off the screen, as minimising it does.
  void Hide(Window window) {
    XUnmapWindow(display_, window);
    XFlush(display_);
  }

  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

 private:
  std::optional<std::uint32_t> Pixel(Window window, int x, int y) {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<std::uint32_t>(value & 0xFFFFFF);
  }

  Display* display_;
  int damage_event_base_ = 0;
  ::Damage damage_ = 0;
  Shown counted_;
  long last_damage_ms_ = 0;
};

// Polls `condition` until it holds; false after the step timeout.
bool WaitUntil(const std::function<bool()>& condition, double poll_s) {
  const Clock::time_point start = Clock::now();
  while (!condition()) {
    if (SecondsSince(start) > kStepTimeout_s) return false;
    Pause(poll_s);
  }
  return true;
}

// The window while the mouse moves over it.
struct MovingMouseFigures {
  double rate_hz = 0;         // mouse moves a second
  double presents_per_s = 0;  // pictures sent to the X server a second
  double window_share = 0;    // of the window's pixels, per present
  double program_cpu_percent = 0;
  double x_server_cpu_percent = -1;  // -1: the display is not our own Xvfb
};

struct ProgramFigures {
  double first_frame_ms = 0;
  double idle_cpu_percent = 0;
  double rss_mb = 0;
  double peak_rss_mb = 0;
  std::vector<double> activity_cpu_percent;  // at each step inside the activities
  double hidden_activity_cpu_percent = 0;    // after the last step, with the window hidden
  std::vector<MovingMouseFigures> moving_mouse;
};

// Keys that lead from where the last step left the program to the next place to measure; whether
// the mouse then rests over the middle of the picture, whether it moves over the picture at each
// of kMouseRatesHz after that measurement, and whether the window is hidden after them for one
// more.
struct ActivityStep {
  std::vector<KeySym> keys;
  bool mouse_over_picture = false;
  bool then_mouse_moving = false;
  bool then_hidden = false;
};

// Percent of one core the process uses over the idle measuring time.
double IdleCpuPercent(pid_t pid) {
  Pause(kSettle_s);
  const CpuMeter cpu(pid);
  const Clock::time_point start = Clock::now();
  Pause(kIdleMeasure_s);
  return cpu.Seconds() / SecondsSince(start) * 100.0;
}

// Moves the mouse over the middle of the picture `rate_hz` times a second for the measuring time,
// along a figure that does not come back on itself (its x turns once a second, its y 1.618 times),
// so that DRAW keeps drawing new lines; measures the window's presents and the processor time of
// the program and of the X server (x_server 0: not ours to measure).
MovingMouseFigures MeasureMovingMouse(WindowWatcher& watcher, Window window, pid_t pid,
                                      pid_t x_server, double rate_hz) {
  const XWindowAttributes attributes = watcher.Attributes(window);
  const double reach_px = std::min(attributes.width, attributes.height) / 4.0;
  const auto PointerAt = [&](double seconds) {
    constexpr double kTurnsOfY = 1.618;
    const double x_px = attributes.width / 2.0 + reach_px * std::cos(2 * M_PI * seconds);
    const double y_px =
        attributes.height / 2.0 + reach_px * std::sin(2 * M_PI * kTurnsOfY * seconds);
    watcher.MovePointer(window, static_cast<int>(std::lround(x_px)),
                        static_cast<int>(std::lround(y_px)));
  };
  PointerAt(0);
  Pause(kSettle_s);
  watcher.StartDamage(window);
  const CpuMeter program_cpu(pid);
  const std::optional<CpuMeter> x_server_cpu =
      x_server != 0 ? std::optional<CpuMeter>(x_server) : std::nullopt;
  const Clock::time_point start = Clock::now();
  for (long move = 1;; ++move) {
    const double at_s = move / rate_hz;
    if (at_s > kIdleMeasure_s) break;
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at_s)));
    PointerAt(at_s);
    watcher.CountDamage();
  }
  const double elapsed_s = SecondsSince(start);
  const WindowWatcher::Shown shown = watcher.StopDamage();
  MovingMouseFigures figures;
  figures.rate_hz = rate_hz;
  figures.presents_per_s = static_cast<double>(shown.presents) / elapsed_s;
  figures.window_share = shown.presents > 0
                             ? shown.pixels / static_cast<double>(shown.presents) /
                                   (static_cast<double>(attributes.width) * attributes.height)
                             : 0;
  figures.program_cpu_percent = program_cpu.Seconds() / elapsed_s * 100.0;
  if (x_server_cpu) figures.x_server_cpu_percent = x_server_cpu->Seconds() / elapsed_s * 100.0;
  return figures;
}

// Starts the program, waits for its window (by its title) to show the title screen (the house),
// goes on to the main menu and measures there; then measures again after each of the steps.
// Closing the window ends the program.
ProgramFigures MeasureProgram(WindowWatcher& watcher, const std::string& path,
                              const std::string& title, const std::vector<ActivityStep>& steps,
                              pid_t x_server) {
  ProgramFigures figures;
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartProgram(path);
  Window window = 0;
  // The house body of the title screen, graphics pixel (65,50), is the first thing drawn.
  const bool title_shown = WaitUntil(
      [&] {
        if (window == 0) window = watcher.Find(title).value_or(0);
        return window != 0 && watcher.ActivePixel(window, 131, 101) == kHouseMagenta;
      },
      0.0002);
  if (!title_shown) Fail(path + ": no title screen");
  figures.first_frame_ms = SecondsSince(start) * 1000.0;

  watcher.SendKey(window, XK_space);
  Pause(0.2);
  watcher.SendKey(window, XK_space);
  // The main menu: red border, and the black shadow under the box (row 19, column 20).
  const bool menu_shown = WaitUntil(
      [&] {
        return watcher.BorderPixel(window) == kRed &&
               watcher.ActivePixel(window, 19 * 16 + 8, 18 * 16 + 8) == kBlack;
      },
      0.01);
  if (!menu_shown) Fail(path + ": no main menu");

  figures.idle_cpu_percent = IdleCpuPercent(pid);
  figures.rss_mb = StatusMegabytes(pid, "VmRSS");
  figures.peak_rss_mb = StatusMegabytes(pid, "VmHWM");
  for (const ActivityStep& step : steps) {
    for (KeySym key : step.keys) {
      watcher.SendKey(window, key);
      Pause(0.2);
    }
    if (step.mouse_over_picture) watcher.MoveMouseToMiddle(window);
    figures.activity_cpu_percent.push_back(IdleCpuPercent(pid));
    if (step.then_mouse_moving) {
      for (const double rate_hz : kMouseRatesHz) {
        figures.moving_mouse.push_back(MeasureMovingMouse(watcher, window, pid, x_server, rate_hz));
      }
      watcher.MoveMouseToMiddle(window);
    }
    if (step.then_hidden) {
      watcher.Hide(window);
      figures.hidden_activity_cpu_percent = IdleCpuPercent(pid);
    }
  }
  watcher.Close(window);
  EndProgram(pid);
  return figures;
}

// --- composing frames ---

// Mean milliseconds of ComposeFrame for the display.
double ComposeMilliseconds(const console::Display& display) {
  console::Frame frame;
  console::ComposeFrame(display, true, frame);
  const Clock::time_point start = Clock::now();
  for (int round = 0; round < kComposeRounds; ++round) {
    console::ComposeFrame(display, (round & 1) != 0, frame);
  }
  return SecondsSince(start) * 1000.0 / kComposeRounds;
}

struct UpdateFigures {
  double microseconds = 0;  // mean, of one update
  double rows = 0;          // frame rows changed, mean
};

// Bringing a kept frame of the machine's display up to date after each of kComposeRounds steps; a
// step changes the display and says the blink phase to show it in.
UpdateFigures MeasureUpdates(console::scripted::ScriptedMachine& machine,
                             const std::function<bool(int round)>& step) {
  const console::Display& display = machine.console().display();
  console::FrameComposer composer;
  composer.Update(display, true);
  Clock::duration spent{};
  long rows = 0;
  for (int round = 0; round < kComposeRounds; ++round) {
    const bool blink_visible = step(round);
    const Clock::time_point start = Clock::now();
    composer.Update(display, blink_visible);
    spent += Clock::now() - start;
    rows += std::count(composer.changed_rows().begin(), composer.changed_rows().end(), true);
  }
  return {std::chrono::duration<double, std::micro>(spent).count() / kComposeRounds,
          static_cast<double>(rows) / kComposeRounds};
}

struct ComposeFigures {
  double title_ms = 0;
  double notice_ms = 0;
  double menu_ms = 0;
  UpdateFigures menu_move;     // the kept frame after a move on the main menu
  UpdateFigures cursor_blink;  // after a turn of the blink in an answer field
  UpdateFigures draw_stroke;   // after a stroke of DRAW's pen
};

// The three screens of math-tutor's start, reached on the scripted console, composed whole; then
// the kept frame brought up to date as the main menu's highlight moves, as the cursor of the first
// answer field blinks, and in arts-tutor's DRAW as the pen moves a few pixels at a time.
ComposeFigures MeasureCompose() {
  using console::scripted::ScriptedMachine;
  namespace key = console::key;
  ComposeFigures figures;
  {
    ScriptedMachine machine;
    machine.Start(apps::RunMathTutor);
    figures.title_ms = ComposeMilliseconds(machine.console().display());
    machine.Resume({' '});
    figures.notice_ms = ComposeMilliseconds(machine.console().display());
    machine.Resume({' '});
    figures.menu_ms = ComposeMilliseconds(machine.console().display());
    figures.menu_move = MeasureUpdates(machine, [&](int) {
      machine.Resume({key::kDown});
      return true;
    });
  }
  {
    // ADDITION AND SUBTRACTION, level 2, as in the window's figures above.
    ScriptedMachine machine;
    machine.Start(apps::RunMathTutor);
    machine.Resume({' '});
    machine.Resume({' '});
    machine.Resume({key::kDown, key::kEnter, key::kDown, key::kDown, key::kEnter});
    if (!machine.console().display().cursor_visible)
      Fail("no answer field on the scripted console");
    figures.cursor_blink = MeasureUpdates(machine, [](int round) { return round % 2 == 0; });
  }
  {
    ScriptedMachine machine;
    machine.Start(apps::RunArtsTutor);
    machine.Resume({key::kEnter});
    machine.Resume({key::kEnter});
    machine.Resume({key::kUp, key::kUp, key::kUp, key::kEnter});
    machine.Schedule(0, {key::kDown, key::kEnter});
    machine.ResumeForReads(2);
    if (machine.console().display().mode != console::ScreenMode::kGraphics) {
      Fail("no DRAW on the scripted console");
    }
    // The pen sweeps to and fro over the canvas, two stick steps a pass, a step lower at each
    // edge, so that every pass draws.
    figures.draw_stroke = MeasureUpdates(machine, [&](int round) {
      const int sweep = round / 52;
      const int along = 2 * (round % 52);
      const int x = sweep % 2 == 0 ? along : 104 - along;
      const int y = sweep % 105;
      machine.SetJoystick(x, y);
      machine.ResumeForReads(2);
      return true;
    });
  }
  return figures;
}

// The art studio, up from END on the main menu: DRAW (on the art menu, down from END wraps round
// to it) with the mouse over the picture, still and then moving; then each moving picture, reached
// up from END after ESC has brought the art menu back, with SPACE WORMS also at its fastest pace
// (one press of Up). `all_pictures` false: SPACE WORMS only.
std::vector<ActivityStep> ArtStudioSteps(bool all_pictures) {
  std::vector<ActivityStep> steps = {{.keys = {XK_Up, XK_Up, XK_Up, XK_Return, XK_Down, XK_Return},
                                      .mouse_over_picture = true,
                                      .then_mouse_moving = true}};
  for (int ups = 4; ups >= 1; --ups) {
    if (!all_pictures && ups != kWormsUps) continue;
    ActivityStep picture{.keys = {XK_Escape}};
    picture.keys.insert(picture.keys.end(), ups, XK_Up);
    picture.keys.push_back(XK_Return);
    steps.push_back(picture);
    if (ups == kWormsUps) steps.push_back({.keys = {XK_Up}});
  }
  return steps;
}

void PrintFigure(const std::string& name, double value) {
  std::printf("figure %s %.3f\n", name.c_str(), value);
}

// The lines bench/targets.sh reads: DRAW with the mouse moving, SPACE WORMS at both paces.
void PrintArtStudioFigures(const ProgramFigures& art_studio, std::size_t worms_step) {
  for (const MovingMouseFigures& moving : art_studio.moving_mouse) {
    const std::string draw = "window_draw_" + std::to_string(std::lround(moving.rate_hz)) + "hz_";
    PrintFigure(draw + "cpu", moving.program_cpu_percent);
    if (moving.x_server_cpu_percent >= 0) {
      PrintFigure(draw + "x_server_cpu", moving.x_server_cpu_percent);
    }
    PrintFigure(draw + "presents", moving.presents_per_s);
  }
  PrintFigure("window_worms_start_cpu", art_studio.activity_cpu_percent.at(worms_step));
  PrintFigure("window_worms_fastest_cpu", art_studio.activity_cpu_percent.at(worms_step + 1));
}

void PrintMovingMouse(const ProgramFigures& art_studio) {
  for (const MovingMouseFigures& moving : art_studio.moving_mouse) {
    std::printf(
        "DRAW, the mouse moving %4.0f times a second: %5.1f presents a second, %4.1f %% of the"
        " window each; CPU %6.3f %% (target < 3 %%), the X server ",
        moving.rate_hz, moving.presents_per_s, moving.window_share * 100.0,
        moving.program_cpu_percent);
    if (moving.x_server_cpu_percent >= 0) {
      std::printf("%.3f %%\n", moving.x_server_cpu_percent);
    } else {
      std::printf("not measured (not our own Xvfb)\n");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool targets_only = !args.empty() && args.front() == "--targets";
  if (targets_only) args.erase(args.begin());
  const std::string math_tutor = args.size() >= 2 ? args[0] : TUTOR_MATH_TUTOR;
  const std::string arts_tutor = args.size() >= 2 ? args[1] : TUTOR_ARTS_TUTOR;
  pid_t xvfb = 0;
  if (std::getenv("DISPLAY") == nullptr) xvfb = StartXvfb();

  ProgramFigures math;
  ProgramFigures arts;
  ProgramFigures art_studio;
  {
    WindowWatcher watcher;
    if (!targets_only) {
      // ADDITION AND SUBTRACTION, level 2: the answer field of the first problem.
      math = MeasureProgram(
          watcher, math_tutor, "Math Tutor",
          {{.keys = {XK_Down, XK_Return, XK_Down, XK_Down, XK_Return}, .then_hidden = true}}, xvfb);
      // MUSIC: down from END wraps round to it.
      arts = MeasureProgram(watcher, arts_tutor, "Arts Tutor",
                            {{.keys = {XK_Down, XK_Return}, .then_hidden = true}}, xvfb);
    }
    art_studio =
        MeasureProgram(watcher, arts_tutor, "Arts Tutor", ArtStudioSteps(!targets_only), xvfb);
  }
  const ComposeFigures compose = targets_only ? ComposeFigures{} : MeasureCompose();
  if (xvfb != 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }

  std::printf("window console, %s (SDL audio: dummy)\n",
              xvfb != 0 ? "own Xvfb 1920x1440" : std::getenv("DISPLAY"));
  // SPACE WORMS's figures among the art studio's: after DRAW's and, in the full run, those of
  // SPIDER WEBS and SPACE TUNNELS.
  const std::size_t worms_step = targets_only ? 1 : 5 - kWormsUps;
  if (targets_only) {
    PrintMovingMouse(art_studio);
    std::printf("CPU in SPACE WORMS at its start pace %.3f %%, at its fastest %.3f %% (%2.0f s)\n",
                art_studio.activity_cpu_percent.at(worms_step),
                art_studio.activity_cpu_percent.at(worms_step + 1), kIdleMeasure_s);
    PrintArtStudioFigures(art_studio, worms_step);
    return 0;
  }
  std::printf("                                 math-tutor  arts-tutor  target\n");
  std::printf("start to first frame          %10.1f ms %8.1f ms  < 100 ms\n", math.first_frame_ms,
              arts.first_frame_ms);
  std::printf("CPU on the main menu (%2.0f s)    %10.3f %% %9.3f %%   < 0.5 %%\n", kIdleMeasure_s,
              math.idle_cpu_percent, arts.idle_cpu_percent);
  std::printf("CPU in an answer field (%2.0f s)  %9.3f %%               < 0.5 %%\n", kIdleMeasure_s,
              math.activity_cpu_percent.at(0));
  std::printf("CPU in the tune composer (%2.0f s)            %9.3f %%   < 0.5 %%\n", kIdleMeasure_s,
              arts.activity_cpu_percent.at(0));
  std::printf("  either, with the window hidden %8.3f %% %9.3f %%   < 0.5 %%\n",
              math.hidden_activity_cpu_percent, arts.hidden_activity_cpu_percent);
  const char* const art_places[] = {
      "DRAW, pen still under the mouse", "SPIDER WEBS",  "SPACE TUNNELS", "SPACE WORMS",
      "SPACE WORMS at its fastest pace", "SPACE RIBBONS"};
  for (std::size_t i = 0; i < std::size(art_places); ++i) {
    std::printf("CPU in %-32s %9.3f %%   < %s (%2.0f s)\n", art_places[i],
                art_studio.activity_cpu_percent.at(i), i == 0 ? "1 %" : "5 %", kIdleMeasure_s);
  }
  PrintMovingMouse(art_studio);
  std::printf("resident memory               %10.1f MB %8.1f MB  < 40 MB\n", math.rss_mb,
              arts.rss_mb);
  std::printf("  peak                        %10.1f MB %8.1f MB\n", math.peak_rss_mb,
              arts.peak_rss_mb);
  std::printf(
      "compose one 640x400 frame: title %.3f ms, notice %.3f ms, main menu %.3f ms"
      " (target < 1 ms)\n",
      compose.title_ms, compose.notice_ms, compose.menu_ms);
  std::printf(
      "bring the kept frame up to date (frame rows changed): a move on the main menu %.1f us"
      " (%.0f), a blink of an answer field's cursor %.1f us (%.0f), a stroke of DRAW's pen"
      " %.1f us (%.1f)\n",
      compose.menu_move.microseconds, compose.menu_move.rows, compose.cursor_blink.microseconds,
      compose.cursor_blink.rows, compose.draw_stroke.microseconds, compose.draw_stroke.rows);
  PrintArtStudioFigures(art_studio, worms_step);
  return 0;
}
