#pragma once

#include "console/console.h"
#include "math/drill_context.h"
#include "math/questions.h"
#include "shell/program_state.h"

namespace math {

// The problem of an algebra exercise: the bracket problems of levels 1 and 2 and the two fractions
// of levels 3 and 4. Form 1 adds (the bracket holds a sum), Form 2 subtracts (the bracket holds a
// product).
struct AlgebraRecord {
  int BracketA = 0;
  int BracketB = 0;
  int Outer = 0;  // outside the bracket at level 1, the value of y at level 2
  int Form = 1;
  int RightSide = 0;
  int FirstNumerator = 0;
  int FirstDenominator = 0;
  int SecondNumerator = 0;
  int SecondDenominator = 0;
  int CommonDenominator = 0;
  int NumeratorTotal = 0;
};

// The four levels of ALGEBRA: problems until ESC, then back to the level menu.
void AlgebraLevel1(DrillContext& context);
void AlgebraLevel2(DrillContext& context);
void AlgebraLevel3(DrillContext& context);
void AlgebraLevel4(DrillContext& context);

// Two fractions a/b and c/d with each number from 1 to `largest`, then Form; a subtraction that
// would go below zero has its fractions exchanged. Fills in L and N over L.
void NewFractionProblem(console::Console& con, int largest, AlgebraRecord& problem);

// What the levels of both files share (algebra.cpp).

// Asks the question until the typed value, left in AnswerValue, equals `expected`, beeping at
// every wrong try; false when the child pressed ESC (the screen is then left as it is).
bool AlgebraStep(DrillContext& context, const StepQuestion& question, int expected);

// Blanks columns first..last of a row in the current colour.
void BlankColumns(shell::ProgramState& state, int row, int first, int last);

// A number blinking (white on blue) or steady at row, column; the colour is left at 7 on 1.
void BlinkNumber(shell::ProgramState& state, int row, int column, int value);
void SteadyNumber(shell::ProgramState& state, int row, int column, int value);

// The reward of a solved problem; false when the child pressed ESC meanwhile.
bool FinishAlgebraProblem(DrillContext& context);

}  // namespace math
