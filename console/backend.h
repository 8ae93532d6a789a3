#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "console/display.h"
#include "console/joystick.h"
#include "console/keyboard.h"
#include "console/music.h"

namespace console {

// Readings of the four joystick axes, 0-255 each; all 0 when there is no joystick.
using JoystickSample = std::array<int, 4>;

// Something the console did that a script may want to see.
struct ConsoleEvent {
  enum class Kind { kBeep, kPlay, kDelay, kMode, kError };
  Kind kind = Kind::kBeep;
  std::string text;    // the play-string, or the mode: "text 40", "text 80", "graphics"
  double seconds = 0;  // length of a play-string or a delay
  int number = 0;      // error number
};

// What a console needs from the machine it runs on. The window, the terminal and the scripted
// console implement it; all behaviour stays in the console model.
class Backend {
 public:
  virtual ~Backend() = default;

  // Called at a key read or before a wait when the display has changed since the last call. The
  // live backends show it when their Pacing says a picture is due: at once when a frame interval
  // has passed since the last one, else at the next frame, while the program goes on or waits.
  // The display stays valid until the program ends.
  virtual void Present(const Display& display) = 0;

  // Called at a key read, before the buffer is read, while the program is busy (it did something
  // since the previous read, or that read found a key): native input that has arrived goes into
  // `keys`, and the backend returns at once.
  virtual void PollInput(KeyBuffer& keys) = 0;

  // Called at a key read, before the buffer is read, when the program waits for a key: the
  // previous read found nothing and nothing has happened since. Native input that has arrived
  // goes into `keys`; when there is none, the backend sleeps until input arrives (a key, or a move
  // of the pointer or the stick) or until Now() reaches until_s, and shows the picture when it
  // falls due meanwhile.
  virtual void WaitForInput(KeyBuffer& keys, double until_s) = 0;

  // Waits until Now() reaches deadline_s, putting keys typed meanwhile into `keys`.
  virtual void WaitUntil(double deadline_s, KeyBuffer& keys) = 0;

  // Seconds on a steady clock (the virtual clock in the scripted console).
  virtual double Now() = 0;
  // Seconds since midnight, for the timer.
  virtual double SecondsSinceMidnight() = 0;

  // Starts sounding a tune (or a beep) on the audio device, if there is one; the console then
  // waits for the tune's length. Backends sound them through an AudioOutput (audio_output.h).
  virtual void PlayTones(std::span<const Tone> tones) = 0;

  // Takes a fresh sample of the stick. A pointer standing in for it (the mouse, a finger) reads
  // by PointerStickReadings over `pointer_area`.
  virtual JoystickSample SampleJoystick(const PointerArea& pointer_area) = 0;
  // Whether the pointer that stood in for the stick at the last sample was a finger lifted off a
  // touch screen: the stick then reads at rest, and DRAW's pen stays where it was.
  virtual bool PointerLifted() { return false; }

  // Told of every beep, tune, delay, mode change and run-time error, in order.
  virtual void Record(const ConsoleEvent& event) { (void)event; }
};

}  // namespace console
