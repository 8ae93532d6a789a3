#pragma once

#include <array>
#include <string>

#include "console/console.h"

namespace shell {

// The rule: this record holds the shell's state only. Each subsystem keeps its working values in
// a context of its own beside it, a record that holds a ProgramState& and those values (as the
// math drills' context does).
//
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
  console::Key KeyPressed;
  std::array<std::string, 12> MenuItems{};  // item texts from index 1
  bool ShowSoundToggle = false;
};

}  // namespace shell
