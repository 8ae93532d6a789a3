#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace include_check {

// One include that its folder may not use.
struct Violation {
  std::string file;  // relative to the root, with '/' separators
  int line = 0;
  std::string message;
};

// Checks every .cpp and .h file under `root` against the folders' rules: the console model uses
// nothing but itself; the window's plain parts (console/window) and each backend the model, and
// the window and web consoles also the window's plain parts; the shell the console; each
// subsystem the shell and the console; apps/ and web/ everything, but each subsystem through its
// face only (math/math.h, language/language.h, art/art.h, music/music.h). Every folder may use
// itself. The model, the window's plain parts, the shell and the subsystems include nothing but
// the standard library in angle brackets. Folders without a rule (tests/, tools/, bench/,
// third_party/) and build trees are not checked.
std::vector<Violation> CheckIncludes(const std::filesystem::path& root);

// A violation as one line of a report: "shell/menus.cpp:4: includes ...".
std::string Describe(const Violation& violation);

}  // namespace include_check
