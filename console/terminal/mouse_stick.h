// The mouse standing in for the joystick on the graphics screen.
#pragma once

#include "console/backend.h"
#include "console/terminal/cell_picture.h"
#include "console/terminal/key_decoder.h"

namespace console::terminal {

// Stick readings as the art studio uses them: 0-104 on each axis, 52 at rest.
inline constexpr int kStickCentre = 52;
inline constexpr int kStickRange = 104;
inline constexpr JoystickSample kStickAtRest{kStickCentre, kStickCentre, 0, 0};

// The readings of the mouse over the graphics screen shown at `placement`. They follow the art
// studio's canvas, pixels (0,0)-(319,170) under a world window of 0-104 on both axes, so that
// the pen lands on the canvas pixel under the mouse, or the nearest one it can reach; outside the
// canvas they are held to 0-104.
JoystickSample MouseStick(const Placement& placement, MousePosition mouse);

}  // namespace console::terminal
