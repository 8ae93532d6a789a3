#pragma once

#include <array>
#include <string>

#include "shell/program_state.h"
#include "shell/screen_parts.h"

namespace math {

// The drill record: program-wide, kept between problems, levels and activities.
struct DrillRecord {
  int MaxOperand = 0;
  int ColumnOffset = 0;
  int Operation = 0;  // 1 = addition or multiplication, 0 = subtraction or division
  int TopOperand = 0;
  int BottomOperand = 0;
  int Answer = 0;
  int AnswerValue = 0;
  int StepValue = 0;
  int PromptRow = 11;
  std::array<int, 4> TopDigits{};  // [1] units, [2] tens, [3] hundreds
  std::array<int, 4> BottomDigits{};
  int UnitsResult = 0;
  std::array<int, 4> UnitsResultDigits{};  // [1] the digit written, [2] the carry
};

// The math drills' context beside the program state: the drill record, the answer
// being entered and the decimal points of level 4.
struct DrillContext {
  explicit DrillContext(shell::ProgramState& program_state) : state(program_state) {}
  shell::ProgramState& state;
  DrillRecord drill;

  std::string AnswerText;
  shell::EditResult FieldResult = shell::EditResult::kDone;
  int DecimalMode = 0;    // 1 at level 4: the numbers are shown as decimals
  int DecimalChoice = 0;  // which of two decimal layouts the problem uses
  int PointsShifted = 0;  // 1 once a long division has moved its decimal points
};

// Every answer field of the drills: white on the blue problem panel.
inline constexpr shell::FieldColours kAnswerColours{.fg = 7, .bg = 1, .field_bg = 1};

}  // namespace math
