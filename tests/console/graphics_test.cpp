#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "console/font.h"
#include "console/graphics_screen.h"
#include "console/runtime_error.h"

namespace console {
namespace {

using Shape = GraphicsScreen::LineShape;

// The pixels of a rectangle as text, one string per row: '.' for colour 0, else the digit.
std::vector<std::string> Picture(const GraphicsScreen& screen, int x1, int y1, int x2, int y2) {
  std::vector<std::string> rows;
  for (int y = y1; y <= y2; ++y) {
    std::string row;
    for (int x = x1; x <= x2; ++x) {
      const int colour = screen.Pixel(x, y);
      row += colour == 0 ? '.' : static_cast<char>('0' + colour);
    }
    rows.push_back(row);
  }
  return rows;
}

int LitPixels(const GraphicsScreen& screen) {
  int lit = 0;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) lit += screen.Pixel(x, y) != 0;
  }
  return lit;
}

int LitPixels(const std::vector<std::string>& picture) {
  int lit = 0;
  for (const std::string& row : picture) {
    for (const char pixel : row) lit += pixel != '.';
  }
  return lit;
}

int ErrorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& error) {
    return error.number();
  }
  return 0;
}

// The title screen's house: viewport, window, the three draw-strings and the three paints of
// the start-up, compared with a rendering made by an independent implementation.
TEST(GraphicsTitleHouse, MatchesTheReferenceRendering) {
  const char* source_dir = std::getenv("TUTOR_SOURCE_DIR");
  ASSERT_NE(source_dir, nullptr) << "TUTOR_SOURCE_DIR is not set";
  std::ifstream file(std::string(source_dir) + "/tests/console/data/title-house.txt");
  ASSERT_TRUE(file) << "reference rendering not found";
  std::vector<std::string> reference;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty()) reference.push_back(line);
  }
  ASSERT_EQ(reference.size(), 101u);

  GraphicsScreen screen;
  screen.SetColours(1, 1);
  screen.SetViewport(20, 0, 120, 100);
  screen.SetWindow(0, 0, 100, 100, true);
  screen.DrawString("c3 bm20,100 r50 u50 bm20,100 u50 bm40,100 u30 r10 d30 bm45,25");
  screen.DrawString("g35 bm45,25 f35 bm45,25 bg6 u12 bm45,25 bf6 u12 bm45,12 g8");
  screen.DrawString("bm45,12 f8");
  screen.Paint(45, 50, 2, 3);
  screen.Paint(45, 13, 1, 3);
  screen.Paint(45, 80, 1, 3);

  const std::vector<std::string> picture = Picture(screen, 20, 0, 120, 100);
  for (int y = 0; y <= 100; ++y) {
    ASSERT_EQ(reference[y].size(), 101u) << "reference row y=" << y;
    for (int x = 20; x <= 120; ++x) {
      // Column x=120 of rows 80-95 lies in text cells (rows 11 and 12, column 16) where the
      // reference printed the title text in its own font; the house itself ends at x=100.
      if (x == 120 && y >= 80 && y <= 95) continue;
      EXPECT_EQ(picture[y][x - 20], reference[y][x - 20] == '0' ? '.' : reference[y][x - 20])
          << "pixel x=" << x << " y=" << y;
    }
  }
  EXPECT_EQ(LitPixels(screen), LitPixels(picture)) << "something was drawn outside the viewport";
}

struct DrawCase {
  const char* commands;
  std::vector<std::string> picture;  // pixels (0,0)-(7,5) afterwards
};

TEST(GraphicsDrawString, MovesColoursAndPrefixes) {
  const std::vector<DrawCase> cases = {
      {"bm1,1 r3", {"........", ".3333...", "........", "........", "........", "........"}},
      {"BM0,0 F", {"3.......", ".3......", "........", "........", "........", "........"}},
      {"c1 bm1,4 u2 c2 e2",
       {"...2....", "..2.....", ".2......", ".1......", ".1......", "........"}},
      {"bm3,0 d; g2 ;h1 r",
       {"...3....", "...3....", "333.....", ".3......", "........", "........"}},
      {"bm1,1 br2 r1 bd2 l0",
       {"........", "...33...", "........", "....3...", "........", "........"}},
      {"bm4,3 nu3 nr2 nl2 d2",
       {"....3...", "....3...", "....3...", "..33333.", "....3...", "....3..."}},
      {"bm0,5 m+6,-3 bm7,0 m 7 , 2",
       {".......3", ".......3", "......33", "....33..", "..33....", "33......"}},
      {"bm1,1 c5 r1 c 0 r1",
       {"........", ".1......", "........", "........", "........", "........"}},
  };
  for (const DrawCase& c : cases) {
    GraphicsScreen screen;
    screen.DrawString(c.commands);
    EXPECT_EQ(Picture(screen, 0, 0, 7, 5), c.picture) << c.commands;
    EXPECT_EQ(LitPixels(screen), LitPixels(c.picture)) << c.commands;
  }
}

TEST(GraphicsDrawString, WorksInViewportPixelsAndKeepsPositionAndColour) {
  GraphicsScreen screen;
  screen.SetViewport(100, 50, 200, 150);
  screen.SetWindow(0, 0, 10, 10, true);  // draw-strings ignore the world window
  screen.DrawString("c2 bm0,0 r2");
  screen.DrawString("d1");  // goes on from where the last string ended, in its colour
  EXPECT_EQ(Picture(screen, 99, 49, 103, 52),
            (std::vector<std::string>{".....", ".222.", "...2.", "....."}));
  screen.DrawString("bm0,10 l5");  // clipped at the viewport's left edge
  EXPECT_EQ(Picture(screen, 98, 60, 101, 60), (std::vector<std::string>{"..2."}));

  // Starting from a world point set by MoveTo; world (5,5) is the viewport's centre (150,100).
  screen.MoveTo(5, 5);
  screen.DrawString("c3 r1");
  EXPECT_EQ(Picture(screen, 149, 100, 152, 100), (std::vector<std::string>{".33."}));
}

TEST(GraphicsDrawString, MalformedStringIsError5) {
  for (const char* commands : {"q", "r-2", "m5", "m5,", "m,5", "m+x,1", "c", "c-1", "b", "u5 n",
                               "bc2", "r99999", "u2.5"}) {
    GraphicsScreen screen;
    EXPECT_EQ(ErrorNumber([&] { screen.DrawString(commands); }), error::kIllegalFunctionCall)
        << commands;
  }
}

// A diamond of diagonal lines: its outline has only diagonal steps, so any fill that crossed
// corners would leak out.
void DrawDiamond(GraphicsScreen& screen, int colour) {
  screen.Line(50, 40, 60, 50, colour, Shape::kLine);
  screen.Line(60, 50, 50, 60, colour, Shape::kLine);
  screen.Line(50, 60, 40, 50, colour, Shape::kLine);
  screen.Line(40, 50, 50, 40, colour, Shape::kLine);
}

TEST(GraphicsPaint, FillsUpToTheBorderColourWithoutLeakingThroughDiagonals) {
  GraphicsScreen screen;
  DrawDiamond(screen, 3);
  screen.PSet(50, 45, 1);                        // other colours inside are painted over
  screen.Line(44, 50, 56, 50, 2, Shape::kLine);  // a line of another colour is no barrier
  screen.Paint(50, 50, 2, 3);
  for (int y = 40; y <= 60; ++y) {
    const int half_width = 10 - std::abs(y - 50);
    for (int x = 35; x <= 65; ++x) {
      const int distance = std::abs(x - 50);
      const int expected = distance == half_width ? 3 : distance < half_width ? 2 : 0;
      ASSERT_EQ(screen.Pixel(x, y), expected) << "x=" << x << " y=" << y;
    }
  }
  EXPECT_EQ(screen.Pixel(50, 39), 0);
  EXPECT_EQ(screen.Pixel(50, 61), 0);

  // Fill colour equal to the border colour, the way a disc is filled.
  GraphicsScreen disc;
  DrawDiamond(disc, 1);
  disc.Paint(50, 50, 1, 1);
  EXPECT_EQ(disc.Pixel(50, 50), 1);
  EXPECT_EQ(disc.Pixel(59, 50), 1);
  EXPECT_EQ(disc.Pixel(61, 50), 0);

  // Starting on a border pixel paints nothing.
  const std::uint64_t changes = screen.change_count();
  screen.Paint(50, 40, 1, 3);
  EXPECT_EQ(screen.change_count(), changes);
}

TEST(GraphicsPaint, IsClippedToTheViewportAndCopesWithTheWholeScreen) {
  GraphicsScreen screen;
  screen.SetViewport(10, 20, 30, 25);
  screen.Paint(5, 2, 3, 1);  // viewport-relative: physical (15,22)
  EXPECT_EQ(LitPixels(screen), 21 * 6);
  EXPECT_EQ(screen.Pixel(10, 20), 3);
  EXPECT_EQ(screen.Pixel(30, 25), 3);
  EXPECT_EQ(screen.Pixel(9, 20), 0);
  EXPECT_EQ(screen.Pixel(30, 26), 0);
  screen.Paint(100, 100, 3, 1);  // a seed outside the viewport paints nothing
  EXPECT_EQ(LitPixels(screen), 21 * 6);

  GraphicsScreen whole;
  whole.Line(0, 100, 319, 100, 1, Shape::kLine);  // a colour that is not the border
  const auto started = std::chrono::steady_clock::now();
  whole.Paint(0, 0, 2, 3);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(LitPixels(whole), GraphicsScreen::kWidth * GraphicsScreen::kHeight);
  EXPECT_EQ(whole.Pixel(319, 199), 2);
  EXPECT_EQ(whole.Pixel(160, 100), 2);
  EXPECT_LT(std::chrono::duration<double>(elapsed).count(), 1.0);
}

struct CirclePixels {
  std::vector<std::pair<int, int>> offsets;  // lit pixels relative to the centre
};

CirclePixels LitAround(const GraphicsScreen& screen, int centre_x, int centre_y, int reach) {
  CirclePixels lit;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (screen.Pixel(centre_x + dx, centre_y + dy) != 0) lit.offsets.emplace_back(dx, dy);
    }
  }
  return lit;
}

TEST(GraphicsCircle, OutlineIsSymmetricClosedAndFollowsTheAspect) {
  GraphicsScreen screen;
  screen.Circle(100, 100, 10, 3, {}, {}, 1.0);
  const CirclePixels lit = LitAround(screen, 100, 100, 15);
  ASSERT_FALSE(lit.offsets.empty());
  for (const auto& [dx, dy] : lit.offsets) {
    EXPECT_NEAR(std::hypot(dx, dy), 10.0, 0.75) << dx << "," << dy;
    for (const auto& [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}}) {
      EXPECT_EQ(screen.Pixel(100 + mx, 100 + my), 3) << "mirror of " << dx << "," << dy;
    }
  }
  EXPECT_EQ(LitPixels(screen), static_cast<int>(lit.offsets.size()));
  for (const auto& [x, y] : {std::pair{110, 100}, {90, 100}, {100, 90}, {100, 110}}) {
    EXPECT_EQ(screen.Pixel(x, y), 3) << x << "," << y;
  }
  screen.Paint(100, 100, 1, 3);  // a closed outline keeps the paint in
  EXPECT_EQ(screen.Pixel(100, 100), 1);
  EXPECT_EQ(screen.Pixel(0, 0), 0);

  // Default aspect 5/6: 12 pixels across, 10 up and down.
  GraphicsScreen oval;
  oval.Circle(100, 100, 12, 2, {}, {}, {});
  EXPECT_EQ(oval.Pixel(112, 100), 2);
  EXPECT_EQ(oval.Pixel(88, 100), 2);
  EXPECT_EQ(oval.Pixel(100, 90), 2);
  EXPECT_EQ(oval.Pixel(100, 110), 2);
  EXPECT_EQ(LitAround(oval, 100, 100, 20).offsets.size(),
            LitAround(oval, 100, 100, 12).offsets.size());

  // The radius counts in world x units; aspect works on pixels: window 2 pixels per x unit.
  GraphicsScreen world;
  world.SetViewport(0, 0, 200, 100);
  world.SetWindow(0, 0, 100, 100, true);
  world.Circle(50, 50, 10, 1, {}, {}, 1.0);
  EXPECT_EQ(world.Pixel(120, 50), 1);
  EXPECT_EQ(world.Pixel(100, 30), 1);
  EXPECT_EQ(world.Pixel(100, 70), 1);
}

TEST(GraphicsCircle, ArcsAndRadiusLines) {
  constexpr double kPi = std::numbers::pi;
  GraphicsScreen quarter;
  quarter.Circle(100, 100, 10, 3, 0.0, kPi / 2, 1.0);  // counter-clockwise from 3 o'clock
  for (const auto& [dx, dy] : LitAround(quarter, 100, 100, 15).offsets) {
    EXPECT_TRUE(dx >= 0 && dy <= 0) << dx << "," << dy;
  }
  EXPECT_EQ(quarter.Pixel(110, 100), 3);
  EXPECT_EQ(quarter.Pixel(100, 90), 3);
  EXPECT_EQ(quarter.Pixel(107, 93), 3);

  // Start above end: the arc runs through 0 and leaves the top open.
  GraphicsScreen ring;
  ring.Circle(100, 100, 10, 2, 2.1, 1.0, 1.0);
  EXPECT_EQ(ring.Pixel(100, 90), 0);
  EXPECT_EQ(ring.Pixel(100, 110), 2);
  EXPECT_EQ(ring.Pixel(110, 100), 2);
  EXPECT_EQ(ring.Pixel(90, 100), 2);

  // Negative angles add lines from the centre: a quarter "pie" from 12 o'clock to 9 o'clock.
  GraphicsScreen pie;
  pie.Circle(100, 100, 10, 1, -kPi / 2, -kPi, 1.0);
  for (int d = 0; d <= 10; ++d) {
    EXPECT_EQ(pie.Pixel(100, 100 - d), 1) << d;
    EXPECT_EQ(pie.Pixel(100 - d, 100), 1) << d;
  }
  EXPECT_EQ(pie.Pixel(110, 100), 0);
  EXPECT_EQ(pie.Pixel(93, 93), 1);

  GraphicsScreen screen;
  EXPECT_EQ(ErrorNumber([&] { screen.Circle(100, 100, 10, 1, 7.0, {}, {}); }),
            error::kIllegalFunctionCall);
  EXPECT_EQ(ErrorNumber([&] { screen.Circle(100, 100, -1, 1, {}, {}, {}); }),
            error::kIllegalFunctionCall);
}

TEST(GraphicsLine, LinesAndBoxes) {
  GraphicsScreen screen;
  screen.Line(1, 1, 9, 4, 3, Shape::kLine);  // slope 3/8, ties do not step
  screen.Line(1, 6, 5, 6, 1, Shape::kLine);
  screen.Line(7, 6, 7, 6, 2, Shape::kLine);  // a single point
  EXPECT_EQ(Picture(screen, 0, 0, 10, 7), (std::vector<std::string>{
                                              "...........",
                                              ".33........",
                                              "...333.....",
                                              "......33...",
                                              "........33.",
                                              "...........",
                                              ".11111.2...",
                                              "...........",
                                          }));

  GraphicsScreen boxes;
  boxes.Line(5, 3, 1, 1, 2, Shape::kBox);  // corners in any order
  boxes.Line(7, 1, 9, 3, 1, Shape::kFilledBox);
  EXPECT_EQ(Picture(boxes, 0, 0, 10, 4), (std::vector<std::string>{
                                             "...........",
                                             ".22222.111.",
                                             ".2...2.111.",
                                             ".22222.111.",
                                             "...........",
                                         }));

  // Clipped to the viewport, far-away ends included.
  GraphicsScreen clipped;
  clipped.SetViewport(10, 10, 20, 20);
  clipped.Line(-5, 0, 1e12, 0, 3, Shape::kLine);
  clipped.Line(-100, -100, 100, 100, 2, Shape::kFilledBox);
  EXPECT_EQ(LitPixels(clipped), 11 * 11);
  EXPECT_EQ(clipped.Pixel(9, 10), 0);
  EXPECT_EQ(clipped.Pixel(21, 21), 0);
}

TEST(GraphicsImage, GetAndExclusiveOrPutTwiceRestores) {
  GraphicsScreen screen;
  screen.Line(10, 10, 13, 12, 2, Shape::kFilledBox);
  screen.PSet(11, 11, 1);
  screen.Line(40, 40, 45, 45, 3, Shape::kFilledBox);
  const GraphicsScreen::Image image = screen.Get(13, 12, 10, 10);  // corners in any order
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2}));

  const std::vector<std::string> before = Picture(screen, 35, 35, 50, 50);
  screen.Put(44, 44, image);  // partly on the white square: 3 xor 2 = 1, 3 xor 1 = 2
  EXPECT_EQ(Picture(screen, 44, 44, 48, 47),
            (std::vector<std::string>{"1122.", "1222.", "2222.", "....."}));
  screen.Put(44, 44, image);
  EXPECT_EQ(Picture(screen, 35, 35, 50, 50), before);

  // Put is clipped to the viewport.
  screen.SetViewport(0, 0, 11, 199);
  screen.Put(10, 100, image);
  EXPECT_EQ(Picture(screen, 9, 100, 14, 100), (std::vector<std::string>{".22..."}));

  // World coordinates: with y upwards the put point is the image's top-left corner.
  GraphicsScreen world;
  world.SetViewport(0, 0, 99, 99);
  world.SetWindow(0, 0, 99, 99, true);
  world.Put(5, 50, image);  // physical (5,49)
  EXPECT_EQ(world.Pixel(5, 49), 2);
  EXPECT_EQ(world.Pixel(6, 50), 1);

  EXPECT_EQ(ErrorNumber([&] { (void)screen.Get(310, 0, 320, 10); }), error::kIllegalFunctionCall);
}

TEST(GraphicsViewport, ClipsDrawingAndClearOnlyClearsIt) {
  GraphicsScreen screen;
  screen.PutChar(3, 3, 'A');    // cell x 16-23, y 16-23: partly inside the viewport below
  screen.PutChar(4, 4, 'B');    // x 24-31, y 24-31: inside
  screen.PutChar(7, 12, 'C');   // x 88-95, y 48-55: inside
  screen.PutChar(8, 12, 'D');   // y 56-63: partly inside
  screen.PutChar(20, 20, 'E');  // far outside
  screen.Line(0, 0, 319, 199, 2, Shape::kFilledBox);
  screen.SetViewport(99, 59, 20, 20);  // corners in any order
  EXPECT_EQ(screen.Point(0, 0), 2);    // viewport-relative: physical (20,20)
  EXPECT_EQ(screen.Point(-1, 0), -1);  // outside the viewport
  screen.Clear();
  for (int y = 18; y <= 61; ++y) {
    for (int x = 18; x <= 101; ++x) {
      const bool inside = x >= 20 && x <= 99 && y >= 20 && y <= 59;
      ASSERT_EQ(screen.Pixel(x, y), inside ? 0 : 2) << "x=" << x << " y=" << y;
    }
  }
  EXPECT_EQ(screen.text_grid().At(3, 3).code, 'A');
  EXPECT_EQ(screen.text_grid().At(4, 4).code, ' ');
  EXPECT_EQ(screen.text_grid().At(7, 12).code, ' ');
  EXPECT_EQ(screen.text_grid().At(8, 12).code, 'D');
  EXPECT_EQ(screen.text_grid().At(20, 20).code, 'E');

  screen.Line(-50, 30, 500, 30, 3, Shape::kLine);
  screen.Circle(0, 0, 30, 3, {}, {}, 1.0);
  screen.PSet(-1, -1, 1);
  EXPECT_EQ(screen.Pixel(19, 50), 2);
  EXPECT_EQ(screen.Pixel(100, 50), 2);
  EXPECT_EQ(screen.Pixel(19, 19), 2);
  EXPECT_EQ(screen.Pixel(20, 50), 3);
  EXPECT_EQ(screen.Pixel(99, 50), 3);

  EXPECT_EQ(ErrorNumber([&] { screen.SetViewport(0, 0, 320, 10); }), error::kIllegalFunctionCall);
}

TEST(GraphicsViewport, AClearOnCellEdgesClearsExactlyTheCellsItCovers) {
  // The viewport x 24-95, y 24-55 covers rows 4-7 and columns 4-12 exactly.
  GraphicsScreen screen;
  for (int row = 3; row <= 8; ++row) {
    for (int column = 3; column <= 13; ++column) screen.PutChar(row, column, 'X');
  }
  screen.SetViewport(24, 24, 95, 55);
  screen.Clear();
  for (int row = 3; row <= 8; ++row) {
    for (int column = 3; column <= 13; ++column) {
      const bool covered = row >= 4 && row <= 7 && column >= 4 && column <= 12;
      EXPECT_EQ(screen.text_grid().At(row, column).code, covered ? ' ' : 'X')
          << "row " << row << " column " << column;
    }
  }
}

struct MappingCase {
  bool y_up;
  double wx, wy;
  int px, py;
};

TEST(GraphicsWindow, MapsCornersOntoTheViewportInBothOrientations) {
  const std::vector<MappingCase> cases = {
      {true, 0, 0, 20, 100},       {true, 100, 100, 120, 0}, {true, 45, 50, 65, 50},
      {true, 45, 13, 65, 87},      {true, 0.4, 99.6, 20, 0}, {false, 0, 0, 20, 0},
      {false, 100, 100, 120, 100}, {false, 45, 13, 65, 13},
  };
  for (const MappingCase& c : cases) {
    GraphicsScreen screen;
    screen.SetViewport(20, 0, 120, 100);
    screen.SetWindow(100, 100, 0, 0, c.y_up);  // corners are sorted
    screen.PSet(c.wx, c.wy, 1);
    EXPECT_EQ(screen.Pixel(c.px, c.py), 1) << c.wx << "," << c.wy << (c.y_up ? " up" : " down");
    EXPECT_EQ(LitPixels(screen), 1);
  }

  // The art canvas: (0,0)-(104,104) in screen orientation over (0,0)-(319,170).
  GraphicsScreen canvas;
  canvas.SetViewport(0, 0, 319, 170);
  canvas.SetWindow(0, 0, 104, 104, false);
  canvas.Line(0, 0, 104, 104, 2, Shape::kBox);
  EXPECT_EQ(canvas.Pixel(0, 0), 2);
  EXPECT_EQ(canvas.Pixel(319, 170), 2);
  EXPECT_EQ(canvas.Pixel(319, 0), 2);
  EXPECT_EQ(canvas.Pixel(160, 170), 2);
  EXPECT_EQ(canvas.Point(52, 52), 0);
  canvas.PSet(52, 52, 3);  // 159.5 and 85: halves go right and down
  EXPECT_EQ(canvas.Pixel(160, 85), 3);

  GraphicsScreen screen;
  EXPECT_EQ(ErrorNumber([&] { screen.SetWindow(1, 0, 1, 10, true); }), error::kIllegalFunctionCall);
}

TEST(GraphicsTextGrid, PutCharDrawsTheGlyphWhateverTheViewport) {
  GraphicsScreen screen;
  screen.Line(0, 0, 319, 199, 1, Shape::kFilledBox);
  screen.SetViewport(200, 100, 300, 150);
  screen.PutChar(2, 3, 'A');
  EXPECT_EQ(screen.text_grid().At(2, 3).code, 'A');
  const std::span<const std::uint8_t, 8> glyph = Glyph8x8('A');
  int ink = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool set = (glyph[y] >> (7 - x)) & 1;
      ink += set;
      ASSERT_EQ(screen.Pixel(16 + x, 8 + y), set ? 3 : 0) << "x=" << x << " y=" << y;
    }
  }
  EXPECT_GT(ink, 0) << "the font has no glyph for 'A'";
  EXPECT_EQ(screen.Pixel(15, 8), 1);
  EXPECT_EQ(screen.Pixel(24, 15), 1);

  const std::uint64_t changes = screen.change_count();
  screen.PutChar(2, 3, 'A');
  screen.PutChar(26, 1, 'A');  // outside the grid
  screen.PutChar(1, 41, 'A');
  EXPECT_EQ(screen.change_count(), changes);
}

TEST(GraphicsScreenState, CountsOnlyRealChangesAndResetKeepsColours) {
  GraphicsScreen screen;
  const std::uint64_t start = screen.change_count();
  screen.Clear();
  screen.PSet(5, 5, 0);
  EXPECT_EQ(screen.change_count(), start);
  screen.PSet(5, 5, 2);
  EXPECT_EQ(screen.change_count(), start + 1);
  screen.PSet(5, 5, 6);  // colours are taken modulo 4
  EXPECT_EQ(screen.change_count(), start + 1);
  EXPECT_EQ(screen.Pixel(5, 5), 2);

  screen.SetColours(1, 0);
  screen.SetViewport(10, 10, 20, 20);
  screen.SetWindow(0, 0, 1, 1, true);
  screen.DrawString("c1 bm0,0 r1");
  screen.Reset();
  EXPECT_EQ(LitPixels(screen), 0);
  EXPECT_GT(screen.change_count(), start + 1);
  EXPECT_EQ(screen.background(), 1);
  EXPECT_EQ(screen.palette(), 0);
  screen.DrawString("r1");  // from the centre, in colour 3 again
  EXPECT_EQ(Picture(screen, 159, 100, 162, 100), (std::vector<std::string>{".33."}));
  screen.PSet(300, 190, 1);  // no viewport or window any more
  EXPECT_EQ(screen.Pixel(300, 190), 1);
}

}  // namespace
}  // namespace console
