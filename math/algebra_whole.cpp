/*
 * Runs the first two algebra levels, both built on a bracket of two whole numbers and one outer
 * number. Level 1 works out y from them; level 2 puts y beside the bracket with a known right
 * side, and undoes the outer operation to find it. Each level loops over new problems, asking
 * first for the bracket value and then for y. A question or finish that returns false ends the
 * level at once. The problem itself is local to the level, while the entry and its result pass
 * through the shared DrillContext.
 */
#include <string>

#include "console/console.h"
#include "math/algebra.h"
#include "math/questions.h"
#include "shell/feedback.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

// Seconds the hint about the inverse operation stays on row 12 before AlgebraLevel2 blanks it.
constexpr double kRearrangementShown_s = 3;

// The numbers of a level-1 or level-2 problem: a, b and k from 1 to `largest`, then the form.
void NewBracketProblem(console::Console& con, int largest, AlgebraRecord& problem) {
  problem.BracketA = 1 + con.RandomBelow(largest);
  problem.BracketB = 1 + con.RandomBelow(largest);
  problem.Outer = 1 + con.RandomBelow(largest);
  // RightSide is not set here; AlgebraLevel2 derives it once the bracket value is known.
  problem.Form = 1 + con.RandomBelow(2);
}

// Form 1 adds inside the bracket and form 2 multiplies, so 2 and 3 give 5 or 6. The result is at
// least 1, which lets level 2 divide by it.
int BracketValue(const AlgebraRecord& problem) {
  return problem.Form == 1 ? problem.BracketA + problem.BracketB
                           : problem.BracketA * problem.BracketB;
}

std::string BracketSign(const AlgebraRecord& problem) { return problem.Form == 1 ? "+" : "x"; }
// The outer operation is the one the bracket does not use: 4 x (2 + 3) in form 1, 4 + (2 x 3) in
// form 2.
std::string OuterSign(const AlgebraRecord& problem) { return problem.Form == 1 ? "x" : "+"; }

// Level 1's last step: every try redraws the bracket line of row 7 with k and the bracket value
// blinking, and the field always starts in column 15.
bool AskOuterStep(DrillContext& context, const AlgebraRecord& problem, int expected) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  const int k = problem.Outer;
  const int bracket = BracketValue(problem);
  for (;;) {
    BlankColumns(state, 7, 4, 39);
    PrintParts(con, 7, 7, {"y =", k, OuterSign(problem) + " (       )"});
    BlinkNumber(state, 7, 18, bracket);
    PrintParts(con, 12, 6, {k, OuterSign(problem), bracket, "= "});
    BlinkNumber(state, 7, 10, k);
    context.AnswerText = " ";
    context.FieldResult =
        shell::EditField(state, 12, 15, kAnswerColours, context.AnswerText, 3, false);
    // Tested before parsing, so an abandoned entry leaves AnswerValue as it was; false makes
    // AlgebraLevel1 return too.
    if (context.FieldResult == shell::EditResult::kEscape) return false;
    shell::ParseAnswer(state, context.AnswerText, context.drill.AnswerValue);
    // The question goes and both numbers turn steady before the answer is judged, so a right
    // answer leaves row 7 at rest and a wrong one starts over from a full redraw.
    BlankColumns(state, 12, 4, 39);
    SteadyNumber(state, 7, 10, k);
    SteadyNumber(state, 7, 18, bracket);
    if (context.drill.AnswerValue == expected) return true;
    if (state.SoundOff == 0) con.Beep();
  }
}

}  // namespace

void AlgebraLevel1(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  AlgebraRecord problem;
  // The level menu has been drawn over the last screen, so every problem gets a new one.
  state.SameColours = "n";
  for (;;) {
    NewBracketProblem(con, 5, problem);
    shell::NewProblemScreen(state);
    const int a = problem.BracketA;
    const int b = problem.BracketB;
    const int k = problem.Outer;
    const int bracket = BracketValue(problem);
    const int value = problem.Form == 1 ? k * bracket : bracket + k;

    PrintParts(con, 5, 7, {"y =", k, OuterSign(problem) + " (", a, BracketSign(problem), b, ")"});
    BlinkNumber(state, 5, 16, a);
    BlinkNumber(state, 5, 20, b);
    if (!AlgebraStep(context,
                     {.row = 12,
                      .blank_first = 4,
                      .blank_last = 39,
                      .column = 6,
                      .parts = {a, BracketSign(problem), b, "= "}},
                     bracket)) {
      return;
    }
    BlankColumns(state, 12, 4, 39);
    SteadyNumber(state, 5, 16, a);
    SteadyNumber(state, 5, 20, b);
    if (!AskOuterStep(context, problem, value)) return;
    PrintParts(con, 9, 7, {"y =", value});
    if (!FinishAlgebraProblem(context)) return;
  }
}

void AlgebraLevel2(DrillContext& context) {
  shell::ProgramState& state = context.state;
  console::Console& con = state.con;
  AlgebraRecord problem;
  state.SameColours = "n";
  for (;;) {
    NewBracketProblem(con, 9, problem);
    const int a = problem.BracketA;
    const int b = problem.BracketB;
    const int k = problem.Outer;
    const int bracket = BracketValue(problem);
    // Built from k, so y always comes out as the whole number k. With a = 2, b = 3 and k = 4, form
    // 1 gives 20 and 20 / 5 = 4, form 2 gives 10 and 10 - 6 = 4.
    problem.RightSide = problem.Form == 1 ? bracket * k : bracket + k;
    const int r = problem.RightSide;
    shell::NewProblemScreen(state);

    PrintParts(con, 5, 7,
               {" y " + OuterSign(problem) + " (", a, BracketSign(problem), b, ") =", r});
    BlinkNumber(state, 5, 13, a);
    BlinkNumber(state, 5, 17, b);
    if (!AlgebraStep(context,
                     {.row = 12,
                      .blank_first = 4,
                      .blank_last = 39,
                      .column = 7,
                      .parts = {a, BracketSign(problem), b, "= "}},
                     bracket)) {
      return;
    }
    BlankColumns(state, 12, 4, 39);
    SteadyNumber(state, 5, 13, a);
    SteadyNumber(state, 5, 17, b);
    BlankColumns(state, 7, 4, 39);

    // The inverse operation, shown for a moment without a question.
    PrintParts(con, 7, 7, {" y " + OuterSign(problem) + " (       ) =", r});
    // The value just answered fills the empty bracket, steady because no question is asked about
    // it.
    SteadyNumber(state, 7, 15, bracket);
    if (problem.Form == 1) {
      PrintParts(con, 12, 7, {"Divide both sides by", bracket});
    } else {
      PrintParts(con, 12, 7, {"Subtract", bracket, "from both sides"});
    }
    con.Delay(kRearrangementShown_s);
    BlankColumns(state, 12, 4, 39);
    PrintParts(con, 9, 7, {" y =", r, problem.Form == 1 ? "/" : "-", bracket});

    if (!AlgebraStep(context,
                     {.row = 11,
                      .blank_first = 4,
                      .blank_last = 39,
                      .column = 7,
                      .parts = {" y ="},
                      .field_column = 12},
                     k)) {
      return;
    }
    if (!FinishAlgebraProblem(context)) return;
  }
}

}  // namespace math
