#include <algorithm>
#include <cmath>

#include "art/art_studio.h"
#include "art/canvas.h"
#include "console/conversions.h"

namespace art {

namespace {

constexpr int kStarCount = 100;
constexpr double kDefaultAspect = 5.0 / 6.0;  // a round circle on the 4:3 screen
// Worms are the discs with an aspect above this; ribbons are flatter.
constexpr double kWormAspectAbove = 0.3;
constexpr int kWormMinimumRadius = 3;
constexpr int kRibbonMinimumRadius = 5;

// What one run of a space picture works with.
struct SpaceRun {
  double PosX = 0;
  double PosY = 0;
  int Radius = 1;
  double Aspect = kDefaultAspect;
  int DrawColour = 1;
  double StepDelay = kStartStepDelay_s;
};

// A steering step along both axes, x first; the step grows with the square root of the radius.
void Steer(console::Console& con, SpaceRun& run, double factor) {
  const double scale = factor * std::sqrt(run.Radius);
  run.PosX =
      SteppedCoordinate(run.PosX, StickStep(scale, con.Joystick(0)), 0, console::kStickRange);
  run.PosY =
      SteppedCoordinate(run.PosY, StickStep(scale, con.Joystick(1)), 0, console::kStickRange);
}

// True when an outline of this radius around a point of the stick's range crosses the canvas.
// A larger one lies wholly outside the viewport: it would draw nothing, and the screen's circle
// refuses radii beyond its reach.
bool OutlineShows(int radius, double aspect) {
  constexpr double kPixelsPerUnit = kCanvasRight_px / (kSceneRight - kSceneLeft);
  constexpr double kCanvasDiagonalSquared_px2 =
      1.0 * kCanvasRight_px * kCanvasRight_px + 1.0 * kCanvasBottom_px * kCanvasBottom_px;
  const double smaller_half_axis_px = radius * kPixelsPerUnit * std::min(aspect, 1.0);
  return smaller_half_axis_px * smaller_half_axis_px <= kCanvasDiagonalSquared_px2;
}

void OpenSpaceCanvas(shell::ProgramState& state, std::string_view help, int arrows_column) {
  OpenCanvas(state, kSceneLeft, kSceneTop, kSceneRight, kSceneBottom);
  PrintHelpLine(state, help, arrows_column);
}

}  // namespace

void DrawSpaceScene(Studio& studio) {
  console::Console& con = studio.state.con;
  con.ClearScreen();
  con.Line(kSceneLeft, kSceneTop, kSceneRight, kSceneBottom, 2,
           console::GraphicsScreen::LineShape::kBox);
  for (int star = 0; star < kStarCount; ++star) {
    const int x = console::RoundToInteger(106 * con.Rnd() - 1);
    const int y = console::RoundToInteger(107 * con.Rnd() - 2);
    con.PSet(x, y, 3);
  }
  const int px = console::RoundToInteger(5 + 100 * con.Rnd());
  const int py = console::RoundToInteger(5 + 100 * con.Rnd());
  con.Circle(px, py, 5, 1);
  con.Paint(px, py, 1, 1);
  con.Circle(px, py, 10, 2, 2.1, 1, 0.2);
  con.Circle(px, py, 11, 1, 2, 1.1, 0.2);
}

void SpaceTunnels(Studio& studio) {
  shell::ProgramState& state = studio.state;
  console::Console& con = state.con;
  SpaceRun run;
  OpenSpaceCanvas(state, "(e)erase (c)color (g)grow (r)red.   spd", 35);
  DrawSpaceScene(studio);
  for (;;) {
    Steer(con, run, 0.02);
    if (OutlineShows(run.Radius, kDefaultAspect))
      con.Circle(run.PosX, run.PosY, run.Radius, run.DrawColour);

    const console::Key key = con.ReadKey();
    if (key == console::key::kEscape) {
      LeaveCanvas(state);
      return;
    }
    if (key == 'e') {
      DrawSpaceScene(studio);  // and on at once with the next ring, without a wait
      continue;
    }
    if (key == 'c') {
      ++run.DrawColour;
    } else if (key == 'g') {
      ++run.Radius;
    } else if (key == 'r') {
      --run.Radius;
    } else {
      ChangePace(key, run.StepDelay);
    }
    if (run.DrawColour == 4) run.DrawColour = 1;
    run.Radius = std::max(run.Radius, 1);
    con.Delay(run.StepDelay);
  }
}

void SpaceWorms(Studio& studio, double aspect, int start_radius) {
  shell::ProgramState& state = studio.state;
  console::Console& con = state.con;
  SpaceRun run;
  run.Aspect = aspect;
  run.Radius = start_radius;
  OpenSpaceCanvas(state, "  (e)erase (g)grow (r)reduce (  )rate  ", 31);
  DrawSpaceScene(studio);
  const int minimum_radius = aspect > kWormAspectAbove ? kWormMinimumRadius : kRibbonMinimumRadius;
  for (;;) {
    Steer(con, run, 0.01);
    if (OutlineShows(run.Radius, run.Aspect)) {
      con.Circle(run.PosX, run.PosY, run.Radius, run.DrawColour, {}, {}, run.Aspect);
    }
    con.Paint(run.PosX, run.PosY, run.DrawColour, run.DrawColour);

    const console::Key key = con.ReadKey();
    if (key == console::key::kEscape) {
      LeaveCanvas(state);
      return;
    }
    if (key == 'e') {
      DrawSpaceScene(studio);  // and on at once with the next disc, in the same colour
      continue;
    }
    if (key == 'g') {
      ++run.Radius;
    } else if (key == 'r') {
      --run.Radius;
    } else {
      ChangePace(key, run.StepDelay);
    }
    run.Radius = std::max(run.Radius, minimum_radius);
    run.DrawColour = (run.DrawColour + 1) % 4;
    con.Delay(run.StepDelay);
  }
}

}  // namespace art
