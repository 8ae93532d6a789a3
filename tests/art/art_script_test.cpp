// The art studio driven by tutor-script with `joy` and `rnd`: pixels of the pen's lines and of the
// space sky at the positions the world windows map them to, and the pace of the moving pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_transcript.h"

namespace {

using tutor_test::RunArtsScript;
using tutor_test::Transcript;
using Lines = std::vector<std::string>;

// From the title to the art menu: ART is three up from END.
constexpr const char* kIntoArtMenu =
    "program arts-tutor\nkey ENTER\nkey ENTER\nkey UP UP UP ENTER\n";

// DRAW's window (0,0)-(104,104) over pixels (0,0)-(319,170): reading r lands on pixel
// x = r * 319 / 104 and y = r * 170 / 104, to the nearest.
TEST(ArtScript, DrawPenFollowsTheStickAndKeepsAnAxisOutOfRange) {
  const Transcript t = RunArtsScript(std::string(kIntoArtMenu) +
                                     "key DOWN ENTER\n"
                                     "# corner\npixels 0 0 2 1\n"
                                     "joy 60 0\nrun\n"
                                     "# top edge\npixels 182 0 186 0\n"
                                     "joy 200 80\nrun\n"
                                     "# down at x 60\npixels 183 129 185 132\n"
                                     "key ESC\n");
  EXPECT_EQ(t.status, 0);
  // No stick: the pen at (0,0) over the frame's corner, in colour 1 on the magenta frame.
  EXPECT_EQ(t.After("corner"), (Lines{"000|122|", "001|200|"}));
  // To reading 60 (pixel 184) along the top edge, the frame beyond it.
  EXPECT_EQ(t.After("top edge"), (Lines{"000|11122|"}));
  // x above 104 keeps pixel 184; y 80 is row 131.
  EXPECT_EQ(t.After("down at x 60"), (Lines{"129|010|", "130|010|", "131|010|", "132|000|"}));
}

// The spider's window (-1,-2)-(105,105), as the space pictures': world (x, y) lands on pixel
// ((x + 1) * 319 / 106, (y + 2) * 170 / 107). Along the middle (y 52, row 86) from x 54.08 (the
// first step with the stick full right) 1.04 a pass: after 30 passes it is at x 85.28, its body
// from pixel 248 on, and the magenta thread (two c's) lies behind it from pixel 166.
TEST(ArtScript, SpiderLeavesAMagentaThreadBehindIt) {
  const Transcript t = RunArtsScript("joy 104 52\n" + std::string(kIntoArtMenu) +
                                     "after 0 key UP UP UP UP ENTER c c e\npolls 38\n"
                                     "# thread\npixels 170 85 240 87\n"
                                     "after 0 key ESC\nrun\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.After("thread"),
            (Lines{"085|" + std::string(71, '0') + "|", "086|" + std::string(71, '2') + "|",
                   "087|" + std::string(71, '0') + "|"}));
}

// The space pictures' window (-1,-2)-(105,105): world (x, y) lands on pixel
// ((x + 1) * 319 / 106, (y + 2) * 170 / 107), to the nearest.
TEST(ArtScript, TunnelsSkyTakesTheRandomDrawsAndTheFirstRingSitsInTheCorner) {
  std::string script = "rnd 0.5 0.5";  // the first star at (52, 52): pixel (160, 86)
  for (int star = 1; star < 100; ++star) script += " 0.999 0.999";  // at (105, 105)
  script += " 0.25 0.65\n";  // the planet at (30, 70): pixel (93, 114)
  const Transcript t =
      RunArtsScript(script + kIntoArtMenu +
                    "after 0 key UP UP UP ENTER\npolls 5\n"
                    "# star\npixels 159 85 161 87\n"
                    "# planet\npixels 93 114 93 114\n"
                    "# far corner\npixels 318 169 319 170\n"
                    "# ring\npixels 0 3 6 3\npixels 3 0 3 6\n# the start's events\n"
                    "events\nafter 0 key UP UP DOWN\npolls 4\n# pace\nevents\n"
                    "after 0 key ESC\nrun\n");
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.After("star"), (Lines{"085|000|", "086|030|", "087|000|"}));
  EXPECT_EQ(t.After("planet"), (Lines{"114|1|"}));
  EXPECT_EQ(t.After("far corner"), (Lines{"169|02|", "170|23|"}))
      << "99 stars on the frame's corner";
  // Radius 1 round (0,0), pixel (3,3): 3 pixels across, 2.5 up and down.
  EXPECT_EQ(t.After("ring"), (Lines{"003|1000001|", "000|1|", "001|0|", "002|0|", "003|0|",
                                    "004|0|", "005|0|", "006|1|"}));
  EXPECT_EQ(t.After("pace"), (Lines{"delay 0.054", "delay 0.054", "delay 0.104", "delay 0.104"}));
}

}  // namespace
