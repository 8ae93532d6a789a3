#pragma once

// The one test machine of every subsystem: a console on a virtual clock that runs the routine
// under test on the test's own thread, with the program state beside it.
//
// A subsystem's test makes a TestMachine (or a thin layer on it that adds the subsystem's
// context, as MathMachine adds the drills'), says what the child does, runs a routine and reads
// what happened:
//
//   tutor_test::TestMachine m;
//   m.files.files["noun1.dat"] = "\"cat\"\r\n";  // the word files, in memory
//   m.files.Fail(tutor_test::MemoryFileSystem::Operation::kWrite, 61, "noun1.dat");  // disk full
//   m.Draw(2, 4);                                  // INT(4 x RND) comes out as 2
//   m.Answer("cat").Escape();                      // at the next two waits for a key
//   m.Run([](shell::ProgramState& state) { language::RunSpellingDrill(state); });
//   EXPECT_EQ(tutor_test::ScreenText(m.AtPause(1), 10, 12, 3), "cat");
//   EXPECT_EQ(tutor_test::RowColours(m.display(), 10, 12), "7/1");
//   EXPECT_EQ(m.CountEvents(console::ConsoleEvent::Kind::kBeep), 0);
//
// Run returns true when the routine stopped at a wait for a key with nothing left for the child
// to do, false when it returned. A run-time error leaves Run as the exception, so a test of the
// error path catches console::RuntimeError (or runs the whole program, whose handler shows it).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/music.h"
#include "console/scripted/scripted_backend.h"
#include "console/text_screen.h"
#include "shell/program_state.h"
#include "tests/support/memory_file_system.h"

namespace console {
// Show keys and clicks in a test's failure message: 'a', 27, 0+72 (character 0 and a scan code),
// click 10,17.
void PrintTo(const Key& key, std::ostream* out);
void PrintTo(const Click& click, std::ostream* out);
void PrintTo(const Input& input, std::ostream* out);
}  // namespace console

namespace tutor_test {

class TestMachine : private console::Backend {
 public:
  using Routine = std::function<void(shell::ProgramState&)>;

  // The screen at one moment: a wait for a key, or the start of a delay or tune.
  struct Snapshot {
    double time_s = 0;
    console::Display display;
    double length_s = 0;  // how long a delay or tune lasts; 0 at a wait for a key
  };
  struct TimedEvent {
    double time_s = 0;
    console::ConsoleEvent event;
    std::string line;  // as tutor-script prints it: "beep", "delay 2.000", "play \"t200\" 0.000"
  };

  TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;
  ~TestMachine() override = default;

  // --- what the child does, in order ---
  // The next time the program waits for a key, these keys come.
  TestMachine& Keys(const std::vector<console::Key>& keys);
  // The next wait for a key gets the characters of `text` and Enter.
  TestMachine& Answer(const std::string& text);
  TestMachine& Escape();
  // The next wait for a key gets a click on the cell at row, column.
  TestMachine& Click(int row, int column);
  // The next delay or tune has these keys typed while it lasts.
  TestMachine& KeysDuringWait(const std::vector<console::Key>& keys);
  // The next wait for a key raises run-time error `number` instead.
  TestMachine& ErrorAtKeyRead(int number);
  // Keys (and clicks) typed ahead: one comes at every key read, busy or waiting, before anything
  // above.
  TestMachine& Type(const std::vector<console::Input>& keys);
  std::size_t typed_keys_left() const { return typed_.size(); }

  // --- the joystick ---
  // Axes 0 and 1 read x and y from now on.
  TestMachine& Joystick(int x, int y);
  // One reading per joystick sample, in order; the last one stays.
  TestMachine& JoystickPath(const std::vector<console::JoystickSample>& samples);
  // The pointer area of every joystick sample, in order.
  const std::vector<console::PointerArea>& pointer_areas() const { return pointer_areas_; }

  // --- random numbers ---
  // Random values that make INT(range x RND) come out as `value`, queued in order.
  TestMachine& Draw(int value, int range);
  // Colours for NewProblemScreen: foreground 0-7, background 0-15, border 0-15.
  TestMachine& DrawColours(int fg, int bg, int border);
  // The tune ShowRightAnswer plays, 1 to 11.
  TestMachine& DrawTune(int tune);

  // --- running ---
  // Runs the routine until it returns (false) or until it waits for a key when the child has
  // nothing more to do (true).
  bool Run(const Routine& routine);
  // Runs a whole program on this console, the same way.
  bool RunProgram(const std::function<void(console::Console&)>& program);

  // --- what happened ---
  const console::Display& display() const { return con.display(); }
  // The screen at the n-th wait for a key (from 0), at the start of the n-th delay or tune.
  const console::Display& AtPause(std::size_t n) const;
  const console::Display& AtWait(std::size_t n) const;
  const std::vector<Snapshot>& pauses() const { return pauses_; }
  const std::vector<Snapshot>& waits() const { return waits_; }
  const std::vector<TimedEvent>& events() const { return events_; }
  std::vector<std::string> EventLines() const;
  std::vector<console::ConsoleEvent> EventsOfKind(console::ConsoleEvent::Kind kind) const;
  int CountEvents(console::ConsoleEvent::Kind kind) const;
  // Every tone sounded, tunes and beeps, in order.
  const std::vector<console::Tone>& tones() const { return tones_; }
  double now_s() const { return now_s_; }

  MemoryFileSystem files;
  console::Console con;
  shell::ProgramState state;

 private:
  struct Action {
    enum class Kind { kAtKeyWait, kDuringWait, kError };
    Kind kind = Kind::kAtKeyWait;
    std::vector<console::Input> keys;
    int error_number = 0;
  };

  void Present(const console::Display&) override {}
  void PollInput(console::KeyBuffer& keys) override { KeyRead(keys, false); }
  void WaitForInput(console::KeyBuffer& keys, double) override { KeyRead(keys, true); }
  void WaitUntil(double deadline_s, console::KeyBuffer& keys) override;
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override;
  void PlayTones(std::span<const console::Tone> tones) override;
  console::JoystickSample SampleJoystick(const console::PointerArea& pointer_area) override;
  void Record(const console::ConsoleEvent& event) override;
  void KeyRead(console::KeyBuffer& keys, bool waiting_for_key);
  void Keep(std::vector<Snapshot>& snapshots, double length_s);

  std::deque<Action> actions_;
  std::deque<console::Input> typed_;
  std::deque<console::JoystickSample> joystick_path_;
  console::JoystickSample joystick_{};
  std::vector<console::PointerArea> pointer_areas_;
  std::vector<Snapshot> pauses_;
  std::vector<Snapshot> waits_;
  std::vector<TimedEvent> events_;
  std::vector<console::Tone> tones_;
  double now_s_ = 0;
  std::uint64_t busy_reads_ = 0;
  std::uint64_t waits_without_key_ = 0;
};

// The scripted console of tutor-script, stepped from one wait for a key to the next: Start runs
// the routine to its first wait for a key, each Keys to the next, and a test reads the screen in
// between. The routine runs on a thread of its own; nothing sleeps for real.
class SteppedMachine {
 public:
  using Routine = std::function<void(shell::ProgramState&)>;

  SteppedMachine() : state(machine.console()) {}
  ~SteppedMachine() { machine.StopProgram(); }
  SteppedMachine(const SteppedMachine&) = delete;
  SteppedMachine& operator=(const SteppedMachine&) = delete;

  void Start(Routine routine);
  // Puts the keys into the buffer and runs to the next wait for a key.
  void Keys(const std::vector<console::Key>& keys);
  // The characters of `text` and Enter.
  void Answer(const std::string& text);
  void Escape();
  // A click on the cell at row, column, then on to the next wait for a key.
  void Click(int row, int column);
  // A random value that makes INT(range x RND) come out as `value`.
  void Draw(int value, int range);

  const console::Display& display() { return machine.console().display(); }
  // The events since the last call, as tutor-script prints them.
  std::vector<std::string> Events();
  bool ended() const { return machine.ended(); }

  console::scripted::ScriptedMachine machine;
  shell::ProgramState state;

 private:
  void CheckRunning() const;
};

// Runs `body` until it ends or stops at a wait for a key with nothing left to do; true when it
// stopped.
bool StopsAtKeyWait(const std::function<void()>& body);

// --- reading the screen ---
// `length` cells of a row from `column` on, as PC character-set codes.
std::string ScreenText(const console::TextScreen& screen, int row, int column, int length);
std::string ScreenText(const console::Display& display, int row, int column, int length);
// The colours of `length` cells of a row from `column` on, as tutor-script's attrs prints them:
// "F/B" per cell, separated by blanks (F has 16 added when the cell blinks).
std::string RowColours(const console::TextScreen& screen, int row, int column, int length = 1);
std::string RowColours(const console::Display& display, int row, int column, int length = 1);
// True when cells column..column+length-1 of the row all show `fg` on `bg`.
bool ColoursAre(const console::TextScreen& screen, int row, int column, int length, int fg, int bg);

// An event as tutor-script prints it: "beep", "delay 2.000", "play \"t200\" 0.000".
std::string EventLine(const console::ConsoleEvent& event);
// The keys of one answer: each character of `text`, then Enter.
std::vector<console::Key> AnswerKeys(const std::string& text);
// The random value that makes INT(range x RND) come out as `value`.
double RandomFor(int value, int range);
// `count` copies of one PC character-set code.
std::string Code(int code, int count = 1);

}  // namespace tutor_test
