#include "art/art_studio.h"
#include "art/canvas.h"

namespace art {

namespace {

constexpr double kStartPosition = 52;
constexpr double kFirstStepFactor = 0.04;
constexpr double kStepFactor = 0.02;
// Keeps both pictures inside the scene window: at x 3 the body's starts at -1, and at y 4 a head
// turned straight up starts at 4 - 3.9 - 2 = -1.9, just inside the top at -2.
constexpr double kLeftmost = 3, kRightmost = 100, kTopmost = 4, kBottommost = 97;
// A move shorter than this along an axis does not turn the head.
constexpr double kDeadBand = 0.17;

// What one run of the spider works with.
struct SpiderRun {
  double PosX = kStartPosition;
  double PosY = kStartPosition;
  double PrevX = 0;
  double PrevY = 0;
  double HeadDX = 0;
  double HeadDY = 0;
  double HeadX = 0;
  double HeadY = 0;
  double PrevHeadX = 0;
  double PrevHeadY = 0;
  double StepDelay = kStartStepDelay_s;
  console::GraphicsScreen::Image BodyImage;
  console::GraphicsScreen::Image HeadImage;
};

// A fresh scene with the spider drawn at its first position and its two pictures captured.
void DrawSpiderScene(console::Console& con, SpiderRun& run) {
  con.ClearScreen();
  con.Line(kSceneLeft, kSceneTop, kSceneRight, kSceneBottom, 1,
           console::GraphicsScreen::LineShape::kBox);
  // No bounds are checked here, so the position must be the start position on entry: a reading of
  // 100 gives 52 + 0.04 * 48 = 53.92.
  run.PosX += StickStep(kFirstStepFactor, con.Joystick(0));
  run.PosY += StickStep(kFirstStepFactor, con.Joystick(1));
  run.HeadDX = 4;
  run.HeadDY = 6;

  con.Circle(run.PosX, run.PosY, 2, 1);
  con.Paint(run.PosX, run.PosY, 2, 1);
  // Captured before the head is drawn, so the body's picture holds no head.
  run.BodyImage = con.GetImage(run.PosX - 4, run.PosY - 5, run.PosX + 4, run.PosY + 5);

  run.HeadX = run.PosX + run.HeadDX;
  run.HeadY = run.PosY + run.HeadDY;
  con.Circle(run.HeadX, run.HeadY, 1, 1);
  con.Paint(run.HeadX, run.HeadY, 1, 1);
  run.HeadImage = con.GetImage(run.HeadX - 2, run.HeadY - 2, run.HeadX + 2, run.HeadY + 2);
}

// The head faces the way the spider moved; a spider that keeps still has its head on its body.
void TurnHead(SpiderRun& run) {
  if (run.PosY > run.PrevY + kDeadBand) run.HeadDY = 3;
  if (run.PosY < run.PrevY - kDeadBand) run.HeadDY = -3;
  if (run.PosX > run.PrevX + kDeadBand) run.HeadDX = 1.5;
  if (run.PosX < run.PrevX - kDeadBand) run.HeadDX = -1.5;
  // Moving 0.5 straight right gives an offset of 1.5 * 1.3 = 1.95 across and 0 down. With both
  // axes still, both offsets end at 0. A step refused at the edge counts as still too.
  if (run.PosX > run.PrevX - kDeadBand && run.PosX < run.PrevX + kDeadBand) {
    run.HeadDX = 0;
    run.HeadDY *= 1.3;
  }
  if (run.PosY > run.PrevY - kDeadBand && run.PosY < run.PrevY + kDeadBand) {
    run.HeadDY = 0;
    run.HeadDX *= 1.3;
  }
}

}  // namespace

void SpiderWebs(Studio& studio) {
  shell::ProgramState& state = studio.state;
  console::Console& con = state.con;
  SpiderRun run;
  OpenCanvas(state, kSceneLeft, kSceneTop, kSceneRight, kSceneBottom);
  con.SetGraphicsColour(1, 1);
  PrintHelpLine(state, "(ESC)escape (e)erase (c)color (  )rate", 32);
  DrawSpiderScene(con, run);
  for (;;) {
    run.PrevX = run.PosX;
    run.PrevY = run.PosY;
    run.PrevHeadX = run.HeadX;
    run.PrevHeadY = run.HeadY;
    run.PosX =
        SteppedCoordinate(run.PosX, StickStep(kStepFactor, con.Joystick(0)), kLeftmost, kRightmost);
    run.PosY =
        SteppedCoordinate(run.PosY, StickStep(kStepFactor, con.Joystick(1)), kTopmost, kBottommost);
    TurnHead(run);
    run.HeadX = run.PosX + run.HeadDX;
    run.HeadY = run.PosY + run.HeadDY;

    // Each picture is put with exclusive-or: the old spider comes off and gives back what lay
    // under it, the thread goes down, and the new spider goes over it and gives it back in turn
    // when it moves on. So the thread shows in its own colour wherever the spider has been.
    con.PutImage(run.PrevX - 4, run.PrevY - 5, run.BodyImage);
    con.PutImage(run.PrevHeadX - 2, run.PrevHeadY - 2, run.HeadImage);
    con.Line(run.PrevX, run.PrevY, run.PosX, run.PosY, studio.ThreadColour % 4);
    con.PutImage(run.PosX - 4, run.PosY - 5, run.BodyImage);
    con.PutImage(run.HeadX - 2, run.HeadY - 2, run.HeadImage);

    const console::Key key = con.ReadKey();
    if (key == console::key::kEscape) {
      LeaveCanvas(state);
      return;
    }
    if (key == 'e') {
      run.PosX = kStartPosition;
      run.PosY = kStartPosition;
      DrawSpiderScene(con, run);  // and on at once, without a wait
      continue;
    }
    if (key == 'c') {
      ++studio.ThreadColour;
    } else {
      ChangePace(key, run.StepDelay);
    }
    con.Delay(run.StepDelay);
  }
}

}  // namespace art
