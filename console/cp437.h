// The PC character set (code page 437) and Unicode.
#pragma once

#include <cstdint>

#include "console/utf8.h"  // AppendUtf8, which most users of the table want with it

namespace console {

// The Unicode character a code shows as: codes 1-31 and 127 are their graphic glyphs
// (☺ ☻ ♥ ... ⌂); 0, 32 and 255 are all a blank (U+0020).
char32_t Cp437ToUnicode(std::uint8_t code);

// The code that shows `c`, for typed text; 0 when the character set has none. U+0000 and
// U+00A0 give 0 and 255; the blank gives 32.
std::uint8_t UnicodeToCp437(char32_t c);

}  // namespace console
