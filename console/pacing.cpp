/*
 * Decides when a picture is drawn and how long a wait may last, from the state that the event
 * calls leave behind. Presented and PictureLost ask for a drawing, DrawDue holds it back until a
 * frame interval has passed since the last one, and Drawn clears both requests and records the
 * time and blink phase that later answers are measured against.
 */
#include "console/pacing.h"

#include <algorithm>

namespace console {

void Pacing::SetRefreshRate(double refresh_hz) {
  frame_interval_s_ = 1.0 / (refresh_hz > 0 ? refresh_hz : kDefaultRefreshRate_hz);
}

void Pacing::Presented(const Display& display) {
  display_ = &display;
  pending_ = true;
}

void Pacing::PictureLost() { lost_ = true; }

void Pacing::SetHidden(bool hidden) { hidden_ = hidden; }

bool Pacing::ShowsBlinkTurn(double now_s) const {
  return drawn_blinks_ && BlinkVisibleAt(now_s) != drawn_blink_visible_;
}

bool Pacing::DrawDue(double now_s) const {
  // Requests made while hidden stay set, so the drawing falls due once the window shows again.
  if (hidden_ || !(pending_ || lost_ || ShowsBlinkTurn(now_s))) return false;
  return now_s >= drawn_s_ + frame_interval_s_;
}

void Pacing::Drawn(double now_s) {
  drawn_s_ = now_s;
  drawn_blink_visible_ = BlinkVisibleAt(now_s);
  drawn_blinks_ = display_ != nullptr && DisplayBlinks(*display_);
  pending_ = false;
  lost_ = false;
}

double Pacing::WakeAt(double now_s, double until_s) const {
  if (hidden_) return until_s;
  const double next_frame_s = drawn_s_ + frame_interval_s_;
  double wake_s = until_s;
  // An overdue frame wakes the wait at now_s, not at a moment already past.
  if (pending_ || lost_) wake_s = std::min(wake_s, std::max(now_s, next_frame_s));
  if (drawn_blinks_) wake_s = std::min(wake_s, std::max(NextBlinkTurn(now_s), next_frame_s));
  return wake_s;
}

void Pacing::StickRead() { stick_read_ = true; }

Pacing::KeyWait Pacing::StartKeyWait(double now_s, double until_s) {
  KeyWait wait{WakeAt(now_s, until_s), hidden_ || !(pending_ || lost_)};
  if (stick_read_) wait.wake_s = std::min(wait.wake_s, now_s + frame_interval_s_);
  stick_read_ = false;
  return wait;
}

}  // namespace console
