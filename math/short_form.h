// The short form of levels 1 and 2, which addition, subtraction, multiplication and division share.
#pragma once

#include <string>

#include "math/drill_context.h"

namespace math {

// The top operand on row 5, `lower` and `sign` on row 8, the line on row 9 and "=" on row 10.
void DrawShortForm(DrillContext& context, int lower, const std::string& sign);

// One whole answer in a 3-cell field on row 10; SameColours "n" when right, "y" when wrong.
void AskWholeAnswer(DrillContext& context, int column);

}  // namespace math
