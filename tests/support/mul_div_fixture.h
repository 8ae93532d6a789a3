#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/scripted/scripted_backend.h"
#include "math/math_tutor.h"
#include "shell/program_state.h"
#include "tests/support/math_fixture.h"

namespace tutor_test {

// A worked routine of the multiplication drills on the scripted console, stepped from question
// to question: each Answer runs it to its next wait for a key, and the screen can be read there.
class WorkedMachine {
 public:
  using Routine = std::function<void(math::MathTutor&)>;

  WorkedMachine() : state(machine.console()), tutor(state) {}
  ~WorkedMachine() { machine.StopProgram(); }
  WorkedMachine(const WorkedMachine&) = delete;
  WorkedMachine& operator=(const WorkedMachine&) = delete;

  // Runs the routine on the blue problem panel up to its first question.
  void Start(Routine routine) {
    machine.Start([this, routine = std::move(routine)](console::Console& con) {
      con.SetColour(7, 1, state.BorderColour);
      con.ClearScreen();
      routine(tutor);
    });
    CheckRunning();
  }

  // The characters of `text` and Enter, then on to the next question.
  void Answer(const std::string& text) { Keys(AnswerKeys(text)); }
  void Escape() { Keys({std::string(1, console::key::kEscape)}); }

  // A random value that makes INT(range x RND) come out as `value`.
  void Draw(int value, int range) { machine.console().random().Enqueue(RandomFor(value, range)); }

  // `length` cells of a row as PC character-set codes, from `column` on.
  std::string Text(int row, int column, int length) {
    return TextAt(machine.console().display(), row, column, length);
  }
  const console::TextCell& Cell(int row, int column) {
    return machine.console().display().text.At(row, column);
  }
  bool Blinks(int row, int column) { return Cell(row, column).fg == 23; }
  // The question on row 12 without the blanks after it.
  std::string Question() {
    const std::string text = Text(12, 2, 38);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Beeps and delays since the last call, as tutor-script prints them.
  std::vector<std::string> Events() {
    std::vector<std::string> lines;
    for (const console::ConsoleEvent& event : machine.TakeEvents()) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%.3f", event.seconds);
      if (event.kind == console::ConsoleEvent::Kind::kBeep) lines.emplace_back("beep");
      if (event.kind == console::ConsoleEvent::Kind::kDelay) {
        lines.push_back(std::string("delay ") + seconds);
      }
    }
    return lines;
  }
  bool ended() const { return machine.ended(); }

  console::scripted::ScriptedMachine machine;
  shell::ProgramState state;
  math::MathTutor tutor;

 private:
  void Keys(const std::vector<std::string>& keys) {
    if (machine.ended()) throw std::logic_error("keys for a routine that has ended");
    machine.Resume(keys);
    CheckRunning();
  }
  void CheckRunning() const {
    if (!machine.program_failure().empty()) throw std::runtime_error(machine.program_failure());
  }
};

// A picture row written with stand-ins: '|' the vertical line (179), '+' the corner (218), '='
// the line (196), 'v' the down arrow (25); every other character as it is.
inline std::string Picture(std::string row) {
  for (char& c : row) {
    if (c == '|') c = static_cast<char>(179);
    if (c == '+') c = static_cast<char>(218);
    if (c == '=') c = static_cast<char>(196);
    if (c == 'v') c = static_cast<char>(25);
  }
  return row;
}

}  // namespace tutor_test
