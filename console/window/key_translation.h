// Keyboard input of the window and the web page as the console's key codes. Plain code: keys are
// named by their USB HID keyboard usage, which is the number SDL gives as the scancode and the
// web page finds by the key's place.
#pragma once

#include <string_view>
#include <vector>

#include "console/keyboard.h"

namespace console::window {

// A key going down (or repeating), as the window reports it.
struct KeyPress {
  int usage = 0;          // USB HID keyboard usage (SDL scancode)
  char32_t symbol = 0;    // the character the layout puts on the key, lower case; 0 for none
  bool alt = false;       // either Alt key held
  bool num_lock = false;  // the keypad types digits
};

enum class KeyAction { kNone, kKey, kToggleFullscreen };

struct KeyOutcome {
  KeyAction action = KeyAction::kNone;
  Key key;  // for kKey
  // The same key press also arrives as typed text, which must be dropped (Alt+J).
  bool swallow_text = false;
};

// The keys that do not type text: Enter 13, ESC 27, Backspace 8, Tab 9, the cursor and editing
// keys (also on the keypad without Num Lock) as character 0 and a scan code, F1-F10, Alt+J as
// character 0 and character 36, and Alt+Enter and F11 for full screen. Printable characters come
// from TextInputKeys instead, so every keyboard layout types what its keys show.
KeyOutcome TranslateKeyPress(const KeyPress& press);

// Typed text (UTF-8) as keys: ASCII as it is, other characters as their PC character-set code;
// characters the set lacks, control characters and malformed bytes give nothing.
std::vector<Key> TextInputKeys(std::string_view text);

// USB HID keyboard usages the window treats specially.
namespace usage {
inline constexpr int kJ = 13;
inline constexpr int kEnter = 40;
inline constexpr int kEscape = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kF1 = 58;  // F2-F10 follow
inline constexpr int kF11 = 68;
inline constexpr int kInsert = 73;
inline constexpr int kHome = 74;
inline constexpr int kPageUp = 75;
inline constexpr int kDelete = 76;
inline constexpr int kEnd = 77;
inline constexpr int kPageDown = 78;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kKeypadEnter = 88;
inline constexpr int kKeypad1 = 89;  // keypad 2-9 follow, then 0 and the decimal point
inline constexpr int kKeypad0 = 98;
inline constexpr int kKeypadPoint = 99;
}  // namespace usage

}  // namespace console::window
