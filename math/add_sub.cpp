#include "math/add_sub.h"

#include <array>
#include <string>
#include <utility>

#include "console/console.h"
#include "math/drill_numbers.h"
#include "math/questions.h"
#include "math/short_form.h"
#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr double kLookSeconds = 2;
constexpr double kBorrowExplanationSeconds = 4;
constexpr int kAddSubPromptRow = 11;

int SizeOf(int value) { return value < 0 ? -value : value; }

// The two-digit column sum or difference: digits in columns 19 and 21, the sign in 16, the line
// in row 8; at level 4 the points in column 20.
void DrawWorkedProblem(DrillContext& context, const std::string& sign) {
  shell::ProgramState& state = context.state;
  const DrillRecord& drill = context.drill;
  PrintDrillNumber(state, 6, 20, drill.TopDigits[1], 0);
  PrintDrillNumber(state, 6, 18, drill.TopDigits[2], 0);
  PrintDrillNumber(state, 7, 20, drill.BottomDigits[1], 0);
  PrintDrillNumber(state, 7, 18, drill.BottomDigits[2], 0);
  shell::PrintAt(state, 7, 16, sign);
  shell::PrintAt(state, 8, 18, std::string(4, static_cast<char>(shell::glyph::kSingleHorizontal)));
  if (context.DecimalMode == 1) {
    shell::PrintAt(state, 6, 20, ".");
    shell::PrintAt(state, 7, 20, ".");
  }
}

// Operands 11 to 30 split into digits, drawn, and shown for a moment before the first question.
void StartWorkedProblem(DrillContext& context, const std::string& sign) {
  DrillRecord& drill = context.drill;
  drill.PromptRow = kAddSubPromptRow;
  drill.TopOperand += 10;
  drill.BottomOperand += 10;
  SplitDigits(drill.TopOperand, drill.TopDigits);
  SplitDigits(drill.BottomOperand, drill.BottomDigits);
  DrawWorkedProblem(context, sign);
  context.state.con.Delay(kLookSeconds);
}

void BlinkUnits(DrillContext& context, int blink) {
  PrintDrillNumber(context.state, 6, 20, context.drill.TopDigits[1], blink);
  PrintDrillNumber(context.state, 7, 20, context.drill.BottomDigits[1], blink);
}

// Shown once per subtraction, before the first units question that needs a borrow.
void ExplainBorrowing(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const DrillRecord& drill = context.drill;
  con.Locate(10, 2);
  con.Print("Since");
  con.PrintNumber(drill.TopDigits[1]);
  con.Print("is less than");
  con.PrintNumber(drill.BottomDigits[1]);
  con.PrintLine();
  con.Locate(11, 2);
  con.Print("We will borrow from");
  con.PrintNumber(drill.TopDigits[2]);
  con.PrintLine();
  con.Delay(kBorrowExplanationSeconds);
  PrintDrillNumber(context.state, 5, 19, 1, 1);
  con.Locate(6, 18);
  con.PrintNumber(drill.TopDigits[2] - 1);
  MarkAddSubPoints(context);
  shell::BlankCells(state, 10, 2, 37);
}

}  // namespace

void NewAddSubProblem(DrillContext& context) {
  DrillRecord& drill = context.drill;
  console::Console& con = context.state.con;
  drill.Operation = con.RandomBelow(2);
  drill.TopOperand = 1 + con.RandomBelow(drill.MaxOperand);
  drill.BottomOperand = 1 + con.RandomBelow(drill.MaxOperand);
  if (drill.TopOperand < drill.BottomOperand) std::swap(drill.TopOperand, drill.BottomOperand);
  if (drill.Operation == 0) drill.BottomOperand = -drill.BottomOperand;
}

void DrawAddSubShortForm(DrillContext& context) {
  DrillRecord& drill = context.drill;
  DrawShortForm(context, SizeOf(drill.BottomOperand), drill.Operation == 1 ? "+" : "-");
  drill.Answer = drill.TopOperand + drill.BottomOperand;
}

void WorkedAddition(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  StartWorkedProblem(context, "+");

  drill.UnitsResult = drill.TopDigits[1] + drill.BottomDigits[1];
  SplitDigits(drill.UnitsResult, drill.UnitsResultDigits);
  BlinkUnits(context, 1);
  MarkAddSubPoints(context);
  if (!AskStep(context, {drill.TopDigits[1], "+", drill.BottomDigits[1], "= "},
               drill.UnitsResult)) {
    return;
  }

  const int carry = drill.UnitsResultDigits[2];
  PrintDrillNumber(context.state, 9, 20, drill.UnitsResultDigits[1], 0);
  if (carry > 0) PrintDrillNumber(context.state, 5, 18, carry, 0);
  const int tens_result = drill.TopDigits[2] + carry + drill.BottomDigits[2];
  BlinkUnits(context, 0);
  PrintDrillNumber(context.state, 6, 18, drill.TopDigits[2], 1);
  PrintDrillNumber(context.state, 7, 18, drill.BottomDigits[2], 1);
  MarkAddSubPoints(context);
  if (carry > 0) PrintDrillNumber(context.state, 5, 18, carry, 1);
  const bool right =
      carry > 0
          ? AskStep(context, {drill.BottomDigits[2], "+", drill.TopDigits[2], "+", carry, "= "},
                    tens_result)
          : AskStep(context, {drill.BottomDigits[2], "+", drill.TopDigits[2], "= "}, tens_result);
  if (!right) return;

  PrintDrillNumber(context.state, 6, 18, drill.TopDigits[2], 0);
  PrintDrillNumber(context.state, 7, 18, drill.BottomDigits[2], 0);
  if (carry > 0) PrintDrillNumber(context.state, 5, 18, carry, 0);
  PrintDrillNumber(context.state, 9, 18, tens_result, 0);
  MarkAddSubPoints(context);
  shell::BlankCells(state, 5, 18, 3);
  FinishWorkedProblem(context);
}

void WorkedSubtraction(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  drill.BottomOperand = SizeOf(drill.BottomOperand);
  StartWorkedProblem(context, "-");

  const bool borrow = drill.BottomDigits[1] > drill.TopDigits[1];
  drill.UnitsResult = (borrow ? 10 : 0) + drill.TopDigits[1] - drill.BottomDigits[1];
  BlinkUnits(context, 1);
  MarkAddSubPoints(context);
  // The explanation comes once; a wrong answer only asks the question again.
  shell::BlankCells(state, drill.PromptRow, 2, 37);
  if (borrow) ExplainBorrowing(context);
  const int units_top = (borrow ? 10 : 0) + drill.TopDigits[1];
  if (!AskStep(context, {units_top, "-", drill.BottomDigits[1], "= "}, drill.UnitsResult)) return;

  PrintDrillNumber(context.state, 9, 20, drill.UnitsResult, 0);
  const int tens_top = drill.TopDigits[2] - (borrow ? 1 : 0);
  const int tens_result = tens_top - drill.BottomDigits[2];
  BlinkUnits(context, 0);
  MarkAddSubPoints(context);
  if (borrow) PrintDrillNumber(context.state, 5, 19, 1, 0);
  PrintDrillNumber(context.state, 6, 18, tens_top, 1);
  PrintDrillNumber(context.state, 7, 18, drill.BottomDigits[2], 1);
  MarkAddSubPoints(context);
  if (!AskStep(context, {tens_top, "-", drill.BottomDigits[2], "= "}, tens_result)) return;

  if (tens_result > 0) PrintDrillNumber(context.state, 9, 18, tens_result, 0);
  PrintDrillNumber(context.state, 6, 18, drill.TopDigits[2], 0);
  shell::PrintAt(state, 5, 19, "   ");
  PrintDrillNumber(context.state, 7, 18, drill.BottomDigits[2], 0);
  MarkAddSubPoints(context);
  FinishWorkedProblem(context);
}

}  // namespace math
