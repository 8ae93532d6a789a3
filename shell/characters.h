/*
 * Names the PC character-set codes for box lines, shading, arrows and the division sign, so that
 * drawing code need not carry bare numbers. They are unsigned bytes because codes above 127 would
 * turn negative in a signed char; PutCode takes them in this form and converts them for printing.
 */
#pragma once

#include <cstdint>

namespace shell {

// Characters of the PC character set that the screens are drawn with.
namespace glyph {
inline constexpr std::uint8_t kSingleTopLeft = 218;
inline constexpr std::uint8_t kSingleTopRight = 191;
inline constexpr std::uint8_t kSingleBottomLeft = 192;
inline constexpr std::uint8_t kSingleBottomRight = 217;
inline constexpr std::uint8_t kSingleHorizontal = 196;
inline constexpr std::uint8_t kSingleVertical = 179;
inline constexpr std::uint8_t kDoubleTopLeft = 201;
inline constexpr std::uint8_t kDoubleTopRight = 187;
inline constexpr std::uint8_t kDoubleBottomLeft = 200;
inline constexpr std::uint8_t kDoubleBottomRight = 188;
inline constexpr std::uint8_t kDoubleHorizontal = 205;
inline constexpr std::uint8_t kDoubleVertical = 186;
inline constexpr std::uint8_t kLightShade = 176;
inline constexpr std::uint8_t kUpArrow = 24;
inline constexpr std::uint8_t kDownArrow = 25;
inline constexpr std::uint8_t kDivisionSign = 246;
}  // namespace glyph

}  // namespace shell
