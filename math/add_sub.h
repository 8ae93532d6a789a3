// ADDITION AND SUBTRACTION: its problems, the short form of levels 1 and 2 and the worked sum and
// difference of levels 3 and 4.
#pragma once

#include "math/drill_context.h"

namespace math {

void NewAddSubProblem(DrillContext& context);
void DrawAddSubShortForm(DrillContext& context);
void WorkedAddition(DrillContext& context);
void WorkedSubtraction(DrillContext& context);

// The decimal points of level 4 on the worked sum or difference: the numbers' and the result's;
// nothing unless DecimalMode = 1.
void MarkAddSubPoints(DrillContext& context);

}  // namespace math
