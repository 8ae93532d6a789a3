// The pacing of the live consoles: the window, the terminal and the web page draw and sleep as
// it says, so these cases hold for all three.
#include "console/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/display.h"

namespace console {
namespace {

constexpr double kFrame_s = 1.0 / 60;

Display TextDisplay() {
  Display display;
  display.text.Reset(40, 7, 1);
  return display;
}

TEST(Pacing, DrawsWhatChangedAtMostOnceAFrame) {
  const Display display = TextDisplay();
  struct Case {
    const char* what;
    bool present;  // a change presented after the drawing at 10 s
    bool lose;     // the picture lost after it
    bool hide;     // the window hidden after it
    double at_s;   // asked at
    bool due;
  };
  const Case cases[] = {
      {"nothing changed", false, false, false, 11, false},
      {"a change, at once after the drawing", true, false, false, 10.001, false},
      {"a change, just short of a frame after it", true, false, false, 10 + kFrame_s - 1e-6, false},
      {"a change, a frame after it", true, false, false, 10 + kFrame_s, true},
      {"a change, long after it", true, false, false, 20, true},
      {"a lost picture, just short of a frame after it", false, true, false, 10 + kFrame_s - 1e-6,
       false},
      {"a lost picture, a frame after it", false, true, false, 10 + kFrame_s, true},
      {"a change in a hidden window", true, false, true, 20, false},
      {"a lost picture in a hidden window", false, true, true, 20, false},
  };
  for (const Case& c : cases) {
    Pacing pacing;
    pacing.Presented(display);
    pacing.Drawn(10);
    if (c.present) pacing.Presented(display);
    if (c.lose) pacing.PictureLost();
    if (c.hide) pacing.SetHidden(true);
    EXPECT_EQ(pacing.DrawDue(c.at_s), c.due) << c.what;
  }

  Pacing first;
  EXPECT_FALSE(first.DrawDue(0)) << "nothing presented yet";
  first.Presented(display);
  EXPECT_TRUE(first.DrawDue(0)) << "the first picture at once";

  Pacing shown_again;
  shown_again.Presented(display);
  shown_again.Drawn(10);
  shown_again.SetHidden(true);
  shown_again.Presented(display);
  shown_again.SetHidden(false);
  EXPECT_TRUE(shown_again.DrawDue(20)) << "the change made while hidden, once shown";
  shown_again.Drawn(20);
  EXPECT_FALSE(shown_again.DrawDue(30)) << "drawn";
  EXPECT_FALSE(shown_again.picture_lost());
}

// A backend that follows the pacing: at each present it draws if a picture is due, and between
// presents it sleeps until the pacing wakes it, drawing there if due. Presents come `rate_hz`
// times a second for two seconds, as a mouse moving in DRAW makes them.
struct Drawings {
  std::vector<double> drawn_s;
  double longest_delay_s = 0;  // from a present to the drawing that shows it
};
Drawings PresentAt(double rate_hz, double refresh_hz) {
  const Display display = TextDisplay();
  Pacing pacing;
  pacing.SetRefreshRate(refresh_hz);
  Drawings run;
  double oldest_unshown_s = -1;
  const auto draw_if_due = [&](double now_s) {
    if (!pacing.DrawDue(now_s)) return;
    pacing.Drawn(now_s);
    run.drawn_s.push_back(now_s);
    if (oldest_unshown_s >= 0)
      run.longest_delay_s = std::max(run.longest_delay_s, now_s - oldest_unshown_s);
    oldest_unshown_s = -1;
  };
  const int presents = static_cast<int>(2 * rate_hz);
  for (int i = 0; i < presents; ++i) {
    const double now_s = i / rate_hz;
    pacing.Presented(display);
    if (oldest_unshown_s < 0) oldest_unshown_s = now_s;
    draw_if_due(now_s);
    const double next_present_s = (i + 1) / rate_hz;
    for (double wake_s = pacing.WakeAt(now_s, next_present_s); wake_s < next_present_s;
         wake_s = pacing.WakeAt(wake_s, next_present_s)) {
      draw_if_due(wake_s);
    }
  }
  draw_if_due(presents / rate_hz + 1);
  return run;
}

TEST(Pacing, ShowsAChangeAtTheNextFrameAndNeverDrawsMoreOftenThanTheDisplay) {
  struct Case {
    double rate_hz;
    double refresh_hz;  // 0: the display does not tell
    double frame_s;
  };
  const Case cases[] = {
      {125, 0, 1.0 / 60},     {1000, 0, 1.0 / 60}, {1000, 60, 1.0 / 60},
      {1000, 144, 1.0 / 144}, {30, 0, 1.0 / 60},   {1000, -1, 1.0 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate_hz << " presents a second, refresh " << c.refresh_hz);
    const Drawings run = PresentAt(c.rate_hz, c.refresh_hz);
    ASSERT_GE(run.drawn_s.size(), 2u);
    double shortest_gap_s = 1e9;
    for (std::size_t i = 1; i < run.drawn_s.size(); ++i) {
      shortest_gap_s = std::min(shortest_gap_s, run.drawn_s[i] - run.drawn_s[i - 1]);
    }
    EXPECT_GE(shortest_gap_s, c.frame_s - 1e-9) << "never two drawings within a frame";
    EXPECT_LE(run.longest_delay_s, c.frame_s + 1e-9) << "a change waits at most a frame";
    const double expected = std::min(c.rate_hz, 1 / c.frame_s) * 2;
    EXPECT_NEAR(static_cast<double>(run.drawn_s.size()), expected, expected * 0.05 + 2)
        << "drawings in two seconds";
  }
}

TEST(Pacing, WakesForTheBlinkTurnsOfWhatItShowsOnly) {
  Display cursor = TextDisplay();
  cursor.cursor_visible = true;
  Display blinking_x = TextDisplay();
  blinking_x.text.Put(25, 40, {'X', 31, 1});
  Display blinking_blank = TextDisplay();
  blinking_blank.text.Put(25, 40, {' ', 31, 1});
  Display graphics;
  graphics.mode = ScreenMode::kGraphics;
  graphics.cursor_visible = true;
  struct Case {
    const char* what;
    const Display& display;
    bool hidden;
    double wake_s;  // drawn at 10.1 s, waiting until 11 s
  };
  const Case cases[] = {
      {"the cursor", cursor, false, 10.25},
      {"a blinking character", blinking_x, false, 10.25},
      {"a blinking blank looks the same in both phases", blinking_blank, false, 11},
      {"the graphics screen", graphics, false, 11},
      {"the cursor in a hidden window", cursor, true, 11},
  };
  for (const Case& c : cases) {
    Pacing pacing;
    pacing.Presented(c.display);
    pacing.Drawn(10.1);
    pacing.SetHidden(c.hidden);
    EXPECT_DOUBLE_EQ(pacing.WakeAt(10.1, 11), c.wake_s) << c.what;
    const bool turns = c.wake_s < 11;
    EXPECT_FALSE(pacing.DrawDue(10.25 - 1e-6)) << c.what << ": before the turn";
    EXPECT_EQ(pacing.DrawDue(10.25), turns) << c.what << ": at the turn";
    EXPECT_EQ(pacing.DrawDue(10.4), turns) << c.what << ": later in the turned quarter";
    EXPECT_FALSE(pacing.DrawDue(10.6)) << c.what << ": turned back to what is shown";
    if (!turns) continue;
    pacing.Drawn(10.25);
    EXPECT_FALSE(pacing.DrawDue(10.3)) << c.what << ": drawn at the turn";
    EXPECT_DOUBLE_EQ(pacing.WakeAt(10.3, 11), 10.5) << c.what << ": the next turn";
  }

  // A turn that comes within a frame of a drawing is drawn a frame after it.
  Pacing soon;
  soon.Presented(cursor);
  soon.Drawn(0.245);
  EXPECT_DOUBLE_EQ(soon.WakeAt(0.246, 1), 0.245 + kFrame_s);
  EXPECT_FALSE(soon.DrawDue(0.25));
  EXPECT_TRUE(soon.DrawDue(0.245 + kFrame_s));
}

TEST(Pacing, SleepsUntilTheWaitEndsOrTheNextFrameOfAChange) {
  const Display display = TextDisplay();
  Pacing pacing;
  pacing.Presented(display);
  pacing.Drawn(5);
  EXPECT_DOUBLE_EQ(pacing.WakeAt(5, 6), 6) << "nothing to show";
  EXPECT_DOUBLE_EQ(pacing.WakeAt(5, 5.01), 5.01) << "a wait shorter than a frame";
  pacing.Presented(display);
  EXPECT_DOUBLE_EQ(pacing.WakeAt(5.001, 6), 5 + kFrame_s) << "a change waits for the frame";
  EXPECT_DOUBLE_EQ(pacing.WakeAt(5.5, 6), 5.5) << "a frame gone: at once";
  pacing.SetHidden(true);
  EXPECT_DOUBLE_EQ(pacing.WakeAt(5.001, 6), 6) << "hidden: nothing to show";
}

// A wait for a key ends at the first input, but while a change waits for its frame it lasts to
// that frame: the program would only draw more for the same frame (DRAW under a mouse that
// reports a thousand times a second), and takes what came meanwhile then.
TEST(Pacing, AWaitForAKeyLastsToTheFrameOfAChangeThatWaitsForIt) {
  const Display display = TextDisplay();
  struct Case {
    const char* what;
    bool present;  // after the drawing at 3 s
    bool lose;
    bool hide;
    double wake_s;  // of a wait from 3.001 s until 4 s
    bool input_wakes;
  };
  const Case cases[] = {
      {"nothing to show", false, false, false, 4, true},
      {"a change waits for its frame", true, false, false, 3 + kFrame_s, false},
      {"a lost picture waits for its frame", false, true, false, 3 + kFrame_s, false},
      {"a change in a hidden window: nothing is drawn", true, false, true, 4, true},
  };
  for (const Case& c : cases) {
    Pacing pacing;
    pacing.Presented(display);
    pacing.Drawn(3);
    if (c.present) pacing.Presented(display);
    if (c.lose) pacing.PictureLost();
    pacing.SetHidden(c.hide);
    const Pacing::KeyWait wait = pacing.StartKeyWait(3.001, 4);
    EXPECT_DOUBLE_EQ(wait.wake_s, c.wake_s) << c.what;
    EXPECT_EQ(wait.input_wakes, c.input_wakes) << c.what;
  }
}

// A gamepad's moves come with no event, so a program waiting for a key while it steers with one
// reads it once a frame; without a reading since the last wait nothing wakes it.
TEST(Pacing, ReadsAStickAgainAFrameAfterEachReadingWhileWaitingForAKey) {
  const Display display = TextDisplay();
  for (const double refresh_hz : {0.0, 60.0, 144.0}) {
    SCOPED_TRACE(testing::Message() << "refresh " << refresh_hz);
    Pacing pacing;
    pacing.SetRefreshRate(refresh_hz);
    const double frame_s = refresh_hz > 0 ? 1 / refresh_hz : kFrame_s;
    EXPECT_DOUBLE_EQ(pacing.frame_interval_s(), frame_s);
    pacing.Presented(display);
    pacing.Drawn(2);
    EXPECT_DOUBLE_EQ(pacing.StartKeyWait(2, 2 + kLongestKeyWait_s).wake_s, 2 + kLongestKeyWait_s)
        << "no stick read";
    pacing.StickRead();
    EXPECT_DOUBLE_EQ(pacing.StartKeyWait(3, 3 + kLongestKeyWait_s).wake_s, 3 + frame_s)
        << "a frame after a reading";
    EXPECT_DOUBLE_EQ(pacing.StartKeyWait(4, 4 + kLongestKeyWait_s).wake_s, 4 + kLongestKeyWait_s)
        << "the reading counted for one wait";
    pacing.StickRead();
    EXPECT_DOUBLE_EQ(pacing.StartKeyWait(5, 5.001).wake_s, 5.001) << "the wait ends sooner";
  }
}

}  // namespace
}  // namespace console
