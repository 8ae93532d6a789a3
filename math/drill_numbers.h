// The numbers of the drills: printed blinking or steady, split into digits, tested for a
// remainder and a common multiple, and the decimal point of level 4.
#pragma once

#include <array>

#include "math/drill_context.h"
#include "shell/program_state.h"

namespace math {

// A number in the number format at row, column; blink = 1 blinking white on blue, 0 steady.
void PrintNumberAt(shell::ProgramState& state, int row, int column, int value, int blink,
                   int border);

// PrintNumberAt with the drill's border: blink 1 blinking white on blue, 0 steady.
void PrintDrillNumber(shell::ProgramState& state, int row, int column, int value, int blink);

// A decimal point in the current colour at row, column.
void MarkPoint(DrillContext& context, int row, int column);

// digits[1] ones, digits[2] tens, digits[3] hundreds of a value from 0 to 999.
void SplitDigits(int value, std::array<int, 4>& digits);

// flag = 0 when b goes into a without a remainder, 1 otherwise.
void LeavesRemainder(int a, int b, int& flag);

// The least common multiple of a and b, looked for among the first ten multiples of the larger.
void LeastCommonMultiple(int a, int b, int& result);

}  // namespace math
