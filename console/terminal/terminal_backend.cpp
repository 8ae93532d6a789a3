#include "console/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/pacing.h"
#include "console/runtime_error.h"
#include "console/terminal/cell_picture.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/mouse_stick.h"
#include "console/terminal/screen_writer.h"
#include "console/terminal/terminal_sound.h"
#include "console/wall_clock.h"

namespace console::terminal {

namespace {

// Alternate screen, no automatic wrap at the right edge, the terminal's cursor hidden (the
// picture draws the text cursor in the cell's colours), and reports of the mouse's buttons in the
// SGR form: a click is input as a key is.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?1000h\x1b[?1006h";
// Reports of every move as well, while the mouse stands in for the joystick.
constexpr char kMouseOn[] = "\x1b[?1003h";
constexpr char kMouseOff[] = "\x1b[?1003l";
// Back to the normal screen as it was: colours reset, wrap on, mouse reports off, cursor shown.
constexpr char kLeaveSequence[] =
    "\x1b[0m\x1b[?1003l\x1b[?1000l\x1b[?1006l\x1b[?7h\x1b[?25h\x1b[?1049l";
constexpr char kLeaveSequenceLinux[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Signals that ask the program to end: it ends at its next key read or wait, and then by the
// same signal (EndBySignal).
constexpr std::array<int, 3> kEndSignals{SIGINT, SIGTERM, SIGHUP};
// Every other signal whose default action ends the program does so at once: the terminal is
// given back first, and the signal then does what it would have done. These also dump core
// (crashes among them);
constexpr std::array<int, 10> kCoreSignals{SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                           SIGFPE,  SIGSEGV, SIGXCPU, SIGXFSZ, SIGSYS};
// these do not, and nor do the real-time signals (FatalSignals).
constexpr std::array<int, 9> kOtherFatalSignals{SIGUSR1,   SIGUSR2, SIGPIPE, SIGALRM, SIGSTKFLT,
                                                SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
constexpr std::array<int, 2> kNoticeSignals{SIGWINCH, SIGCONT};

// Every signal that ends the program at once: the core dumping ones, the others, and the
// real-time ones (numbered only at run time).
std::vector<int> FatalSignals() {
  std::vector<int> signals(kCoreSignals.begin(), kCoreSignals.end());
  signals.insert(signals.end(), kOtherFatalSignals.begin(), kOtherFatalSignals.end());
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    signals.push_back(signal_number);
  }
  return signals;
}

// The handlers run on a stack of their own, so that a stack overflow too gives the terminal back.
constexpr std::size_t kHandlerStackBytes = 64 * 1024;
alignas(16) char g_handler_stack[kHandlerStackBytes];

// What the signal handlers need, kept where they can reach it without locks or allocation.
struct SignalState {
  volatile sig_atomic_t active = 0;      // the terminal is in our mode and must be restored
  volatile sig_atomic_t end_signal = 0;  // a signal asked the program to end
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  int wake_write_fd = -1;  // written to by every handler, so that a poll() wakes up
  const char* leave = kLeaveSequence;
  termios saved{};
  struct sigaction previous[NSIG] = {};
};
SignalState g_signal_state;

void WriteAllNow(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe: the terminal back to how it was found.
void RestoreTerminalNow() {
  if (!g_signal_state.active) return;
  g_signal_state.active = 0;
  WriteAllNow(g_signal_state.out_fd, g_signal_state.leave, std::strlen(g_signal_state.leave));
  ::tcsetattr(g_signal_state.in_fd, TCSAFLUSH, &g_signal_state.saved);
}

void WakePoll() {
  if (g_signal_state.wake_write_fd < 0) return;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(g_signal_state.wake_write_fd, &byte, 1);
}

// Restores the terminal, then lets the signal do what it did before we handled it.
void RestoreAndRaise(int signal_number) {
  const int saved_errno = errno;
  RestoreTerminalNow();
  ::sigaction(signal_number, &g_signal_state.previous[signal_number], nullptr);
  ::raise(signal_number);
  errno = saved_errno;
}

void OnEndSignal(int signal_number) {
  // A second request while the first is still waiting for the program ends it at once.
  if (g_signal_state.end_signal != 0) {
    RestoreAndRaise(signal_number);
    return;
  }
  g_signal_state.end_signal = signal_number;
  const int saved_errno = errno;
  WakePoll();
  errno = saved_errno;
}

// A fault that the processor reported (a bad access, say) comes again when the handler returns;
// with the previous action back in place it then does what it would have done, with the fault's
// own report (for a core file, or a sanitizer). A signal sent is sent again.
bool FaultRepeatsOnReturn(int signal_number, const siginfo_t& info) {
  const bool faults = signal_number == SIGSEGV || signal_number == SIGBUS ||
                      signal_number == SIGILL || signal_number == SIGFPE;
  return faults && info.si_code > 0;  // sent by the kernel, not by kill() or raise()
}

void OnFatalSignal(int signal_number, siginfo_t* info, void*) {
  if (!FaultRepeatsOnReturn(signal_number, *info)) {
    RestoreAndRaise(signal_number);
    return;
  }
  const int saved_errno = errno;
  RestoreTerminalNow();
  ::sigaction(signal_number, &g_signal_state.previous[signal_number], nullptr);
  errno = saved_errno;
}

void OnNoticeSignal(int signal_number) {
  if (signal_number == SIGWINCH) g_signal_state.resized = 1;
  if (signal_number == SIGCONT) g_signal_state.continued = 1;
  const int saved_errno = errno;
  WakePoll();
  errno = saved_errno;
}

void RestoreAtExit() { RestoreTerminalNow(); }

struct sigaction Handler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  return action;
}

struct sigaction Handler(void (*handler)(int, siginfo_t*, void*)) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO;
  return action;
}

void InstallHandler(int signal_number, struct sigaction action) {
  sigemptyset(&action.sa_mask);
  action.sa_flags |= SA_ONSTACK;
  struct sigaction& previous = g_signal_state.previous[signal_number];
  ::sigaction(signal_number, nullptr, &previous);
  // A signal the caller chose to ignore (SIGHUP under nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN && signal_number != SIGWINCH && signal_number != SIGCONT) {
    return;
  }
  ::sigaction(signal_number, &action, nullptr);
}

termios RawMode(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on, so that Ctrl+C still ends the program; Ctrl+Z would stop it with the
  // terminal in raw mode, so it becomes an ordinary key.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  return raw;
}

TerminalSize QuerySize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return TerminalSize{80, 24};
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(const termios& saved, std::string_view term, std::string_view colorterm,
                  std::unique_ptr<AudioOutput> audio);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const Display& display) override;
  void PollInput(KeyBuffer& keys) override;
  void WaitForInput(KeyBuffer& keys, double until_s) override;
  void WaitUntil(double deadline_s, KeyBuffer& keys) override;
  double Now() override;
  double SecondsSinceMidnight() override;
  void PlayTones(std::span<const Tone> tones) override;
  // The mouse over the graphics screen stands in for the joystick.
  JoystickSample SampleJoystick(const PointerArea& pointer_area) override;

 private:
  // Handles signals, takes the input that has arrived and brings the screen up to date; throws
  // ProgramExit when the program must end.
  void Service(KeyBuffer& keys);
  // Blocks until input arrives (unless input_wakes is false), a signal comes, or `wake_s` (capped
  // by the end of an escape sequence); then takes the input.
  void Sleep(double wake_s, KeyBuffer& keys, bool input_wakes = true);
  void ReadInput(KeyBuffer& keys);
  void DrainWakeups();
  // Gives the signal handlers the alternate stack, unless the thread has one already.
  void UseHandlerStack();
  void EnterMode();
  void Draw();
  void Write(std::string_view bytes);

  const bool linux_console_ = false;
  const BlockKind blocks_ = BlockKind::kQuadrant;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  termios raw_{};
  int wake_read_fd_ = -1;
  bool own_handler_stack_ = false;
  bool gone_ = false;  // the terminal went away
  const Display* display_ = nullptr;
  Pacing pacing_;
  TerminalSize size_;
  bool mouse_reported_ = false;  // the terminal sends mouse moves
  std::optional<MousePosition> mouse_;
  KeyDecoder decoder_;
  ScreenWriter writer_;
  CellPicture picture_;
  std::string out_;
  std::unique_ptr<AudioOutput> audio_;  // nullptr: the bell stands for a beep
};

TerminalBackend::TerminalBackend(const termios& saved, std::string_view term,
                                 std::string_view colorterm, std::unique_ptr<AudioOutput> audio)
    : linux_console_(term == "linux"),
      blocks_(ChooseBlockKind(term)),
      raw_(RawMode(saved)),
      writer_(ChooseColourDepth(colorterm, term)),
      audio_(std::move(audio)) {
  g_signal_state.saved = saved;
  g_signal_state.leave = linux_console_ ? kLeaveSequenceLinux : kLeaveSequence;
  int wake_fds[2] = {-1, -1};
  if (::pipe2(wake_fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read_fd_ = wake_fds[0];
    g_signal_state.wake_write_fd = wake_fds[1];
  }
  g_signal_state.end_signal = 0;
  g_signal_state.resized = 0;
  g_signal_state.continued = 0;
  UseHandlerStack();
  for (int signal_number : kEndSignals) InstallHandler(signal_number, Handler(OnEndSignal));
  for (int signal_number : FatalSignals()) InstallHandler(signal_number, Handler(OnFatalSignal));
  for (int signal_number : kNoticeSignals) InstallHandler(signal_number, Handler(OnNoticeSignal));
  static const bool at_exit_registered = std::atexit(RestoreAtExit) == 0;
  (void)at_exit_registered;
  EnterMode();
}

TerminalBackend::~TerminalBackend() {
  RestoreTerminalNow();
  std::vector<int> handled = FatalSignals();
  handled.insert(handled.end(), kEndSignals.begin(), kEndSignals.end());
  handled.insert(handled.end(), kNoticeSignals.begin(), kNoticeSignals.end());
  for (int signal_number : handled) {
    ::sigaction(signal_number, &g_signal_state.previous[signal_number], nullptr);
  }
  if (own_handler_stack_) {
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    ::sigaltstack(&none, nullptr);
  }
  if (g_signal_state.wake_write_fd >= 0) ::close(g_signal_state.wake_write_fd);
  g_signal_state.wake_write_fd = -1;
  if (wake_read_fd_ >= 0) ::close(wake_read_fd_);
}

void TerminalBackend::UseHandlerStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours{};
  ours.ss_sp = g_handler_stack;
  ours.ss_size = kHandlerStackBytes;
  own_handler_stack_ = ::sigaltstack(&ours, nullptr) == 0;
}

void TerminalBackend::EnterMode() {
  ::tcsetattr(g_signal_state.in_fd, TCSAFLUSH, &raw_);
  g_signal_state.active = 1;
  Write(kEnterSequence);
  mouse_reported_ = false;
  size_ = QuerySize(g_signal_state.out_fd);
  writer_.Invalidate();
  pacing_.PictureLost();
}

double TerminalBackend::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double TerminalBackend::SecondsSinceMidnight() { return LocalSecondsSinceMidnight(); }

void TerminalBackend::PlayTones(std::span<const Tone> tones) {
  if (SoundTones(audio_.get(), tones) == TerminalSound::kBell) Write("\a");
}

JoystickSample TerminalBackend::SampleJoystick(const PointerArea& pointer_area) {
  if (!mouse_reported_) {
    Write(kMouseOn);
    mouse_reported_ = true;
  }
  if (!mouse_ || display_ == nullptr || display_->mode != ScreenMode::kGraphics) {
    return kStickAtRest;
  }
  return MouseStick(PlaceScreen(*display_, size_), pointer_area, *mouse_);
}

void TerminalBackend::Present(const Display& display) {
  display_ = &display;
  pacing_.Presented(display);
  if (pacing_.DrawDue(Now())) Draw();
}

void TerminalBackend::PollInput(KeyBuffer& keys) { Service(keys); }

void TerminalBackend::WaitForInput(KeyBuffer& keys, double until_s) {
  Service(keys);
  if (!keys.Empty()) return;
  if (audio_) audio_->Idle();
  const Pacing::KeyWait wait = pacing_.StartKeyWait(Now(), until_s);
  Sleep(wait.wake_s, keys, wait.input_wakes);
  Service(keys);
}

void TerminalBackend::WaitUntil(double deadline_s, KeyBuffer& keys) {
  Service(keys);
  for (double now_s = Now(); now_s < deadline_s; now_s = Now()) {
    Sleep(pacing_.WakeAt(now_s, deadline_s), keys);
    Service(keys);
  }
}

void TerminalBackend::Service(KeyBuffer& keys) {
  DrainWakeups();
  if (g_signal_state.continued) {
    // Back from being stopped: the shell may have reset the terminal meanwhile.
    g_signal_state.continued = 0;
    EnterMode();
  }
  if (g_signal_state.resized) {
    g_signal_state.resized = 0;
    size_ = QuerySize(g_signal_state.out_fd);
    writer_.Invalidate();
    pacing_.PictureLost();
  }
  pollfd input{g_signal_state.in_fd, POLLIN, 0};
  if (::poll(&input, 1, 0) > 0) {
    if (input.revents & POLLIN) {
      ReadInput(keys);
    } else if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
      gone_ = true;
    }
  }
  decoder_.Expire(Now(), keys);
  if (const std::optional<MousePosition> mouse = decoder_.TakeMousePosition()) mouse_ = mouse;
  if (gone_ || g_signal_state.end_signal != 0) throw ProgramExit{};
  if (pacing_.DrawDue(Now())) Draw();
}

void TerminalBackend::Sleep(double wake_s, KeyBuffer& keys, bool input_wakes) {
  const double now_s = Now();
  if (const std::optional<double> escape_s = decoder_.deadline_s()) {
    wake_s = std::min(wake_s, *escape_s);
  }
  const int timeout_ms =
      static_cast<int>(std::clamp(std::ceil((wake_s - now_s) * 1000), 0.0, 60'000.0));
  // poll() passes over a negative descriptor: without it only a signal ends the sleep early.
  std::array<pollfd, 2> fds{
      {{input_wakes ? g_signal_state.in_fd : -1, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}}};
  const nfds_t count = wake_read_fd_ >= 0 ? 2 : 1;
  if (::poll(fds.data(), count, timeout_ms) > 0) {
    if (fds[0].revents & POLLIN) {
      ReadInput(keys);
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      gone_ = true;
    }
  }
}

void TerminalBackend::ReadInput(KeyBuffer& keys) {
  std::array<char, 4096> buffer{};
  const ssize_t length = ::read(g_signal_state.in_fd, buffer.data(), buffer.size());
  if (length > 0) {
    decoder_.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(length)), Now(), keys);
  } else if (length == 0 || (errno != EINTR && errno != EAGAIN)) {
    gone_ = true;
  }
}

void TerminalBackend::DrainWakeups() {
  if (wake_read_fd_ < 0) return;
  std::array<char, 64> buffer{};
  while (::read(wake_read_fd_, buffer.data(), buffer.size()) > 0) {
  }
}

void TerminalBackend::Draw() {
  const double now_s = Now();
  pacing_.Drawn(now_s);
  if (display_ == nullptr) return;
  if (mouse_reported_ && display_->mode == ScreenMode::kText) {
    // Back on a text screen only the mouse's clicks count.
    Write(kMouseOff);
    mouse_reported_ = false;
    mouse_.reset();
  }
  // A click falls on the screen as it is shown.
  decoder_.ShowGrid(PlaceScreen(*display_, size_), display_->columns());
  ComposeCells(*display_, size_, BlinkVisibleAt(now_s), blocks_, picture_);
  out_.clear();
  writer_.Update(picture_, out_);
  Write(out_);
}

void TerminalBackend::Write(std::string_view bytes) {
  while (!bytes.empty() && !gone_) {
    const ssize_t written = ::write(g_signal_state.out_fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd output{g_signal_state.out_fd, POLLOUT, 0};
      ::poll(&output, 1, 100);
    } else {
      gone_ = true;
    }
  }
}

}  // namespace

std::unique_ptr<Backend> OpenTerminalBackend(std::unique_ptr<AudioOutput> audio) {
  if (g_signal_state.active) return nullptr;  // one terminal console at a time
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return nullptr;
  const std::string_view term = Environment("TERM");
  if (term == "dumb") return nullptr;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return nullptr;
  return std::make_unique<TerminalBackend>(saved, term, Environment("COLORTERM"), std::move(audio));
}

void EndBySignal() {
  const int signal_number = g_signal_state.end_signal;
  if (signal_number == 0 || g_signal_state.active) return;
  std::signal(signal_number, SIG_DFL);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
}

}  // namespace console::terminal
