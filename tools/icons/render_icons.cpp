// The programs' icons: the title screen's house, drawn by the programs' own routine in each
// program's colours, cropped to a square and scaled.
//   render-icons <math-tutor|arts-tutor> <output-dir> <name> <size>...
//       writes <output-dir>/<size>x<size>/apps/<name>.png for each size, the folders of an icon
//       theme: the installed icons
//   render-icons --source <file.cpp> <size>
//       writes the C++ source of apps/window_icons.h: both windows' icons at that size
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/disk/system_disk_sync.h"
#include "console/frame.h"
#include "shell/program.h"
#include "tools/png/png.h"

namespace {

using console::Frame;

constexpr int kMaxSize_px = 1024;
constexpr int kMargin_px = 12;  // around the house, in active-picture pixels

// Each program's colours: the graphics screen's background and palette. math-tutor's house is
// the title screen's, magenta on blue; arts-tutor's is red, green and brown on yellow, so that
// the two are told apart at a glance, even at 16 pixels and by eyes that mix up red and green.
struct IconColours {
  std::string_view program;
  int background = 0;
  int palette = 0;
};
constexpr std::array<IconColours, 2> kIconColours{{{"math-tutor", 1, 1}, {"arts-tutor", 14, 0}}};

std::optional<IconColours> ColoursOf(std::string_view program) {
  for (const IconColours& colours : kIconColours) {
    if (colours.program == program) return colours;
  }
  return std::nullopt;
}

// A machine for drawing a still picture: no time passes, nothing is shown or heard. It needs no
// threads, so the tool also runs where the web page is built (under Node).
class StillPictureBackend final : public console::Backend {
 public:
  void Present(const console::Display&) override {}
  void PollInput(console::KeyBuffer&) override {}
  void WaitForInput(console::KeyBuffer&, double) override {}
  void WaitUntil(double, console::KeyBuffer&) override {}
  double Now() override { return 0; }
  double SecondsSinceMidnight() override { return 0; }
  void PlayTones(std::span<const console::Tone>) override {}
  console::JoystickSample SampleJoystick(const console::PointerArea&) override { return {}; }
};

// The 640x400 picture of the house on an otherwise empty graphics screen.
Frame HousePicture(const IconColours& colours) {
  StillPictureBackend backend;
  console::Console con(backend, console::DiskFileSystem());
  con.SetGraphicsScreen();
  con.SetGraphicsColour(colours.background, colours.palette);
  shell::DrawTitleHouse(con);
  Frame frame;
  console::ComposeFrame(con.display(), true, frame);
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

// The program's icon at `size` pixels a side.
Frame ProgramIcon(const IconColours& colours, int size) {
  const Frame house = HousePicture(colours);
  return Resize(CropToSquare(house, console::GraphicsColourRgb(colours.background, 0, 0)), size);
}

// A whole number from 1 to kMaxSize_px, or nothing.
std::optional<int> SizeFrom(std::string_view text) {
  int size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kMaxSize_px) {
    return std::nullopt;
  }
  return size;
}

int Usage() {
  std::fprintf(stderr,
               "usage: render-icons <math-tutor|arts-tutor> <output-dir> <name> <size 1-%d>...\n"
               "       render-icons --source <file.cpp> <size 1-%d>\n",
               kMaxSize_px, kMaxSize_px);
  return 2;
}

// The installed icons: one PNG file for each size.
int WriteIconTheme(const IconColours& colours, const std::filesystem::path& output_dir,
                   const std::string& name, const std::vector<int>& sizes) {
  for (const int size : sizes) {
    const std::filesystem::path folder =
        output_dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (name + ".png")).string();
    if (const std::string failure = png::WriteFile(path, ProgramIcon(colours, size));
        !failure.empty()) {
      std::fprintf(stderr, "render-icons: %s: %s\n", path.c_str(), failure.c_str());
      return 1;
    }
  }
  return 0;
}

// The windows' icons as C++: for each program a function that returns its icon (see
// apps/window_icons.h), the pixels written out as numbers.
int WriteWindowIconsSource(const std::string& path, int size) {
  std::ofstream out(path, std::ios::trunc);
  out << "// Generated by render-icons: the windows' icons, " << size << "x" << size
      << " pixels, drawn by the routine of the installed icons.\n"
      << "#include \"apps/window_icons.h\"\n\n#include <cstdint>\n#include <iterator>\n\nnamespace "
         "apps {\n";
  constexpr std::array<std::array<std::string_view, 2>, 2> kFunctions{
      {{"math-tutor", "MathTutorWindowIcon"}, {"arts-tutor", "ArtsTutorWindowIcon"}}};
  for (const auto& [program, function] : kFunctions) {
    const Frame icon = ProgramIcon(*ColoursOf(program), size);
    out << "\nconsole::Frame " << function << "() {\n  static const std::uint32_t kPixels[] = {";
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
      out << (i % 8 == 0 ? "\n      " : " ") << "0x" << std::hex << icon.pixels[i] << std::dec
          << ",";
    }
    out << "\n  };\n  return {" << size << ", " << size
        << ", {std::begin(kPixels), std::end(kPixels)}};\n}\n";
  }
  out << "\n}  // namespace apps\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "render-icons: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--source") {
    const std::optional<int> size = SizeFrom(args[2]);
    return size ? WriteWindowIconsSource(std::string(args[1]), *size) : Usage();
  }
  if (args.size() < 4) return Usage();
  const std::optional<IconColours> colours = ColoursOf(args[0]);
  std::vector<int> sizes;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const std::optional<int> size = SizeFrom(args[i]);
    if (!size) return Usage();
    sizes.push_back(*size);
  }
  if (!colours) return Usage();
  return WriteIconTheme(*colours, args[1], std::string(args[2]), sizes);
}
