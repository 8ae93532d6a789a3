#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/text_screen.h"

namespace tutor_test {

// A backend for tests: keys come from a queue, one per key read; time is a virtual clock moved
// only by waits; every console event is kept. When the program waits for a key and none is left,
// it throws console::ProgramExit, so a test runs the program up to its first unanswered wait and
// then looks at the screen.
class FakeBackend : public console::Backend {
 public:
  // The picture of the program at one timed wait (a delay or a tune); kept for the first 1000.
  struct WaitSnapshot {
    double start_s = 0;
    double deadline_s = 0;
    console::Display display;
  };

  // Keys for the program's key reads, in order.
  void Type(const std::vector<std::string>& keys);
  // Keys that are typed during the next timed wait (they reach the keyboard buffer then).
  void TypeDuringNextWait(const std::vector<std::string>& keys);

  std::size_t keys_left() const { return keys_.size(); }
  const std::vector<console::ConsoleEvent>& events() const { return events_; }
  const std::vector<WaitSnapshot>& waits() const { return waits_; }
  double now_s() const { return now_s_; }

  void Present(const console::Display& display) override { presented_ = &display; }
  void PrepareKeyRead(console::KeyBuffer& keys, bool idle) override;
  void WaitUntil(double deadline_s, console::KeyBuffer& keys) override;
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override { return kStartOfDay_s + now_s_; }
  void PlayTones(std::span<const console::Tone>) override {}
  console::JoystickSample SampleJoystick() override { return {}; }
  void Record(const console::ConsoleEvent& event) override { events_.push_back(event); }

 private:
  static constexpr double kStartOfDay_s = 10 * 3600;
  // Key reads in a row that find nothing while the program never settles into waiting: a
  // program that keeps changing the screen while no key is pressed.
  static constexpr int kMaxBusyReads = 10000;
  // Timed waits in one run: more means the program loops without ever asking for a key.
  static constexpr std::size_t kMaxWaits = 20000;
  // Pictures kept, those of the first waits.
  static constexpr std::size_t kMaxSnapshots = 1000;

  std::deque<std::string> keys_;
  std::vector<std::string> keys_during_wait_;
  std::vector<console::ConsoleEvent> events_;
  std::vector<WaitSnapshot> waits_;
  const console::Display* presented_ = nullptr;
  double now_s_ = 0;
  int busy_reads_ = 0;
  std::size_t wait_count_ = 0;
};

// Runs `body` until it ends or stops at a key wait with no key left; true when it stopped.
bool StopsAtKeyWait(const std::function<void()>& body);

// `length` characters of a row, from `column` on; codes as stored (PC character set).
std::string TextAt(const console::TextScreen& screen, int row, int column, int length);

// True when cells column..column+length-1 of the row all show `fg` on `bg`.
bool ColoursAre(const console::TextScreen& screen, int row, int column, int length, int fg,
                int bg);

// The events of one kind, in order.
std::vector<console::ConsoleEvent> EventsOfKind(const FakeBackend& backend,
                                                console::ConsoleEvent::Kind kind);

}  // namespace tutor_test
