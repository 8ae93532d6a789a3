/*
 * Runs the include checker over two folder trees and compares its findings, turned into text, with
 * a list. The fixture tree must give exactly the planted violations and the project's own tree
 * none. Both paths start from the environment variable TUTOR_SOURCE_DIR, which has to be set, as a
 * path cannot be built from a null pointer.
 */
#include "tools/include_check/include_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path SourceDir() { return std::getenv("TUTOR_SOURCE_DIR"); }

std::vector<std::string> Report(const std::filesystem::path& root) {
  std::vector<std::string> lines;
  for (const auto& violation : include_check::CheckIncludes(root)) {
    lines.push_back(include_check::Describe(violation));
  }
  return lines;
}

// A tree with one wrong include planted in each kind of folder, beside allowed ones.
TEST(IncludeRules, FindsEveryPlantedWrongInclude) {
  // Whole vectors are compared, so an extra finding fails like a missing one, and order counts: by
  // path, then by line. The line numbers include each fixture's opening comment, so adding a line
  // there shifts them.
  const std::vector<std::string> expected = {
      "apps/programs.cpp:3: includes \"math/drill.h\": apps uses math through \"math/math.h\" "
      "only",
      "console/screen.cpp:4: includes <SDL2/SDL.h>: console uses the standard library only",
      "console/screen.cpp:8: includes \"shell/menus.h\": console may use console only",
      "console/web/page.cpp:5: includes \"console/sdl/window.h\": console/web may use "
      "console/web, console, console/window, console/disk only",
      "console/window/geometry.cpp:4: includes <SDL.h>: console/window uses the standard library "
      "only",
      "console/window/geometry.cpp:9: includes \"console/sdl/window.h\": console/window may use "
      "console/window, console only",
      "math/drill.cpp:3: includes \"console/sdl/window.h\": math may use math, shell, console "
      "only",
      "math/drill.cpp:4: includes \"language/words.h\": math may use math, shell, console only",
      "shell/menus.cpp:4: includes \"apps/programs.h\": shell may use shell, console only",
      "web/page_main.cpp:3: includes \"art/canvas.h\": web uses art through \"art/art.h\" only",
  };
  EXPECT_EQ(Report(SourceDir() / "tests/tools/data/include_fixture"), expected);
}

// The fixture lies inside this tree, under tests/, so its planted includes must not be reported
// here.
TEST(IncludeRules, TheProjectKeepsThem) {
  EXPECT_EQ(Report(SourceDir()), std::vector<std::string>{});
}

}  // namespace
