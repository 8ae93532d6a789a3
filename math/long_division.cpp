#include "math/long_division.h"

#include <array>
#include <string>

#include "math/drill_numbers.h"
#include "math/questions.h"
#include "shell/characters.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr double kPause_s = 2;
// Must equal the PromptRow set in LongDivision: AskStep and FinishWorkedProblem blank PromptRow,
// and a message on another row would stay on the screen.
constexpr int kMessageRow = 12;

// The steps of one long division; digit arrays as SplitDigits fills them.
struct DivisionWork {
  int FirstQuotientDigit = 0;
  int FirstProduct = 0;
  std::array<int, 4> FirstProductDigits{};  // [1] units, [2] tens
  int Remainder = 0;
  std::array<int, 4> PartialDigits{};  // [3] tens, [2] units of the remainder, [1] brought down
  int NewPartial = 0;
  int SecondQuotientDigit = 0;
  int WholeQuotient = 0;
};

// The cells of the long division: a row for each line and a column for each place. A number
// printed at a place's column shows its digit one column right, behind the blank of its sign; a
// decimal point takes that blank.
struct DivisionCells {
  int quotient_row;
  int bracket_top_row;
  int dividend_row;  // the divisor, the bracket and the dividend
  int product_row;   // the product to take away, after the minus sign
  int line_row;
  int partial_row;  // the remainder with the ones digit brought down beside it
  int divisor_tens;
  int divisor_ones;
  int bracket;  // the bracket's side, and the minus sign under it
  // The dividend's places; the quotient, the product and the remainder stand in them too.
  int hundreds;
  int tens;
  int ones;
  int line_start;  // the subtraction's line, from the cell of the hundreds digit
  int arrow;       // the arrow that brings the ones digit down, in the cell of that digit
};

constexpr DivisionCells kAt{.quotient_row = 5,
                            .bracket_top_row = 6,
                            .dividend_row = 7,
                            .product_row = 8,
                            .line_row = 9,
                            .partial_row = 10,
                            .divisor_tens = 14,
                            .divisor_ones = 16,
                            .bracket = 19,
                            .hundreds = 20,
                            .tens = 22,
                            .ones = 24,
                            .line_start = 21,
                            .arrow = 25};

// A line of its own on the prompt row, where the questions are asked.
void Message(shell::ProgramState& state) {
  shell::BlankCells(state, kMessageRow, 2, 37);
  state.con.Locate(kMessageRow, 2);
}

// The divisor in its columns; its tens digit only when it has one.
void DivisorDigits(shell::ProgramState& state, const std::array<int, 4>& divisor, int blink) {
  if (divisor[2] != 0) {
    PrintDrillNumber(state, kAt.dividend_row, kAt.divisor_tens, divisor[2], blink);
  }
  PrintDrillNumber(state, kAt.dividend_row, kAt.divisor_ones, divisor[1], blink);
}

// The dividend's hundreds (when not 0) and tens, the digits the first question is about.
void FirstTwoDigits(shell::ProgramState& state, const std::array<int, 4>& dividend, int blink) {
  if (dividend[3] != 0) PrintDrillNumber(state, kAt.dividend_row, kAt.hundreds, dividend[3], blink);
  PrintDrillNumber(state, kAt.dividend_row, kAt.tens, dividend[2], blink);
}

}  // namespace

void MarkDivisionPoints(DrillContext& context) {
  if (context.DecimalMode != 1) return;
  MarkPoint(context, kAt.dividend_row, kAt.ones);
  if (context.DecimalChoice == 1) MarkPoint(context, kAt.dividend_row, kAt.divisor_ones);
}

void MarkQuotientPoints(DrillContext& context) {
  if (context.DecimalMode != 1 || context.PointsShifted != 0) return;
  MarkPoint(context, kAt.dividend_row, kAt.ones);
  if (context.DecimalChoice == 1) {
    MarkPoint(context, kAt.dividend_row, kAt.divisor_ones);
  } else {
    MarkPoint(context, kAt.quotient_row, kAt.ones);
  }
}

void LongDivision(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  std::array<int, 4>& dividend = drill.TopDigits;
  std::array<int, 4>& divisor = drill.BottomDigits;
  DivisionWork work;

  state.con.SetColour(7, 1, state.BorderColour);
  drill.PromptRow = 12;
  context.PointsShifted = 0;
  drill.BottomOperand += 3;
  drill.Answer += 3;
  drill.TopOperand = drill.Answer * drill.BottomOperand;
  SplitDigits(drill.TopOperand, dividend);
  SplitDigits(drill.BottomOperand, divisor);

  // Divisor, bracket and dividend.
  DivisorDigits(state, divisor, 0);
  FirstTwoDigits(state, dividend, 0);
  shell::PrintValueAt(state, kAt.dividend_row, kAt.ones, dividend[1]);
  shell::PrintAt(state, kAt.dividend_row, kAt.bracket,
                 shell::Repeated(shell::glyph::kSingleVertical, 1));
  shell::PrintAt(state, kAt.bracket_top_row, kAt.bracket,
                 shell::Repeated(shell::glyph::kSingleTopLeft, 1));
  shell::PrintAt(state, kAt.bracket_top_row, kAt.hundreds,
                 shell::Repeated(shell::glyph::kSingleHorizontal, 6));
  context.DecimalChoice = state.con.RandomBelow(2);
  MarkDivisionPoints(context);
  state.con.Delay(kPause_s);

  if (context.DecimalChoice == 1 && context.DecimalMode == 1) {
    Message(state);
    state.con.PrintLine("Let's move both decimal points right");
    state.con.Delay(kPause_s);
    context.PointsShifted = 1;
  }

  // How often the divisor goes into the first two digits.
  const int first_two = 10 * dividend[3] + dividend[2];
  work.FirstQuotientDigit = first_two / drill.BottomOperand;
  FirstTwoDigits(state, dividend, 1);
  DivisorDigits(state, divisor, 1);
  MarkQuotientPoints(context);
  if (!AskStep(context, {drill.BottomOperand, "goes into", first_two, "how many times "},
               work.FirstQuotientDigit)) {
    return;
  }

  if (work.FirstQuotientDigit != 0) {
    // Product and subtraction under the first two digits.
    DivisorDigits(state, divisor, 0);
    shell::PrintValueAt(state, kAt.quotient_row, kAt.tens, work.FirstQuotientDigit);
    shell::PrintAt(state, kAt.product_row, kAt.bracket, "-");
    work.FirstProduct = work.FirstQuotientDigit * drill.BottomOperand;
    SplitDigits(work.FirstProduct, work.FirstProductDigits);
    if (work.FirstProductDigits[2] > 0) {
      PrintDrillNumber(state, kAt.product_row, kAt.hundreds, work.FirstProductDigits[2], 1);
    }
    PrintDrillNumber(state, kAt.product_row, kAt.tens, work.FirstProductDigits[1], 1);
    shell::PrintAt(state, kAt.line_row, kAt.line_start,
                   shell::Repeated(shell::glyph::kSingleHorizontal, 4));
    MarkQuotientPoints(context);

    Message(state);
    state.con.PrintNumber(drill.BottomOperand);
    state.con.Print("x");
    state.con.PrintNumber(work.FirstQuotientDigit);
    state.con.Print("= ");
    state.con.PrintNumber(work.FirstProduct);
    state.con.PrintLine();
    state.con.Delay(kPause_s);
    if (!AskStep(context, {first_two, "-", work.FirstProduct, "= "},
                 first_two - work.FirstProduct)) {
      return;
    }

    // The remainder with the last digit brought down beside it.
    work.Remainder = drill.StepValue;
    std::array<int, 4> remainder_digits{};
    SplitDigits(work.Remainder, remainder_digits);
    work.PartialDigits[3] = remainder_digits[2];
    work.PartialDigits[2] = remainder_digits[1];
    work.PartialDigits[1] = dividend[1];
    if (work.PartialDigits[3] != 0) {
      shell::PrintValueAt(state, kAt.partial_row, kAt.hundreds, work.PartialDigits[3]);
    }
    shell::PrintValueAt(state, kAt.partial_row, kAt.tens, work.PartialDigits[2]);
    shell::PrintValueAt(state, kAt.partial_row, kAt.ones, work.PartialDigits[1]);

    FirstTwoDigits(state, dividend, 0);
    if (work.FirstProductDigits[2] > 0) {
      PrintDrillNumber(state, kAt.product_row, kAt.hundreds, work.FirstProductDigits[2], 0);
    }
    PrintDrillNumber(state, kAt.product_row, kAt.tens, work.FirstProductDigits[1], 0);
    work.NewPartial = 10 * work.Remainder + dividend[1];

    DivisorDigits(state, divisor, 1);
    if (work.PartialDigits[3] != 0) {
      PrintDrillNumber(state, kAt.partial_row, kAt.hundreds, work.PartialDigits[3], 1);
    }
    shell::PrintAt(state, kAt.product_row, kAt.arrow,
                   shell::Repeated(shell::glyph::kSingleVertical, 1));
    shell::PrintAt(state, kAt.line_row, kAt.arrow, shell::Repeated(shell::glyph::kDownArrow, 1));
    PrintDrillNumber(state, kAt.partial_row, kAt.tens, work.PartialDigits[2], 1);
    PrintDrillNumber(state, kAt.partial_row, kAt.ones, work.PartialDigits[1], 1);
    MarkQuotientPoints(context);
    work.SecondQuotientDigit = work.NewPartial / drill.BottomOperand;
    if (!AskStep(context, {drill.BottomOperand, "goes into", work.NewPartial, "how many times "},
                 work.SecondQuotientDigit)) {
      return;
    }
    shell::PrintValueAt(state, kAt.quotient_row, kAt.ones, work.SecondQuotientDigit);
    if (work.PartialDigits[3] != 0) {
      PrintDrillNumber(state, kAt.partial_row, kAt.hundreds, work.PartialDigits[3], 0);
    }
    PrintDrillNumber(state, kAt.partial_row, kAt.tens, work.PartialDigits[2], 0);
    PrintDrillNumber(state, kAt.partial_row, kAt.ones, work.PartialDigits[1], 0);
  } else {
    // A one-digit quotient: the divisor goes into the whole dividend.
    work.WholeQuotient = drill.TopOperand / drill.BottomOperand;
    PrintDrillNumber(state, kAt.dividend_row, kAt.ones, dividend[1], 1);
    MarkQuotientPoints(context);
    if (!AskStep(context, {drill.BottomOperand, "goes into", drill.TopOperand, "how many times "},
                 work.WholeQuotient)) {
      return;
    }
    std::array<int, 4> quotient_digits{};
    SplitDigits(work.WholeQuotient, quotient_digits);
    if (quotient_digits[2] != 0) {
      shell::PrintValueAt(state, kAt.quotient_row, kAt.tens, quotient_digits[2]);
    }
    shell::PrintValueAt(state, kAt.quotient_row, kAt.ones, quotient_digits[1]);
    FirstTwoDigits(state, dividend, 0);
    PrintDrillNumber(state, kAt.dividend_row, kAt.ones, dividend[1], 0);
  }

  DivisorDigits(state, divisor, 0);
  context.PointsShifted = 0;
  MarkQuotientPoints(context);
  FinishWorkedProblem(context);
}

}  // namespace math
