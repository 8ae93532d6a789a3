#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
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

enum class MathActivity { kAdditionAndSubtraction, kMultiplicationAndDivision, kAlgebra };

// Score to 0, then the level menu and the activity's problems until END on the level menu.
void RunMathActivity(DrillContext& context, MathActivity activity);

// Problems at the current Level until ESC, then back to the level menu.
void AddSubProblem(DrillContext& context);
void MulDivProblem(DrillContext& context);
void AlgebraProblem(DrillContext& context);

// The short form of levels 1 and 2: the top operand on row 5, `lower` and `sign` on row 8, the
// line on row 9 and "=" on row 10.
void DrawShortForm(DrillContext& context, int lower, const std::string& sign);

// One whole answer in a 3-cell field on row 10; SameColours "n" when right, "y" when wrong.
void AskWholeAnswer(DrillContext& context, int column);

// A part of a question: a number (printed in the number format) or a text (printed as it is).
using QuestionPart = std::variant<int, std::string>;

// Numbers in the number format and texts as they are, from row, column on.
void PrintParts(console::Console& con, int row, int column, const std::vector<QuestionPart>& parts);

// A number in the number format at row, column; blink = 1 blinking white on blue, 0 steady.
void PrintNumberAt(shell::ProgramState& state, int row, int column, int value, int blink,
                   int border);

// PrintNumberAt with the drill's border: blink 1 blinking white on blue, 0 steady.
void PrintDrillNumber(shell::ProgramState& state, int row, int column, int value, int blink);

// digits[1] ones, digits[2] tens, digits[3] hundreds of a value from 0 to 999.
void SplitDigits(int value, std::array<int, 4>& digits);

// The decimal points of the level-4 drills; each does nothing unless DecimalMode = 1.
void MarkAddSubPoints(DrillContext& context);
void MarkFactorPoints(DrillContext& context);
void MarkProductPoints(DrillContext& context);
void MarkLongProductPoints(DrillContext& context);
void MarkDivisionPoints(DrillContext& context);
void MarkQuotientPoints(DrillContext& context);

// One worked step on PromptRow, asked until the typed value equals `expected`; returns false when
// the child pressed ESC (FieldResult = kEscape).
bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected);

// The end of every worked routine: the prompt row blanked, SameColours "n".
void FinishWorkedProblem(DrillContext& context);

void LeavesRemainder(int a, int b, int& flag);
void LeastCommonMultiple(int a, int b, int& result);

// ADDITION AND SUBTRACTION.
void NewAddSubProblem(DrillContext& context);
void DrawAddSubShortForm(DrillContext& context);
void WorkedAddition(DrillContext& context);
void WorkedSubtraction(DrillContext& context);

// MULTIPLICATION AND DIVISION.
void NewMulDivProblem(DrillContext& context);
void DrawMulDivShortForm(DrillContext& context);
void WorkedMultiplication(DrillContext& context);
void LongDivision(DrillContext& context);

// Star pictures of level 1.
void ShowStarsAddSub(DrillContext& context);
void ShowStarsMulDiv(DrillContext& context);

// ALGEBRA.
void AlgebraLevel1(DrillContext& context);
void AlgebraLevel2(DrillContext& context);
void AlgebraLevel3(DrillContext& context);
void AlgebraLevel4(DrillContext& context);

}  // namespace math
