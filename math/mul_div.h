// MULTIPLICATION AND DIVISION: its problems, the short form of levels 1 and 2 and the worked
// multiplication of levels 3 and 4 (the long division has a unit of its own).
#pragma once

#include "math/drill_context.h"

namespace math {

void NewMulDivProblem(DrillContext& context);
void DrawMulDivShortForm(DrillContext& context);
void WorkedMultiplication(DrillContext& context);

// The decimal points of level 4 on the worked multiplication (each does nothing unless
// DecimalMode = 1): the factors', then with the first row's product, then with the whole product.
void MarkFactorPoints(DrillContext& context);
void MarkProductPoints(DrillContext& context);
void MarkLongProductPoints(DrillContext& context);

}  // namespace math
