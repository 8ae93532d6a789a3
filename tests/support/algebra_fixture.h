#pragma once

#include <cmath>
#include <deque>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/files.h"
#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "console/text_screen.h"
#include "math/math_tutor.h"
#include "shell/program_state.h"
#include "tests/support/math_fixture.h"

namespace algebra_test {

inline const std::string kEsc(1, console::key::kEscape);

// A console for running one exercise in a test: each batch of keys is typed when the program
// waits for a key (as a child answers a question on the screen), and the text screen of every
// timed wait (a pause, a tune, a beep) is kept. When the program waits and no batch is left, the
// run stops with console::ProgramExit.
class ExerciseBackend : public console::Backend {
 public:
  // What the screen showed while the program waited for `length_s` seconds.
  struct Wait {
    double length_s = 0;
    console::TextScreen text{40};
  };

  void TypeWhenWaiting(std::vector<std::string> keys) { batches_.push_back(std::move(keys)); }
  // Keys that reach the keyboard during the next timed wait, e.g. ESC during the reward tune.
  void TypeDuringNextWait(std::vector<std::string> keys) { during_wait_ = std::move(keys); }

  const std::vector<Wait>& waits() const { return waits_; }
  const std::vector<console::ConsoleEvent>& events() const { return events_; }
  std::size_t batches_left() const { return batches_.size(); }

  void Present(const console::Display& display) override { display_ = &display; }
  void PrepareKeyRead(console::KeyBuffer& keys, bool idle) override {
    if (!idle) return;
    if (batches_.empty()) throw console::ProgramExit();
    for (std::string& key : batches_.front()) keys.Push(std::move(key));
    batches_.pop_front();
  }
  void WaitUntil(double deadline_s, console::KeyBuffer& keys) override {
    if (waits_.size() > kMaxWaits) throw std::logic_error("the exercise never waits for a key");
    Wait wait;
    wait.length_s = deadline_s - now_s_;
    if (display_ != nullptr) wait.text = display_->text;
    waits_.push_back(std::move(wait));
    for (std::string& key : during_wait_) keys.Push(std::move(key));
    during_wait_.clear();
    now_s_ = deadline_s;
  }
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override { return now_s_; }
  void PlayTones(std::span<const console::Tone>) override {}
  console::JoystickSample SampleJoystick() override { return {}; }
  void Record(const console::ConsoleEvent& event) override { events_.push_back(event); }

 private:
  static constexpr std::size_t kMaxWaits = 10000;

  std::deque<std::vector<std::string>> batches_;
  std::vector<std::string> during_wait_;
  std::vector<Wait> waits_;
  std::vector<console::ConsoleEvent> events_;
  const console::Display* display_ = nullptr;
  double now_s_ = 0;
};

// The random value that makes 1 + INT(largest x RND) come out as `value`.
inline double Pick(int value, int largest) { return (value - 0.5) / largest; }

// Columns 2 to 39 of a row: the problem panel.
inline std::string PanelOf(const console::TextScreen& text, int row) {
  return tutor_test::TextAt(text, row, 2, 38);
}
inline bool BlinksOn(const console::TextScreen& text, int row, int column) {
  return text.At(row, column).fg == 23 && text.At(row, column).bg == 1;
}
inline bool SteadyOn(const console::TextScreen& text, int row, int column) {
  return text.At(row, column).fg == 7 && text.At(row, column).bg == 1;
}

// The panel row expected: blanks with each text placed at its column.
inline std::string Placed(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row(38, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 2, text.size(), text);
  return row;
}

// One run of an exercise on a console of its own, with the program state and drill record of a
// fresh start. A test makes one run for each moment of a problem it looks at.
class ExerciseRun {
 public:
  ExerciseRun() = default;
  ExerciseRun(const ExerciseRun&) = delete;
  ExerciseRun& operator=(const ExerciseRun&) = delete;

  // Queues random values in order.
  void Rnd(std::initializer_list<double> values) {
    for (double v : values) con.random().Enqueue(v);
  }
  // The three colour draws of a new problem screen: fg 7, bg 0, border 3.
  void Colours() { Rnd({0.9, 0.0, 0.2}); }
  // Each answer is typed when the program next waits for a key.
  void Answers(const std::vector<std::vector<std::string>>& answers) {
    for (const auto& keys : answers) backend.TypeWhenWaiting(keys);
  }

  // Runs the exercise until it returns (`returned`) or waits for a key with no answer left.
  void Run(void (*exercise)(math::MathTutor&)) {
    try {
      exercise(tutor);
      returned = true;
    } catch (const console::ProgramExit&) {
      returned = false;
    }
  }

  const console::TextScreen& screen() const { return con.display().text; }
  // Columns 2 to 39 of a row: the problem panel.
  std::string Panel(int row) const { return PanelOf(screen(), row); }
  bool Blinks(int row, int column) const { return BlinksOn(screen(), row, column); }
  // White on blue, not blinking.
  bool Steady(int row, int column) const { return SteadyOn(screen(), row, column); }
  // Where the cursor of the answer field stands.
  std::pair<int, int> Cursor() const {
    return {con.display().cursor_row, con.display().cursor_column};
  }

  int Count(console::ConsoleEvent::Kind kind) const {
    int count = 0;
    for (const console::ConsoleEvent& event : backend.events()) {
      if (event.kind == kind) ++count;
    }
    return count;
  }
  int Beeps() const { return Count(console::ConsoleEvent::Kind::kBeep); }

  // The screens of the waits of exactly `length_s` seconds, in order.
  std::vector<const console::TextScreen*> ScreensOfWaits(double length_s) const {
    std::vector<const console::TextScreen*> found;
    for (const ExerciseBackend::Wait& wait : backend.waits()) {
      if (std::abs(wait.length_s - length_s) < 1e-9) found.push_back(&wait.text);
    }
    return found;
  }
  // The screen while the first reward played: the finished problem with its RIGHT box.
  const console::TextScreen* RewardScreen() const {
    for (const ExerciseBackend::Wait& wait : backend.waits()) {
      if (tutor_test::TextAt(wait.text, 15, 18, 5) == "RIGHT") return &wait.text;
    }
    return nullptr;
  }

  bool returned = false;
  ExerciseBackend backend;
  console::Console con{backend, console::DiskFileSystem()};
  shell::ProgramState state{con};
  math::MathTutor tutor{state};
};

// A string of `length` horizontal-line characters.
inline std::string Bar(int length) { return std::string(static_cast<std::size_t>(length), '\xc4'); }

}  // namespace algebra_test
