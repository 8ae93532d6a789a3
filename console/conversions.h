#pragma once

#include <string>
#include <string_view>

namespace console {

// The console's number format: a blank or "-", the digits, one trailing blank.
std::string FormatNumber(double value);

// The value of the number at the start of the text (leading blanks skipped); 0 when there is none.
double TextToNumber(std::string_view text);

// Storing a real into a 16-bit integer: nearest, halves to the even neighbour. Out of range is
// run-time error 6 (overflow).
int RoundToInteger(double value);
// INT: rounds down.
double Floor(double value);
// FIX: rounds toward zero.
double Truncate(double value);

}  // namespace console
