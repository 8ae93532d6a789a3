#pragma once

#include "math/drill_context.h"

namespace math {

// The worked division of levels 3 and 4: a two-digit quotient digit by digit, or a one-digit one.
void LongDivision(DrillContext& context);

}  // namespace math
