// The draw-string interpreter on the graphics screen. The first byte picks the viewport and world
// window the strings draw under; the rest is split into draw-strings at line ends, so that the
// position and colour carried from one string to the next are fuzzed too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/graphics_screen.h"
#include "console/runtime_error.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  console::GraphicsScreen screen;
  switch (data[0] % 4) {
    case 1:
      screen.SetViewport(100, 50, 219, 149);
      break;
    case 2:
      screen.SetWindow(-1000, -1000, 1000, 1000, true);
      break;
    case 3:
      screen.SetViewport(0, 0, 9, 9);
      screen.SetWindow(0, 0, 1e-3, 1e-3, false);
      break;
    default:
      break;
  }
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view commands = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    try {
      screen.DrawString(commands);
    } catch (const console::RuntimeError& error) {
      Check(error.number() == console::error::kIllegalFunctionCall);
    }
  }
  for (int y = 0; y < console::GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < console::GraphicsScreen::kWidth; ++x) Check(screen.Pixel(x, y) < 4);
  }
  return 0;
}
