#include "shell/screen_parts.h"

#include <cstdint>

#include "console/conversions.h"
#include "console/keyboard.h"
#include "shell/characters.h"

namespace shell {

namespace {

constexpr int kToggleRow = 16;
constexpr int kOffColumn = 22;
constexpr int kOnColumn = 26;
constexpr int kToggleFg = 7;
constexpr int kToggleSelectedBg = 1;
constexpr int kToggleOtherBg = 4;
constexpr int kSoundOn = 1;
constexpr int kSoundOff = 2;

constexpr double kSmallestAnswer = -32768;
constexpr double kLargestAnswer = 32767;

bool IsKey(const std::string& key, char code) { return key.size() == 1 && key[0] == code; }

void DrawSoundToggle(console::Console& con, int sound_choice) {
  con.SetColour(kToggleFg, sound_choice == kSoundOff ? kToggleSelectedBg : kToggleOtherBg);
  con.Locate(kToggleRow, kOffColumn);
  con.Print("OFF");
  con.SetColour(kToggleFg, sound_choice == kSoundOn ? kToggleSelectedBg : kToggleOtherBg);
  con.Locate(kToggleRow, kOnColumn);
  con.Print("ON");
}

}  // namespace

std::string WaitForKey(ProgramState& state) {
  for (;;) {
    std::string key = state.con.ReadKey();
    if (!key.empty()) return key;
  }
}

void ChooseFromMenu(ProgramState& state, int top_row, int column, int& choice, int& sound_choice,
                    int text_fg, int highlight_bg, int text_bg, std::span<const std::string> items,
                    int count, std::string_view show_sound_toggle) {
  console::Console& con = state.con;
  // Items are indexed from 1, so the list needs count + 1 elements.
  if (count < 1 || static_cast<std::size_t>(count) >= items.size() || choice < 1 ||
      choice > count) {
    throw console::RuntimeError(console::error::kIllegalFunctionCall);
  }
  const bool toggle_shown = show_sound_toggle == "y";

  con.SetColour(text_fg, text_bg);
  for (int i = 1; i <= count; ++i) {
    con.Locate(top_row + i - 1, column);
    con.PrintLine(items[i]);
  }
  for (;;) {
    PrintMenuItem(state, top_row + choice - 1, column, "y", text_fg, highlight_bg, text_bg,
                  items[choice]);
    if (toggle_shown) DrawSoundToggle(con, sound_choice);

    const std::string key = con.ReadKey();
    if (key.empty()) continue;
    if (IsKey(key, console::key::kEscape)) {
      choice = count;
      return;
    }
    if (key == console::key::kHiddenMenu) {
      choice = count + 1;
      return;
    }
    if (IsKey(key, console::key::kEnter)) return;
    if (toggle_shown && (key == console::key::kRight || key == console::key::kLeft)) {
      sound_choice += key == console::key::kRight ? -1 : 1;
      if (sound_choice > kSoundOff) sound_choice = kSoundOff;
      if (sound_choice < kSoundOn) sound_choice = kSoundOn;
      continue;
    }
    PrintMenuItem(state, top_row + choice - 1, column, "n", text_fg, highlight_bg, text_bg,
                  items[choice]);
    if (key == console::key::kDown) ++choice;
    if (key == console::key::kUp) --choice;
    if (choice == count + 1) choice = 1;
    if (choice == 0) choice = count;
  }
}

void PrintMenuItem(ProgramState& state, int row, int column, std::string_view highlighted, int fg,
                   int highlight_bg, int bg, std::string_view text) {
  state.con.SetColour(fg, highlighted == "y" ? highlight_bg : bg);
  state.con.Locate(row, column);
  state.con.PrintLine(text);
}

void EditField(ProgramState& state, int row, int column, int fg, int bg, int field_bg,
               std::string& text, int width, std::string& result, std::string_view allow_up_down) {
  console::Console& con = state.con;
  if (width < 1) throw console::RuntimeError(console::error::kIllegalFunctionCall);
  const bool up_down_allowed = allow_up_down == "y";

  result.clear();
  bool insert = false;
  int cursor = column;
  std::string cells = text.substr(0, static_cast<std::size_t>(width));
  cells.resize(static_cast<std::size_t>(width), ' ');
  RedrawField(state, row, column, 1, fg, bg, field_bg, cells, width);

  const auto at = [&cells](int cell) -> char& { return cells[static_cast<std::size_t>(cell - 1)]; };
  // Moves cells from+1..width one to the left and blanks the last one.
  const auto close_gap = [&](int from) {
    for (int i = from; i < width; ++i) at(i) = at(i + 1);
    at(width) = ' ';
  };

  while (result.empty()) {
    con.Locate(row, cursor, true);
    const int index = cursor - column + 1;
    const std::string key = WaitForKey(state);

    if (key == console::key::kRight) {
      ++cursor;
    } else if (key == console::key::kLeft) {
      --cursor;
    } else if (key == console::key::kHome) {
      cursor = column;
    } else if (key == console::key::kEnd) {
      cursor = column + width;
    } else if (IsKey(key, console::key::kBackspace)) {
      --cursor;
      if (cursor < column) {
        cursor = column;
      } else {
        const int deleted = cursor - column + 1;
        close_gap(deleted);
        RedrawField(state, row, column, deleted, fg, bg, field_bg, cells, width);
      }
    } else if (key == console::key::kDelete) {
      close_gap(index);
      RedrawField(state, row, column, index, fg, bg, field_bg, cells, width);
    } else if (key == console::key::kInsert) {
      insert = !insert;
    } else if (key.size() == 1 && key[0] >= 32 && key[0] <= 126) {
      if (insert && index < width) {
        for (int i = width; i > index; --i) at(i) = at(i - 1);
      }
      at(index) = key[0];
      ++cursor;
      RedrawField(state, row, column, index, fg, bg, field_bg, cells, width);
    } else if (up_down_allowed && key == console::key::kDown) {
      result = kFieldDown;
    } else if (up_down_allowed && key == console::key::kUp) {
      result = kFieldUp;
    } else if (IsKey(key, console::key::kEnter)) {
      result = kFieldDone;
    } else if (IsKey(key, console::key::kEscape)) {
      result = kFieldEscape;
    }
    if (cursor < column) cursor = column;
    if (cursor > column + width - 1) cursor = column + width - 1;
  }

  const std::size_t kept = cells.find_last_not_of(' ');
  text = kept == std::string::npos ? std::string() : cells.substr(0, kept + 1);
  con.Locate(1, 1, false);
}

void RedrawField(ProgramState& state, int row, int column, int from_index, int fg, int bg,
                 int field_bg, std::string_view cells, int width) {
  console::Console& con = state.con;
  con.SetColour(fg, field_bg);
  con.Locate(row, column + from_index - 1);
  for (int i = from_index; i <= width; ++i) {
    con.Print(cells.substr(static_cast<std::size_t>(i - 1), 1));
  }
  con.SetColour(fg, bg);
}

void ParseAnswer(ProgramState&, std::string_view text, int& value) {
  const double number = console::TextToNumber(text);
  // A typed number too big for an integer ("9e9" fits in three cells) is a wrong answer, not an
  // overflow that would abandon the exercise.
  if (!(number > kSmallestAnswer - 0.5 && number < kLargestAnswer + 0.5)) {
    value = -1;
    return;
  }
  const int rounded = console::RoundToInteger(number);
  value = (rounded == 0 && text != "0") ? -1 : rounded;
}

void DrawDoubleBox(ProgramState& state, int top, int left, int height, int width) {
  console::Console& con = state.con;
  const int bottom = top + height - 1;
  const int right = left + width - 1;
  for (int column = left + 1; column <= right - 1; ++column) {
    PutCode(con, top, column, glyph::kDoubleHorizontal);
    PutCode(con, bottom, column, glyph::kDoubleHorizontal);
  }
  for (int row = top + 1; row <= bottom - 1; ++row) {
    PutCode(con, row, left, glyph::kDoubleVertical);
    PutCode(con, row, right, glyph::kDoubleVertical);
  }
  PutCode(con, top, left, glyph::kDoubleTopLeft);
  PutCode(con, bottom, left, glyph::kDoubleBottomLeft);
  PutCode(con, top, right, glyph::kDoubleTopRight);
  PutCode(con, bottom, right, glyph::kDoubleBottomRight);
}

void DrawSingleBox(console::Console& con, int top, int left, int right) {
  PutCode(con, top, left, glyph::kSingleTopLeft);
  PutCode(con, top, right, glyph::kSingleTopRight);
  PutCode(con, top + 2, left, glyph::kSingleBottomLeft);
  PutCode(con, top + 2, right, glyph::kSingleBottomRight);
  PutCode(con, top + 1, left, glyph::kSingleVertical);
  PutCode(con, top + 1, right, glyph::kSingleVertical);
  for (int column = left + 1; column < right; ++column) {
    PutCode(con, top, column, glyph::kSingleHorizontal);
    PutCode(con, top + 2, column, glyph::kSingleHorizontal);
  }
}

void PutCode(console::Console& con, int row, int column, std::uint8_t code) {
  con.Locate(row, column);
  con.Print(std::string(1, static_cast<char>(code)));
}

void PrintAt(console::Console& con, int row, int column, std::string_view text) {
  con.Locate(row, column);
  con.Print(text);
}

void PrintValueAt(console::Console& con, int row, int column, int value) {
  con.Locate(row, column);
  con.PrintNumber(value);
}

std::string Repeated(std::uint8_t code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

void BlankCells(ProgramState& state, int row, int column, int span) {
  for (int c = column; c <= column + span; ++c) {
    state.con.Locate(row, c);
    state.con.Print(" ");
  }
}

}  // namespace shell
