/*
 * Makes up additions and subtractions and either shows them in short form or leads the child
 * through them by columns, ones before tens. NewAddSubProblem must run first: it puts the operands
 * into the shared DrillRecord, a subtraction having a negative bottom operand. The worked routines
 * raise both operands by 10 in place, split them into digits (index 1 for the ones, index 2 for
 * the tens) and ask for each column through AskStep. When AskStep returns false they return at
 * once, so FinishWorkedProblem runs only after both columns are answered. Redrawing digits covers
 * the decimal points, so MarkAddSubPoints follows it.
 */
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

// The cells of the worked sum and difference: a row for each line and a column for each place. A
// number printed at a place's column shows its digit one column right, behind the blank of its
// sign; a decimal point takes that blank.
struct ColumnSumCells {
  int carry_row;  // the carry over the top number's tens, or the ten borrowed for its ones
  int top_row;
  int bottom_row;  // after the sign
  int line_row;
  int result_row;
  int reason_row;  // why a ten is borrowed; the next line, on the prompt row, says from where
  int borrow_row;
  int explanation_column;
  int tens;
  int ones;
  int borrowed_ten;  // the borrowed 1, just before the top number's ones digit
  int sign;
};

// Printed at 18 and 20, the digits show in columns 19 and 21. Column 20 between them stays free
// for the decimal point, and the line of four cells spans 18 to 21.
constexpr ColumnSumCells kAt{.carry_row = 5,
                             .top_row = 6,
                             .bottom_row = 7,
                             .line_row = 8,
                             .result_row = 9,
                             .reason_row = 10,
                             .borrow_row = kAddSubPromptRow,
                             .explanation_column = 2,
                             .tens = 18,
                             .ones = 20,
                             .borrowed_ten = 19,
                             .sign = 16};

int SizeOf(int value) { return value < 0 ? -value : value; }

// The two-digit column sum or difference, with the points of level 4 in the two numbers.
void DrawWorkedProblem(DrillContext& context, const std::string& sign) {
  shell::ProgramState& state = context.state;
  const DrillRecord& drill = context.drill;
  PrintDrillNumber(state, kAt.top_row, kAt.ones, drill.TopDigits[1], 0);
  PrintDrillNumber(state, kAt.top_row, kAt.tens, drill.TopDigits[2], 0);
  PrintDrillNumber(state, kAt.bottom_row, kAt.ones, drill.BottomDigits[1], 0);
  PrintDrillNumber(state, kAt.bottom_row, kAt.tens, drill.BottomDigits[2], 0);
  shell::PrintAt(state, kAt.bottom_row, kAt.sign, sign);
  shell::PrintAt(state, kAt.line_row, kAt.tens,
                 std::string(4, static_cast<char>(shell::glyph::kSingleHorizontal)));
  // The points go on after the numbers, because the ones digit brings its sign's blank into column
  // 20, the cell of the point.
  if (context.DecimalMode == 1) {
    shell::PrintAt(state, kAt.top_row, kAt.ones, ".");
    shell::PrintAt(state, kAt.bottom_row, kAt.ones, ".");
  }
}

// Operands 11 to 30 split into digits, drawn, and shown for a moment before the first question.
void StartWorkedProblem(DrillContext& context, const std::string& sign) {
  DrillRecord& drill = context.drill;
  drill.PromptRow = kAddSubPromptRow;
  // The operands change in place, so each start needs a fresh problem: 7 and 5 become 17 and 15,
  // and a second start would make them 27 and 25. Raising both equally keeps the top one the
  // larger.
  drill.TopOperand += 10;
  drill.BottomOperand += 10;
  SplitDigits(drill.TopOperand, drill.TopDigits);
  SplitDigits(drill.BottomOperand, drill.BottomDigits);
  DrawWorkedProblem(context, sign);
  context.state.con.Delay(kLookSeconds);
}

// With `blink` 1 the two ones digits draw attention to the column being asked, with 0 they go
// steady again. Either way the points in front of them are covered, so the callers mark them
// afterwards.
void BlinkUnits(DrillContext& context, int blink) {
  PrintDrillNumber(context.state, kAt.top_row, kAt.ones, context.drill.TopDigits[1], blink);
  PrintDrillNumber(context.state, kAt.bottom_row, kAt.ones, context.drill.BottomDigits[1], blink);
}

// Shown once per subtraction, before the first units question that needs a borrow.
void ExplainBorrowing(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const DrillRecord& drill = context.drill;
  con.Locate(kAt.reason_row, kAt.explanation_column);
  con.Print("Since");
  con.PrintNumber(drill.TopDigits[1]);
  con.Print("is less than");
  con.PrintNumber(drill.BottomDigits[1]);
  con.PrintLine();
  con.Locate(kAt.borrow_row, kAt.explanation_column);
  con.Print("We will borrow from");
  con.PrintNumber(drill.TopDigits[2]);
  con.PrintLine();
  con.Delay(kBorrowExplanationSeconds);
  // The borrowed 1 shows in column 20 of the row above, just left of the ones digit in column 21.
  // The top tens digit is lowered on the screen only; TopDigits[2] keeps its value for the later
  // steps.
  PrintDrillNumber(context.state, kAt.carry_row, kAt.borrowed_ten, 1, 1);
  con.Locate(kAt.top_row, kAt.tens);
  con.PrintNumber(drill.TopDigits[2] - 1);
  MarkAddSubPoints(context);
  // Only the reason is wiped here. The line about borrowing stands on the prompt row.
  shell::BlankCells(state, kAt.reason_row, kAt.explanation_column, 37);
}

}  // namespace

// Call this after drawing digits, not before: the blank behind a tens digit and the one before a
// ones digit both fall on the point's column.
void MarkAddSubPoints(DrillContext& context) {
  if (context.DecimalMode != 1) return;
  MarkPoint(context, kAt.top_row, kAt.ones);
  MarkPoint(context, kAt.bottom_row, kAt.ones);
  MarkPoint(context, kAt.result_row, kAt.ones);
}

void NewAddSubProblem(DrillContext& context) {
  DrillRecord& drill = context.drill;
  console::Console& con = context.state.con;
  drill.Operation = con.RandomBelow(2);
  drill.TopOperand = 1 + con.RandomBelow(drill.MaxOperand);
  drill.BottomOperand = 1 + con.RandomBelow(drill.MaxOperand);
  // The swap comes before the sign is set, while both operands are still positive. With the larger
  // on top, a difference never drops below zero: 4 and 9 become 9 and 4, stored as 9 and -4 when
  // Operation is 0.
  if (drill.TopOperand < drill.BottomOperand) std::swap(drill.TopOperand, drill.BottomOperand);
  if (drill.Operation == 0) drill.BottomOperand = -drill.BottomOperand;
}

void DrawAddSubShortForm(DrillContext& context) {
  DrillRecord& drill = context.drill;
  DrawShortForm(context, SizeOf(drill.BottomOperand), drill.Operation == 1 ? "+" : "-");
  // The stored sign lets one addition serve both operations: 9 and -4 give 5, while the screen
  // shows the bottom number without its sign beside a minus.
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

  // The carry is the tens digit of the ones sum: for 17 + 15 the ones give 12, so 2 goes into the
  // result, 1 is carried, and the tens come to 1 + 1 + 1 = 3.
  const int carry = drill.UnitsResultDigits[2];
  PrintDrillNumber(context.state, kAt.result_row, kAt.ones, drill.UnitsResultDigits[1], 0);
  if (carry > 0) PrintDrillNumber(context.state, kAt.carry_row, kAt.tens, carry, 0);
  const int tens_result = drill.TopDigits[2] + carry + drill.BottomDigits[2];
  // The ones digits go steady before the tens start to blink, so that one column at a time is
  // marked.
  BlinkUnits(context, 0);
  PrintDrillNumber(context.state, kAt.top_row, kAt.tens, drill.TopDigits[2], 1);
  PrintDrillNumber(context.state, kAt.bottom_row, kAt.tens, drill.BottomDigits[2], 1);
  MarkAddSubPoints(context);
  if (carry > 0) PrintDrillNumber(context.state, kAt.carry_row, kAt.tens, carry, 1);
  // The carry appears as a third term only when there is one, so the child is not asked to add a
  // zero.
  const bool right =
      carry > 0
          ? AskStep(context, {drill.BottomDigits[2], "+", drill.TopDigits[2], "+", carry, "= "},
                    tens_result)
          : AskStep(context, {drill.BottomDigits[2], "+", drill.TopDigits[2], "= "}, tens_result);
  if (!right) return;

  PrintDrillNumber(context.state, kAt.top_row, kAt.tens, drill.TopDigits[2], 0);
  PrintDrillNumber(context.state, kAt.bottom_row, kAt.tens, drill.BottomDigits[2], 0);
  if (carry > 0) PrintDrillNumber(context.state, kAt.carry_row, kAt.tens, carry, 0);
  PrintDrillNumber(context.state, kAt.result_row, kAt.tens, tens_result, 0);
  MarkAddSubPoints(context);
  shell::BlankCells(state, kAt.carry_row, kAt.tens, 3);
  FinishWorkedProblem(context);
}

void WorkedSubtraction(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  // The minus sign must go before the operands are raised: -5 would become 5 instead of 15.
  drill.BottomOperand = SizeOf(drill.BottomOperand);
  StartWorkedProblem(context, "-");

  // For 22 - 15 the ones digit 2 is less than 5, so a ten is borrowed: the ones question is 12 - 5
  // = 7 and the tens question 1 - 1 = 0.
  const bool borrow = drill.BottomDigits[1] > drill.TopDigits[1];
  drill.UnitsResult = (borrow ? 10 : 0) + drill.TopDigits[1] - drill.BottomDigits[1];
  BlinkUnits(context, 1);
  MarkAddSubPoints(context);
  // The explanation comes once; a wrong answer only asks the question again.
  shell::BlankCells(state, drill.PromptRow, 2, 37);
  if (borrow) ExplainBorrowing(context);
  const int units_top = (borrow ? 10 : 0) + drill.TopDigits[1];
  if (!AskStep(context, {units_top, "-", drill.BottomDigits[1], "= "}, drill.UnitsResult)) return;

  PrintDrillNumber(context.state, kAt.result_row, kAt.ones, drill.UnitsResult, 0);
  const int tens_top = drill.TopDigits[2] - (borrow ? 1 : 0);
  // This cannot be negative. The top number is at least the bottom one, so whenever its ones digit
  // is smaller, its tens digit is larger by at least 1 and can spare the borrowed ten.
  const int tens_result = tens_top - drill.BottomDigits[2];
  BlinkUnits(context, 0);
  MarkAddSubPoints(context);
  if (borrow) PrintDrillNumber(context.state, kAt.carry_row, kAt.borrowed_ten, 1, 0);
  PrintDrillNumber(context.state, kAt.top_row, kAt.tens, tens_top, 1);
  PrintDrillNumber(context.state, kAt.bottom_row, kAt.tens, drill.BottomDigits[2], 1);
  MarkAddSubPoints(context);
  if (!AskStep(context, {tens_top, "-", drill.BottomDigits[2], "= "}, tens_result)) return;

  // A zero in the tens place is left out, so 22 - 15 shows 7 and not 07.
  if (tens_result > 0) PrintDrillNumber(context.state, kAt.result_row, kAt.tens, tens_result, 0);
  // The top tens digit returns to its value before borrowing and the borrowed 1 is wiped, so the
  // finished problem shows the original numbers.
  PrintDrillNumber(context.state, kAt.top_row, kAt.tens, drill.TopDigits[2], 0);
  shell::PrintAt(state, kAt.carry_row, kAt.borrowed_ten, "   ");
  PrintDrillNumber(context.state, kAt.bottom_row, kAt.tens, drill.BottomDigits[2], 0);
  MarkAddSubPoints(context);
  FinishWorkedProblem(context);
}

}  // namespace math
