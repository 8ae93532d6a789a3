#include "console/font.h"

#include <array>

namespace console {
namespace {

// Filled from the bundled font shortly; blank glyphs until then.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kGlyphs8x8{};
constexpr std::array<std::array<std::uint8_t, 16>, 256> kGlyphs8x16{};

}  // namespace

std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t code) { return kGlyphs8x8[code]; }

std::span<const std::uint8_t, 16> Glyph8x16(std::uint8_t code) { return kGlyphs8x16[code]; }

}  // namespace console
