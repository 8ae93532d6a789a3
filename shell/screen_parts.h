#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/program_state.h"

namespace shell {

// How EditField ended: Enter, ESC, or (only when allowed) the down or up cursor key.
enum class EditResult { kDone, kEscape, kUp, kDown };

// The colours of a menu, foreground on background: items in text_fg on text_bg, the highlighted
// item in text_fg on highlight_bg.
struct MenuColours {
  int text_fg = 7;
  int highlight_bg = 1;
  int text_bg = 4;
};

// The colours of an entry field: its cells in fg on field_bg; fg on bg is left current after.
struct FieldColours {
  int fg = 7;
  int bg = 1;
  int field_bg = 1;
};

// Where a click on the screen stands for a key: cells first_column..last_column of one row.
struct ClickTarget {
  int row = 0;
  int first_column = 0;
  int last_column = 0;
  console::Key key;
};

// What a click stands for where the program waits for a key: the key of the target it falls on,
// else `elsewhere`; nothing when that is Key().
struct ClickKeys {
  std::span<const ClickTarget> targets;
  console::Key elsewhere;

  console::Key KeyFor(console::Click click) const;
};

// A screen that waits for any key: a click anywhere on it is a key too (Enter).
inline constexpr ClickKeys kAnyClick{{}, console::key::kEnter};

// Reads the keyboard again and again until a key comes, and returns it. A click is the key that
// `clicks` give it, and does nothing where they give none (by default everywhere).
console::Key WaitForKey(ProgramState& state, const ClickKeys& clicks = {});

// A vertical menu worked with the cursor keys: items[1..count] at top_row.., column; Enter keeps
// `choice`, ESC gives `count`, the hidden menu key `count` + 1. With the sound toggle shown, left
// and right move `sound_choice` (1 = ON, 2 = OFF) without wrapping.
// A click on an item moves the highlight there and chooses it; on the toggle's OFF or ON it moves
// the toggle; elsewhere it does nothing (MenuKeysForClick).
void ChooseFromMenu(ProgramState& state, int top_row, int column, int& choice, int& sound_choice,
                    MenuColours colours, std::span<const std::string> items, int count,
                    bool show_sound_toggle);

// The keys a click stands for on a menu of ChooseFromMenu with `choice` highlighted: on an item
// (its row, from `column` across the widest item), Down or Up as often as it takes to reach it,
// then Enter; with the toggle shown, Left on OFF and Right on ON; elsewhere none.
std::vector<console::Key> MenuKeysForClick(console::Click click, int top_row, int column,
                                           int choice, std::span<const std::string> items,
                                           int count, bool show_sound_toggle);

void PrintMenuItem(ProgramState& state, int row, int column, bool highlighted, MenuColours colours,
                   std::string_view text);

// A one-line entry field of `width` cells with overwrite/insert editing. `text` comes back
// without trailing blanks, also after ESC; kUp and kDown only with allow_up_down.
EditResult EditField(ProgramState& state, int row, int column, FieldColours colours,
                     std::string& text, int width, bool allow_up_down);

// Redraws cells from_index..width of a field (cells[0] is cell 1).
void RedrawField(ProgramState& state, int row, int column, int from_index, FieldColours colours,
                 std::string_view cells, int width);

// The typed number, or -1 for an empty or non-numeric answer; only "0" itself reads as 0.
void ParseAnswer(ProgramState& state, std::string_view text, int& value);

// A double-line box in the current colour; the inside is not touched.
void DrawDoubleBox(ProgramState& state, int top, int left, int height, int width);

// A single-line box over rows top..top+2 and columns left..right in the current colour; the
// inside is not touched.
void DrawSingleBox(ProgramState& state, int top, int left, int right);

// One character of the PC character set at a position in the current colour.
void PutCode(ProgramState& state, int row, int column, std::uint8_t code);

// Text at a position in the current colour, without a line end.
void PrintAt(ProgramState& state, int row, int column, std::string_view text);

// A number in the number format at a position in the current colour, without a line end.
void PrintValueAt(ProgramState& state, int row, int column, int value);

// `count` copies of one character of the PC character set.
std::string Repeated(std::uint8_t code, int count);

// Blanks span + 1 cells of a row from `column` on, in the current colour.
void BlankCells(ProgramState& state, int row, int column, int span);

}  // namespace shell
