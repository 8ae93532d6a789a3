#pragma once

namespace console {

// Seconds since local midnight by the computer's clock, for the timer of the real consoles.
double LocalSecondsSinceMidnight();

}  // namespace console
