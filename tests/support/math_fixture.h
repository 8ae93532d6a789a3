#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "math/drill_context.h"
#include "tests/support/test_machine.h"

namespace tutor_test {

// The test machine with the math drills' context beside the program state: a routine under test
// gets the context, as the drills do.
class MathMachine : public TestMachine {
 public:
  using Routine = std::function<void(math::DrillContext&)>;

  MathMachine() : context(state) {}

  // Runs the routine until it returns (false), or until it waits for a key when the child has
  // nothing more to do (true).
  bool Run(const Routine& routine) {
    return TestMachine::Run([this, &routine](shell::ProgramState&) { routine(context); });
  }

  math::DrillContext context;
};

// The stepped machine with the drills' context: a worked routine on the blue problem panel, run
// from question to question.
class WorkedMachine : public SteppedMachine {
 public:
  using Routine = std::function<void(math::DrillContext&)>;

  WorkedMachine() : context(state) {}

  // Runs the routine on the blue problem panel up to its first question.
  void Start(Routine routine) {
    SteppedMachine::Start([this, routine = std::move(routine)](shell::ProgramState& s) {
      s.con.SetColour(7, 1, s.BorderColour);
      s.con.ClearScreen();
      routine(context);
    });
  }

  std::string Text(int row, int column, int length) {
    return ScreenText(display(), row, column, length);
  }
  const console::TextCell& Cell(int row, int column) { return display().text.At(row, column); }
  bool Blinks(int row, int column) { return Cell(row, column).fg == 23; }
  // The question on row 12 without the blanks after it.
  std::string Question() {
    const std::string text = Text(12, 2, 38);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Beeps and delays since the last call.
  std::vector<std::string> Events() {
    std::vector<std::string> lines;
    for (const std::string& line : SteppedMachine::Events()) {
      if (line == "beep" || line.starts_with("delay ")) lines.push_back(line);
    }
    return lines;
  }

  math::DrillContext context;
};

}  // namespace tutor_test
