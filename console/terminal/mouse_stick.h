// The mouse standing in for the joystick on the graphics screen.
#pragma once

#include "console/backend.h"
#include "console/joystick.h"
#include "console/terminal/cell_picture.h"
#include "console/terminal/key_decoder.h"

namespace console::terminal {

inline constexpr JoystickSample kStickAtRest{kStickCentre, kStickCentre, 0, 0};

// The readings of the mouse over the graphics screen shown at `placement`: the graphics-screen
// position under the middle of the mouse's cell, read by the pointer rule of console/joystick.h
// over `area`. At rest when no picture is shown.
JoystickSample MouseStick(const Placement& placement, const PointerArea& area, MousePosition mouse);

}  // namespace console::terminal
