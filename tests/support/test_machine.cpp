/*
 * Runs a routine against a virtual clock and input queued in advance, then answers questions about
 * what it showed and sounded. Each wait for a key takes one entry of actions_, while keys in
 * typed_ come one per read and go first; once both are used up, the next wait throws ProgramExit,
 * which StopsAtKeyWait turns into true. Delays move now_s_ forward without sleeping, and snapshots
 * and events are stamped with that clock. SteppedMachine instead resumes a ScriptedMachine one
 * wait at a time. The functions on their own turn screens, colours and events into strings for
 * comparison.
 */
#include "tests/support/test_machine.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

#include "console/keyboard.h"
#include "console/runtime_error.h"

namespace console {
void PrintTo(const Key& key, std::ostream* out) {
  if (!key) {
    *out << "no key";
  } else if (key.IsScan()) {
    *out << "0+" << static_cast<int>(key.code());
  } else if (key.IsPrintable()) {
    *out << "'" << static_cast<char>(key.code()) << "'";
  } else {
    *out << static_cast<int>(key.code());
  }
}

void PrintTo(const Click& click, std::ostream* out) {
  *out << "click " << click.row << "," << click.column;
}

void PrintTo(const Input& input, std::ostream* out) {
  if (const std::optional<Click> click = input.click()) {
    PrintTo(*click, out);
  } else {
    PrintTo(input.key(), out);
  }
}
}  // namespace console

namespace tutor_test {

namespace {

// Empty key reads in a row while something keeps changing: a program that never settles.
constexpr std::uint64_t kMaxBusyReads = 100000;
// Delays and tunes in a row without a key read: a program that never asks for a key.
constexpr std::uint64_t kMaxWaitsWithoutKey = 20000;
// Virtual seconds, close to 28 hours, so reaching the limit costs no real time.
constexpr double kMaxRunSeconds = 100000;
// Pictures kept of the waits for a key and of the delays and tunes, the first ones.
constexpr std::size_t kMaxSnapshots = 5000;
// The clock of the day starts at ten in the morning.
constexpr double kStartOfDay_s = 10 * 3600;

std::string Seconds(double seconds) {
  char text[32];
  // Three decimals whatever the value, so 2 gives "2.000" and expected event lines can be compared
  // as text.
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace

// files is declared before con and con before state, so each one exists by the time the next takes
// it.
TestMachine::TestMachine() : con(*this, files), state(con) { con.random().FixSeed(); }

TestMachine& TestMachine::Keys(const std::vector<console::Key>& keys) {
  // One call is one entry however many keys it holds: Keys({a, b}) delivers both at a single wait,
  // Keys({a}).Keys({b}) needs two.
  actions_.push_back({Action::Kind::kAtKeyWait, {keys.begin(), keys.end()}, 0});
  return *this;
}

TestMachine& TestMachine::Click(int row, int column) {
  actions_.push_back({Action::Kind::kAtKeyWait, {console::Click{row, column}}, 0});
  return *this;
}

TestMachine& TestMachine::Answer(const std::string& text) { return Keys(AnswerKeys(text)); }

TestMachine& TestMachine::Escape() { return Keys({console::key::kEscape}); }

TestMachine& TestMachine::KeysDuringWait(const std::vector<console::Key>& keys) {
  // Shares the queue with Keys, so the order of the calls must match the order in which the
  // program waits and delays.
  actions_.push_back({Action::Kind::kDuringWait, {keys.begin(), keys.end()}, 0});
  return *this;
}

TestMachine& TestMachine::ErrorAtKeyRead(int number) {
  actions_.push_back({Action::Kind::kError, {}, number});
  return *this;
}

TestMachine& TestMachine::Type(const std::vector<console::Input>& keys) {
  typed_.insert(typed_.end(), keys.begin(), keys.end());
  return *this;
}

TestMachine& TestMachine::Joystick(int x, int y) {
  // Samples still queued would replace the fixed position at the next reading, so they are dropped
  // first.
  joystick_path_.clear();
  joystick_ = {x, y, 0, 0};
  return *this;
}

TestMachine& TestMachine::JoystickPath(const std::vector<console::JoystickSample>& samples) {
  joystick_path_.insert(joystick_path_.end(), samples.begin(), samples.end());
  return *this;
}

TestMachine& TestMachine::Draw(int value, int range) {
  con.random().Enqueue(RandomFor(value, range));
  return *this;
}

TestMachine& TestMachine::DrawColours(int fg, int bg, int border) {
  return Draw(fg, 8).Draw(bg, 16).Draw(border, 16);
}

// Tunes count from 1 but draws from 0: tune 1 queues the value 0, tune 11 the value 10.
TestMachine& TestMachine::DrawTune(int tune) { return Draw(tune - 1, 11); }

bool TestMachine::Run(const Routine& routine) {
  return RunProgram([this, &routine](console::Console&) { routine(state); });
}

bool TestMachine::RunProgram(const std::function<void(console::Console&)>& program) {
  return StopsAtKeyWait([&] { program(con); });
}

const console::Display& TestMachine::AtPause(std::size_t n) const {
  // Also thrown for a wait that did happen but came after the first kMaxSnapshots.
  if (n >= pauses_.size()) throw std::out_of_range("the program did not wait for a key that often");
  return pauses_[n].display;
}

const console::Display& TestMachine::AtWait(std::size_t n) const {
  if (n >= waits_.size()) throw std::out_of_range("the program did not delay or play that often");
  return waits_[n].display;
}

std::vector<std::string> TestMachine::EventLines() const {
  std::vector<std::string> lines;
  for (const TimedEvent& timed : events_) lines.push_back(timed.line);
  return lines;
}

std::vector<console::ConsoleEvent> TestMachine::EventsOfKind(
    console::ConsoleEvent::Kind kind) const {
  std::vector<console::ConsoleEvent> found;
  for (const TimedEvent& timed : events_) {
    if (timed.event.kind == kind) found.push_back(timed.event);
  }
  return found;
}

int TestMachine::CountEvents(console::ConsoleEvent::Kind kind) const {
  return static_cast<int>(EventsOfKind(kind).size());
}

// Serves both polls and real waits. Only a real wait takes an entry from actions_ or ends the run;
// a poll that finds nothing is merely counted.
void TestMachine::KeyRead(console::KeyBuffer& keys, bool waiting_for_key) {
  if (!typed_.empty() || !keys.Empty()) {
    busy_reads_ = 0;
    waits_without_key_ = 0;
    // Keys typed during a wait are read first; keys typed ahead come one per read.
    if (keys.Empty()) {
      keys.Push(typed_.front());
      typed_.pop_front();
    }
    return;
  }
  if (!waiting_for_key) {
    if (++busy_reads_ > kMaxBusyReads) {
      throw std::logic_error("the program keeps changing the screen while it waits for a key");
    }
    // waits_without_key_ is left as it is, so a loop of delays and empty polls still runs into the
    // limit in WaitUntil.
    return;
  }
  busy_reads_ = 0;
  waits_without_key_ = 0;
  // Kept before the queue is looked at, so the wait that ends the run or raises an error has its
  // picture too.
  Keep(pauses_, 0);
  if (!actions_.empty() && actions_.front().kind == Action::Kind::kDuringWait) {
    throw std::logic_error("keys for a delay or tune that did not come");
  }
  if (actions_.empty()) throw console::ProgramExit();
  // Copied because pop_front destroys the entry. It is removed before the throw below, so an error
  // comes once and the next wait goes on with what follows.
  const Action action = actions_.front();
  actions_.pop_front();
  if (action.kind == Action::Kind::kError) throw console::RuntimeError(action.error_number);
  for (const console::Input input : action.keys) keys.Push(input);
}

void TestMachine::WaitUntil(double deadline_s, console::KeyBuffer& keys) {
  if (++waits_without_key_ > kMaxWaitsWithoutKey) {
    throw std::logic_error("the program keeps waiting without ever reading a key");
  }
  // Taken before the clock moves, so the snapshot carries the start time and the length still to
  // wait.
  Keep(waits_, deadline_s - now_s_);
  // An entry meant for a key wait stays at the front; a delay without keys of its own passes it
  // by.
  if (!actions_.empty() && actions_.front().kind == Action::Kind::kDuringWait) {
    for (const console::Input input : actions_.front().keys) keys.Push(input);
    actions_.pop_front();
  }
  // A deadline already past leaves the clock alone, so time never runs backwards.
  if (deadline_s > now_s_) now_s_ = deadline_s;
  if (now_s_ > kMaxRunSeconds) throw std::logic_error("the program keeps waiting");
}

double TestMachine::SecondsSinceMidnight() { return kStartOfDay_s + now_s_; }

void TestMachine::PlayTones(std::span<const console::Tone> tones) {
  tones_.insert(tones_.end(), tones.begin(), tones.end());
}

console::JoystickSample TestMachine::SampleJoystick(const console::PointerArea& pointer_area) {
  pointer_areas_.push_back(pointer_area);
  if (!joystick_path_.empty()) {
    // The sample is copied into joystick_, which is why the last one keeps being returned when the
    // path runs out.
    joystick_ = joystick_path_.front();
    joystick_path_.pop_front();
  }
  return joystick_;
}

void TestMachine::Record(const console::ConsoleEvent& event) {
  events_.push_back({now_s_, event, EventLine(event)});
}

void TestMachine::Keep(std::vector<Snapshot>& snapshots, double length_s) {
  // Stores a copy of the whole display, as the program goes on changing the real one; the limit
  // bounds the memory a runaway loop can take.
  if (snapshots.size() < kMaxSnapshots) snapshots.push_back({now_s_, con.display(), length_s});
}

bool StopsAtKeyWait(const std::function<void()>& body) {
  try {
    // Other exceptions, such as a RuntimeError or the logic_error of a stuck program, pass through
    // to the test.
    body();
  } catch (const console::ProgramExit&) {
    return true;
  }
  return false;
}

std::string ScreenText(const console::TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(screen.At(row, c).code);
  }
  return text;
}

std::string ScreenText(const console::Display& display, int row, int column, int length) {
  return ScreenText(display.text, row, column, length);
}

std::string RowColours(const console::TextScreen& screen, int row, int column, int length) {
  std::string colours;
  for (int c = column; c < column + length; ++c) {
    const console::TextCell& cell = screen.At(row, c);
    if (!colours.empty()) colours += ' ';
    colours += std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
  }
  return colours;
}

std::string RowColours(const console::Display& display, int row, int column, int length) {
  return RowColours(display.text, row, column, length);
}

bool ColoursAre(const console::TextScreen& screen, int row, int column, int length, int fg,
                int bg) {
  const std::string one = std::to_string(fg) + "/" + std::to_string(bg);
  std::string all;
  // Builds the text RowColours would give, for 3 cells of 7 on 1 "7/1 7/1 7/1". A length of 0
  // compares two empty strings and is true.
  for (int i = 0; i < length; ++i) all += (i == 0 ? "" : " ") + one;
  return RowColours(screen, row, column, length) == all;
}

std::string EventLine(const console::ConsoleEvent& event) {
  switch (event.kind) {
    case console::ConsoleEvent::Kind::kBeep:
      return "beep";
    case console::ConsoleEvent::Kind::kPlay:
      return "play \"" + event.text + "\" " + Seconds(event.seconds);
    case console::ConsoleEvent::Kind::kDelay:
      return "delay " + Seconds(event.seconds);
    case console::ConsoleEvent::Kind::kMode:
      return "mode " + event.text;
    case console::ConsoleEvent::Kind::kError:
      return "error " + std::to_string(event.number);
  }
  return {};
}

void SteppedMachine::Start(Routine routine) {
  // The routine is moved into the closure because it has to live on after Start returns, between
  // one Resume and the next.
  machine.Start([this, routine = std::move(routine)](console::Console&) { routine(state); });
  CheckRunning();
}

void SteppedMachine::Keys(const std::vector<console::Key>& keys) {
  if (machine.ended()) throw std::logic_error("keys for a routine that has ended");
  machine.Resume(keys);
  CheckRunning();
}

void SteppedMachine::Answer(const std::string& text) { Keys(AnswerKeys(text)); }

void SteppedMachine::Escape() { Keys({console::key::kEscape}); }

void SteppedMachine::Click(int row, int column) {
  if (machine.ended()) throw std::logic_error("a click for a routine that has ended");
  console::KeyBuffer click;
  click.Push(console::Click{row, column});
  machine.Resume(click);
  CheckRunning();
}

void SteppedMachine::Draw(int value, int range) {
  machine.console().random().Enqueue(RandomFor(value, range));
}

std::vector<std::string> SteppedMachine::Events() {
  std::vector<std::string> lines;
  for (const console::ConsoleEvent& event : machine.TakeEvents()) lines.push_back(EventLine(event));
  return lines;
}

void SteppedMachine::CheckRunning() const {
  // Brings a failure inside the program over to the test's thread as an exception, after every
  // step.
  if (!machine.program_failure().empty()) throw std::runtime_error(machine.program_failure());
}

std::vector<console::Key> AnswerKeys(const std::string& text) {
  std::vector<console::Key> keys(text.begin(), text.end());
  keys.push_back(console::key::kEnter);
  return keys;
}

// Aims at the middle of the value's band, away from rounding at its edges: value 2 of range 4
// gives 0.625, and 4 x 0.625 = 2.5 is cut to 2. The value must lie in 0 to range - 1 to keep the
// result between 0 and 1.
double RandomFor(int value, int range) { return (value + 0.5) / range; }

std::string Code(int code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

}  // namespace tutor_test
