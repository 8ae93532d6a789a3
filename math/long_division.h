#pragma once

#include "math/drill_context.h"

namespace math {

// The worked division of levels 3 and 4: a two-digit quotient digit by digit, or a one-digit one.
void LongDivision(DrillContext& context);

// The decimal points of level 4 on the long division (each does nothing unless DecimalMode = 1):
// the divisor's and the dividend's, then also the quotient's until the points have been moved.
void MarkDivisionPoints(DrillContext& context);
void MarkQuotientPoints(DrillContext& context);

}  // namespace math
