#include "math/mul_div.h"

#include <array>
#include <string>

#include "math/drill_numbers.h"
#include "math/questions.h"
#include "math/short_form.h"
#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr double kFactorPause_s = 2;

// The steps of one worked multiplication; digit arrays as SplitDigits fills them.
struct MultiplicationWork {
  // For 28 x 16 this is 6 x 2 plus the carry 4 = 16, split into [1] = 6 and [2] = 1.
  int FirstRowTens = 0;
  std::array<int, 4> FirstRowTensDigits{};  // [1] tens of the first partial product, [2] hundreds
  int SecondRowUnits = 0;
  std::array<int, 4> SecondRowUnitsDigits{};  // [1] tens of the second partial product, [2] carry
  int SecondRowTens = 0;
  int TensColumnSum = 0;
  std::array<int, 4> TensColumnDigits{};  // [1] tens digit of the product, [2] carry
  int HundredsColumnSum = 0;
};

// The cells of the worked multiplication: a row for each line and a column for each place. A
// number printed at a place's column shows its digit one column right, behind the blank of its
// sign; a decimal point takes that blank.
struct MultiplicationCells {
  int carry_row;           // a partial product's carry, over the first factor's tens
  int top_row;             // the first factor
  int bottom_row;          // the second factor, after the sign
  int factor_line_row;     // the line under the factors
  int sum_carry_row;       // the carry of the tens column's sum, over the hundreds
  int first_partial_row;   // the first factor times the ones digit
  int second_partial_row;  // the first factor times the tens digit, behind the placeholder 0
  int product_line_row;
  int product_row;
  int hundreds;
  int tens;
  int ones;
  int sign;         // the sign, and the start of the product's line
  int placeholder;  // the placeholder 0, in the cell of the ones digit
};

constexpr MultiplicationCells kAt{.carry_row = 4,
                                  .top_row = 5,
                                  .bottom_row = 6,
                                  .factor_line_row = 7,
                                  .sum_carry_row = 7,
                                  .first_partial_row = 8,
                                  .second_partial_row = 9,
                                  .product_line_row = 10,
                                  .product_row = 11,
                                  .hundreds = 15,
                                  .tens = 17,
                                  .ones = 19,
                                  .sign = 16,
                                  .placeholder = 20};

}  // namespace

void NewMulDivProblem(DrillContext& context) {
  DrillRecord& drill = context.drill;
  drill.Operation = context.state.con.RandomBelow(2);
  // Runs from 1 to MaxOperand - 1. It must not be 0, because it is the divisor when Operation is
  // 0.
  drill.BottomOperand = 1 + context.state.con.RandomBelow(drill.MaxOperand - 1);
  if (drill.Operation == 1) {
    drill.TopOperand = context.state.con.RandomBelow(drill.MaxOperand + 1);
    drill.Answer = drill.BottomOperand * drill.TopOperand;
  } else {
    // Drawing the quotient first and multiplying back makes each division come out even: divisor 3
    // and quotient 4 give 12 / 3.
    drill.Answer = context.state.con.RandomBelow(drill.MaxOperand + 1);
    drill.TopOperand = drill.BottomOperand * drill.Answer;
  }
}

void DrawMulDivShortForm(DrillContext& context) {
  const std::string sign = context.drill.Operation == 1
                               ? std::string("X")
                               : std::string(1, static_cast<char>(shell::glyph::kDivisionSign));
  DrawShortForm(context, context.drill.BottomOperand, sign);
}

void MarkFactorPoints(DrillContext& context) {
  if (context.DecimalMode != 1) return;
  MarkPoint(context, kAt.top_row, kAt.ones);
  if (context.DecimalChoice == 1) MarkPoint(context, kAt.bottom_row, kAt.ones);
}

void MarkProductPoints(DrillContext& context) {
  if (context.DecimalMode != 1) return;
  MarkPoint(context, kAt.top_row, kAt.ones);
  if (context.DecimalChoice == 0) {
    MarkPoint(context, kAt.first_partial_row, kAt.ones);
  } else {
    MarkPoint(context, kAt.bottom_row, kAt.ones);
    MarkPoint(context, kAt.first_partial_row, kAt.tens);
  }
}

void MarkLongProductPoints(DrillContext& context) {
  if (context.DecimalMode != 1) return;
  MarkPoint(context, kAt.top_row, kAt.ones);
  if (context.DecimalChoice == 0) {
    MarkPoint(context, kAt.product_row, kAt.ones);
  } else {
    MarkPoint(context, kAt.product_row, kAt.tens);
  }
}

void WorkedMultiplication(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  std::array<int, 4>& top = drill.TopDigits;
  std::array<int, 4>& bottom = drill.BottomDigits;
  std::array<int, 4>& units = drill.UnitsResultDigits;
  MultiplicationWork work;

  state.con.SetColour(7, 1, state.BorderColour);
  drill.PromptRow = 12;
  drill.TopOperand += 10;
  SplitDigits(drill.TopOperand, top);
  SplitDigits(drill.BottomOperand, bottom);

  // The two factors, ones under ones, and the line under them.
  shell::PrintValueAt(state, kAt.top_row, kAt.ones, top[1]);
  shell::PrintValueAt(state, kAt.top_row, kAt.tens, top[2]);
  shell::PrintValueAt(state, kAt.bottom_row, kAt.ones, bottom[1]);
  if (bottom[2] != 0) shell::PrintValueAt(state, kAt.bottom_row, kAt.tens, bottom[2]);
  shell::PrintAt(state, kAt.bottom_row, kAt.sign, "X");
  shell::PrintAt(state, kAt.factor_line_row, kAt.tens,
                 shell::Repeated(shell::glyph::kSingleHorizontal, 4));
  context.DecimalChoice = state.con.RandomBelow(2);
  MarkFactorPoints(context);
  state.con.Delay(kFactorPause_s);

  // First partial product: ones digit times ones digit, the carry over the top tens digit.
  drill.UnitsResult = bottom[1] * top[1];
  SplitDigits(drill.UnitsResult, units);
  PrintDrillNumber(state, kAt.top_row, kAt.ones, top[1], 1);
  PrintDrillNumber(state, kAt.bottom_row, kAt.ones, bottom[1], 1);
  MarkFactorPoints(context);
  if (!AskStep(context, {top[1], "X", bottom[1], "= "}, drill.UnitsResult)) return;
  shell::PrintValueAt(state, kAt.first_partial_row, kAt.ones, units[1]);
  const int first_carry = units[2];
  if (first_carry != 0) shell::PrintValueAt(state, kAt.carry_row, kAt.tens, first_carry);

  PrintDrillNumber(state, kAt.top_row, kAt.ones, top[1], 0);
  work.FirstRowTens = bottom[1] * top[2] + first_carry;
  PrintDrillNumber(state, kAt.top_row, kAt.tens, top[2], 1);
  if (first_carry != 0) PrintDrillNumber(state, kAt.carry_row, kAt.tens, first_carry, 1);
  SplitDigits(work.FirstRowTens, work.FirstRowTensDigits);
  MarkFactorPoints(context);
  const bool answered =
      first_carry == 0
          ? AskStep(context, {top[2], "X", bottom[1], "= "}, work.FirstRowTens)
          : AskStep(context, {top[2], "X", bottom[1], "+", first_carry, "= "}, work.FirstRowTens);
  if (!answered) return;
  shell::PrintValueAt(state, kAt.first_partial_row, kAt.tens, work.FirstRowTensDigits[1]);
  // With a two-digit second factor the first row always gets its hundreds digit, even 0.
  if (work.FirstRowTensDigits[2] != 0 || bottom[2] != 0) {
    shell::PrintValueAt(state, kAt.first_partial_row, kAt.hundreds, work.FirstRowTensDigits[2]);
  }
  PrintDrillNumber(state, kAt.top_row, kAt.tens, top[2], 0);
  PrintDrillNumber(state, kAt.bottom_row, kAt.ones, bottom[1], 0);
  shell::PrintAt(state, kAt.carry_row, kAt.tens, "    ");

  if (bottom[2] == 0) {
    MarkProductPoints(context);
    FinishWorkedProblem(context);
    return;
  }

  // Second partial product, shifted one place left behind the placeholder zero.
  shell::PrintAt(state, kAt.second_partial_row, kAt.placeholder, "0");
  work.SecondRowUnits = bottom[2] * top[1];
  SplitDigits(work.SecondRowUnits, work.SecondRowUnitsDigits);
  PrintDrillNumber(state, kAt.top_row, kAt.ones, top[1], 1);
  PrintDrillNumber(state, kAt.bottom_row, kAt.tens, bottom[2], 1);
  MarkFactorPoints(context);
  if (!AskStep(context, {top[1], "X", bottom[2], "= "}, work.SecondRowUnits)) return;
  shell::PrintValueAt(state, kAt.second_partial_row, kAt.tens, work.SecondRowUnitsDigits[1]);
  const int second_carry = work.SecondRowUnitsDigits[2];
  if (second_carry != 0) shell::PrintValueAt(state, kAt.carry_row, kAt.tens, second_carry);
  work.SecondRowTens = top[2] * bottom[2] + second_carry;

  PrintDrillNumber(state, kAt.top_row, kAt.ones, top[1], 0);
  PrintDrillNumber(state, kAt.top_row, kAt.tens, top[2], 1);
  if (second_carry != 0) PrintDrillNumber(state, kAt.carry_row, kAt.tens, second_carry, 1);
  MarkFactorPoints(context);
  // This question names the bottom digit first.
  const bool second_answered =
      second_carry == 0
          ? AskStep(context, {bottom[2], "X", top[2], "= "}, work.SecondRowTens)
          : AskStep(context, {bottom[2], "X", top[2], "+", second_carry, "= "}, work.SecondRowTens);
  if (!second_answered) return;
  shell::PrintValueAt(state, kAt.second_partial_row, kAt.hundreds, work.SecondRowTens);
  PrintDrillNumber(state, kAt.top_row, kAt.tens, top[2], 0);
  shell::PrintAt(state, kAt.carry_row, kAt.tens, "    ");
  PrintDrillNumber(state, kAt.bottom_row, kAt.tens, bottom[2], 0);

  // The sum of the two rows, column by column.
  shell::PrintAt(state, kAt.product_line_row, kAt.sign,
                 shell::Repeated(shell::glyph::kSingleHorizontal, 5));
  PrintDrillNumber(state, kAt.first_partial_row, kAt.ones, units[1], 1);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.ones, 0, 1);
  MarkFactorPoints(context);
  if (!AskStep(context, {units[1], "+ 0 = "}, units[1])) return;
  shell::PrintValueAt(state, kAt.product_row, kAt.ones, units[1]);

  PrintDrillNumber(state, kAt.first_partial_row, kAt.ones, units[1], 0);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.ones, 0, 0);
  PrintDrillNumber(state, kAt.first_partial_row, kAt.tens, work.FirstRowTensDigits[1], 1);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.tens, work.SecondRowUnitsDigits[1], 1);
  work.TensColumnSum = work.SecondRowUnitsDigits[1] + work.FirstRowTensDigits[1];
  SplitDigits(work.TensColumnSum, work.TensColumnDigits);
  MarkLongProductPoints(context);
  if (!AskStep(context, {work.FirstRowTensDigits[1], "+", work.SecondRowUnitsDigits[1], "= "},
               work.TensColumnSum)) {
    return;
  }
  shell::PrintValueAt(state, kAt.product_row, kAt.tens, work.TensColumnDigits[1]);

  // The carry of the tens column stands in row 7 over the hundreds.
  const int sum_carry = work.TensColumnDigits[2];
  PrintDrillNumber(state, kAt.first_partial_row, kAt.tens, work.FirstRowTensDigits[1], 0);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.tens, work.SecondRowUnitsDigits[1], 0);
  PrintDrillNumber(state, kAt.first_partial_row, kAt.hundreds, work.FirstRowTensDigits[2], 1);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.hundreds, work.SecondRowTens, 1);
  if (sum_carry != 0) PrintDrillNumber(state, kAt.sum_carry_row, kAt.hundreds, sum_carry, 1);
  work.HundredsColumnSum = work.FirstRowTensDigits[2] + sum_carry + work.SecondRowTens;
  MarkLongProductPoints(context);
  const bool hundreds_answered =
      sum_carry == 0
          ? AskStep(context, {work.FirstRowTensDigits[2], "+", work.SecondRowTens, "= "},
                    work.HundredsColumnSum)
          : AskStep(context,
                    {sum_carry, "+", work.FirstRowTensDigits[2], "+", work.SecondRowTens, "= "},
                    work.HundredsColumnSum);
  if (!hundreds_answered) return;
  if (work.HundredsColumnSum != 0) {
    shell::PrintValueAt(state, kAt.product_row, kAt.hundreds, work.HundredsColumnSum);
  }

  PrintDrillNumber(state, kAt.first_partial_row, kAt.hundreds, work.FirstRowTensDigits[2], 0);
  PrintDrillNumber(state, kAt.second_partial_row, kAt.hundreds, work.SecondRowTens, 0);
  if (sum_carry != 0) PrintDrillNumber(state, kAt.sum_carry_row, kAt.hundreds, sum_carry, 0);
  MarkLongProductPoints(context);
  FinishWorkedProblem(context);
}

}  // namespace math
