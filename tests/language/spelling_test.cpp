/*
 * Runs the spelling drill, and in one test the whole tutor, on a simulated machine whose files,
 * keys and random draws are set by the test. A test first puts a level's file on the in-memory
 * disk and queues its keys, draws and answers, because the script has to be complete before the
 * run. Afterwards it looks at the screen as it was at waits and pauses, the score, the recorded
 * events and the bytes of the files.
 */
#include "language/spelling.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/programs.h"
#include "console/keyboard.h"
#include "console/runtime_error.h"
#include "language/language.h"
#include "tests/support/test_machine.h"

namespace language {
namespace {

using console::key::kDown;
using console::key::kUp;
using tutor_test::ColoursAre;
using tutor_test::ScreenText;
using Operation = tutor_test::MemoryFileSystem::Operation;

using console::key::kEnter;
using console::key::kEscape;

// The four values fit 20 minus half the length, with halves rounded to the even number: 3 letters
// give 18.5 and so 18, 5 give 17.5 and also 18, 6 give exactly 17.
TEST(WordColumn, StandsTheWordInTheMiddleOfItsFrame) {
  EXPECT_EQ(WordColumn(3), 18);
  EXPECT_EQ(WordColumn(4), 18);
  EXPECT_EQ(WordColumn(5), 18) << "17.5 goes to the even 18";
  EXPECT_EQ(WordColumn(6), 17);
}

// The drill on a level-4 file of two words, entered at LEVEL 4.
class SpellingTest : public ::testing::Test {
 protected:
  // The twelve bytes are two records of six with nothing between them. These keys are queued
  // before those of the test itself, which therefore start inside LEVEL 4.
  SpellingTest() {
    m.files.files["spell_4.dat"] = "ladderfriend";
    m.Keys({kUp, kEnter});
  }
  // Run gives true when the drill is still going at the end of the script and false once it has
  // returned, so a test that leaves the drill calls Run itself.
  void Play() {
    ASSERT_TRUE(m.Run([](shell::ProgramState& state) { RunSpellingDrill(state); }));
  }

  tutor_test::TestMachine m;
};

TEST_F(SpellingTest, TheWordAndTheFieldShareTheirPlaceInWhiteOnBlue) {
  m.Draw(1, 2);  // word 2, "friend"
  m.Answer("friend");
  m.DrawTune(1);
  Play();
  const console::Display& shown = m.AtWait(0);
  EXPECT_EQ(m.waits()[0].length_s, 3);
  EXPECT_EQ(shown.border, 5);
  EXPECT_EQ(ScreenText(shown, 6, 13, 15), "Here's the word");
  EXPECT_EQ(ScreenText(shown, 8, 17, 6), "friend");
  EXPECT_TRUE(ColoursAre(shown.text, 1, 1, 40, 7, 1)) << "cleared in white on blue";
  EXPECT_TRUE(ColoursAre(shown.text, 7, 15, 11, 7, 1)) << "the frame";
  EXPECT_TRUE(ColoursAre(shown.text, 19, 1, 14, 2, 1)) << "the score box";

  const console::Display& asking = m.AtPause(1);
  EXPECT_EQ(ScreenText(asking, 6, 14, 13), "Now spell it!");
  // Nine cells from column 16 are the inside of the frame, whose columns are 15 to 25; the word
  // stood at 17 to 22.
  EXPECT_EQ(ScreenText(asking, 8, 16, 9), std::string(9, ' ')) << "the word is hidden";
  EXPECT_TRUE(ColoursAre(asking.text, 8, 17, 7, 7, 1)) << "a field of 7 cells";
  EXPECT_TRUE(ColoursAre(asking.text, 23, 2, 38, 7, 1));
  EXPECT_EQ(m.state.Score, 10);
}

// A wrong answer beeps when sound is on and only then, says "Try again" and asks again.
TEST(SpellingSound, AWrongAnswerBeepsOnlyWithSoundOn) {
  for (const int sound_off : {0, 1}) {
    SCOPED_TRACE(sound_off == 0 ? "sound on" : "sound off");
    tutor_test::TestMachine m;
    m.state.SoundOff = sound_off;
    m.files.files["spell_4.dat"] = "ladder";
    // The capital letter alone makes this answer wrong: case counts.
    m.Keys({kUp, kEnter}).Draw(0, 1).Answer("Ladder");
    ASSERT_TRUE(m.Run([](shell::ProgramState& state) { RunSpellingDrill(state); }));
    EXPECT_EQ(m.CountEvents(console::ConsoleEvent::Kind::kBeep), sound_off == 0 ? 1 : 0);
    EXPECT_EQ(ScreenText(m.display(), 6, 16, 9), "Try again");
    EXPECT_EQ(ScreenText(m.display(), 8, 17, 7), std::string(7, ' ')) << "asked again";
    EXPECT_EQ(m.state.Score, 0);
  }
}

TEST_F(SpellingTest, APaddedWordIsSpelledWithoutItsBlanks) {
  m.files.files["spell_4.dat"] = "cat   ";
  m.Draw(0, 1).Answer("cat").DrawTune(1);
  Play();
  EXPECT_EQ(m.state.Score, 10);
  EXPECT_EQ(m.CountEvents(console::ConsoleEvent::Kind::kBeep), 0);
}

TEST_F(SpellingTest, UpAndDownShowTheSameWordAgain) {
  m.Draw(0, 2);  // word 1, "ladder"
  // The two letters typed before Down are dropped. The first showing, Down and Up make the three
  // waits counted below, with a single draw queued for all of them.
  m.Keys({'l', 'a', kDown}).Keys({kUp});
  Play();
  ASSERT_EQ(m.waits().size(), 3u);
  for (std::size_t shown = 0; shown < 3; ++shown) {
    EXPECT_EQ(ScreenText(m.AtWait(shown), 8, 17, 6), "ladder") << shown;
  }
  EXPECT_EQ(ScreenText(m.display(), 8, 17, 7), std::string(7, ' ')) << "the field starts empty";
}

TEST_F(SpellingTest, AReadOnlyFolderIsDrilledAsUsual) {
  // A class folder the pupils may only read: its words are asked, and a level whose file is
  // missing (and cannot be made there) has no words yet.
  m.files.read_only = true;
  m.Draw(1, 2).Answer("friend").DrawTune(1);
  m.Keys({kEscape}).Keys({kUp, kUp, kUp, kUp, kEnter});  // then LEVEL 1
  Play();
  EXPECT_EQ(ScreenText(m.AtWait(0), 8, 17, 6), "friend");
  EXPECT_EQ(m.state.Score, 10);
  EXPECT_EQ(ScreenText(m.display(), 6, 7, 28), "No words for this level yet!");
  EXPECT_EQ(m.CountEvents(console::ConsoleEvent::Kind::kError), 0);
  // Comparing the whole disk also shows that no empty spell_1.dat was left behind.
  EXPECT_EQ(m.files.files, (std::map<std::string, std::string>{{"spell_4.dat", "ladderfriend"}}));
}

TEST_F(SpellingTest, TheFileIsClosedOnLeavingTheLevel) {
  // The first Escape goes back to the level menu and the second leaves the drill, so Run gives
  // false here.
  m.Draw(0, 2).Escape().Escape();
  EXPECT_FALSE(m.Run([](shell::ProgramState& state) { RunSpellingDrill(state); }));
  EXPECT_EQ(m.files.closes, 1);
  EXPECT_EQ(m.files.files["spell_4.dat"], "ladderfriend");
}

// The main menu's highlighted item (7 on 1 at column 8), from 1; 0 when none is.
int MainMenuHighlight(const console::TextScreen& screen) {
  for (int item = 1; item <= 5; ++item) {
    if (ColoursAre(screen, 6 + item, 8, 3, 7, 1)) return item;
  }
  return 0;
}

TEST(SpellingErrors, ABadDriveIsReportedAndTheMainMenuComesBackOnSpelling) {
  struct Case {
    const char* what;
    Operation operation;
  };
  for (const Case& error_case :
       {Case{"opening", Operation::kOpen}, Case{"reading a word", Operation::kRead}}) {
    SCOPED_TRACE(error_case.what);
    tutor_test::TestMachine m;
    m.files.files["spell_2.dat"] = "bookfish";
    // Naming the file ties the failure to LEVEL 2's words. The last three Ups reach that level by
    // wrapping round the menu: 4, 3, 2.
    m.files.Fail(error_case.operation, console::error::kDiskNotReady, "spell_2.dat");
    m.Keys({'a'}).Keys({'b'}).Keys({kUp, kUp, kEnter}).Keys({kUp, kUp, kUp, kEnter});
    ASSERT_TRUE(m.RunProgram(apps::RunArtsTutor));
    const console::Display& report = m.waits().back().display;
    EXPECT_EQ(m.waits().back().length_s, 2);
    EXPECT_EQ(ScreenText(report, 12, 17, 5), "ERROR");
    EXPECT_EQ(ScreenText(report, 13, 12, 15), "Disk not ready!");
    EXPECT_EQ(ScreenText(m.display(), 2, 16, 9), "Main Menu");
    EXPECT_EQ(MainMenuHighlight(m.display().text), 3);
    EXPECT_EQ(m.files.files["spell_2.dat"], "bookfish");
  }
}

}  // namespace
}  // namespace language
