/*
 * Indexes the glyph tables by character code and returns views of them, copying nothing.
 */
#include "console/font.h"

#include "console/font_data.h"

namespace console {

std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t code) { return font_data::kGlyphs8x8[code]; }

std::span<const std::uint8_t, 16> Glyph8x16(std::uint8_t code) {
  return font_data::kGlyphs8x16[code];
}

}  // namespace console
