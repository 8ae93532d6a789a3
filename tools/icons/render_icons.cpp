// Renders a program's icon from the title screen's house at the given sizes.
//   render-icons <palette 0|1> <output-dir> <name> <size>...
// writes <output-dir>/<size>x<size>/apps/<name>.png for each size, the folders of an icon theme.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/frame.h"
#include "console/scripted/scripted_backend.h"
#include "shell/program.h"
#include "tools/png/png.h"

namespace {

using console::Frame;

constexpr int kMaxSize_px = 1024;
constexpr int kBackground = 1;  // blue, as on the title screen
constexpr int kMargin_px = 12;  // around the house, in active-picture pixels

// The 640x400 picture of the house on an otherwise empty graphics screen.
Frame HousePicture(int palette) {
  console::scripted::ScriptedMachine machine;
  machine.Start([palette](console::Console& con) {
    con.SetGraphicsScreen();
    con.SetGraphicsColour(kBackground, palette);
    shell::DrawTitleHouse(con);
  });
  Frame frame;
  console::ComposeFrame(machine.console().display(), true, frame);
  return frame;
}

// The smallest square around every pixel that is not the background, with a margin; the house
// stays centred and any part of the square outside the picture is background.
Frame CropToSquare(const Frame& picture, std::uint32_t background) {
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  const int side = std::max(right - left, bottom - top) + 1 + 2 * kMargin_px;
  const int x0 = (left + right + 1 - side) / 2;
  const int y0 = (top + bottom + 1 - side) / 2;
  Frame square{side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side))};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int sx = x0 + x, sy = y0 + y;
      const bool inside = sx >= 0 && sx < picture.width && sy >= 0 && sy < picture.height;
      square.pixels[static_cast<std::size_t>(y * side + x)] =
          inside ? picture.pixels[static_cast<std::size_t>(sy * picture.width + sx)] : background;
    }
  }
  return square;
}

// The square picture at `size` pixels a side: enlarged by a whole number with nearest-neighbour
// sampling until it is at least that large, then reduced by averaging the area of each pixel,
// so that edges stay as sharp as the size allows.
Frame Resize(const Frame& square, int size) {
  const int factor = (size + square.width - 1) / square.width;
  const int big = square.width * factor;
  Frame out{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size))};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The source area of this pixel, in pixels of the enlarged picture.
      const int bx0 = x * big / size, bx1 = (x + 1) * big / size;
      const int by0 = y * big / size, by1 = (y + 1) * big / size;
      std::array<long, 3> sum{};
      for (int by = by0; by < by1; ++by) {
        for (int bx = bx0; bx < bx1; ++bx) {
          const std::uint32_t rgb =
              square.pixels[static_cast<std::size_t>((by / factor) * square.width + bx / factor)];
          for (int c = 0; c < 3; ++c)
            sum[static_cast<std::size_t>(c)] += (rgb >> (16 - 8 * c)) & 0xFF;
        }
      }
      const long count = static_cast<long>(bx1 - bx0) * (by1 - by0);
      std::uint32_t rgb = 0;
      for (int c = 0; c < 3; ++c) {
        rgb = (rgb << 8) |
              static_cast<std::uint32_t>((sum[static_cast<std::size_t>(c)] + count / 2) / count);
      }
      out.pixels[static_cast<std::size_t>(y * size + x)] = rgb;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string palette = argc >= 5 ? argv[1] : "";
  std::vector<int> sizes;
  for (int i = 4; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 ||
        size > kMaxSize_px) {
      sizes.clear();
      break;
    }
    sizes.push_back(size);
  }
  if ((palette != "0" && palette != "1") || sizes.empty()) {
    std::fprintf(stderr, "usage: render-icons <palette 0|1> <output-dir> <name> <size 1-%d>...\n",
                 kMaxSize_px);
    return 2;
  }
  const Frame square =
      CropToSquare(HousePicture(std::stoi(palette)), console::GraphicsColourRgb(kBackground, 0, 0));
  for (const int size : sizes) {
    const std::filesystem::path folder = std::filesystem::path(argv[2]) /
                                         (std::to_string(size) + "x" + std::to_string(size)) /
                                         "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (std::string(argv[3]) + ".png")).string();
    if (const std::string failure = png::WriteFile(path, Resize(square, size)); !failure.empty()) {
      std::fprintf(stderr, "render-icons: %s: %s\n", path.c_str(), failure.c_str());
      return 1;
    }
  }
  return 0;
}
