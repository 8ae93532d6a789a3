// When a live console shows a new picture and how long it may sleep: one policy for the window,
// the terminal and the web page. A backend tells it what happens (the program presented a change,
// the picture was drawn or lost, the window hidden, the stick read) and asks it whether to draw
// and when to wake; it keeps no timing of its own.
#pragma once

#include <limits>

#include "console/display.h"

namespace console {

// The display's refresh rate when it does not tell its own.
inline constexpr double kDefaultRefreshRate_hz = 60.0;
// A program waiting for a key sleeps at most this long at a time; input, a picture that falls
// due and a stick to read wake it sooner.
inline constexpr double kLongestKeyWait_s = 1.0;

class Pacing {
 public:
  // The display's refresh rate; 0 or less (not known) keeps kDefaultRefreshRate_hz. No picture is
  // drawn more often, and a stick is read at this rate while the program waits for a key.
  void SetRefreshRate(double refresh_hz);
  double frame_interval_s() const { return frame_interval_s_; }

  // The program presented a changed display (Backend::Present). It stays valid for good.
  void Presented(const Display& display);
  // What the backend shows is gone or out of date (a new size, an exposed window): all of it is
  // drawn again at the next frame.
  void PictureLost();
  bool picture_lost() const { return lost_; }
  // While hidden (a minimised window) nothing is drawn and no blink turn wakes the backend.
  void SetHidden(bool hidden);

  // Whether to draw now: something to show (a presented change, a lost picture, a turn of the
  // blink in what is shown) and a frame interval gone since the last drawing.
  bool DrawDue(double now_s) const;
  // The backend drew the latest display at now_s, blinking characters and the cursor as
  // BlinkVisibleAt(now_s) shows them.
  void Drawn(double now_s);

  // When a wait that lasts until until_s wakes for the picture: when a drawing falls due or what
  // is shown turns its blink, if that is sooner.
  double WakeAt(double now_s, double until_s) const;

  // The program read a stick whose moves no event announces (a gamepad): a wait for a key that
  // follows wakes in time to read it again.
  void StickRead();
  // A wait for a key: when it wakes, and whether input that comes sooner ends it. While a change
  // waits for its frame, more input would only make more changes for that same frame: the wait
  // lasts to the frame, and what came meanwhile (a key, many moves of the mouse) is taken then.
  struct KeyWait {
    double wake_s = 0;
    bool input_wakes = true;
  };
  // Starts a wait for a key that lasts until until_s: it wakes as WakeAt says, and a frame after a
  // reading of such a stick. The reading counts for this wait only.
  KeyWait StartKeyWait(double now_s, double until_s);

 private:
  bool ShowsBlinkTurn(double now_s) const;

  double frame_interval_s_ = 1.0 / kDefaultRefreshRate_hz;
  const Display* display_ = nullptr;
  bool pending_ = false;  // a presented change not drawn yet
  bool lost_ = false;
  bool hidden_ = false;
  bool stick_read_ = false;                                    // since the last wait for a key
  double drawn_s_ = -std::numeric_limits<double>::infinity();  // when the backend last drew
  bool drawn_blinks_ = false;
  bool drawn_blink_visible_ = true;
};

}  // namespace console
