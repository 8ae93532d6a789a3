// MUSIC through the whole of arts-tutor, driven by tutor-script: the staff screen's pixels, the
// play-strings the child hears with their virtual times, and the edge cases of the key loop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tests/support/script_transcript.h"

namespace {

// From the title to the composer: a key on the title and on the notice screen, then down from
// END wraps round to MUSIC. The events so far are printed and forgotten.
constexpr const char* kIntoComposer =
    "program arts-tutor\nkey ENTER\nkey ENTER\nkey DOWN ENTER\nevents\n";

using tutor_test::RunArtsScript;
using tutor_test::Transcript;

// Only the play events of a list of printed lines.
std::vector<std::string> Plays(const std::vector<std::string>& lines) {
  std::vector<std::string> plays;
  for (const std::string& line : lines) {
    if (line.starts_with("play ")) plays.push_back(line);
  }
  return plays;
}

// The `pixels` lines of a one-pixel-wide column, given the colour of each row.
std::vector<std::string> ColumnPixels(int y1, int y2, int (*colour_at)(int y)) {
  std::vector<std::string> lines;
  for (int y = y1; y <= y2; ++y) {
    char line[16];
    std::snprintf(line, sizeof line, "%03d|%d|", y, colour_at(y));
    lines.push_back(line);
  }
  return lines;
}

// Physical rows of the staff lines (world y 14, 20 ... 84 with world y 1 at row 100).
bool OnStaffLine(int y) {
  for (int world_y : {14, 20, 26, 32, 38, 60, 66, 72, 78, 84}) {
    if (y == 101 - world_y) return true;
  }
  return false;
}
bool OnFrame(int y) { return y == 1 || y == 100; }

TEST(ComposerScreen, StaffLinesBarLinesClefsAndHelp) {
  const Transcript t = RunArtsScript(std::string(kIntoComposer) +
                                     "expect 14 13 \"Octave 3           \"\n"
                                     "expect 15 1 \"Press keys a, b, c, d, e, f or g\"\n"
                                     "expect 16 1 \"Press - to skip a note\"\n"
                                     "expect 17 7 \"↑ to go to next upper octave\"\n"
                                     "expect 18 7 \"↓ to go to next lower octave\"\n"
                                     "expect 19 7 \"x to remove last note\"\n"
                                     "expect 20 7 \"p to play your tune\"\n"
                                     "expect 21 7 \"n to start new tune\"\n"
                                     "expect 22 7 \"ESC to quit\"\n"
                                     "# mid staff\npixels 200 0 200 101\n"
                                     "# left bar\npixels 10 0 10 101\n"
                                     "# right bars\npixels 309 0 309 101\n"
                                     "# past the lines\npixels 310 0 310 101\n"
                                     "# clefs\npixels 12 42 14 42\npixels 22 68 22 70\n"
                                     "# dots\npixels 28 66 29 66\npixels 28 72 29 72\n"
                                     "# template\npixels 3 88 13 99\n"
                                     "# screen\nscreen\n");
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(t.Has("screen graphics background 1 palette 1"));
  // The frame in colour 2 round (1,1)-(319,100); ten staff lines in 3 from x 10 to 309.
  EXPECT_EQ(t.After("mid staff"), ColumnPixels(0, 101, [](int y) {
              return OnFrame(y) ? 2 : OnStaffLine(y) ? 3 : 0;
            }));
  EXPECT_EQ(t.After("past the lines"),
            ColumnPixels(0, 101, [](int y) { return OnFrame(y) ? 2 : 0; }));
  // The bar line at x 10 joins both staves (rows 17-87); those at 309 stand on each staff.
  EXPECT_EQ(t.After("left bar"), ColumnPixels(0, 101, [](int y) {
              return OnFrame(y) ? 2 : (y >= 17 && y <= 87) ? 3 : 0;
            }));
  EXPECT_EQ(t.After("right bars"), ColumnPixels(0, 101, [](int y) {
              return OnFrame(y) ? 2 : (y >= 17 && y <= 41) || (y >= 63 && y <= 87) ? 3 : 0;
            }));
  // The clefs' first strokes: "r2" from (12,59), "d2" from (22,33).
  EXPECT_EQ(t.After("clefs"), (std::vector<std::string>{"042|333|", "068|3|", "069|3|", "070|3|"}));
  EXPECT_EQ(t.After("dots"), (std::vector<std::string>{"066|33|", "072|33|"}));
  // The note-head template was drawn there, captured and removed.
  std::vector<std::string> blank;
  for (int y = 88; y <= 99; ++y) blank.push_back("0" + std::to_string(y) + "|00000000000|");
  EXPECT_EQ(t.After("template"), blank);
}

TEST(ComposerEntries, EachEntryIsShownAndHeardAtOnceAndPlaybackStartsInOctave3) {
  const Transcript t = RunArtsScript(std::string(kIntoComposer) +
                                     "# c\nafter 0 type c\nuntil-wait\n"
                                     "expect 14 13 \"Octave 3 Note c  \"\nevents\ntime\nrun\n"
                                     "expect 14 13 \"Octave 3           \"\n"
                                     "# up c\nkey UP\nexpect 14 13 \"Octave 4           \"\n"
                                     "after 0 type c\nuntil-wait\n"
                                     "expect 14 13 \"Octave 4 Note c  \"\nevents\ntime\nrun\n"
                                     "# rest\nafter 0 type -\nuntil-wait\n"
                                     "expect 14 13 \"      Pause           \"\nevents\ntime\nrun\n"
                                     "expect 14 13 \"Octave 4           \"\n"
                                     "# heads\npixels 38 47 38 47\npixels 48 26 48 26\n"
                                     "# play\ntype p\nevents\ntime\n");
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.After("c"), (std::vector<std::string>{"play \"c\" 0.500", "time 0.000"}));
  EXPECT_EQ(t.After("up c"), (std::vector<std::string>{"play \"o4c\" 0.500", "time 0.500"}));
  EXPECT_EQ(t.After("rest"), (std::vector<std::string>{"play \"n0\" 0.500", "time 1.000"}));
  // Octave-3 c on the ledger position below the treble staff, octave-4 c in its third space.
  EXPECT_EQ(t.After("heads"), (std::vector<std::string>{"047|2|", "026|2|"}));
  EXPECT_EQ(t.After("play"),
            (std::vector<std::string>{"play \"o3\" 0.000", "play \"co4cn0\" 1.500", "time 3.000"}));
}

TEST(ComposerEntries, KeyLoopEdgeCases) {
  const struct {
    const char* what;
    const char* keys;
    std::vector<std::string> plays;
  } cases[] = {
      {"x before any entry does nothing",
       "x c p",
       {"play \"c\" 0.500", "play \"o3\" 0.000", "play \"c\" 0.500"}},
      {"x twice: the second is ignored, the next entry gets o3",
       "c d x x e p",
       {"play \"c\" 0.500", "play \"d\" 0.500", "play \"o3e\" 0.500", "play \"o3\" 0.000",
        "play \"co3e\" 1.000"}},
      {"x after n does nothing",
       "c n x d p",
       {"play \"c\" 0.500", "play \"o3\" 0.000", "play \"d\" 0.500", "play \"o3\" 0.000",
        "play \"d\" 0.500"}},
      {"x after a rest",
       "c - x d p",
       {"play \"c\" 0.500", "play \"n0\" 0.500", "play \"o3d\" 0.500", "play \"o3\" 0.000",
        "play \"co3d\" 1.000"}},
      {"up from 5 to 6, then c; up at 6 ignored",
       "UP UP UP UP c c p",
       {"play \"o6c\" 0.500", "play \"c\" 0.500", "play \"o3\" 0.000", "play \"o6cc\" 1.000"}},
      {"down to 0; down at 0 ignored", "DOWN DOWN DOWN DOWN c", {"play \"o0c\" 0.500"}},
      {"up then down before any entry", "UP DOWN c", {"play \"o3c\" 0.500"}},
      {"p with an empty tune is silent", "p", {"play \"o3\" 0.000", "play \"\" 0.000"}},
      {"upper case and other keys are ignored", "C A 1 SPACE LEFT ENTER a", {"play \"a\" 0.500"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Transcript t =
        RunArtsScript(std::string(kIntoComposer) + "# keys\nkey " + c.keys + "\nevents\n");
    ASSERT_EQ(t.status, 0);
    EXPECT_EQ(Plays(t.After("keys")), c.plays);
  }
}

TEST(ComposerEntries, KeysTypedDuringANoteAreHandledAfterItInOrder) {
  const Transcript t = RunArtsScript(std::string(kIntoComposer) +
                                     "# typed ahead\nafter 0 type c\nafter 0.1 type dx-\n"
                                     "after 0.2 type p\nrun\nevents\ntime\n");
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.After("typed ahead"),
            (std::vector<std::string>{"play \"c\" 0.500", "play \"d\" 0.500", "play \"o3n0\" 0.500",
                                      "play \"o3\" 0.000", "play \"co3n0\" 1.000", "time 2.500"}));
}

TEST(ComposerPages, The29thNoteTurnsThePageAndRestsNever) {
  // Octave-3 c: its head is centred on row 47; positions 30 and 300 have their centres at x 38
  // and 308, position 40 at 48.
  const Transcript t =
      RunArtsScript(std::string(kIntoComposer) + "type " + std::string(28, 'c') +
                    "\n# page full\npixels 38 47 38 47\npixels 308 47 308 47\n"
                    "type -\n# after a rest\npixels 38 47 38 47\npixels 308 47 308 47\n"
                    "type c\n# page turned\npixels 38 47 38 47\npixels 48 47 48 47\n"
                    "pixels 308 47 308 47\n"
                    "# earlier events\nevents\n# the whole tune\ntype p\nevents\n");
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.After("page full"), (std::vector<std::string>{"047|2|", "047|2|"}));
  EXPECT_EQ(t.After("after a rest"), (std::vector<std::string>{"047|2|", "047|2|"}));
  EXPECT_EQ(t.After("page turned"), (std::vector<std::string>{"047|2|", "047|0|", "047|0|"}));
  // The earlier page is no longer shown but still heard.
  EXPECT_EQ(t.After("the whole tune"),
            (std::vector<std::string>{"play \"o3\" 0.000",
                                      "play \"" + std::string(28, 'c') + "n0c\" 15.000"}));
}

TEST(ComposerTempo, AfterARightAnswerElsewhereNotesPlayAtTheTempoItsTuneLeft) {
  // SPELLING at level 1 with one word; the right answer plays tune 8, which sets tempo 250.
  tutor_test::ScratchDirectory scratch("composer_tempo");
  std::ofstream(scratch.path() / "spell_1.dat") << "cat";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch.path());
  const Transcript t = RunArtsScript(
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey UP UP ENTER\n"
      "rnd 0.5 0.65\nkey UP UP UP UP ENTER\nwait 4\ntype cat\nkey ENTER\n"
      "key ESC\nkey ESC\nexpect 9 8 \"SPELLING\"\nkey UP UP ENTER\nevents\n"
      "# composer\nkey c p\nevents\n");
  std::filesystem::current_path(previous);
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(t.Has("play \"t250\" 0.000"));
  // A quarter note at 250 a minute lasts 0.24 seconds.
  EXPECT_EQ(t.After("composer"), (std::vector<std::string>{"play \"c\" 0.240", "play \"o3\" 0.000",
                                                           "play \"c\" 0.240"}));
}

TEST(ComposerLeaving, EscGoesBackToTheMainMenuOnMusicAndTheNextVisitStartsAfresh) {
  const Transcript t =
      RunArtsScript(std::string(kIntoComposer) +
                    "key UP c\nevents\n# esc\nkey ESC\nevents\nexpect 7 8 \"MUSIC\"\nattrs 7\n"
                    "# again\nkey ENTER\nkey x d p\nevents\n");
  ASSERT_EQ(t.status, 0);
  const std::vector<std::string> after_esc = t.After("esc");
  ASSERT_EQ(after_esc.size(), 3u);
  EXPECT_EQ(after_esc[0], "play \"o3\" 0.000");
  EXPECT_EQ(after_esc[1], "mode text 40");
  // The main menu again, with MUSIC (row 7, columns 8-12) highlighted in 7 on 1.
  EXPECT_EQ(after_esc[2].substr(0, 3 + 4 * 12),
            "07|7/1 7/1 7/1 3/4 5/4 5/4 5/4 7/1 7/1 7/1 7/1 7/1 ");
  EXPECT_EQ(Plays(t.After("again")),
            (std::vector<std::string>{"play \"o3\" 0.000", "play \"d\" 0.500", "play \"o3\" 0.000",
                                      "play \"d\" 0.500"}));
}

TEST(ComposerLeaving, WithSoundOffOnlyANoticeForTwoSeconds) {
  const Transcript t = RunArtsScript(
      "program arts-tutor\nkey ENTER\nkey ENTER\nkey LEFT DOWN\nevents\n"
      "# notice\nafter 0 key ENTER\nuntil-wait\n"
      "expect 12 6 \"This option is not available\"\nexpect 13 11 \"when sound is off\"\n"
      "events\ntime\nrun\ntime\n");
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.After("notice"),
            (std::vector<std::string>{"delay 2.000", "time 0.000", "time 2.000"}));
}

}  // namespace
