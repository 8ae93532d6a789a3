// The PC character set (code page 437) as bitmap glyphs: one byte per row,
// the most significant bit is the leftmost pixel.
#pragma once

#include <cstdint>
#include <span>

namespace console {

std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t code);
std::span<const std::uint8_t, 16> Glyph8x16(std::uint8_t code);

}  // namespace console
