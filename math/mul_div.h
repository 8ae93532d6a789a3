// MULTIPLICATION AND DIVISION: its problems, the short form of levels 1 and 2 and the worked
// multiplication of levels 3 and 4 (the long division has a unit of its own).
#pragma once

#include "math/drill_context.h"

namespace math {

void NewMulDivProblem(DrillContext& context);
void DrawMulDivShortForm(DrillContext& context);
void WorkedMultiplication(DrillContext& context);

}  // namespace math
