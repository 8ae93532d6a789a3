#include "language/english.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/console.h"
#include "console/runtime_error.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/test_machine.h"

namespace {

using tutor_test::ColoursAre;
using tutor_test::ScreenText;

using console::key::kDown;
using console::key::kEnter;
using console::key::kEscape;
using console::key::kLeft;
using console::key::kSpace;
using console::key::kUp;

TEST(BuildSentencesTest, TheSecondSentenceSplitsPastThirtyOrTwentyFiveLetters) {
  struct Case {
    const char* what;
    int form;
    std::array<std::string, 4> words;
    std::array<std::string, 3> rows;
  };
  const Case cases[] = {
      {"form A, 30 letters",
       language::kSentenceFormA,
       {"crocodile", "beautiful", "hopped", "slowly"},
       {"The crocodile hopped.", "My beautiful crocodile hopped slowly.",
        "It hopped very slowly."}},
      {"form A, 31 letters",
       language::kSentenceFormA,
       {"crocodile", "beautiful", "marched", "slowly"},
       {"The crocodile marched.", "My beautiful crocodile marched", "slowly."}},
      {"form B, 25 letters",
       language::kSentenceFormB,
       {"ball", "beautiful", "kicked", "rabbit"},
       {"I kicked the ball.", "The beautiful ball kicked the rabbit.",
        "Your rabbit kicked the ball."}},
      {"form B, 26 letters",
       language::kSentenceFormB,
       {"rabbit", "beautiful", "found", "rabbit"},
       {"I found the rabbit.", "The beautiful rabbit found", "the rabbit."}},
      {"words as taken, capitals and all",
       language::kSentenceFormA,
       {"Dog", "RED", "ran", "fast"},
       {"The Dog ran.", "My RED Dog ran fast.", "It ran very fast."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language::BuildSentences(c.form, c.words), c.rows) << c.what;
  }
}

// arts-tutor on the test machine, from its title screen, on word files in memory: every word
// list file holds one word, the sentence file one "S-V" sentence.
struct EnglishRun {
  EnglishRun() {
    for (const char* name : {"noun1.dat", "adject1.dat", "verb1.dat", "verb2.dat", "adverb1.dat"}) {
      m.files.files[name] = "\"" + std::string(name).substr(0, 3) + "\"\r\n";
    }
    m.files.files["sentence.dat"] = "\"Jim works.\",\"S-V\"\r\n";
  }

  // Keys for the waits for a key from the title screen to the English menu (pause 3); with
  // `sound_off` the toggle is moved to OFF on the way.
  void ToEnglishMenu(bool sound_off = false) {
    m.Keys({'a'}).Keys({'b'});
    if (sound_off) m.Keys({kLeft});
    m.Keys({kUp, kEnter});
  }
  // Runs the program until the child has nothing more to do.
  void Play() { ASSERT_TRUE(m.RunProgram(apps::RunArtsTutor)); }
  const console::TextScreen& At(std::size_t pause) const { return m.AtPause(pause).text; }

  tutor_test::TestMachine m;
};

class EnglishTest : public ::testing::Test, protected EnglishRun {};

// The main menu's highlighted item (7 on 1 at column 8), from 1; 0 when none is.
int MainMenuHighlight(const console::TextScreen& screen) {
  for (int item = 1; item <= 5; ++item) {
    if (ColoursAre(screen, 6 + item, 8, 3, 7, 1)) return item;
  }
  return 0;
}

TEST_F(EnglishTest, EnglishMenuInTheLevelFrameOpensOnEnd) {
  ToEnglishMenu();
  m.Keys({kDown, console::key::kHiddenMenu}).Escape();
  Play();
  const console::TextScreen& menu = At(3);
  EXPECT_EQ(m.AtPause(3).border, 8);
  EXPECT_EQ(ScreenText(menu, 9, 18, 10), "Level Menu");
  EXPECT_EQ(ScreenText(menu, 10, 17, 7), "LEVEL 1");
  EXPECT_TRUE(ColoursAre(menu, 10, 17, 7, 0, 7)) << "black on white";
  EXPECT_TRUE(ColoursAre(menu, 11, 17, 7, 0, 7));
  EXPECT_EQ(ScreenText(menu, 12, 17, 3), "END");
  EXPECT_TRUE(ColoursAre(menu, 12, 17, 3, 0, 4)) << "END highlighted on red";
  EXPECT_EQ(ScreenText(menu, 13, 17, 7), "       ") << "three items only";

  // The hidden menu key names no item: the menu opens again, on END.
  EXPECT_TRUE(ColoursAre(At(4), 10, 17, 7, 0, 7));
  EXPECT_TRUE(ColoursAre(At(4), 12, 17, 3, 0, 4));

  // ESC is END: the main menu opens on ENGLISH.
  EXPECT_EQ(ScreenText(At(5), 2, 16, 9), "Main Menu");
  EXPECT_EQ(MainMenuHighlight(At(5)), 4);
}

TEST_F(EnglishTest, PartsOfSpeechScreenColours) {
  m.Draw(0, 2);  // form A
  ToEnglishMenu();
  m.Keys({kDown, kEnter});
  // ESC takes the seventh word; the highlight stays where it was.
  m.Keys({kEscape, kEnter, kEnter, kDown, kEnter});
  Play();
  const console::TextScreen& nouns = At(4);
  EXPECT_TRUE(ColoursAre(nouns, 14, 1, 40, 2, 1)) << "the frame in green on blue";
  EXPECT_TRUE(ColoursAre(nouns, 15, 2, 36, 11, 1)) << "the definition in light cyan";
  EXPECT_TRUE(ColoursAre(nouns, 2, 1, 4, 11, 1)) << "the heading";
  EXPECT_TRUE(ColoursAre(nouns, 3, 1, 9, 11, 1)) << "the underscores";
  EXPECT_TRUE(ColoursAre(nouns, 4, 1, 3, 11, 6)) << "the first word highlighted on brown";
  for (int row = 5; row <= 10; ++row) {
    EXPECT_EQ(ScreenText(nouns, row, 1, 3), "nou") << "row " << row;
    EXPECT_TRUE(ColoursAre(nouns, row, 1, 3, 11, 1)) << "row " << row;
  }

  const console::TextScreen& done = At(5);
  EXPECT_TRUE(ColoursAre(done, 4, 1, 3, 11, 6));
  EXPECT_TRUE(ColoursAre(done, 10, 1, 3, 11, 1));
  EXPECT_TRUE(ColoursAre(done, 5, 31, 3, 11, 6)) << "the adverb column's second word";
  EXPECT_EQ(ScreenText(done, 15, 2, 13), "The nou ver. ");
  EXPECT_EQ(ScreenText(done, 16, 2, 24), "My adj nou ver adv.     ");
  EXPECT_EQ(ScreenText(done, 17, 2, 20), "It ver very adv.    ");
  for (int row = 15; row <= 17; ++row) {
    EXPECT_TRUE(ColoursAre(done, row, 2, 38, 11, 1)) << "row " << row;
  }
  EXPECT_EQ(ScreenText(done, 22, 10, 20), "Press ESC to quit or");
  EXPECT_TRUE(ColoursAre(done, 22, 10, 20, 4, 1)) << "the prompt in red";
  EXPECT_TRUE(ColoursAre(done, 23, 5, 31, 4, 1));
  EXPECT_EQ(m.AtPause(5).border, 8);
}

TEST_F(EnglishTest, LessonAndExerciseColours) {
  ToEnglishMenu(/*sound_off=*/true);  // the English menu is pause 4
  m.Keys({kUp, kEnter}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace});
  m.Keys({kSpace});
  m.Keys({kUp, kEnter});  // S-V-SC: wrong
  Play();
  const console::TextScreen& page1 = At(5);
  EXPECT_TRUE(ColoursAre(page1, 4, 4, 33, 3, 1)) << "cyan text";
  EXPECT_TRUE(ColoursAre(page1, 6, 4, 22, 14, 1)) << "the yellow frame";
  EXPECT_TRUE(ColoursAre(page1, 7, 5, 20, 14, 1)) << "yellow text";
  const console::TextScreen& page5 = At(9);
  EXPECT_EQ(ScreenText(page5, 4, 1, 23), "Here are some examples.");
  EXPECT_TRUE(ColoursAre(page5, 10, 1, 3, 14, 1)) << "the pattern in yellow";
  EXPECT_TRUE(ColoursAre(page5, 10, 17, 10, 3, 1)) << "its example in cyan";

  const console::TextScreen& question = At(10);
  EXPECT_TRUE(ColoursAre(question, 1, 1, 37, 3, 1));
  EXPECT_TRUE(ColoursAre(question, 4, 1, 40, 14, 1)) << "the sentence's frame in yellow";
  EXPECT_TRUE(ColoursAre(question, 5, 2, 10, 3, 1)) << "the sentence in cyan";
  EXPECT_TRUE(ColoursAre(question, 8, 16, 3, 11, 1)) << "the patterns in light cyan";
  EXPECT_EQ(ScreenText(question, 13, 16, 3), "END");
  EXPECT_TRUE(ColoursAre(question, 13, 16, 3, 11, 6)) << "END highlighted on brown";

  // A wrong answer with sound off: no beep, the message in yellow for 2 seconds.
  EXPECT_EQ(m.CountEvents(console::ConsoleEvent::Kind::kBeep), 0);
  ASSERT_FALSE(m.waits().empty());
  const tutor_test::TestMachine::Snapshot& wrong = m.waits().back();
  EXPECT_DOUBLE_EQ(wrong.length_s, 2);
  EXPECT_EQ(ScreenText(wrong.display, 17, 11, 17), "Wrong, try again!");
  EXPECT_TRUE(ColoursAre(wrong.display.text, 17, 11, 17, 14, 1));
  EXPECT_TRUE(ColoursAre(m.display().text, 17, 11, 19, 3, 1)) << "blanked in cyan";
  EXPECT_TRUE(ColoursAre(m.display().text, 13, 16, 3, 11, 6)) << "asked again, on END";
}

// A wrong pattern beeps when sound is on and only then.
TEST(EnglishSound, AWrongPatternBeepsOnlyWithSoundOn) {
  for (const bool sound_off : {false, true}) {
    SCOPED_TRACE(sound_off ? "sound off" : "sound on");
    EnglishRun run;
    run.ToEnglishMenu(sound_off);
    run.m.Keys({kUp, kEnter}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace});
    run.m.Keys({kSpace});
    run.m.Keys({kUp, kEnter});  // S-V-SC for an S-V sentence
    run.Play();
    EXPECT_EQ(run.m.CountEvents(console::ConsoleEvent::Kind::kBeep), sound_off ? 0 : 1);
    EXPECT_EQ(ScreenText(run.m.waits().back().display, 17, 11, 17), "Wrong, try again!");
  }
}

// The readers take a sentence of any length, so a file made by hand may hold one longer than the
// editor allows: 38 characters fill the inside of the frame, columns 2 to 39, and the next
// sentence leaves nothing of it.
TEST_F(EnglishTest, TheNextSentenceLeavesNothingOfOneThatFillsTheFrame) {
  const std::string filling = "The big brown dog ran away very fast!!";
  ASSERT_EQ(filling.size(), 38u);
  m.files.files["sentence.dat"] = "\"" + filling + "\",\"S-V\"\r\n\"Tom is tall.\",\"S-V-SC\"\r\n";
  m.Draw(0, 2).Draw(1, 2);
  ToEnglishMenu(/*sound_off=*/true);  // the English menu is pause 4
  m.Keys({kUp, kEnter}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace});
  m.Keys({kSpace});
  m.Keys({kDown, kEnter});  // S-V: right
  m.Keys({kSpace});         // on to the next sentence
  Play();
  const std::string frame = "\xBA";  // the frame's double line
  EXPECT_EQ(ScreenText(At(10), 5, 1, 40), frame + filling + frame);
  EXPECT_EQ(ScreenText(m.display().text, 5, 1, 40),
            frame + "Tom is tall.                          " + frame);
}

// The hidden menu key on the pattern menu names no pattern: the same sentence is asked again,
// in cyan on blue like every other time, with the cursor on END.
TEST_F(EnglishTest, TheHiddenKeyOnThePatternMenuAsksTheSentenceAgain) {
  ToEnglishMenu();  // the English menu is pause 3
  m.Keys({kUp, kEnter}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace});
  m.Keys({kSpace});
  m.Keys({kDown, console::key::kHiddenMenu});
  Play();
  const console::TextScreen& again = At(10);
  EXPECT_EQ(ScreenText(again, 5, 2, 10), "Jim works.");
  EXPECT_TRUE(ColoursAre(again, 5, 2, 10, 3, 1)) << "the sentence in cyan on blue";
  EXPECT_TRUE(ColoursAre(again, 8, 16, 3, 11, 1)) << "S-V no longer highlighted";
  EXPECT_TRUE(ColoursAre(again, 13, 16, 3, 11, 6)) << "END highlighted";
  EXPECT_EQ(ScreenText(again, 17, 11, 17), std::string(17, ' ')) << "no message";
}

// A run-time error inside ENGLISH, whichever menu the activity was using MenuChoice for, brings
// the main menu back on ENGLISH with the sound setting as it was.
TEST_F(EnglishTest, AfterAnErrorTheMainMenuOpensOnEnglish) {
  using Operation = tutor_test::MemoryFileSystem::Operation;
  enum class Where { kNounFileMissing, kAdjectiveFileOpen, kPatternMenu, kContinuePrompt };
  struct Case {
    const char* what;
    Where where;
    const char* message;  // on row 13 from column 9
  };
  const Case cases[] = {
      {"a missing noun file", Where::kNounFileMissing, "Can't find data files!"},
      {"the adjective file's drive not ready", Where::kAdjectiveFileOpen, "   Disk not ready!    "},
      {"an error on the pattern menu", Where::kPatternMenu, "         70           "},
      {"an error at the prompt after a right answer", Where::kContinuePrompt,
       "         70           "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnglishRun run;
    tutor_test::TestMachine& machine = run.m;
    run.ToEnglishMenu(/*sound_off=*/true);
    switch (c.where) {
      case Where::kNounFileMissing:
        machine.files.files.erase("noun1.dat");
        machine.Keys({kDown, kEnter});
        break;
      case Where::kAdjectiveFileOpen:
        machine.files.Fail(Operation::kOpen, console::error::kDiskNotReady, "adject1.dat");
        machine.Keys({kDown, kEnter}).Keys({kEnter});
        break;
      case Where::kPatternMenu:
      case Where::kContinuePrompt:
        machine.Keys({kUp, kEnter}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace}).Keys({kSpace});
        machine.Keys({kSpace});
        if (c.where == Where::kContinuePrompt) machine.Keys({kDown, kEnter});
        machine.ErrorAtKeyRead(console::error::kPermissionDenied);
        break;
    }
    machine.Keys({});  // at the main menu
    ASSERT_TRUE(machine.RunProgram(apps::RunArtsTutor));

    ASSERT_FALSE(machine.waits().empty());
    const console::Display& shown = machine.waits().back().display;
    EXPECT_EQ(ScreenText(shown, 12, 17, 5), "ERROR");
    EXPECT_EQ(ScreenText(shown, 13, 9, 22), c.message);
    const console::TextScreen& menu = machine.display().text;
    EXPECT_EQ(ScreenText(menu, 2, 16, 9), "Main Menu");
    EXPECT_EQ(MainMenuHighlight(menu), 4) << "ENGLISH highlighted";
    EXPECT_TRUE(ColoursAre(menu, 16, 22, 3, 7, 1)) << "sound still OFF";
  }
}

}  // namespace
