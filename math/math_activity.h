#pragma once

#include "math/drill_context.h"

namespace math {

// Problems at the current Level until ESC, then back to the level menu.
void AddSubProblem(DrillContext& context);
void MulDivProblem(DrillContext& context);
void AlgebraProblem(DrillContext& context);

}  // namespace math
