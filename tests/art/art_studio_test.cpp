// The art studio through the whole arts-tutor program: the art menu, DRAW and the four moving
// pictures, with a scripted joystick and random numbers, checked by the text cells and the
// pixels at the positions the pictures are drawn at.
#include "art/art_studio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "art/canvas.h"
#include "console/console.h"
#include "console/joystick.h"
#include "console/scripted/scripted_backend.h"
#include "tests/support/test_machine.h"

namespace {

using console::ConsoleEvent;
using console::scripted::ScriptedMachine;
namespace key = console::key;

using console::key::kEnter;
using console::key::kEscape;

enum ArtItem { kDraw = 1, kSpider, kTunnels, kWorms, kRibbons, kEnd };

class ArtStudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(machine_.Start(apps::RunArtsTutor), ScriptedMachine::Stop::kPaused);
    Keys({kEnter});  // title
    Keys({kEnter});  // notice: the main menu, END highlighted
  }

  // Keys at a wait for a key (a menu), then on to the next one.
  void Keys(const std::vector<console::Key>& keys) {
    ASSERT_EQ(machine_.Resume(keys), ScriptedMachine::Stop::kPaused);
  }
  // From END on the main menu up to ART.
  void OpenArtMenu() { Keys({key::kUp, key::kUp, key::kUp, kEnter}); }
  // From END on the art menu up to the item.
  void OpenPicture(int item) {
    std::vector<console::Key> keys(kEnd - item, key::kUp);
    keys.push_back(kEnter);
    // A moving picture never waits for a key: it stops at the key read of its first pass.
    machine_.Schedule(0, keys);
    ASSERT_EQ(machine_.ResumeForReads(keys.size()), ScriptedMachine::Stop::kPaused);
  }
  // Keys for the next passes of a picture, one a pass, then `passes` passes in all.
  void Passes(int passes, const std::vector<console::Key>& keys = {}) {
    machine_.Schedule(0, keys);
    ASSERT_EQ(machine_.ResumeForReads(passes), ScriptedMachine::Stop::kPaused);
  }
  // ESC in a picture: back to the art menu, which waits for a key.
  void LeavePicture() {
    machine_.Schedule(0, {kEscape});
    ASSERT_EQ(machine_.Resume(), ScriptedMachine::Stop::kPaused);
  }
  // Random draws that put every star of the next sky into the bottom-right corner, out of the
  // way, and the planet's centre at (100, 100).
  void QuietSky() {
    for (int star = 0; star < 100; ++star) {
      rnd(0.999);
      rnd(0.999);
    }
    rnd(0.95);
    rnd(0.95);
  }
  void rnd(double value) { machine_.console().random().Enqueue(value); }

  const console::Display& display() { return machine_.console().display(); }
  const console::TextScreen& text() { return display().text; }
  const console::TextScreen& grid() { return display().graphics.text_grid(); }
  // The colour at a world point of the picture's own window.
  int At(double x, double y) { return machine_.console().Point(x, y); }
  // The pixel column and row of a world point in the moving pictures' window (-1,-2)-(105,105).
  static int Column(double x) { return static_cast<int>(std::floor((x + 1) * 319 / 106 + 0.5)); }
  static int Row(double y) { return static_cast<int>(std::floor((y + 2) * 170 / 107 + 0.5)); }
  // Pixels of one colour in the canvas viewport.
  int PixelsOfColour(int colour) {
    int count = 0;
    for (int y = 0; y <= art::kCanvasBottom_px; ++y) {
      for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) {
        if (display().graphics.Pixel(x, y) == colour) ++count;
      }
    }
    return count;
  }
  std::vector<std::uint8_t> Canvas() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y <= art::kCanvasBottom_px; ++y) {
      for (int x = 0; x <= art::kCanvasRight_px; ++x)
        pixels.push_back(display().graphics.Pixel(x, y));
    }
    return pixels;
  }
  std::vector<double> Delays() {
    std::vector<double> delays;
    for (const ConsoleEvent& event : machine_.TakeEvents()) {
      if (event.kind == ConsoleEvent::Kind::kDelay) delays.push_back(event.seconds);
      EXPECT_NE(event.kind, ConsoleEvent::Kind::kError) << "run-time error " << event.number;
    }
    return delays;
  }

  ScriptedMachine machine_;
};

// --- the art menu ---

TEST_F(ArtStudioTest, ArtMenuBoxShadowAndItemsOverTheMainMenu) {
  OpenArtMenu();
  using tutor_test::ColoursAre;
  using tutor_test::ScreenText;
  EXPECT_EQ(ScreenText(text(), 9, 13, 16),
            "\xC9\xCD\xCD\xCD"
            "Art Menu\xCD\xCD\xCD\xBB");
  const std::vector<std::string> items = {"DRAW",        "SPIDER WEBS",   "SPACE TUNNELS",
                                          "SPACE WORMS", "SPACE RIBBONS", "END"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(items[i]);
    const int row = 10 + i;
    EXPECT_EQ(ScreenText(text(), row, 15, static_cast<int>(items[i].size())), items[i]);
    EXPECT_EQ(ScreenText(text(), row, 13, 1), "\xBA");
    EXPECT_EQ(ScreenText(text(), row, 28, 1), "\xBA");
    EXPECT_TRUE(ColoursAre(text(), row, 29, 1, 5, 0)) << "the shadow on the right";
  }
  EXPECT_EQ(ScreenText(text(), 16, 13, 16), "\xC8" + std::string(14, '\xCD') + "\xBC");
  EXPECT_TRUE(ColoursAre(text(), 9, 13, 16, 1, 7)) << "the frame";
  EXPECT_TRUE(ColoursAre(text(), 17, 14, 16, 5, 0)) << "the shadow below";
  EXPECT_TRUE(ColoursAre(text(), 17, 29, 1, 5, 0));
  EXPECT_TRUE(ColoursAre(text(), 10, 15, 4, 5, 7)) << "DRAW plain";
  EXPECT_TRUE(ColoursAre(text(), 15, 15, 3, 5, 0)) << "END highlighted (background 8 shows as 0)";
  EXPECT_EQ(ScreenText(text(), 8, 8, 3), "ART") << "drawn over the main menu";
}

TEST_F(ArtStudioTest, HiddenKeyClearsTheScreenAndShowsTheMenuAgainOnEnd) {
  OpenArtMenu();
  Keys({key::kUp, key::kHiddenMenu});
  EXPECT_EQ(tutor_test::ScreenText(text(), 2, 1, 40), std::string(40, ' ')) << "main menu wiped";
  EXPECT_TRUE(tutor_test::ColoursAre(text(), 2, 1, 40, 4, 1));
  EXPECT_EQ(tutor_test::ScreenText(text(), 9, 17, 8), "Art Menu");
  EXPECT_TRUE(tutor_test::ColoursAre(text(), 15, 15, 3, 5, 0)) << "END highlighted again";
}

// END on the art menu is its sixth item: the main menu's dispatch must still see ART, not the
// hidden key's 6 that opens the file editor.
TEST_F(ArtStudioTest, EscAndEndLeaveForTheMainMenuWithArtHighlighted) {
  for (const console::Key leave : {kEscape, kEnter}) {
    SCOPED_TRACE(leave == kEscape ? "ESC" : "END");
    OpenArtMenu();
    Keys({leave});
    EXPECT_EQ(tutor_test::ScreenText(text(), 2, 16, 9), "Main Menu");
    EXPECT_TRUE(tutor_test::ColoursAre(text(), 8, 8, 3, 7, 1)) << "ART highlighted";
    EXPECT_TRUE(tutor_test::ColoursAre(text(), 11, 8, 3, 7, 4)) << "END plain";
    Keys({kEnter});
    EXPECT_EQ(tutor_test::ScreenText(text(), 9, 17, 8), "Art Menu") << "Enter opens ART again";
    Keys({kEscape});
    // Back to END for the next round.
    Keys({key::kDown, key::kDown, key::kDown});
  }
}

// Every picture, from its first reading of the stick on, has a pointer over the canvas stand in
// for the stick: the viewport (0,0)-(319,170) that it draws in.
TEST(ArtStudioPointer, EveryPictureReadsAPointerOverTheCanvas) {
  const char* const names[] = {
      "", "DRAW", "SPIDER WEBS", "SPACE TUNNELS", "SPACE WORMS", "SPACE RIBBONS"};
  for (int item = kDraw; item <= kRibbons; ++item) {
    SCOPED_TRACE(names[item]);
    tutor_test::TestMachine m;
    // Up from END to the picture; ESC at its first key read, and ESC on the art menu.
    std::vector<console::Input> keys(kEnd - item, key::kUp);
    keys.insert(keys.end(), {kEnter, kEscape, kEscape});
    m.Type(keys);
    m.Run([](shell::ProgramState& state) {
      art::Studio studio(state);
      art::ArtStudio(studio);
    });
    ASSERT_FALSE(m.pointer_areas().empty()) << "the stick was never read";
    for (const console::PointerArea& area : m.pointer_areas()) {
      EXPECT_EQ(area, (console::PointerArea{0, 0, 319, 170}));
    }
  }
}

// --- DRAW ---

TEST_F(ArtStudioTest, DrawWithoutJoystickLeavesThePenInTheFramesCorner) {
  OpenArtMenu();
  OpenPicture(kDraw);
  EXPECT_EQ(display().graphics.background(), 1);
  EXPECT_EQ(display().graphics.palette(), 1);
  EXPECT_EQ(tutor_test::ScreenText(grid(), 23, 1, 38), "(ESC)escape  (e)erase  (c)change color");
  EXPECT_EQ(At(0, 0), 1) << "the pen";
  EXPECT_EQ(At(104, 0), 2) << "the frame";
  EXPECT_EQ(At(52, 104), 2);
  EXPECT_EQ(PixelsOfColour(1), 1) << "nothing else drawn";
  EXPECT_EQ(display().graphics.Pixel(160, 171), 0) << "the viewport ends at row 170";
  // The keys still work: a new colour, an erase, and ESC.
  Keys({'c', 'e', 'x'});
  EXPECT_EQ(At(0, 0), 2);
  Keys({kEscape});
  EXPECT_EQ(display().mode, console::ScreenMode::kText);
  EXPECT_EQ(tutor_test::ScreenText(text(), 9, 17, 8), "Art Menu");
  EXPECT_EQ(display().border, 5);
  EXPECT_TRUE(tutor_test::ColoursAre(text(), 2, 1, 40, 4, 1)) << "a blank screen under the menu";
  EXPECT_TRUE(tutor_test::ColoursAre(text(), 15, 15, 3, 5, 0)) << "END highlighted again";
}

TEST_F(ArtStudioTest, DrawFollowsTheStickAndKeepsAnAxisWhoseReadingIsOutOfRange) {
  OpenArtMenu();
  OpenPicture(kDraw);
  machine_.SetJoystick(60, 0);  // along the frame's top edge
  Keys({});
  EXPECT_EQ(At(30, 0), 1);
  EXPECT_EQ(At(60, 0), 1);
  EXPECT_EQ(At(70, 0), 2);
  machine_.SetJoystick(200, 80);  // beyond the right edge: x stays at 60, y follows
  Keys({});
  EXPECT_EQ(At(60, 40), 1);
  EXPECT_EQ(At(60, 80), 1);
  EXPECT_EQ(At(70, 80), 0);
  machine_.SetJoystick(20, 105);  // now y is out of range
  Keys({});
  EXPECT_EQ(At(40, 80), 1);
  EXPECT_EQ(At(20, 80), 1);
  EXPECT_EQ(At(20, 90), 0);
}

// A finger on a touch screen lifts the pen when it is lifted: the pen stays where it was, not at
// the stick's rest in the middle, and the finger put down elsewhere takes it there without a line.
TEST_F(ArtStudioTest, DrawDrawsNoLineBetweenTwoStrokesOfAFinger) {
  machine_.SetJoystick(20, 50);
  OpenArtMenu();
  OpenPicture(kDraw);
  machine_.SetJoystick(40, 50);
  Keys({});
  EXPECT_EQ(At(30, 50), 1) << "the first stroke";
  machine_.LiftPointer();
  Keys({});
  EXPECT_EQ(At(46, 51), 0) << "no line towards the middle";
  EXPECT_EQ(At(52, 52), 0);
  machine_.SetJoystick(80, 80);
  Keys({});
  machine_.SetJoystick(90, 80);
  Keys({});
  EXPECT_EQ(At(85, 80), 1) << "the second stroke";
  EXPECT_EQ(At(60, 65), 0) << "no line between the strokes";
  EXPECT_EQ(At(40, 50), 1) << "the first stroke's end stays";
  // Lifted before it first touches, the finger leaves the middle empty.
  Keys({'e'});
  machine_.LiftPointer();
  Keys({kEscape});
  OpenPicture(kDraw);
  EXPECT_EQ(PixelsOfColour(1), 0) << "no pen drawn at rest";
  machine_.SetJoystick(10, 10);
  Keys({});
  EXPECT_EQ(At(30, 30), 0) << "no line from the middle to the first touch";
}

TEST_F(ArtStudioTest, DrawColourCyclesAndEraseKeepsThePen) {
  OpenArtMenu();
  OpenPicture(kDraw);
  int x = 10;
  machine_.SetJoystick(x, 50);
  Keys({});
  for (const int colour : {2, 3, 1, 2}) {
    Keys({'c'});
    x += 10;
    machine_.SetJoystick(x, 50);
    Keys({});
    EXPECT_EQ(At(x - 5, 50), colour) << "segment ending at x " << x;
  }
  Keys({'e'});
  EXPECT_EQ(PixelsOfColour(1), 0) << "the drawing wiped";
  EXPECT_EQ(PixelsOfColour(2), 2 * (320 + 171) - 4 + 1) << "the frame, and the pen where it was";
  EXPECT_EQ(At(x, 50), 2);
  EXPECT_EQ(tutor_test::ScreenText(grid(), 23, 1, 11), "(ESC)escape");
  machine_.SetJoystick(x, 90);
  Keys({});
  EXPECT_EQ(At(x, 70), 2) << "the next line starts from where the pen was";
}

// The pen reaches the frame's right and bottom edge at a reading of 104 (pixel column 319, row
// 170) and its left and top edge at 0; a reading of 105 or -1 is out of range like 200, and the
// pen keeps that axis.
TEST_F(ArtStudioTest, DrawReachesEachEdgeOfTheFrameAt0And104) {
  machine_.SetJoystick(50, 50);
  OpenArtMenu();
  OpenPicture(kDraw);
  const struct {
    const char* move;
    int stick_x, stick_y;
    double on_x, on_y;  // a point of the line drawn
  } moves[] = {
      {"to the right edge", 104, 50, 104, 50},
      {"down the right edge", 104, 104, 104, 80},
      {"along the bottom edge", 50, 104, 80, 104},
      {"x one past the right edge: up at x 50", 105, 30, 50, 40},
      {"to the left edge", 0, 30, 0, 30},
      {"up the left edge", 0, 0, 0, 15},
      {"along the top edge", 30, 0, 15, 0},
      {"x one past the left edge: down at x 30", -1, 20, 30, 10},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.move);
    machine_.SetJoystick(move.stick_x, move.stick_y);
    Keys({});
    EXPECT_EQ(At(move.on_x, move.on_y), 1);
  }
  EXPECT_EQ(display().graphics.Pixel(319, 40), 2) << "the frame's right edge where no line ran";
  EXPECT_EQ(display().graphics.Pixel(319, 130), 1) << "where one did";
  EXPECT_EQ(display().graphics.Pixel(200, 170), 1) << "the bottom edge";
}

// --- SPIDER WEBS ---

TEST_F(ArtStudioTest, SpiderWithoutJoystickDriftsToRestInTheTopLeftCorner) {
  OpenArtMenu();
  OpenPicture(kSpider);
  EXPECT_EQ(display().graphics.background(), 1);
  EXPECT_EQ(tutor_test::ScreenText(grid(), 23, 1, 38),
            "(ESC)escape (e)erase (c)color (\x18\x19)rate");
  EXPECT_EQ(At(-1, 50), 1) << "the frame";
  // Off the thread's row: a body pixel after the first unchecked step and one pass.
  EXPECT_EQ(At(48.88 + 1.5, 48.88 - 1), 2) << "the body";
  // A visible thread, and "e" starts over from the middle.
  Passes(60, {'c', 'e'});
  // At rest near (3.12, 4.16), its head on its body.
  EXPECT_EQ(At(3.12 + 1.5, 4.16 - 1), 2) << "the body";
  EXPECT_EQ(At(3.12, 4.16 - 1), 3) << "the head over the body: 1 exclusive-or 2";
  EXPECT_EQ(At(48.88 + 1.5, 48.88 - 1), 0) << "nothing of the spider left at the start";
  EXPECT_NE(At(26, 26), 0) << "the diagonal thread";
  EXPECT_EQ(At(26, 40), 0);
  EXPECT_EQ(At(40, 26), 0);
}

// The thread's colour lives from one visit to the next and is drawn modulo 4: the same path
// looks the same with colours 0 and 4, and with 1 and 5.
TEST_F(ArtStudioTest, SpiderThreadColourIsKeptBetweenVisitsModuloFour) {
  machine_.SetJoystick(104, 52);  // to the right along the middle
  OpenArtMenu();
  const auto visit = [&](int presses) {
    OpenPicture(kSpider);
    std::vector<console::Key> keys(presses, 'c');
    keys.push_back('e');  // the same path from the start, in the colour now set
    Passes(presses + 1 + 30, keys);
    std::vector<std::uint8_t> picture = Canvas();
    LeavePicture();
    return picture;
  };
  const std::vector<std::uint8_t> colour_0 = visit(0);
  const std::vector<std::uint8_t> colour_1 = visit(1);
  EXPECT_NE(colour_1, colour_0) << "colour 1 shows";
  EXPECT_EQ(visit(0), colour_1) << "kept from the last visit";
  EXPECT_EQ(visit(3), colour_0) << "4 like 0";
  EXPECT_EQ(visit(1), colour_1) << "5 like 1";
}

// The spider comes off the screen before the thread goes down and goes back on over it, so once
// it has moved on the thread shows in its own colour: none with 0 and 4 (the background), cyan,
// magenta and white with 1, 2 and 3, from the place it started to where it is.
TEST_F(ArtStudioTest, SpiderLeavesItsThreadInItsOwnColourWhereverItHasBeen) {
  machine_.SetJoystick(104, 52);  // to the right along the middle
  OpenArtMenu();
  OpenPicture(kSpider);
  for (int colour = 0; colour <= 5; ++colour) {
    SCOPED_TRACE(colour);
    // A fresh scene from the middle: the first step takes the spider to x 54.08, each pass
    // after it 1.04 further, so 30 passes leave it at about 85, its body and head over 81-90.
    Passes(1 + 30, {'e'});
    for (const double x : {55, 60, 65, 70, 75}) EXPECT_EQ(At(x, 52), colour % 4) << "at x " << x;
    EXPECT_EQ(At(65, 50), 0) << "beside the thread";
    EXPECT_EQ(At(85.28 + 1.5, 52 - 1), 2) << "the body where the spider is";
    Passes(1, {'c'});
  }
}

// The spider's x runs from 3 to 100 and its y from 4 to 97, both limits allowed. With a reading
// 50 away from the centre every step is exactly 1 (the first one 2), so the spider lands on each
// limit and the next step, one past it, is dropped. Pushed on against a limit while the other
// axis moves, it lays its thread along the limit: on that row or column and on no other.
TEST_F(ArtStudioTest, SpiderReachesEachOfItsFourLimitsAndGoesNoFurther) {
  const struct {
    const char* limit;
    int to_x, to_y;         // the stick that takes it from the middle to the limit
    int along_x, along_y;   // then along the limit
    double on_x, on_y;      // a point of the thread along the limit
    double past_x, past_y;  // the same point one unit past the limit, and one unit inside it
    double inside_x, inside_y;
  } limits[] = {
      {"right, 100", 102, 52, 102, 104, 100, 70, 101, 70, 99, 70},
      {"bottom, 97", 52, 102, 0, 102, 40, 97, 40, 98, 40, 96},
      {"left, 3", 2, 52, 2, 104, 3, 70, 2, 70, 4, 70},
      {"top, 4", 52, 2, 0, 2, 40, 4, 40, 3, 40, 5},
  };
  OpenArtMenu();
  OpenPicture(kSpider);
  Passes(1, {'c'});  // a cyan thread
  for (const auto& limit : limits) {
    SCOPED_TRACE(limit.limit);
    machine_.SetJoystick(limit.to_x, limit.to_y);
    Passes(1 + 55, {'e'});  // a fresh scene from the middle; 48 passes reach the limit
    machine_.SetJoystick(limit.along_x, limit.along_y);
    Passes(25);
    EXPECT_EQ(At(limit.on_x, limit.on_y), 1) << "on the limit";
    EXPECT_EQ(At(limit.past_x, limit.past_y), 0) << "past it";
    EXPECT_EQ(At(limit.inside_x, limit.inside_y), 0) << "inside it";
  }
}

// The head is the picture captured round its first place, (56, 58) with the stick at rest, and
// put with its corner at (HeadX - 2, HeadY - 2): its centre pixel is the corner's plus the 6
// columns and 3 rows from (54, 56) to (56, 58). A disc of radius 1 reaches 3 pixels from its
// centre each way (3.0 across, 2.5 down, to the nearest), so its tip in the direction it faces is
// head and the pixel past the tip is not: a head drawn a little farther out or nearer shows there.
TEST_F(ArtStudioTest, SpiderHeadFacesTheWayItMoves) {
  machine_.SetJoystick(52, 52);
  OpenArtMenu();
  OpenPicture(kSpider);
  const struct {
    const char* move;
    int stick_x, stick_y;
    double head_x, head_y;  // from the body's centre
    int tip_x, tip_y;       // the way the head faces, in pixels
    int tip, past_tip;      // their colours: the head alone 1, over the body 1 XOR 2
  } moves[] = {
      {"up", 52, 0, 0, -3.9, 0, -1, 1, 0},
      {"down and left", 0, 104, -1.5, 3, -1, 0, 1, 0},
      {"down and left, below", 0, 104, -1.5, 3, 0, 1, 1, 0},
      {"right", 104, 52, 1.95, 0, 1, 0, 1, 0},
      {"down", 52, 104, 0, 3.9, 0, 1, 1, 0},
      {"left", 0, 52, -1.95, 0, -1, 0, 1, 0},
      {"still", 52, 52, 0, 0, 1, 0, 3, 2},  // on the body's centre
      // A move of 0.17 or less along an axis does not count: 0.18 a pass turns the head, 0.16
      // does not.
      {"right, slowly", 61, 52, 1.95, 0, 1, 0, 1, 0},
      {"right, within the dead band", 60, 52, 0, 0, 1, 0, 3, 2},
  };
  double x = 52, y = 52;
  for (const auto& move : moves) {
    SCOPED_TRACE(move.move);
    machine_.SetJoystick(move.stick_x, move.stick_y);
    Passes(5);
    x += 5 * 0.02 * (move.stick_x - 52);
    y += 5 * 0.02 * (move.stick_y - 52);
    const int centre_x = Column(x + move.head_x - 2) + 6;
    const int centre_y = Row(y + move.head_y - 2) + 3;
    const console::GraphicsScreen& g = display().graphics;
    EXPECT_EQ(g.Pixel(centre_x + 3 * move.tip_x, centre_y + 3 * move.tip_y), move.tip);
    EXPECT_EQ(g.Pixel(centre_x + 4 * move.tip_x, centre_y + 4 * move.tip_y), move.past_tip);
  }
}

// --- the space pictures ---

TEST_F(ArtStudioTest, SpaceSceneTakesStarsThenPlanetFromTheRandomDraws) {
  // The first star at (-1, -2), the frame's corner; the second at (52, 52) (51.5 rounds to
  // even); all others at (105, 105); the planet at (30, 70).
  rnd(0);
  rnd(0);
  rnd(0.5);
  rnd(0.5);
  for (int star = 2; star < 100; ++star) {
    rnd(0.999);
    rnd(0.999);
  }
  rnd(0.25);
  rnd(0.65);
  OpenArtMenu();
  OpenPicture(kTunnels);
  EXPECT_EQ(display().graphics.background(), 0) << "the colours of a fresh graphics screen";
  EXPECT_EQ(At(-1, -2), 3);
  EXPECT_EQ(At(52, 52), 3);
  EXPECT_EQ(At(105, 105), 3);
  EXPECT_EQ(At(-1, 50), 2) << "the frame";
  EXPECT_EQ(PixelsOfColour(3), 3);
  EXPECT_EQ(At(30, 70), 1) << "the planet's filled disc";
  EXPECT_EQ(At(33, 72), 1);
  // The rings run round the front and the sides, not across the top (angles 1 to 2.1).
  EXPECT_EQ(At(30, 70 + 2 * 107.0 / 170), 1) << "inside the disc";
  const console::GraphicsScreen& g = display().graphics;
  const int cx = static_cast<int>(std::lround(31 * 319.0 / 106));
  const int cy = static_cast<int>(std::lround(72 * 170.0 / 107));
  EXPECT_EQ(g.Pixel(cx, cy + 6), 2) << "the front of the inner ring";
  EXPECT_EQ(g.Pixel(cx - 30, cy), 2) << "its left end";
  EXPECT_EQ(g.Pixel(cx + 30, cy), 2) << "its right end";
  EXPECT_EQ(g.Pixel(cx, cy - 6), 1) << "no ring across the top of the disc";
  EXPECT_EQ(g.Pixel(cx + 33, cy), 1) << "the outer ring's right end";
}

TEST_F(ArtStudioTest, TunnelsWithoutJoystickStayInTheCornerWithTheirKeys) {
  QuietSky();
  OpenArtMenu();
  OpenPicture(kTunnels);
  EXPECT_EQ(tutor_test::ScreenText(grid(), 23, 1, 39),
            "(e)erase (c)color (g)grow (r)red. \x18\x19spd");
  EXPECT_EQ(At(1, 0), 1) << "the first ring, radius 1 round (0, 0)";
  // "r" at radius 1 keeps 1, so one "g" makes 2; "c" three times comes back to colour 1.
  Passes(3, {'r', 'g'});
  EXPECT_EQ(At(2, 0), 1);
  Passes(4, {'c', 'c', 'c', 'g'});
  EXPECT_EQ(At(3, 0), 1);
  Passes(2, {'c', 'g'});
  EXPECT_EQ(At(4, 0), 2);
  // "e": a new sky, and the next ring where the last was, the same size and colour.
  QuietSky();
  Passes(2, {'e'});
  EXPECT_EQ(At(3, 0), 0);
  EXPECT_EQ(At(4, 0), 2);
  EXPECT_EQ(At(-1, 50), 2) << "the new sky's frame";
}

// Each axis follows its own reading: with the stick at (60, 100) a space picture steps x by
// factor x 8 x sqrt(Radius) and y by factor x 48 x sqrt(Radius) a pass. After 41 passes the last
// ring or disc (colour 1: discs cycle 1, 2, 3, 0) shows its lowest and its rightmost pixel where
// its centre and its half axes put them (Radius x 319 / 106 pixels across, that times the aspect
// down, to the nearest), and nothing lies just beyond them.
TEST_F(ArtStudioTest, SpacePicturesSteerEachAxisByItsOwnReading) {
  const struct {
    int item;
    double factor;
    int radius;
    double aspect;
  } pictures[] = {
      {kTunnels, 0.02, 1, 5.0 / 6.0}, {kWorms, 0.01, 3, 5.0 / 6.0}, {kRibbons, 0.01, 5, 0.2}};
  OpenArtMenu();
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.item);
    machine_.SetJoystick(60, 100);
    QuietSky();
    OpenPicture(picture.item);
    Passes(40);
    double x = 0, y = 0;
    for (int pass = 0; pass < 41; ++pass) {
      x += picture.factor * 8 * std::sqrt(picture.radius);
      y += picture.factor * 48 * std::sqrt(picture.radius);
    }
    const int centre_x = Column(x);
    const int centre_y = Row(y);
    const double across_px = picture.radius * 319.0 / 106;
    const int half_width = static_cast<int>(std::lround(across_px));
    const int half_height = static_cast<int>(std::lround(across_px * picture.aspect));
    const console::GraphicsScreen& g = display().graphics;
    EXPECT_EQ(g.Pixel(centre_x, centre_y + half_height), 1) << "the lowest pixel";
    EXPECT_EQ(g.Pixel(centre_x, centre_y + half_height + 1), 0) << "below it";
    EXPECT_EQ(g.Pixel(centre_x + half_width, centre_y), 1) << "the rightmost pixel";
    EXPECT_EQ(g.Pixel(centre_x + half_width + 1, centre_y), 0) << "right of it";
    LeavePicture();
  }
}

// SPACE TUNNELS' point runs from 0 to 104 on both axes, both limits allowed: a reading 50 away
// from the centre steps exactly 1 at radius 1, so the point lands on each limit and the next
// step, one past it, is dropped. A ring of radius 1 is 3 pixels wide and 2.5 high each way from
// its centre, on the frame's lines at the limits: at x 104 (pixel 316) it reaches the right edge,
// pixel 319, on its middle rows; a ring at 105 (pixel 319) would reach rows 0 and 6 of it. At
// y 104 (row 168) it reaches the bottom edge, row 170, 2 pixels each side of its centre; a ring
// at 105 would reach 3. At x 0 (pixel 3) and y 0 (row 3) likewise on the left and the top.
TEST_F(ArtStudioTest, TunnelsReachTheEdgesOfTheStickRangeAndNoFurther) {
  const struct {
    const char* limit;
    int out_x, out_y;    // a few passes away from the corner first, for the way back
    int to_x, to_y;      // then to the limit
    int at_x, at_y;      // a pixel of the ring on the limit, over the frame
    int past_x, past_y;  // a pixel of the frame that only a ring past the limit would cover
  } limits[] = {
      {"right, 104", 52, 52, 102, 52, 319, 3, 319, 6},
      {"bottom, 104", 52, 52, 52, 102, 5, 170, 6, 170},
      {"left, 0", 102, 52, 2, 52, 0, 3, 0, 6},
      {"top, 0", 52, 102, 52, 2, 3, 0, 5, 0},
  };
  OpenArtMenu();
  for (const auto& limit : limits) {
    SCOPED_TRACE(limit.limit);
    QuietSky();
    machine_.SetJoystick(limit.out_x, limit.out_y);
    OpenPicture(kTunnels);
    Passes(5);
    machine_.SetJoystick(limit.to_x, limit.to_y);
    Passes(110);
    const console::GraphicsScreen& g = display().graphics;
    EXPECT_EQ(g.Pixel(limit.at_x, limit.at_y), 1) << "the ring on the limit";
    EXPECT_EQ(g.Pixel(limit.past_x, limit.past_y), 2) << "the frame, with no ring past the limit";
    LeavePicture();
  }
}

TEST_F(ArtStudioTest, PaceStopsAtTheFastestAndSlowsWithoutLimit) {
  OpenArtMenu();
  for (const int item : {kSpider, kTunnels, kWorms, kRibbons}) {
    SCOPED_TRACE(item);
    OpenPicture(item);
    Delays();
    Passes(6, {key::kUp, key::kUp, key::kUp, key::kDown, key::kDown});
    const std::vector<double> delays = Delays();
    ASSERT_GE(delays.size(), 5u);
    EXPECT_NEAR(delays[0], 0.054, 1e-9);
    EXPECT_NEAR(delays[2], 0.054, 1e-9);
    EXPECT_NEAR(delays[3], 0.104, 1e-9);
    EXPECT_NEAR(delays[4], 0.154, 1e-9);
    LeavePicture();
  }
}

TEST_F(ArtStudioTest, WormsAndRibbonsKeepTheirMinimumRadiusAndCycleTheirColours) {
  OpenArtMenu();
  const struct {
    int item;
    int minimum;
    double aspect;
  } pictures[] = {{kWorms, 3, 5.0 / 6.0}, {kRibbons, 5, 0.2}};
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.item);
    machine_.SetJoystick(52, 52);
    QuietSky();
    OpenPicture(picture.item);
    EXPECT_EQ(tutor_test::ScreenText(grid(), 23, 1, 39),
              "  (e)erase (g)grow (r)reduce (\x18\x19)rate  ");
    // A disc of the start radius round (0, 0) in colour 1, the radius across and that times the
    // aspect down (in pixels, to the nearest, from the centre's pixel (3, 3)); the next discs
    // 2, 3, then background.
    EXPECT_EQ(At(picture.minimum - 0.5, 0), 1);
    EXPECT_EQ(At(picture.minimum + 0.5, 0), 0) << "the first disc's outer edge";
    const double across_px = picture.minimum * 319.0 / 106;
    const int half_height = static_cast<int>(std::lround(across_px * picture.aspect));
    EXPECT_EQ(display().graphics.Pixel(3, 3 + half_height), 1) << "the first disc's lowest row";
    EXPECT_EQ(display().graphics.Pixel(3, 3 + half_height + 1), 0) << "below it";
    Passes(1);
    EXPECT_EQ(At(0, 0), 2);
    Passes(1);
    EXPECT_EQ(At(0, 0), 3);
    Passes(1);
    EXPECT_EQ(At(0, 0), 0);
    // "r" at the minimum keeps it: the disc still reaches its edge and no further.
    Passes(3, {'r', 'r'});
    EXPECT_EQ(At(picture.minimum - 0.5, 0), At(0, 0));
    EXPECT_EQ(At(picture.minimum + 1, 0), 0);
    LeavePicture();
    EXPECT_EQ(display().border, 5);
  }
}

// --- long runs ---

TEST_F(ArtStudioTest, HoursOfEveryPictureNeverFail) {
  machine_.SetJoystick(80, 30);
  OpenArtMenu();
  for (const int item : {kSpider, kTunnels, kWorms, kRibbons}) {
    SCOPED_TRACE(item);
    OpenPicture(item);
    Passes(3, {key::kUp, key::kUp});
    ASSERT_EQ(machine_.ResumeFor(3600), ScriptedMachine::Stop::kPaused);
    Delays();
    LeavePicture();
    EXPECT_EQ(tutor_test::ScreenText(text(), 9, 17, 8), "Art Menu");
  }
}

// Radii far beyond the canvas: rings that show nothing, discs that fill it.
TEST_F(ArtStudioTest, ThousandsOfGrowKeysKeepThePicturesGoing) {
  machine_.SetJoystick(80, 30);
  OpenArtMenu();
  for (const auto& [item, presses] :
       {std::pair{kTunnels, 12000}, {kWorms, 1000}, {kRibbons, 1000}}) {
    SCOPED_TRACE(item);
    OpenPicture(item);
    Passes(presses + 1, std::vector<console::Key>(presses, 'g'));
    ASSERT_EQ(machine_.ResumeFor(2), ScriptedMachine::Stop::kPaused);
    Delays();
    LeavePicture();
    EXPECT_EQ(tutor_test::ScreenText(text(), 9, 17, 8), "Art Menu");
  }
}

}  // namespace
