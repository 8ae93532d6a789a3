#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace shell {

// The program-wide state of a tutor program, one instance for the whole run, shared by reference
// by the shell and every activity. Field names are the names the behaviour is described with.
struct ProgramState {
  explicit ProgramState(console::Console& console) : con(console) {}

  console::Console& con;

  int MenuChoice = 0;
  int SoundChoice = 1;  // 1 = ON, 2 = OFF
  int SoundOff = 0;     // 0 = sound on, 1 = off
  int Level = 0;        // 1-4, 5 = END, 6 = the hidden menu key
  int Score = 0;
  int BorderColour = 0;
  int ScreenForeground = 0;
  int ScreenBackground = 0;
  std::string SameColours = "n";
  std::string KeyPressed;
  std::string UpKey;
  std::string DownKey;
  std::string LeftKey;
  std::string RightKey;
  std::array<std::string, 12> MenuItems{};  // item texts from index 1
  std::string ShowSoundToggle;

  // Answer entry and decimal-point marks of the math drills.
  std::string AnswerText;
  std::string FieldResult;
  int DecimalMode = 0;
  int DecimalChoice = 0;
  int PointsShifted = 0;
};

}  // namespace shell
