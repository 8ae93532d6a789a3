#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/files.h"
#include "math/math_tutor.h"
#include "shell/program_state.h"
#include "tests/support/fake_backend.h"

namespace tutor_test {

// A console on which a test plays the child: what the child does at each wait for a key, keys
// typed during a tune or delay, and run-time errors at a key read. Time is virtual; the screen is
// kept at every wait for a key and at the start of every delay and tune, and every event is kept
// with the moment it happened. Runs on the test's own thread.
class MathMachine : private console::Backend {
 public:
  using Routine = std::function<void(math::MathTutor&)>;

  struct Snapshot {
    double time_s = 0;
    console::Display display;
    double length_s = 0;  // how long a delay or tune lasts; 0 at a wait for a key
  };
  struct TimedEvent {
    double time_s = 0;
    std::string line;  // as tutor-script prints it: "beep", "delay 2.000", "play \"t200\" 0.000"
    console::ConsoleEvent::Kind kind = console::ConsoleEvent::Kind::kBeep;
  };

  MathMachine();

  // The next time the program waits for a key, these keys come.
  MathMachine& Keys(const std::vector<std::string>& keys);
  // The next wait for a key gets the characters of `text` and Enter.
  MathMachine& Answer(const std::string& text);
  MathMachine& Escape();
  // The next delay or tune has these keys typed while it lasts.
  MathMachine& KeysDuringWait(const std::vector<std::string>& keys);
  // The next wait for a key raises run-time error `number` instead.
  MathMachine& ErrorAtKeyRead(int number);

  // Runs the routine until it returns, or until it waits for a key when the child has nothing
  // more to do; true in the second case.
  bool Run(const Routine& routine);
  // Runs a whole program on this console, the same way.
  bool RunProgram(const std::function<void(console::Console&)>& program);

  // Random values that make INT(range x RND) come out as `value`, queued in order.
  MathMachine& Draw(int value, int range);
  // Colours for NewProblemScreen: foreground 0-7, background 0-15, border 0-15.
  MathMachine& DrawColours(int fg, int bg, int border);
  // The tune ShowRightAnswer plays, 1 to 11.
  MathMachine& DrawTune(int tune);

  // The screen now; at the n-th wait for a key (AtPause, from 0); at the start of the n-th delay
  // or tune (AtWait, from 0).
  const console::Display& display() const { return con.display(); }
  const console::Display& AtPause(std::size_t n) const;
  const console::Display& AtWait(std::size_t n) const;
  const std::vector<Snapshot>& pauses() const { return pauses_; }
  const std::vector<Snapshot>& waits() const { return waits_; }
  const std::vector<TimedEvent>& events() const { return events_; }
  // The event lines alone.
  std::vector<std::string> EventLines() const;
  // How many events of one kind there were.
  int CountEvents(console::ConsoleEvent::Kind kind) const;
  double now_s() const { return now_s_; }

  console::Console con;
  shell::ProgramState state;
  math::MathTutor tutor;

 private:
  struct Action {
    enum class Kind { kAtKeyWait, kDuringWait, kError };
    Kind kind = Kind::kAtKeyWait;
    std::vector<std::string> keys;
    int error_number = 0;
  };

  void Present(const console::Display&) override {}
  void PrepareKeyRead(console::KeyBuffer& keys, bool idle) override;
  void WaitUntil(double deadline_s, console::KeyBuffer& keys) override;
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override { return now_s_; }
  void PlayTones(std::span<const console::Tone>) override {}
  console::JoystickSample SampleJoystick() override { return {}; }
  void Record(const console::ConsoleEvent& event) override;

  std::deque<Action> actions_;
  std::vector<Snapshot> pauses_;
  std::vector<Snapshot> waits_;
  std::vector<TimedEvent> events_;
  double now_s_ = 0;
  std::uint64_t busy_reads_ = 0;
};

// The keys of one answer: each character of `text`, then Enter.
std::vector<std::string> AnswerKeys(const std::string& text);
// The random value that makes INT(range x RND) come out as `value`.
double RandomFor(int value, int range);

// `length` cells of a row as text, from `column` on, as PC character-set codes (the text screen
// form is beside the fake backend).
std::string TextAt(const console::Display& display, int row, int column, int length);
// `count` copies of one PC character-set code.
std::string Code(int code, int count = 1);
// The colours of a cell as "fg/bg", as tutor-script's attrs prints them.
std::string ColoursAt(const console::Display& display, int row, int column);

}  // namespace tutor_test
