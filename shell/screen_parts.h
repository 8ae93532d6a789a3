#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// Reads the keyboard again and again until a key comes, and returns it.
console::Key WaitForKey(ProgramState& state);

// A vertical menu worked with the cursor keys: items[1..count] at top_row.., column; Enter keeps
// `choice`, ESC gives `count`, the hidden menu key `count` + 1. With the sound toggle shown, left
// and right move `sound_choice` (1 = ON, 2 = OFF) without wrapping.
void ChooseFromMenu(ProgramState& state, int top_row, int column, int& choice, int& sound_choice,
                    MenuColours colours, std::span<const std::string> items, int count,
                    bool show_sound_toggle);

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
