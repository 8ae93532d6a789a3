// The math drills as the program sees them: the drill context, kept for the whole run, and the
// three activities of the main menu.
#pragma once

#include "math/drill_context.h"

namespace math {

enum class MathActivity { kAdditionAndSubtraction, kMultiplicationAndDivision, kAlgebra };

// Score to 0, then the level menu and the activity's problems until END on the level menu.
void RunMathActivity(DrillContext& context, MathActivity activity);

}  // namespace math
