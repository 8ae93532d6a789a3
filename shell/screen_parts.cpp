/*
 * Holds the screen and keyboard building blocks shared by the shell's screens: menus, entry
 * fields, boxes, and text at a position. Input comes from the console as keys or clicks, and
 * clicks are turned into the keys they stand for, so menus and fields need only key handling. The
 * menu and the entry field each loop over reading, changing and repainting until a closing key
 * ends them, and they return results through reference parameters. Drawing uses the console's
 * current colour unless a function sets its own, so callers set the colour first.
 */
#include "shell/screen_parts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>

#include "console/conversions.h"
#include "console/keyboard.h"
#include "shell/characters.h"

namespace shell {

namespace {

// DrawSoundToggle and MenuKeysForClick share these positions, so the clickable cells follow the
// drawn words. The row must also match the "SOUND -" label of DrawMainMenuScreen.
constexpr int kToggleRow = 16;
constexpr int kOffColumn = 22;
constexpr int kOnColumn = 26;
constexpr std::string_view kOffText = "OFF";
constexpr std::string_view kOnText = "ON";
constexpr int kToggleFg = 7;
constexpr int kToggleSelectedBg = 1;
constexpr int kToggleOtherBg = 4;
constexpr int kSoundOn = 1;
constexpr int kSoundOff = 2;

// The range of a 16-bit integer.
constexpr double kSmallestAnswer = -32768;
constexpr double kLargestAnswer = 32767;

void DrawSoundToggle(console::Console& con, int sound_choice) {
  con.SetColour(kToggleFg, sound_choice == kSoundOff ? kToggleSelectedBg : kToggleOtherBg);
  con.Locate(kToggleRow, kOffColumn);
  con.Print(kOffText);
  con.SetColour(kToggleFg, sound_choice == kSoundOn ? kToggleSelectedBg : kToggleOtherBg);
  con.Locate(kToggleRow, kOnColumn);
  con.Print(kOnText);
}

}  // namespace

console::Key ClickKeys::KeyFor(console::Click click) const {
  for (const ClickTarget& target : targets) {
    // Both column ends count, so a one-cell target has equal ends. Where targets overlap, the
    // first in the list wins.
    if (click.row == target.row && click.column >= target.first_column &&
        click.column <= target.last_column) {
      return target.key;
    }
  }
  return elsewhere;
}

console::Key WaitForKey(ProgramState& state, const ClickKeys& clicks) {
  for (;;) {
    const console::Input input = state.con.ReadInput();
    if (const std::optional<console::Click> click = input.click()) {
      // A click that stands for nothing gives an empty key, which tests false, and the loop reads
      // on.
      if (const console::Key key = clicks.KeyFor(*click)) return key;
    } else if (input) {
      return input.key();
    }
  }
}

std::vector<console::Key> MenuKeysForClick(console::Click click, int top_row, int column,
                                           int choice, std::span<const std::string> items,
                                           int count, bool show_sound_toggle) {
  const auto within = [&click](int first_column, std::size_t width) {
    return click.column >= first_column && click.column < first_column + static_cast<int>(width);
  };
  // The toggle row is settled before the items are looked at: OFF answers on columns 22 to 24, ON
  // on 26 and 27, and the rest of the row gives nothing.
  if (show_sound_toggle && click.row == kToggleRow) {
    if (within(kOffColumn, kOffText.size())) return {console::key::kLeft};
    if (within(kOnColumn, kOnText.size())) return {console::key::kRight};
    return {};
  }
  // Starts at 1 so that items with empty texts still have one cell to click.
  std::size_t widest = 1;
  for (int i = 1; i <= count; ++i) {
    widest = std::max(widest, items[static_cast<std::size_t>(i)].size());
  }
  const int item = click.row - top_row + 1;
  if (item < 1 || item > count || !within(column, widest)) return {};
  // With top_row 7 and choice 2, a click on row 10 is item 4 and gives Down, Down, Enter; a click
  // on the highlighted item gives Enter alone. The path never uses the wrap from last to first, so
  // the difference in numbers is the count of steps.
  std::vector<console::Key> keys(static_cast<std::size_t>(std::abs(item - choice)),
                                 item > choice ? console::key::kDown : console::key::kUp);
  keys.push_back(console::key::kEnter);
  return keys;
}

// Works directly on the caller's `choice` and `sound_choice`, so a toggle change stays in force
// even when the menu is left with ESC.
void ChooseFromMenu(ProgramState& state, int top_row, int column, int& choice, int& sound_choice,
                    MenuColours colours, std::span<const std::string> items, int count,
                    bool show_sound_toggle) {
  console::Console& con = state.con;
  // Items are indexed from 1, so the list needs count + 1 elements.
  if (count < 1 || static_cast<std::size_t>(count) >= items.size() || choice < 1 ||
      choice > count) {
    throw console::RuntimeError(console::error::kIllegalFunctionCall);
  }
  con.SetColour(colours.text_fg, colours.text_bg);
  // All items are printed plain first; the loop below highlights the chosen one.
  for (int i = 1; i <= count; ++i) {
    con.Locate(top_row + i - 1, column);
    con.PrintLine(items[i]);
  }
  // The keys a click stood for, taken one by one as if they had been typed.
  std::deque<console::Key> clicked;
  for (;;) {
    PrintMenuItem(state, top_row + choice - 1, column, true, colours, items[choice]);
    if (show_sound_toggle) DrawSoundToggle(con, sound_choice);

    console::Key key;
    // Queued keys are used up before new input is read, and the highlight is repainted for each,
    // so a click runs through the same code as typing.
    if (!clicked.empty()) {
      key = clicked.front();
      clicked.pop_front();
    } else {
      const console::Input input = con.ReadInput();
      if (const std::optional<console::Click> click = input.click()) {
        const std::vector<console::Key> keys =
            MenuKeysForClick(*click, top_row, column, choice, items, count, show_sound_toggle);
        clicked.assign(keys.begin(), keys.end());
        continue;
      }
      key = input.key();
    }
    if (!key) continue;
    if (key == console::key::kEscape) {
      choice = count;
      return;
    }
    if (key == console::key::kHiddenMenu) {
      choice = count + 1;
      return;
    }
    if (key == console::key::kEnter) return;
    if (show_sound_toggle && (key == console::key::kRight || key == console::key::kLeft)) {
      // ON is drawn to the right of OFF but has the lower number, so Right subtracts. The limits
      // below keep Right on ON at ON and Left on OFF at OFF.
      sound_choice += key == console::key::kRight ? -1 : 1;
      if (sound_choice > kSoundOff) sound_choice = kSoundOff;
      if (sound_choice < kSoundOn) sound_choice = kSoundOn;
      continue;
    }
    // The old item must lose its highlight before `choice` changes. Other keys come through here
    // too, and the top of the loop then highlights the same item again.
    PrintMenuItem(state, top_row + choice - 1, column, false, colours, items[choice]);
    if (key == console::key::kDown) ++choice;
    if (key == console::key::kUp) --choice;
    // Wraps at both ends: Down on the last item goes to 1, Up on item 1 goes to `count`.
    if (choice == count + 1) choice = 1;
    if (choice == 0) choice = count;
  }
}

void PrintMenuItem(ProgramState& state, int row, int column, bool highlighted, MenuColours colours,
                   std::string_view text) {
  state.con.SetColour(colours.text_fg, highlighted ? colours.highlight_bg : colours.text_bg);
  state.con.Locate(row, column);
  state.con.PrintLine(text);
}

// Edits a copy that is exactly `width` cells long and writes `text` only at the end. `cursor` is a
// screen column while `index` counts cells from 1: in a field at column 10, cursor 12 is cell 3.
EditResult EditField(ProgramState& state, int row, int column, FieldColours colours,
                     std::string& text, int width, bool allow_up_down) {
  console::Console& con = state.con;
  if (width < 1) throw console::RuntimeError(console::error::kIllegalFunctionCall);

  std::optional<EditResult> result;
  bool insert = false;
  int cursor = column;
  // Longer text is cut to the field and shorter text padded with blanks, so every cell index from
  // 1 to `width` is valid.
  std::string cells = text.substr(0, static_cast<std::size_t>(width));
  cells.resize(static_cast<std::size_t>(width), ' ');
  RedrawField(state, row, column, 1, colours, cells, width);

  const auto at = [&cells](int cell) -> char& { return cells[static_cast<std::size_t>(cell - 1)]; };
  // Moves cells from+1..width one to the left and blanks the last one.
  const auto close_gap = [&](int from) {
    for (int i = from; i < width; ++i) at(i) = at(i + 1);
    at(width) = ' ';
  };

  while (!result) {
    con.Locate(row, cursor, true);
    const int index = cursor - column + 1;
    const console::Key key = WaitForKey(state);

    if (key == console::key::kRight) {
      ++cursor;
    } else if (key == console::key::kLeft) {
      --cursor;
    } else if (key == console::key::kHome) {
      cursor = column;
    } else if (key == console::key::kEnd) {
      // One past the field on purpose of the limit below, which brings it back to the last cell,
      // even when the text is shorter.
      cursor = column + width;
    } else if (key == console::key::kBackspace) {
      --cursor;
      if (cursor < column) {
        cursor = column;
      } else {
        // The cursor has already moved left, so `index` is out of date and the cell is worked out
        // again.
        const int deleted = cursor - column + 1;
        close_gap(deleted);
        RedrawField(state, row, column, deleted, colours, cells, width);
      }
    } else if (key == console::key::kDelete) {
      close_gap(index);
      RedrawField(state, row, column, index, colours, cells, width);
    } else if (key == console::key::kInsert) {
      insert = !insert;
    } else if (key.IsPrintable()) {
      if (insert && index < width) {
        // Runs from the right so that each cell is copied before it is overwritten; the last cell
        // drops out. Inserting X at cell 2 of "ABC " gives "AXBC".
        for (int i = width; i > index; --i) at(i) = at(i - 1);
      }
      at(index) = static_cast<char>(key.code());
      ++cursor;
      RedrawField(state, row, column, index, colours, cells, width);
    } else if (allow_up_down && key == console::key::kDown) {
      result = EditResult::kDown;
    } else if (allow_up_down && key == console::key::kUp) {
      result = EditResult::kUp;
    } else if (key == console::key::kEnter) {
      result = EditResult::kDone;
    } else if (key == console::key::kEscape) {
      result = EditResult::kEscape;
    }
    // Keeps the cursor inside the field for the next round. Typing goes on in the last cell once
    // the field is full: 1, 2, 3, 4 in three cells leaves "124".
    if (cursor < column) cursor = column;
    if (cursor > column + width - 1) cursor = column + width - 1;
  }

  // Only blanks at the end are dropped: " 7 " becomes " 7", and a field of nothing but blanks
  // becomes an empty string.
  const std::size_t kept = cells.find_last_not_of(' ');
  text = kept == std::string::npos ? std::string() : cells.substr(0, kept + 1);
  con.Locate(1, 1, false);
  return *result;
}

void RedrawField(ProgramState& state, int row, int column, int from_index, FieldColours colours,
                 std::string_view cells, int width) {
  console::Console& con = state.con;
  con.SetColour(colours.fg, colours.field_bg);
  // Cells to the left of from_index are unchanged by the edit, so printing starts there. `cells`
  // must hold `width` characters, as the padding in EditField ensures.
  con.Locate(row, column + from_index - 1);
  for (int i = from_index; i <= width; ++i) {
    con.Print(cells.substr(static_cast<std::size_t>(i - 1), 1));
  }
  con.SetColour(colours.fg, colours.bg);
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
  // Compares the text itself, so "00" or "0.2", which also come to 0, give -1. A typed "-1" gives
  // the same value, so callers can't tell it from an unusable answer.
  value = (rounded == 0 && text != "0") ? -1 : rounded;
}

void DrawDoubleBox(ProgramState& state, int top, int left, int height, int width) {
  // Height and width include the border: top 9 with height 7 ends on row 15. The loops leave out
  // the four corners, which have glyphs of their own.
  const int bottom = top + height - 1;
  const int right = left + width - 1;
  for (int column = left + 1; column <= right - 1; ++column) {
    PutCode(state, top, column, glyph::kDoubleHorizontal);
    PutCode(state, bottom, column, glyph::kDoubleHorizontal);
  }
  for (int row = top + 1; row <= bottom - 1; ++row) {
    PutCode(state, row, left, glyph::kDoubleVertical);
    PutCode(state, row, right, glyph::kDoubleVertical);
  }
  PutCode(state, top, left, glyph::kDoubleTopLeft);
  PutCode(state, bottom, left, glyph::kDoubleBottomLeft);
  PutCode(state, top, right, glyph::kDoubleTopRight);
  PutCode(state, bottom, right, glyph::kDoubleBottomRight);
}

void DrawSingleBox(ProgramState& state, int top, int left, int right) {
  PutCode(state, top, left, glyph::kSingleTopLeft);
  PutCode(state, top, right, glyph::kSingleTopRight);
  PutCode(state, top + 2, left, glyph::kSingleBottomLeft);
  PutCode(state, top + 2, right, glyph::kSingleBottomRight);
  PutCode(state, top + 1, left, glyph::kSingleVertical);
  PutCode(state, top + 1, right, glyph::kSingleVertical);
  // Stops short of both corners, which are already drawn.
  for (int column = left + 1; column < right; ++column) {
    PutCode(state, top, column, glyph::kSingleHorizontal);
    PutCode(state, top + 2, column, glyph::kSingleHorizontal);
  }
}

void PutCode(ProgramState& state, int row, int column, std::uint8_t code) {
  PrintAt(state, row, column, std::string(1, static_cast<char>(code)));
}

void PrintAt(ProgramState& state, int row, int column, std::string_view text) {
  state.con.Locate(row, column);
  state.con.Print(text);
}

void PrintValueAt(ProgramState& state, int row, int column, int value) {
  state.con.Locate(row, column);
  state.con.PrintNumber(value);
}

// `count` must not be negative, as the cast would turn it into an enormous length.
std::string Repeated(std::uint8_t code, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(code));
}

void BlankCells(ProgramState& state, int row, int column, int span) {
  // The end column is included: column 5 with span 3 blanks columns 5 to 8.
  for (int c = column; c <= column + span; ++c) {
    state.con.Locate(row, c);
    state.con.Print(" ");
  }
}

}  // namespace shell
