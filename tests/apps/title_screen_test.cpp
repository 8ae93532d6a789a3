// The title screen of both programs against the house and belfry rendered by an independent
// implementation of the same graphics operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/scripted/scripted_backend.h"

namespace {

using console::scripted::ScriptedMachine;

std::vector<std::string> ReferenceRows() {
  const char* source_dir = std::getenv("TUTOR_SOURCE_DIR");
  std::ifstream file(std::string(source_dir ? source_dir : ".") +
                     "/tests/console/data/title-house.txt");
  std::vector<std::string> rows;
  for (std::string row; std::getline(file, row);) rows.push_back(row);
  return rows;
}

class TitleScreenTest : public ::testing::TestWithParam<void (*)(console::Console&)> {};

TEST_P(TitleScreenTest, HouseMatchesTheReference) {
  const std::vector<std::string> reference = ReferenceRows();
  ASSERT_EQ(reference.size(), 101u);
  ScriptedMachine machine;
  ASSERT_EQ(machine.Start(GetParam()), ScriptedMachine::Stop::kPaused);
  const console::Display& display = machine.console().display();
  ASSERT_EQ(display.mode, console::ScreenMode::kGraphics);
  EXPECT_EQ(display.graphics.background(), 1);
  EXPECT_EQ(display.graphics.palette(), 1);
  for (int y = 0; y <= 100; ++y) {
    for (int x = 20; x <= 120; ++x) {
      // Column 120 of rows 80-95 belongs to the title text's first letter, drawn by the reference
      // in another font.
      if (x == 120 && y >= 80 && y <= 95) continue;
      ASSERT_EQ(display.graphics.Pixel(x, y), reference[y][x - 20] - '0')
          << "pixel x=" << x << " y=" << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, TitleScreenTest,
                         ::testing::Values(&apps::RunMathTutor, &apps::RunArtsTutor));

}  // namespace
