#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/program_state.h"

namespace shell {

// Results of EditField, compared by the callers as text.
inline constexpr std::string_view kFieldDone = "done";
inline constexpr std::string_view kFieldEscape = "escape";
inline constexpr std::string_view kFieldUp = "up";
inline constexpr std::string_view kFieldDown = "down";

// Reads the keyboard again and again until a key comes, and returns it.
std::string WaitForKey(ProgramState& state);

// A vertical menu worked with the cursor keys: items[1..count] at top_row.., column; Enter keeps
// `choice`, ESC gives `count`, the hidden menu key `count` + 1. With the sound toggle shown, left
// and right move `sound_choice` (1 = ON, 2 = OFF) without wrapping.
void ChooseFromMenu(ProgramState& state, int top_row, int column, int& choice, int& sound_choice,
                    int text_fg, int highlight_bg, int text_bg, std::span<const std::string> items,
                    int count, std::string_view show_sound_toggle);

void PrintMenuItem(ProgramState& state, int row, int column, std::string_view highlighted, int fg,
                   int highlight_bg, int bg, std::string_view text);

// A one-line entry field of `width` cells with overwrite/insert editing. `text` comes back
// without trailing blanks; `result` is "done", "escape", "up" or "down" (the last two only with
// allow_up_down = "y").
void EditField(ProgramState& state, int row, int column, int fg, int bg, int field_bg,
               std::string& text, int width, std::string& result, std::string_view allow_up_down);

// Redraws cells from_index..width of a field (cells[0] is cell 1).
void RedrawField(ProgramState& state, int row, int column, int from_index, int fg, int bg,
                 int field_bg, std::string_view cells, int width);

// The typed number, or -1 for an empty or non-numeric answer; only "0" itself reads as 0.
void ParseAnswer(ProgramState& state, std::string_view text, int& value);

// A double-line frame in the current colour; the inside is not touched.
void DrawDoubleBox(ProgramState& state, int top, int left, int height, int width);

// A single-line frame over rows top..top+2 and columns left..right in the current colour; the
// inside is not touched.
void DrawSingleBox(console::Console& con, int top, int left, int right);

// One character of the PC character set at a position in the current colour.
void PutCode(console::Console& con, int row, int column, std::uint8_t code);

// Text at a position in the current colour, without a line end.
void PrintAt(console::Console& con, int row, int column, std::string_view text);

// A number in the number format at a position in the current colour, without a line end.
void PrintValueAt(console::Console& con, int row, int column, int value);

// `count` copies of one character of the PC character set.
std::string Repeated(std::uint8_t code, int count);

// Blanks span + 1 cells of a row from `column` on, in the current colour.
void BlankCells(ProgramState& state, int row, int column, int span);

}  // namespace shell
