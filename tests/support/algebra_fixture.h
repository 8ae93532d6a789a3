#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "math/drill_context.h"
#include "tests/support/math_fixture.h"

namespace algebra_test {

using console::key::kEscape;

// The random value that makes 1 + INT(largest x RND) come out as `value`.
inline double Pick(int value, int largest) { return (value - 0.5) / largest; }

// Columns 2 to 39 of a row: the problem panel.
inline std::string PanelOf(const console::TextScreen& text, int row) {
  return tutor_test::ScreenText(text, row, 2, 38);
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
class ExerciseRun : public tutor_test::MathMachine {
 public:
  // Queues random values in order.
  void Rnd(std::initializer_list<double> values) {
    for (double v : values) con.random().Enqueue(v);
  }
  // The three colour draws of a new problem screen: fg 7, bg 0, border 3.
  void Colours() { Rnd({0.9, 0.0, 0.2}); }
  // Each answer is typed when the program next waits for a key.
  void Answers(const std::vector<std::vector<console::Key>>& answers) {
    for (const auto& keys : answers) Keys(keys);
  }

  // Runs the exercise until it returns (`returned`) or waits for a key with no answer left.
  void RunExercise(void (*exercise)(math::DrillContext&)) { returned = !Run(exercise); }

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

  int Beeps() const { return CountEvents(console::ConsoleEvent::Kind::kBeep); }

  // The screens of the delays and tunes of exactly `length_s` seconds, in order.
  std::vector<const console::TextScreen*> ScreensOfWaits(double length_s) const {
    std::vector<const console::TextScreen*> found;
    for (const Snapshot& wait : waits()) {
      if (std::abs(wait.length_s - length_s) < 1e-9) found.push_back(&wait.display.text);
    }
    return found;
  }
  // The screen while the first reward played: the finished problem with its RIGHT box.
  const console::TextScreen* RewardScreen() const {
    for (const Snapshot& wait : waits()) {
      if (tutor_test::ScreenText(wait.display, 15, 18, 5) == "RIGHT") return &wait.display.text;
    }
    return nullptr;
  }

  bool returned = false;
};

// A string of `length` horizontal-line characters.
inline std::string Bar(int length) { return std::string(static_cast<std::size_t>(length), '\xc4'); }

}  // namespace algebra_test
