/*
 * Turns a program's calls for printing, drawing, sound, waiting and input into changes of one
 * shared display and requests to a backend. Output only alters the display; the backend is shown
 * it at a key read, or before a sound or delay, and only if it differs from what was last shown.
 * Keys and clicks reach the program through one buffer, which the backend fills during polls and
 * waits. A counter of changes ties the two sides together: when a read finds nothing and the
 * counter then stands still, the next read lets the backend sleep instead of polling.
 */
#include "console/console.h"

#include <cmath>
#include <utility>

#include "console/conversions.h"
#include "console/pacing.h"

namespace console {

namespace {

constexpr int kLastScrollRow = 24;  // a line end below row 24 scrolls rows 1-24

// Callers check their arguments with this before they change anything, so a refused call leaves
// the console as it was.
void Require(bool condition) {
  if (!condition) throw RuntimeError(error::kIllegalFunctionCall);
}

// Reads the mode and column count from the display, so it is called after the switch, when they
// already hold the new values.
std::string ModeName(const Display& display) {
  if (display.mode == ScreenMode::kGraphics) return "graphics";
  return "text " + std::to_string(display.text.columns());
}

}  // namespace

Console::Console(Backend& backend, FileSystem& file_system)
    : backend_(backend), files_(file_system) {}

// --- screens ---

void Console::SetTextScreen(int columns) {
  Require(columns == 40 || columns == 80);
  if (display_.mode == ScreenMode::kText && display_.text.columns() == columns) return;
  display_.mode = ScreenMode::kText;
  // The mask brings a background of 8-15 down to 0-7, so 12 is drawn as 4; bg_ itself keeps the
  // 12.
  display_.text.Reset(columns, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7));
  ++display_.mode_changes;
  display_.cursor_row = 1;
  display_.cursor_column = 1;
  backend_.Record({ConsoleEvent::Kind::kMode, ModeName(display_), 0, 0});
}

void Console::SetGraphicsScreen() {
  if (display_.mode == ScreenMode::kGraphics) return;
  display_.mode = ScreenMode::kGraphics;
  display_.graphics.SetColours(0, 1);
  display_.graphics.Reset();
  ++display_.mode_changes;
  display_.cursor_row = 1;
  display_.cursor_column = 1;
  display_.cursor_visible = false;
  backend_.Record({ConsoleEvent::Kind::kMode, ModeName(display_), 0, 0});
}

void Console::SetColour(int fg, int bg) {
  Require(fg >= 0 && fg <= 31 && bg >= 0 && bg <= 15);
  fg_ = fg;
  bg_ = bg;
}

void Console::SetColour(int fg, int bg, int border) {
  // The border is checked before the other overload stores the text colours; otherwise a bad
  // border would leave the new colours behind.
  Require(border >= 0 && border <= 15);
  SetColour(fg, bg);
  if (display_.border != border) {
    display_.border = border;
    ++display_.border_changes;
  }
}

void Console::SetGraphicsColour(int background, int palette) {
  Require(background >= 0 && background <= 15 && (palette == 0 || palette == 1));
  // Setting the values already in force is not counted, so a program may repeat the call in a loop
  // without it passing for a change.
  if (background != display_.graphics.background() || palette != display_.graphics.palette()) {
    display_.graphics.SetColours(background, palette);
    ++display_.border_changes;
  }
}

void Console::ClearScreen() {
  if (display_.mode == ScreenMode::kText) {
    display_.text.Fill(static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7));
  } else {
    display_.graphics.Clear();
  }
  display_.cursor_row = 1;
  display_.cursor_column = 1;
}

void Console::Locate(int row, int column) {
  Require(row >= 1 && row <= TextScreen::kRows && column >= 1 && column <= display_.columns());
  display_.cursor_row = row;
  display_.cursor_column = column;
}

void Console::Locate(int row, int column, bool cursor_visible) {
  Locate(row, column);
  display_.cursor_visible = cursor_visible;
}

void Console::Print(std::string_view text) {
  const int columns = display_.columns();
  const int length = static_cast<int>(text.size());
  // A string that does not fit in the rest of the row but fits in a whole row starts a new row.
  if (display_.cursor_column > 1 && display_.cursor_column + length - 1 > columns &&
      length <= columns) {
    // With 40 columns and the cursor in column 35, six characters end exactly in column 40 and
    // stay on the row, while seven start a new one. A string of 41 or more starts where the cursor
    // is and is broken by PutCharacter.
    LineEnd();
  }
  for (char c : text) PutCharacter(static_cast<std::uint8_t>(c));
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  LineEnd();
}

void Console::PrintNumber(double value) { Print(FormatNumber(value)); }

void Console::PutCharacter(std::uint8_t code) {
  // After the last column is filled the cursor rests one past it, and the row ends only when
  // another character comes. A PrintLine of exactly 40 characters from column 1 on a 40-column
  // screen therefore moves down one row, not two.
  if (display_.cursor_column > display_.columns()) LineEnd();
  if (display_.mode == ScreenMode::kText) {
    display_.text.Put(display_.cursor_row, display_.cursor_column,
                      {code, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)});
  } else {
    display_.graphics.PutChar(display_.cursor_row, display_.cursor_column, code);
  }
  ++display_.cursor_column;
}

void Console::LineEnd() {
  display_.cursor_column = 1;
  if (display_.cursor_row < kLastScrollRow) {
    ++display_.cursor_row;
    return;
  }
  // Graphics text is not scrolled: the programs never print past row 23 there.
  if (display_.mode == ScreenMode::kText) {
    display_.text.ScrollUp(1, kLastScrollRow, static_cast<std::uint8_t>(fg_),
                           static_cast<std::uint8_t>(bg_ & 7));
  }
  display_.cursor_row = kLastScrollRow;
}

// --- graphics ---

void Console::SetViewport(int x1, int y1, int x2, int y2) {
  // The drawing calls here do not touch activity_count_; idle detection notices them only through
  // the display's own change count.
  display_.graphics.SetViewport(x1, y1, x2, y2);
}
void Console::ResetViewport() { display_.graphics.ResetViewport(); }
void Console::SetWindow(double wx1, double wy1, double wx2, double wy2, bool y_up) {
  display_.graphics.SetWindow(wx1, wy1, wx2, wy2, y_up);
}
void Console::ResetWindow() { display_.graphics.ResetWindow(); }
void Console::MoveTo(double x, double y) { display_.graphics.MoveTo(x, y); }
void Console::DrawString(std::string_view commands) { display_.graphics.DrawString(commands); }
void Console::Paint(double x, double y, int colour, int border) {
  display_.graphics.Paint(x, y, colour, border);
}
void Console::Line(double x1, double y1, double x2, double y2, int colour,
                   GraphicsScreen::LineShape shape) {
  display_.graphics.Line(x1, y1, x2, y2, colour, shape);
}
void Console::Circle(double x, double y, double radius, int colour, std::optional<double> start,
                     std::optional<double> end, std::optional<double> aspect) {
  display_.graphics.Circle(x, y, radius, colour, start, end, aspect);
}
void Console::PSet(double x, double y, int colour) { display_.graphics.PSet(x, y, colour); }
int Console::Point(double x, double y) const { return display_.graphics.Point(x, y); }
GraphicsScreen::Image Console::GetImage(double x1, double y1, double x2, double y2) const {
  return display_.graphics.Get(x1, y1, x2, y2);
}
void Console::PutImage(double x, double y, const GraphicsScreen::Image& image) {
  display_.graphics.Put(x, y, image);
}

// --- sound and time ---

void Console::Play(std::string_view play_string) {
  std::vector<Tone> tones = music_.Parse(play_string);
  // Recorded before the tones start, so the event comes ahead of anything the backend does during
  // the wait.
  backend_.Record({ConsoleEvent::Kind::kPlay, std::string(play_string), TotalSeconds(tones), 0});
  Sound(tones);
}

void Console::Beep() {
  backend_.Record({ConsoleEvent::Kind::kBeep, {}, kBeepLength_s, 0});
  Sound({Tone{kBeepFreqHz, kBeepLength_s, 0}});
}

// PlayTones returns at once, so the wait after it is what holds the program for the length of the
// tune. The picture is presented first, so that it does not lag behind the sound.
void Console::Sound(const std::vector<Tone>& tones) {
  ++activity_count_;
  PresentIfChanged();
  backend_.PlayTones(tones);
  WaitFor(TotalSeconds(tones));
}

void Console::Delay(double seconds) {
  // An infinite or NaN length would give a deadline that the clock never reaches. A negative one
  // is let through: it is recorded and counted, and WaitFor then returns at once.
  Require(std::isfinite(seconds));
  ++activity_count_;
  backend_.Record({ConsoleEvent::Kind::kDelay, {}, seconds, 0});
  PresentIfChanged();
  WaitFor(seconds);
}

void Console::WaitFor(double seconds) {
  if (seconds <= 0) return;
  backend_.WaitUntil(backend_.Now() + seconds, keys_);
}

double Console::Timer() { return backend_.SecondsSinceMidnight(); }

// --- keyboard and joystick ---

Key Console::ReadKey() {
  // Only the first item goes through ReadInput, which presents the picture and polls or sleeps;
  // the rest come straight from the buffer. With two clicks and then a key waiting, one call drops
  // both clicks and returns the key.
  Input input = ReadInput();
  while (input.click()) input = keys_.Pop();
  return input.key();
}

Input Console::ReadInput() {
  // If the count was 57 at an empty read and is 57 still, the program is only waiting; one changed
  // cell makes it differ, and this read polls. The very first read polls too.
  const bool idle = last_read_empty_ && ActivityCount() == count_at_empty_read_;
  PresentIfChanged();
  if (idle) {
    // The limit makes the call return even without input, so the program's own loop still gets its
    // turn.
    backend_.WaitForInput(keys_, backend_.Now() + kLongestKeyWait_s);
  } else {
    backend_.PollInput(keys_);
  }
  const Input input = keys_.Pop();
  // A click is input as a key is: the read that takes one is not a read that found nothing.
  last_read_empty_ = !input;
  count_at_empty_read_ = ActivityCount();
  return input;
}

std::string Console::InputLine(std::string_view prompt) {
  Print(prompt);
  const bool cursor_was_visible = display_.cursor_visible;
  display_.cursor_visible = true;
  std::string line;
  for (;;) {
    const Key key = ReadKey();
    // The loop does not spin while nobody types: after an empty read with no change since, ReadKey
    // sleeps in the backend.
    if (!key.IsCharacter()) continue;
    if (key == key::kEnter) break;
    if (key == key::kBackspace) {
      // With nothing typed yet there is nothing to take back, and the prompt must not be erased.
      if (line.empty()) continue;
      line.pop_back();
      if (display_.cursor_column > 1) {
        // PutCharacter moves the cursor on, hence the second step back: from column 11 it goes to
        // 10, blanks that cell, lands on 11 and returns to 10.
        --display_.cursor_column;
        PutCharacter(' ');
        --display_.cursor_column;
      }
      continue;
    }
    const std::uint8_t code = key.code();
    // Control codes are neither stored nor echoed; codes from 128 up are kept.
    if (code < 32 || code == 127) continue;
    line += static_cast<char>(code);
    PutCharacter(code);
  }
  display_.cursor_visible = cursor_was_visible;
  LineEnd();

  // One item: leading blanks and tabs dropped; a quoted item runs to the next quote, otherwise
  // the item runs to the first comma, without its trailing blanks.
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  if (line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    // The line "A, B" typed with its quotes has them at positions 0 and 5, so four characters from
    // position 1 are taken, comma included. Without a closing quote the rest of the line is the
    // item.
    return line.substr(start + 1,
                       close == std::string::npos ? std::string::npos : close - start - 1);
  }
  // Without a comma, find gives npos, and the length is still large enough for substr to take the
  // whole rest.
  std::string item = line.substr(start, line.find(',', start) - start);
  // For an item that is empty, as when the line starts with a comma, npos + 1 wraps to 0 and the
  // erase does nothing.
  item.erase(item.find_last_not_of(" \t") + 1);
  return item;
}

int Console::Joystick(int axis) {
  Require(axis >= 0 && axis <= 3);
  // Reading the stick is not a change: a loop that only polls it waits (and sleeps) like one that
  // only polls the keyboard; what it draws for a moved stick is a change.
  if (axis == 0) {
    // Axes 1-3 return what this stored, so all four values belong to one moment. A program must
    // read axis 0 first; until then the others give 0.
    joystick_ = backend_.SampleJoystick(pointer_area_);
    // Asked straight after the sample because the answer refers to the latest one.
    pointer_lifted_ = backend_.PointerLifted();
  }
  return joystick_[axis];
}

void Console::SetPointerArea(const PointerArea& area) {
  // The comparisons are strict, so the area spans at least two pixels each way and its far corner
  // lies on the screen.
  Require(area.x1 >= 0 && area.x1 < area.x2 && area.x2 < GraphicsScreen::kWidth && area.y1 >= 0 &&
          area.y1 < area.y2 && area.y2 < GraphicsScreen::kHeight);
  pointer_area_ = area;
}

// --- errors ---

void Console::RaiseError(int number) { throw RuntimeError(number); }

void Console::RecordError(int number) {
  backend_.Record({ConsoleEvent::Kind::kError, {}, 0, number});
}

// --- idle detection and presenting ---

std::uint64_t Console::ActivityCount() const {
  // Compared only for equality, so each part must only ever grow: a fall in one could cancel a
  // rise in another and hide a change.
  return display_.change_count() + files_.change_count() + activity_count_;
}

void Console::PresentIfChanged() {
  // The cursor counts for the picture but not for idle detection: moving it changes no cell.
  const PresentedState state{display_.change_count(), display_.cursor_row, display_.cursor_column,
                             display_.cursor_visible};
  // presented_ is empty until the first call, so the first picture is shown even if nothing has
  // been drawn.
  if (presented_ && *presented_ == state) return;
  presented_ = state;
  backend_.Present(display_);
}

}  // namespace console
