#pragma once

#include <cstdint>

#include "console/graphics_screen.h"
#include "console/text_screen.h"

namespace console {

enum class ScreenMode { kText, kGraphics };

// Blinking characters and the cursor show for the first half of every half second (2 Hz).
inline bool BlinkVisibleAt(double time_s) {
  const double phase = time_s * 2.0;
  return phase - static_cast<double>(static_cast<long long>(phase)) < 0.5;
}

// The first moment after `time_s` at which BlinkVisibleAt changes.
double NextBlinkTurn(double time_s);

// Everything the screen shows: the mode, the text screen, the graphics screen, the border and
// the text cursor. Backends read it to make their picture.
struct Display {
  ScreenMode mode = ScreenMode::kText;
  TextScreen text{40};
  GraphicsScreen graphics;
  int border = 0;         // 0-15, text modes
  int cursor_row = 1;     // where the next character goes
  int cursor_column = 1;  // may be columns + 1 after the last column was printed
  bool cursor_visible = false;

  int columns() const { return mode == ScreenMode::kText ? text.columns() : 40; }
  std::uint64_t change_count() const {
    return text.change_count() + graphics.change_count() + mode_changes + border_changes;
  }
  std::uint64_t mode_changes = 0;
  std::uint64_t border_changes = 0;
};

// Whether the display looks different in the two blink phases: on a text screen, the cursor or a
// blinking character that shows anything (a blinking space does not).
bool DisplayBlinks(const Display& display);

}  // namespace console
