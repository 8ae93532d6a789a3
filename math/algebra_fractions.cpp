/*
 * Builds two-fraction problems and runs the two algebra levels that use them. Each round draws a
 * new problem, asks for the common denominator and both conversion factors, then works in an area
 * on the right of the screen. Level 3 adds or subtracts the converted numerators to find y; level
 * 4 has y as the first numerator and isolates it step by step. The columns of the drawn problem
 * and those in AskConversionFactors depend on each other, so they must be changed together. Any
 * question that returns false ends the level at once, leaving the screen as it stands.
 */
#include <string>
#include <utility>

#include "console/console.h"
#include "math/algebra.h"
#include "math/drill_numbers.h"
#include "math/questions.h"
#include "shell/characters.h"
#include "shell/feedback.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr double kShown_s = 3;

// A "?" blinking white on blue where a number is still to come.
void BlinkQuestionMark(shell::ProgramState& state, int row, int column) {
  state.con.SetColour(23, 1, state.BorderColour);
  shell::PrintAt(state, row, column, "?");
  // Later text takes the current colour, so without this it would blink too.
  state.con.SetColour(7, 1, state.BorderColour);
}

std::string Sign(const AlgebraRecord& problem) { return problem.Form == 1 ? "+" : "-"; }

// The first question of both levels: the least common denominator, typed in column 35.
StepQuestion CommonDenominatorQuestion() {
  return {.row = 12,
          .blank_first = 31,
          .blank_last = 39,
          .column = 3,
          .parts = {"The least common denominator is"},
          .field_column = 35};
}

// A conversion factor L / b or L / d, asked in the work area on row 5.
StepQuestion FactorQuestion(int common, int denominator) {
  return {.row = 5,
          .blank_first = 25,
          .blank_last = 39,
          .column = 25,
          .parts = {common, "/", denominator, "= "}};
}

// How often each denominator goes into the common one: b and the common denominator blink with a
// question mark where the factor goes, then d; `left` is the column of the first fraction's
// numerator. False when the child pressed ESC.
bool AskConversionFactors(DrillContext& context, int b, int d, int common, int left) {
  // All columns are offsets from `left`, 7 at level 3 and 3 at level 4: the second denominator is
  // printed at left + 6, and the question marks stand at left + 5 and left + 13. Both callers must
  // draw rows 7, 9 and 11 to match.
  shell::ProgramState& state = context.state;
  BlinkNumber(state, 7, left, b);
  BlinkNumber(state, 11, left + 6, common);
  BlinkQuestionMark(state, 9, left + 5);
  if (!AlgebraStep(context, FactorQuestion(common, b), common / b)) return false;

  // Printed one column before the question mark, the factor's digit lands on it behind the blank
  // of the sign. One digit is enough: the factor for b is at most d, and d is at most 9. For 4 and
  // 6 the common denominator 12 gives 3 and 2.
  SteadyNumber(state, 9, left + 4, common / b);
  SteadyNumber(state, 7, left, b);
  BlinkNumber(state, 7, left + 6, d);
  BlinkQuestionMark(state, 9, left + 13);
  if (!AlgebraStep(context, FactorQuestion(common, d), common / d)) return false;

  SteadyNumber(state, 9, left + 12, common / d);
  SteadyNumber(state, 7, left + 6, d);
  // The common denominator blinks through both questions and goes steady only after the second is
  // answered.
  SteadyNumber(state, 11, left + 6, common);
  return true;
}

// A product or sum asked on row 12 of the work area.
StepQuestion WorkQuestion(int first_blank, std::vector<QuestionPart> parts) {
  return {.row = 12,
          .blank_first = first_blank,
          .blank_last = 39,
          .column = 25,
          .parts = std::move(parts)};
}

}  // namespace

void NewFractionProblem(console::Console& con, int largest, AlgebraRecord& problem) {
  problem.FirstNumerator = 1 + con.RandomBelow(largest);
  problem.FirstDenominator = 1 + con.RandomBelow(largest);
  problem.SecondNumerator = 1 + con.RandomBelow(largest);
  problem.SecondDenominator = 1 + con.RandomBelow(largest);
  problem.Form = 1 + con.RandomBelow(2);
  // Taking the multiple before the exchange below is fine, since it is the same for either order
  // of the denominators.
  LeastCommonMultiple(problem.FirstDenominator, problem.SecondDenominator,
                      problem.CommonDenominator);
  // The fractions are compared as doubles because integer division would turn both 1/4 and 2/3
  // into 0 and miss the exchange.
  const double first = static_cast<double>(problem.FirstNumerator) / problem.FirstDenominator;
  const double second = static_cast<double>(problem.SecondNumerator) / problem.SecondDenominator;
  // A subtraction never goes below zero.
  if (problem.Form == 2 && first < second) {
    // Numerator and denominator move together, so each fraction keeps its value: 1/4 - 2/3 becomes
    // 2/3 - 1/4.
    std::swap(problem.FirstNumerator, problem.SecondNumerator);
    std::swap(problem.FirstDenominator, problem.SecondDenominator);
  }
  const int common = problem.CommonDenominator;
  // Multiplying first keeps the integer arithmetic exact, as each denominator divides the common
  // one. For 2/3 - 1/4 over 12 the parts are 12 * 2 / 3 = 8 and 12 * 1 / 4 = 3, total 5; 2 / 3 on
  // its own would already be 0.
  const int first_part = common * problem.FirstNumerator / problem.FirstDenominator;
  const int second_part = common * problem.SecondNumerator / problem.SecondDenominator;
  problem.NumeratorTotal = problem.Form == 1 ? first_part + second_part : first_part - second_part;
}

void AlgebraLevel3(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  AlgebraRecord problem;
  // The level menu has been drawn over the last screen, so every problem gets a new one.
  state.SameColours = "n";
  for (;;) {
    NewFractionProblem(con, 5, problem);
    shell::NewProblemScreen(state);
    const int a = problem.FirstNumerator;
    const int b = problem.FirstDenominator;
    const int c = problem.SecondNumerator;
    const int d = problem.SecondDenominator;
    const int common = problem.CommonDenominator;
    const int total = problem.NumeratorTotal;
    const std::string sign = Sign(problem);

    PrintParts(con, 5, 7, {a, "   ", c});
    PrintParts(con, 7, 7, {b, "   ", d});
    shell::PrintAt(state, 6, 3,
                   "y = " + shell::Repeated(shell::glyph::kSingleHorizontal, 3) + " " + sign + " " +
                       shell::Repeated(shell::glyph::kSingleHorizontal, 3));
    if (!AlgebraStep(context, CommonDenominatorQuestion(), common)) return;

    BlankColumns(state, 12, 3, 39);
    PrintParts(con, 9, 7, {a, "x ? " + sign, c, "x ?"});
    shell::PrintAt(state, 10, 3, "y = " + shell::Repeated(shell::glyph::kSingleHorizontal, 15));
    SteadyNumber(state, 11, 13, common);
    con.Delay(kShown_s);

    // The arrow from the problem up to the work area.
    for (int row = 6; row <= 11; ++row)
      shell::PutCode(state, row, 22, shell::glyph::kSingleVertical);
    shell::PutCode(state, 12, 22, shell::glyph::kSingleBottomRight);
    shell::PutCode(state, 5, 22, shell::glyph::kSingleTopLeft);
    shell::PrintAt(state, 5, 23, ">");

    if (!AskConversionFactors(context, b, d, common, 7)) return;

    shell::PrintAt(state, 5, 25, std::string(14, ' '));
    shell::PrintAt(state, 5, 30, "? " + sign + " ?");
    shell::PrintAt(state, 6, 25, "y = " + shell::Repeated(shell::glyph::kSingleHorizontal, 7));
    SteadyNumber(state, 7, 31, common);
    BlinkQuestionMark(state, 5, 30);
    const int first_part = common * a / b;
    if (!AlgebraStep(context, WorkQuestion(25, {a, "x", common / b, "= "}), first_part)) return;

    // The last digit stands where the question mark was.
    SteadyNumber(state, 5, first_part < 10 ? 29 : 28, first_part);
    BlinkQuestionMark(state, 5, 34);
    const int second_part = common * c / d;
    if (!AlgebraStep(context, WorkQuestion(25, {c, "x", common / d, "= "}), second_part)) return;

    // Printed at 33, the first digit replaces the question mark in column 34, and a second digit
    // runs on to its right.
    SteadyNumber(state, 5, 33, second_part);
    if (!AlgebraStep(context, WorkQuestion(25, {first_part, sign, second_part, "= "}), total)) {
      return;
    }

    BlankColumns(state, 12, 25, 39);
    int remainder_flag = 0;
    LeavesRemainder(total, common, remainder_flag);
    // Only a whole result is asked for: 3/2 + 1/2 gives 4 over 2, and the child types 2. Otherwise
    // the fraction is shown as it stands, without being reduced, so 1/4 + 1/4 ends as 2 / 4.
    if (remainder_flag == 0) {
      BlankColumns(state, 5, 29, 35);
      SteadyNumber(state, 5, 31, total);
      if (!AlgebraStep(context, {.row = 9, .column = 25, .parts = {"y =    "}, .field_column = 29},
                       total / common)) {
        return;
      }
    } else {
      PrintParts(con, 9, 25, {"y =", total, "/", common});
    }
    if (!FinishAlgebraProblem(context)) return;
  }
}

void AlgebraLevel4(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  AlgebraRecord problem;
  state.SameColours = "n";
  for (;;) {
    NewFractionProblem(con, 9, problem);
    shell::NewProblemScreen(state);
    // The first numerator is not shown, because it is the value of y to be found. With 2/3 + 1/4
    // the screen reads y/3 + 1/4 = 11/12.
    const int b = problem.FirstDenominator;
    const int c = problem.SecondNumerator;
    const int d = problem.SecondDenominator;
    const int common = problem.CommonDenominator;
    const std::string sign = Sign(problem);

    PrintParts(con, 5, 4, {"y    ", c, "  ", problem.NumeratorTotal});
    PrintParts(con, 7, 3, {b, "   ", d, "  ", common});
    shell::PrintAt(state, 6, 3,
                   shell::Repeated(shell::glyph::kSingleHorizontal, 3) + " " + sign + " " +
                       shell::Repeated(shell::glyph::kSingleHorizontal, 3) + " = " +
                       shell::Repeated(shell::glyph::kSingleHorizontal, 2));
    if (!AlgebraStep(context, CommonDenominatorQuestion(), common)) return;

    BlankColumns(state, 12, 3, 39);
    PrintParts(con, 9, 4, {"y x ? " + sign, c, "x ?"});
    // A three-digit N starts one column earlier, so that the arrow does not cover its last digit.
    SteadyNumber(state, 9, problem.NumeratorTotal < 100 ? 20 : 19, problem.NumeratorTotal);
    shell::PrintAt(state, 10, 3,
                   shell::Repeated(shell::glyph::kSingleHorizontal, 15) + " = " +
                       shell::Repeated(shell::glyph::kSingleHorizontal, 2));
    SteadyNumber(state, 11, 9, common);
    SteadyNumber(state, 11, 20, common);
    con.Delay(kShown_s);

    // The arrow from the problem up to the work area, over the blank after N.
    for (int row = 6; row <= 9; ++row)
      shell::PutCode(state, row, 23, shell::glyph::kSingleVertical);
    shell::PutCode(state, 5, 23, shell::glyph::kSingleTopLeft);
    shell::PrintAt(state, 5, 24, ">");

    if (!AskConversionFactors(context, b, d, common, 3)) return;

    // The work area: (L / b)y + ? over L = N over L.
    BlankColumns(state, 5, 25, 39);
    PrintParts(con, 5, 25, {common / b, " " + sign + " ?"});
    // The y goes over the blank that follows the factor, so it has to be printed after it; the row
    // then reads 4y + ? for a factor of 4.
    shell::PrintAt(state, 5, 27, "y");
    SteadyNumber(state, 5, 35, problem.NumeratorTotal);
    shell::PrintAt(state, 6, 26,
                   shell::Repeated(shell::glyph::kSingleHorizontal, 7) + " = " +
                       shell::Repeated(shell::glyph::kSingleHorizontal, 2));
    SteadyNumber(state, 7, 28, common);
    SteadyNumber(state, 7, 35, common);
    BlinkQuestionMark(state, 5, 31);
    const int second_part = common * c / d;
    if (!AlgebraStep(context, WorkQuestion(25, {c, "x", common / d, "= "}), second_part)) return;

    SteadyNumber(state, 5, 30, second_part);
    PrintParts(con, 12, 14, {"Multiply both sides by", common});
    con.Delay(kShown_s);
    BlankColumns(state, 12, 14, 39);
    // Multiplying by the common denominator removes the fraction lines and what is under them. The
    // equals sign on row 6 goes with them, so it is put back on row 5 in the same column, between
    // the two sides that remain.
    BlankColumns(state, 6, 25, 39);
    BlankColumns(state, 7, 25, 39);
    shell::PrintAt(state, 5, 34, "=");
    con.Delay(kShown_s);

    if (problem.Form == 1) {
      PrintParts(con, 12, 10, {"Subtract", second_part, "from both sides"});
    } else {
      PrintParts(con, 12, 15, {"Add", second_part, "to both sides"});
    }
    con.Delay(kShown_s);
    // Undoing the second term leaves the first fraction's converted numerator in both forms. In
    // y/3 + 1/4 = 11/12 the row is 4y + 3 = 11, and 11 - 3 = 8; in y/3 - 1/4 = 5/12 it is 4y - 3 =
    // 5, and 5 + 3 = 8.
    const int remaining = problem.Form == 1 ? problem.NumeratorTotal - second_part
                                            : second_part + problem.NumeratorTotal;
    const std::string inverse_sign = problem.Form == 1 ? "-" : "+";
    if (!AlgebraStep(context,
                     WorkQuestion(10, {problem.NumeratorTotal, inverse_sign, second_part, "= "}),
                     remaining)) {
      return;
    }

    // From here on the field holds the right side of the reduced equation, not the original total;
    // the next round fills it in again.
    problem.NumeratorTotal = remaining;
    PrintParts(con, 7, 25, {common / b, " =", problem.NumeratorTotal});
    shell::PrintAt(state, 7, 27, "y");
    PrintParts(con, 12, 16, {"Divide both sides by", common / b});
    con.Delay(kShown_s);
    BlankColumns(state, 12, 16, 39);
    // The division leaves no remainder, because the right side is the hidden numerator times this
    // same factor: 8 / 4 = 2 gives back the 2 of 2/3.
    if (!AlgebraStep(context, {.row = 9, .column = 26, .parts = {"y =    "}, .field_column = 30},
                     problem.NumeratorTotal / (common / b))) {
      return;
    }
    if (!FinishAlgebraProblem(context)) return;
  }
}

}  // namespace math
