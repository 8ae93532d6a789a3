/*
 * Runs a drill routine on a virtual clock and plays the child's part from a script. The scripting
 * calls append to one queue of actions and must come before the run. While the routine runs, the
 * console calls back: PrepareKeyRead and WaitUntil take actions from the front of that queue, keep
 * a picture of the screen and move the clock, and Record logs the events. When the routine waits
 * for a key and the queue is empty, ProgramExit unwinds it and RunProgram reports true.
 */
#include "tests/support/math_fixture.h"

#include <cstdio>
#include <stdexcept>

#include "console/keyboard.h"
#include "console/runtime_error.h"

namespace tutor_test {

namespace {

// Empty key reads in a row while something keeps changing: a program that never settles.
constexpr std::uint64_t kMaxBusyReads = 100000;
// Virtual seconds, compared with the clock after each wait, so a program that waits for ever fails
// without real time passing.
constexpr double kMaxRunSeconds = 100000;

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

MathMachine::MathMachine() : con(*this, console::DiskFileSystem()), state(con), tutor(state) {
  con.random().FixSeed();
}

// One call serves one wait for a key, however many keys it holds; keys for two waits need two
// calls.
MathMachine& MathMachine::Keys(const std::vector<std::string>& keys) {
  actions_.push_back({Action::Kind::kAtKeyWait, keys, 0});
  return *this;
}

MathMachine& MathMachine::Answer(const std::string& text) { return Keys(AnswerKeys(text)); }

MathMachine& MathMachine::Escape() { return Keys({std::string(1, console::key::kEscape)}); }

MathMachine& MathMachine::KeysDuringWait(const std::vector<std::string>& keys) {
  actions_.push_back({Action::Kind::kDuringWait, keys, 0});
  return *this;
}

MathMachine& MathMachine::ErrorAtKeyRead(int number) {
  actions_.push_back({Action::Kind::kError, {}, number});
  return *this;
}

bool MathMachine::Run(const Routine& routine) {
  return RunProgram([this, &routine](console::Console&) { routine(tutor); });
}

// Only ProgramExit is turned into a result. Any other exception, such as the logic errors thrown
// by the guards below, reaches the test.
bool MathMachine::RunProgram(const std::function<void(console::Console&)>& program) {
  try {
    program(con);
  } catch (const console::ProgramExit&) {
    return true;
  }
  return false;
}

// Queued values must be in the order and with the ranges the routine uses. Draw(3, 8) queues
// 0.4375, which a routine drawing from 16 would read as 7.
MathMachine& MathMachine::Draw(int value, int range) {
  con.random().Enqueue(RandomFor(value, range));
  return *this;
}

MathMachine& MathMachine::DrawColours(int fg, int bg, int border) {
  return Draw(fg, 8).Draw(bg, 16).Draw(border, 16);
}

// Tunes count from 1 but the draw counts from 0, so tune 11 becomes value 10 of 11.
MathMachine& MathMachine::DrawTune(int tune) { return Draw(tune - 1, 11); }

const console::Display& MathMachine::AtPause(std::size_t n) const {
  if (n >= pauses_.size()) throw std::out_of_range("the program did not wait for a key that often");
  return pauses_[n].display;
}

const console::Display& MathMachine::AtWait(std::size_t n) const {
  if (n >= waits_.size()) throw std::out_of_range("the program did not delay or play that often");
  return waits_[n].display;
}

std::vector<std::string> MathMachine::EventLines() const {
  std::vector<std::string> lines;
  for (const TimedEvent& event : events_) lines.push_back(event.line);
  return lines;
}

int MathMachine::CountEvents(console::ConsoleEvent::Kind kind) const {
  int count = 0;
  for (const TimedEvent& event : events_) {
    if (event.kind == kind) ++count;
  }
  return count;
}

// A busy read leaves the script untouched; an action is used up only by an idle read, when the
// program really waits.
void MathMachine::PrepareKeyRead(console::KeyBuffer& keys, bool idle) {
  if (!idle) {
    if (keys.Empty() && ++busy_reads_ > kMaxBusyReads) {
      throw std::logic_error("the program keeps changing the screen while it waits for a key");
    }
    return;
  }
  busy_reads_ = 0;
  // The picture is taken before the action is looked at, so the last screen is there to read even
  // when the run ends or fails at this wait.
  pauses_.push_back({now_s_, con.display()});
  // Actions are strictly ordered: keys meant for a delay that are still in front here mean the
  // delay never came, and passing over them would shift the rest of the script.
  if (!actions_.empty() && actions_.front().kind == Action::Kind::kDuringWait) {
    throw std::logic_error("keys for a delay or tune that did not come");
  }
  if (actions_.empty()) throw console::ProgramExit();
  // Copied because pop_front destroys the element.
  const Action action = actions_.front();
  actions_.pop_front();
  if (action.kind == Action::Kind::kError) throw console::RuntimeError(action.error_number);
  for (const std::string& key : action.keys) keys.Push(key);
}

// Time passes only as a jump: with the clock at 3 and a deadline of 5, the wait is kept with
// length 2 and the clock then stands at 5.
void MathMachine::WaitUntil(double deadline_s, console::KeyBuffer& keys) {
  waits_.push_back({now_s_, con.display(), deadline_s - now_s_});
  // An action for a wait for a key stays in the queue, so a delay nobody scripted keys for uses up
  // nothing.
  if (!actions_.empty() && actions_.front().kind == Action::Kind::kDuringWait) {
    for (const std::string& key : actions_.front().keys) keys.Push(key);
    actions_.pop_front();
  }
  // A deadline already past leaves the clock alone; it never runs backwards.
  if (deadline_s > now_s_) now_s_ = deadline_s;
  if (now_s_ > kMaxRunSeconds) throw std::logic_error("the program keeps waiting");
}

void MathMachine::Record(const console::ConsoleEvent& event) {
  std::string line;
  switch (event.kind) {
    case console::ConsoleEvent::Kind::kBeep:
      line = "beep";
      break;
    case console::ConsoleEvent::Kind::kPlay:
      line = "play \"" + event.text + "\" " + Seconds(event.seconds);
      break;
    case console::ConsoleEvent::Kind::kDelay:
      line = "delay " + Seconds(event.seconds);
      break;
    case console::ConsoleEvent::Kind::kMode:
      line = "mode " + event.text;
      break;
    case console::ConsoleEvent::Kind::kError:
      line = "error " + std::to_string(event.number);
      break;
  }
  events_.push_back({now_s_, line, event.kind});
}

std::vector<std::string> AnswerKeys(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  keys.emplace_back(1, console::key::kEnter);
  return keys;
}

// The half aims at the middle of the interval, away from rounding at its edges: value 2 of range 4
// gives 0.625, and 4 x 0.625 = 2.5 is cut to 2.
double RandomFor(int value, int range) { return (value + 0.5) / range; }

std::string TextAt(const console::Display& display, int row, int column, int length) {
  return TextAt(display.text, row, column, length);
}

std::string Code(int code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

std::string ColoursAt(const console::Display& display, int row, int column) {
  const console::TextCell& cell = display.text.At(row, column);
  return std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
}

}  // namespace tutor_test
