#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/display.h"
#include "console/files.h"
#include "console/graphics_screen.h"
#include "console/joystick.h"
#include "console/keyboard.h"
#include "console/music.h"
#include "console/random_source.h"
#include "console/runtime_error.h"

namespace console {

// The machine the programs run on: screens, keyboard, joystick, tone generator, clock, random
// numbers and files. Every operation behaves the same on every backend.
class Console {
 public:
  Console(Backend& backend, FileSystem& file_system);

  // --- screens ---
  // Switching clears the screen; switching to graphics sets background 0 and palette 1; asking
  // for the screen that is shown changes nothing.
  void SetTextScreen(int columns);  // 40 or 80 columns
  void SetGraphicsScreen();
  // Text colours; the border is kept unless given. A background of 8-15 shows as minus 8.
  void SetColour(int fg, int bg);
  void SetColour(int fg, int bg, int border);
  // Graphics screen: background colour 0-15 and palette 0 or 1.
  void SetGraphicsColour(int background, int palette);
  void ClearScreen();
  void Locate(int row, int column);
  void Locate(int row, int column, bool cursor_visible);
  void Print(std::string_view text);
  void PrintLine(std::string_view text = {});
  void PrintNumber(double value);  // number format, no line end
  int CursorColumn() const { return display_.cursor_column; }
  int CursorRow() const { return display_.cursor_row; }

  // --- graphics (world coordinates unless said otherwise) ---
  void SetViewport(int x1, int y1, int x2, int y2);
  void ResetViewport();
  void SetWindow(double wx1, double wy1, double wx2, double wy2, bool y_up = true);
  void ResetWindow();
  void MoveTo(double x, double y);  // the graphics position, without drawing
  void DrawString(std::string_view commands);
  void Paint(double x, double y, int colour, int border);
  void Line(double x1, double y1, double x2, double y2, int colour,
            GraphicsScreen::LineShape shape = GraphicsScreen::LineShape::kLine);
  void Circle(double x, double y, double radius, int colour, std::optional<double> start = {},
              std::optional<double> end = {}, std::optional<double> aspect = {});
  void PSet(double x, double y, int colour);
  int Point(double x, double y) const;
  GraphicsScreen::Image GetImage(double x1, double y1, double x2, double y2) const;
  void PutImage(double x, double y, const GraphicsScreen::Image& image);

  // --- sound and time ---
  // Plays the tune to its end; keys typed meanwhile stay in the buffer.
  void Play(std::string_view play_string);
  void Beep();  // kBeepFreqHz for kBeepLength_s
  void Delay(double seconds);
  double Timer();  // seconds since midnight

  // --- keyboard and joystick ---
  // The keyboard buffer holds every key unless limited; a live keyboard holds kLiveKeyboardKeys.
  void LimitWaitingKeys(std::size_t keys) { keys_.Limit(keys); }
  // Non-blocking: Key() when no key is waiting. Clicks before the key are passed over: they
  // mean something only where the program reads them with ReadInput.
  Key ReadKey();
  // Non-blocking: the next key or click, Input() when none is waiting.
  Input ReadInput();
  // Prompted line input: prints the prompt, reads a line with echo and Backspace until Enter,
  // moves to the next line and returns its first item.
  std::string InputLine(std::string_view prompt);
  // Axis 0-3; reading axis 0 takes a fresh sample of all four, the others return that sample.
  int Joystick(int axis);
  // Where a pointer over the graphics screen stands in for the stick (the whole screen until set).
  void SetPointerArea(const PointerArea& area);
  // Whether the finger standing in for the stick was lifted at the last sample (axis 0): only a
  // touch screen lifts it.
  bool PointerLifted() const { return pointer_lifted_; }

  // --- random numbers ---
  double Rnd() { return random_.Next(); }
  // A whole random number from 0 to count - 1: INT(count x RND).
  long RandomBelow(long count) { return static_cast<long>(static_cast<double>(count) * Rnd()); }
  void SeedFromClock() { random_.SeedFromClock(Timer()); }
  RandomSource& random() { return random_; }

  // --- files ---
  FileTable& files() { return files_; }

  // --- errors ---
  [[noreturn]] void RaiseError(int number);
  // Tells the backend that a run-time error was raised; called by the program's error handler.
  void RecordError(int number);

  const Display& display() const { return display_; }
  const MusicState& music() const { return music_; }

 private:
  void PutCharacter(std::uint8_t code);
  void LineEnd();
  void WaitFor(double seconds);
  void Sound(const std::vector<Tone>& tones);
  void PresentIfChanged();
  std::uint64_t ActivityCount() const;

  // What the backend was last shown.
  struct PresentedState {
    std::uint64_t change_count = 0;
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_visible = false;
    bool operator==(const PresentedState&) const = default;
  };

  Backend& backend_;
  Display display_;
  MusicState music_;
  RandomSource random_;
  FileTable files_;
  KeyBuffer keys_;
  int fg_ = 7;
  int bg_ = 0;
  JoystickSample joystick_{};
  PointerArea pointer_area_;
  bool pointer_lifted_ = false;
  std::uint64_t activity_count_ = 0;  // waits and sounds
  std::optional<PresentedState> presented_;
  bool last_read_empty_ = false;
  std::uint64_t count_at_empty_read_ = 0;
};

}  // namespace console
