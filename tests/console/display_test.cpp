// The blink rule both backends follow: when the phase turns, and whether a display blinks at all.
#include "console/display.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(Blink, TheNextTurnIsTheNextChangeOfThePhase) {
  const struct {
    double time_s;
    double next_turn_s;
  } cases[] = {{0.0, 0.25}, {0.2499, 0.25}, {0.25, 0.5}, {0.4999, 0.5}, {0.5, 0.75}, {10.8, 11.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NextBlinkTurn(c.time_s), c.next_turn_s) << "after " << c.time_s << " s";
    // The phase must hold until just short of the reported turn and differ at the turn itself. For
    // 0.2499 s this compares with 0.249999 s, still the same phase, and then with 0.25 s, already
    // the other one.
    EXPECT_EQ(BlinkVisibleAt(c.time_s), BlinkVisibleAt(c.next_turn_s - 1e-6)) << c.time_s;
    EXPECT_NE(BlinkVisibleAt(c.time_s), BlinkVisibleAt(c.next_turn_s)) << c.time_s;
  }
}

TEST(Blink, ADisplayBlinksWithTheCursorOrABlinkingCharacterThatShows) {
  Display display;
  EXPECT_FALSE(DisplayBlinks(display)) << "a blank screen";
  // A foreground of 16 + 14 is colour 14 with blinking added.
  display.text.Put(3, 4, TextCell{' ', 16 + 14, 1});
  EXPECT_FALSE(DisplayBlinks(display)) << "a blinking space looks the same in both phases";
  display.text.Put(25, 40, TextCell{'X', 16 + 14, 1});
  EXPECT_TRUE(DisplayBlinks(display)) << "a blinking X in the last cell";
  // The blinking X is still in the text cells, so the mode alone turns the answer to false.
  display.mode = ScreenMode::kGraphics;
  EXPECT_FALSE(DisplayBlinks(display)) << "the graphics screen never blinks";

  Display field;
  // No character blinks here, so the cursor alone must decide.
  field.cursor_visible = true;
  EXPECT_TRUE(DisplayBlinks(field)) << "the cursor of a text screen";
  field.mode = ScreenMode::kGraphics;
  EXPECT_FALSE(DisplayBlinks(field)) << "no cursor on the graphics screen";
}

}  // namespace
}  // namespace console
