/*
 * Tells whether the picture looks different in the two blink phases and when the phase next turns,
 * so a caller can tell if and when a redraw is due.
 */
#include "console/display.h"

#include <algorithm>
#include <cmath>

#include "console/font.h"

namespace console {

namespace {

constexpr double kBlinkTurn_s = 0.25;  // BlinkVisibleAt turns twice in every half second

}  // namespace

double NextBlinkTurn(double time_s) {
  // Floor plus one keeps the result later than the input: 0.3 gives 0.5, and 0.25 gives 0.5 too.
  return (std::floor(time_s / kBlinkTurn_s) + 1.0) * kBlinkTurn_s;
}

bool DisplayBlinks(const Display& display) {
  if (display.mode != ScreenMode::kText) return false;
  if (display.cursor_visible) return true;
  const TextScreen& text = display.text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= text.columns(); ++column) {
      const TextCell& cell = text.At(row, column);
      if (cell.fg < 16) continue;
      const auto glyph = Glyph8x16(cell.code);
      if (std::any_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits != 0; })) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace console
