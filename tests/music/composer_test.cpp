// The composer run on its own: where the note heads land, what "x" erases, the tune's cap and
// the tempo it shares with the reward tunes.
#include "music/composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "music/music.h"
#include "shell/feedback.h"
#include "tests/support/test_machine.h"

namespace {

using tutor_test::ScreenText;

// The staff's viewport in physical pixels; world y 1 is physical row 100.
constexpr int kStaffLeft = 1;
constexpr int kStaffTop = 1;
constexpr int kStaffRight = 319;
constexpr int kStaffBottom = 100;
int PhysicalY(int world_y) { return 101 - world_y; }

using console::key::kDown;
using console::key::kUp;

struct Box {
  int left = 1000;
  int top = 1000;
  int right = -1;
  int bottom = -1;
  bool empty() const { return right < 0; }
  int centre_x() const { return (left + right) / 2; }
};

// The staff pixels that differ between two pictures.
Box ChangedPixels(const console::GraphicsScreen& before, const console::GraphicsScreen& after) {
  Box box;
  for (int y = kStaffTop; y <= kStaffBottom; ++y) {
    for (int x = kStaffLeft; x <= kStaffRight; ++x) {
      if (before.Pixel(x, y) == after.Pixel(x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// The empty staff, as the composer first draws it.
console::GraphicsScreen EmptyStaff() {
  tutor_test::TestMachine machine;
  music::Composer composer{machine.state};
  music::DrawStaffScreen(composer);
  return machine.display().graphics;
}

// The composer on the scripted console, stepped from one wait for a key to the next.
class ComposerTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  // Starts the composer afresh, after `before` has run on the same program state; the events up
  // to its first wait for a key are dropped.
  void Open(const tutor_test::SteppedMachine::Routine& before = {}) {
    m.Start([before](shell::ProgramState& state) {
      if (before) before(state);
      music::ComposeTune(state);
    });
    m.Events();
  }

  // The keys, and the events they caused.
  std::vector<std::string> Keys(const std::vector<console::Key>& keys) {
    m.Keys(keys);
    return m.Events();
  }

  const console::GraphicsScreen& graphics() { return m.display().graphics; }

  tutor_test::SteppedMachine m;
};

TEST_F(ComposerTest, EveryStepOfTheDrawnOctavesIsCentredOnItsHeight) {
  // Octaves 1 to 4, "c" to "b" in each: 28 notes, one page, positions 30 to 300.
  Keys({kDown, kDown});
  const int base_heights[] = {2, 23, 54, 75};
  const std::string letters = "cdefgab";
  console::GraphicsScreen before = EmptyStaff();
  for (int octave = 1; octave <= 4; ++octave) {
    for (int step = 0; step < 7; ++step) {
      SCOPED_TRACE("octave " + std::to_string(octave) + " " + letters[step]);
      Keys({letters[step]});
      const int staff_x = 30 + 10 * ((octave - 1) * 7 + step);
      const int note_y = base_heights[octave - 1] + 3 * step;
      const Box head = ChangedPixels(before, graphics());
      ASSERT_FALSE(head.empty());
      EXPECT_EQ(head.centre_x(), staff_x + 8);
      EXPECT_EQ(head.right - head.left, 8);  // radius 4
      // The head reaches 3 pixels above its centre; the lowest head is cut off by the frame.
      EXPECT_EQ(head.top + 3, PhysicalY(note_y));
      before = graphics();
    }
    Keys({kUp});
  }
}

TEST_F(ComposerTest, TakingBackANoteErasesItsHead) {
  const console::GraphicsScreen empty = EmptyStaff();
  Keys({'e', 'x'});
  EXPECT_TRUE(ChangedPixels(empty, graphics()).empty());
  // The position stepped back: the next note is drawn at 30 again, stored with "o3".
  EXPECT_EQ(Keys({'g'}), (std::vector<std::string>{"play \"o3g\" 0.500"}));
  EXPECT_EQ(ChangedPixels(empty, graphics()).centre_x(), 38);
}

TEST_F(ComposerTest, TakingBackARestOrAnUndrawnOctaveErasesNothing) {
  const struct {
    const char* what;
    std::vector<console::Key> entry;
  } cases[] = {
      {"a rest", {'-'}},
      {"octave 5", {kUp, kUp, 'c'}},
      {"octave 6", {kUp, kUp, kUp, 'd'}},
      {"octave 0", {kDown, kDown, kDown, 'e'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keys({'n', 'c'});
    const console::GraphicsScreen with_c = graphics();
    Keys(c.entry);
    Keys({'x'});
    EXPECT_TRUE(ChangedPixels(with_c, graphics()).empty());
    EXPECT_EQ(ScreenText(graphics().text_grid(), 14, 13, 9), "Octave 3 ");
  }
}

TEST_F(ComposerTest, AFullTuneRefusesTheNextEntryWithABeepAndANotice) {
  const std::string blank(17, ' ');
  Keys(std::vector<console::Key>(music::kMaxTuneEntries, '-'));
  EXPECT_EQ(Keys({'c'}), (std::vector<std::string>{"beep"}));
  const console::TextScreen& grid = graphics().text_grid();
  EXPECT_EQ(ScreenText(grid, 23, 7, 17), "Your tune is full");

  // Taking one back makes room for one entry, and the notice goes until the tune is full again.
  Keys({'x'});
  EXPECT_EQ(ScreenText(grid, 23, 7, 17), blank);
  EXPECT_EQ(Keys({'c'}), (std::vector<std::string>{"play \"o3c\" 0.500"}));
  EXPECT_EQ(Keys({'-'}), (std::vector<std::string>{"beep"}));
  EXPECT_EQ(ScreenText(grid, 23, 7, 17), "Your tune is full");

  // The whole tune still plays: 1000 quarter notes at 120 a minute.
  const std::vector<std::string> played = Keys({'p'});
  ASSERT_EQ(played.size(), 2u);
  EXPECT_TRUE(played[1].ends_with("n0o3c\" 500.000"));

  // A new tune starts empty, without the notice.
  Keys({'n'});
  EXPECT_EQ(ScreenText(grid, 23, 7, 17), blank);
  EXPECT_EQ(Keys({'d'}), (std::vector<std::string>{"play \"d\" 0.500"}));
}

TEST(ComposerTempo, NotesPlayAtTheTempoTheLastRewardTuneLeft) {
  // A right answer elsewhere in the run plays tune 8, which sets tempo 250 after "t200".
  tutor_test::SteppedMachine m;
  m.Draw(7, 11);
  m.Start([](shell::ProgramState& state) {
    shell::ShowRightAnswer(state);
    music::ComposeTune(state);
  });
  m.Events();
  m.Keys({'c', 'p'});
  // A quarter note at 250 a minute lasts 0.24 seconds.
  EXPECT_EQ(m.Events(), (std::vector<std::string>{"play \"c\" 0.240", "play \"o3\" 0.000",
                                                  "play \"c\" 0.240"}));
}

TEST(EnterNote, TakesOnlyANoteLetterOrTheRest) {
  tutor_test::TestMachine machine;
  music::Composer composer{machine.state};
  for (const char* entry : {"", "h", "C", "n1", "cc", "o3c"}) {
    SCOPED_TRACE(entry);
    try {
      music::EnterNote(composer, entry);
      ADD_FAILURE() << "taken";
    } catch (const console::RuntimeError& error) {
      EXPECT_EQ(error.number(), console::error::kIllegalFunctionCall);
    }
  }
  EXPECT_EQ(composer.Tune, "");
}

TEST(TuneEntries, CountsNotesAndRestsNotOctaveCommands) {
  EXPECT_EQ(music::TuneEntries(""), 0);
  EXPECT_EQ(music::TuneEntries("co4cn0"), 3);
  EXPECT_EQ(music::TuneEntries("o6bo0n0o3a"), 3);
}

}  // namespace
