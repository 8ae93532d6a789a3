// Bytes typed on a terminal turned into the console's key codes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/terminal/cell_picture.h"

namespace console::terminal {

// A mouse position reported by the terminal, in terminal cells counted from 0.
struct MousePosition {
  int column = 0;
  int row = 0;
  bool operator==(const MousePosition&) const = default;
};

// Decodes what a terminal sends: printable characters (UTF-8, shown as PC character-set codes),
// control keys, and the escape sequences of cursor, editing and function keys in their xterm,
// VT and Linux-console forms, and mouse reports. A lone ESC is only known to be the ESC key once
// no more bytes have followed it for kEscapeWait_s; until then it may be the start of a sequence.
// A press of the first mouse button on the screen shown is a click on the text cell under it.
class KeyDecoder {
 public:
  static constexpr double kEscapeWait_s = 0.03;

  // Decodes bytes that arrived at now_s; complete keys go into `keys`.
  void Feed(std::string_view bytes, double now_s, KeyBuffer& keys);
  // Finishes bytes that have waited kEscapeWait_s for the rest of a sequence: a lone ESC
  // becomes the ESC key, an unfinished character is dropped.
  void Expire(double now_s, KeyBuffer& keys);
  // When Expire will finish the bytes held back, if any are.
  std::optional<double> deadline_s() const;

  // The latest mouse position the terminal reported, if it reported one since the last call.
  std::optional<MousePosition> TakeMousePosition();
  // Where the screen is shown, with its text grid `grid_columns` wide: where presses are clicks.
  // Before this is called, a press is no click.
  void ShowGrid(const Placement& placement, int grid_columns);

 private:
  enum class Step { kKey, kNothing, kIncomplete };
  struct Decoded {
    Step step = Step::kNothing;
    std::size_t length = 0;  // bytes used
    Input input;             // for kKey: a key or a click
  };

  void DecodePending(double now_s, KeyBuffer& keys);
  Decoded DecodeOne(std::string_view bytes);
  Decoded DecodeEscape(std::string_view bytes);
  Decoded DecodeCsi(std::string_view bytes);
  // A mouse report: the mouse's position, and a click when the first button went down.
  Decoded DecodeMouse(std::size_t length, int button, bool pressed, int column, int row);
  static Decoded DecodeUtf8(std::string_view bytes);

  std::string pending_;         // bytes not decoded yet
  double pending_since_s_ = 0;  // arrival of the oldest byte held back
  std::optional<MousePosition> mouse_;
  Placement grid_placement_;  // does not fit until ShowGrid
  int grid_columns_ = 40;
};

}  // namespace console::terminal
