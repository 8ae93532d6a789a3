#pragma once

#include "math/drill_context.h"

namespace math {

// The star pictures of level 1 beside the short form: the stars to count, and those that blink.
void ShowStarsAddSub(DrillContext& context);
void ShowStarsMulDiv(DrillContext& context);

}  // namespace math
