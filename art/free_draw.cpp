#include "art/art_studio.h"
#include "art/canvas.h"
#include "shell/screen_parts.h"

namespace art {

namespace {

constexpr double kDrawRange = console::kStickRange;

// The pen of one drawing; a new drawing starts from a fresh reading in colour 1.
struct Pen {
  double PenX = 0;
  double PenY = 0;
  int PenColour = 1;
};

// The canvas of a drawing: blue background, the box of the stick's range, the help line.
void DrawCanvas(shell::ProgramState& state) {
  console::Console& con = state.con;
  OpenCanvas(state, 0, 0, kDrawRange, kDrawRange);
  con.SetGraphicsColour(1, 1);
  con.ClearScreen();
  con.Line(0, 0, kDrawRange, kDrawRange, 2, console::GraphicsScreen::LineShape::kBox);
  shell::PrintAt(state, kHelpRow, 1, "(ESC)escape  (e)erase  (c)change color");
}

// The pen's coordinate after a reading: a reading outside the stick's range leaves it where it was.
double Follow(double pen, int reading) {
  return reading > kDrawRange || reading < 0 ? pen : reading;
}

}  // namespace

void FreeDraw(Studio& studio) {
  shell::ProgramState& state = studio.state;
  console::Console& con = state.con;
  Pen pen;
  pen.PenX = con.Joystick(0);
  pen.PenY = con.Joystick(1);
  DrawCanvas(state);
  // A finger lifted off a touch screen lifts the pen: it stays where it was, and the finger put
  // down again takes it to its place without a line, as a pen put down on paper.
  bool pen_lifted = con.PointerLifted();
  for (;;) {
    // No pause of its own: when neither the stick nor the keyboard changes, the key read sleeps.
    const int reading_x = con.Joystick(0);
    const int reading_y = con.Joystick(1);
    if (!con.PointerLifted()) {
      const double previous_x = pen.PenX;
      pen.PenX = Follow(pen.PenX, reading_x);
      const double previous_y = pen.PenY;
      pen.PenY = Follow(pen.PenY, reading_y);
      if (!pen_lifted) con.Line(previous_x, previous_y, pen.PenX, pen.PenY, pen.PenColour);
    }
    pen_lifted = con.PointerLifted();

    const console::Key key = con.ReadKey();
    if (key == console::key::kEscape) {
      LeaveCanvas(state);
      return;
    }
    if (key == 'e') {
      con.ResetViewport();
      con.ClearScreen();
      DrawCanvas(state);
    } else if (key == 'c') {
      pen.PenColour = pen.PenColour % 3 + 1;
    }
  }
}

}  // namespace art
