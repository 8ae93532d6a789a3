// Looks at the programs' window from outside, for the end-to-end test under Xvfb.
//   window-check screen <window-id> <screen> <timeout-s> [png-file]
//       Grabs the window again and again until it shows the named screen (or the time is up),
//       checking characters, colours and positions cell by cell; saves the last grab as PNG.
//   window-check close <window-id>
//       Asks the window to close, as a window manager's close button does.
//   window-check cell <window-id> <row> <column> <columns>
//       Prints "X Y", the middle of that text cell of a grid `columns` wide (40 or 80) in window
//       coordinates, where the window puts the picture: where a click on the cell goes.
//   window-check icon <window-id> <png-file>
//       Saves the icon that the window gives the window manager (_NET_WM_ICON) as PNG; fails when
//       it gives none, more than one size, or one that is not wholly opaque.
//   window-check keysym <keysym-name>
//       Puts the keysym (and its capital) on a spare keycode of the server's keymap, so that
//       xdotool types it without changing the keymap while the program reads the key.
//   window-check audio <raw-file> <play-string>
//       Checks a recording of SDL's "disk" audio driver (48000 Hz mono S16) sample by sample
//       against the tone generator's rendering of the play-string.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/font.h"
#include "console/frame.h"
#include "console/music.h"
#include "console/window/window_geometry.h"
#include "tests/support/disk_recording.h"
#include "tools/png/png.h"

namespace {

using console::window::PixelRect;

// The standard 16-colour PC palette.
constexpr std::uint32_t kPcColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
std::uint32_t Pc(int colour) { return kPcColours[colour & 15]; }
// Graphics palette 1: cyan, magenta, white.
constexpr std::uint32_t kCyan = 0x55FFFF;
constexpr std::uint32_t kMagenta = 0xFF55FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

enum class Mode { kText40, kText80, kGraphics };

// Characters at a row and column, in foreground and background RGB.
struct CellText {
  int row = 1;
  int column = 1;
  std::string text;
  std::uint32_t fg = 0;
  std::uint32_t bg = 0;
};

// One pixel of the 320x200 graphics screen.
struct GraphicsPixel {
  int x = 0;
  int y = 0;
  std::uint32_t rgb = 0;
  const char* what = "";
};

struct Screen {
  const char* name = "";
  Mode mode = Mode::kText40;
  std::uint32_t border = 0;
  std::vector<CellText> cells;
  std::vector<GraphicsPixel> pixels;
};

CellText Text(int row, int column, std::string text, int fg, int bg) {
  return {row, column, std::move(text), Pc(fg), Pc(bg)};
}
std::string Repeat(int code, int count) { return std::string(count, static_cast<char>(code)); }

// The title screen: graphics, background blue, palette 1; the house and the texts.
Screen TitleScreen(const char* name, const char* title) {
  const std::uint32_t blue = Pc(1);
  return {name,
          Mode::kGraphics,
          blue,
          {{8, 21, "Welcome to", kWhite, blue},
           {11, 16, title, kWhite, blue},
           {23, 8, "Press any key to continue", kWhite, blue}},
          {{65, 50, kMagenta, "house body"},
           {65, 87, kCyan, "door"},
           {65, 20, kCyan, "belfry"},
           {60, 100, kWhite, "base line"},
           {5, 5, blue, "sky"},
           {200, 150, blue, "background"}}};
}

// The notice screen: 80 columns, white on blue, red border.
Screen NoticeScreen(const char* name, const char* notice) {
  return {name,
          Mode::kText80,
          Pc(4),
          {Text(6, 30, notice, 7, 1), Text(23, 28, "Press any key to continue", 7, 1),
           Text(1, 1, "   ", 7, 1), Text(25, 78, "   ", 7, 1)},
          {}};
}

// The main menu frame of both programs, with the toggle and the items as given.
Screen MainMenu(const char* name, const std::vector<const char*>& items, int highlighted,
                bool sound_on) {
  Screen screen{name, Mode::kText40, Pc(4), {}, {}};
  std::vector<CellText>& cells = screen.cells;
  cells = {
      Text(1, 1, Repeat(' ', 40), 7, 1),  // cleared to white on blue
      Text(2, 4, "\xC9" + Repeat(205, 11), 3, 4),
      Text(2, 16, "Main Menu", 3, 4),
      Text(2, 25, Repeat(205, 11) + "\xBB", 3, 4),
      Text(18, 4, "\xC8" + Repeat(205, 31) + "\xBC", 3, 4),
      Text(3, 37, " ", 5, 0),  // the shadow
      Text(19, 5, Repeat(' ', 33), 5, 0),
      Text(3, 11, "\xDA" + Repeat(196, 17) + "\xBF", 7, 4),
      Text(4, 11, "\xB3YOUR OPTIONS ARE:\xB3", 7, 4),
      Text(5, 11, "\xC0" + Repeat(196, 17) + "\xD9", 7, 4),
      Text(16, 14, "SOUND -", 7, 4),
      Text(16, 22, "OFF", 7, sound_on ? 4 : 1),
      Text(16, 26, "ON", 7, sound_on ? 1 : 4),
      Text(20, 1, Repeat(' ', 40), 7, 1),
  };
  for (int row = 3; row <= 17; ++row) {
    cells.push_back(Text(row, 4, "\xBA", 3, 4));
    cells.push_back(Text(row, 36, "\xBA", 3, 4));
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int item = static_cast<int>(i) + 1;
    cells.push_back(Text(6 + item, 8, items[i], 7, item == highlighted ? 1 : 4));
  }
  return screen;
}

// SPELLING asking for the word it showed: the empty box where the word stood and the score.
Screen SpellingQuestion(const char* name) {
  return {name,
          Mode::kText40,
          Pc(5),
          {Text(6, 1, Repeat(' ', 13) + "Now spell it!" + Repeat(' ', 14), 7, 1),
           Text(7, 15, "\xC9" + Repeat(205, 9) + "\xBB", 7, 1),
           Text(8, 15, "\xBA" + Repeat(' ', 9) + "\xBA", 7, 1),
           Text(9, 15, "\xC8" + Repeat(205, 9) + "\xBC", 7, 1),
           Text(19, 1, "\xB3SCORE - 0   \xB3", 2, 1),
           Text(23, 2, "Press \x19 to see word again, ESC to quit", 7, 1)},
          {}};
}

Screen WithBorder(Screen screen, int border) {
  screen.border = Pc(border);
  return screen;
}

// The art menu, with the border as given (a picture leaves its own); END, highlighted, blinks.
Screen ArtMenu(const char* name, int border) {
  return {name,
          Mode::kText40,
          Pc(border),
          {Text(9, 17, "Art Menu", 1, 7), Text(10, 15, "DRAW", 5, 7),
           Text(12, 15, "SPACE TUNNELS", 5, 7), Text(14, 15, "SPACE RIBBONS", 5, 7)},
          {}};
}

// The level menu over the main menu, END highlighted.
Screen LevelMenu(const char* name) {
  return {name,
          Mode::kText40,
          Pc(4),
          {Text(9, 15, "\xC9\xCD\xCD", 1, 7), Text(9, 18, "Level Menu", 1, 7),
           Text(10, 17, "LEVEL 1", 5, 7), Text(13, 17, "LEVEL 4", 5, 7), Text(14, 17, "END", 5, 0),
           Text(16, 16, Repeat(' ', 16), 5, 0), Text(7, 8, "ADDITION", 7, 1)},
          {}};
}

const std::vector<const char*> kMathItems = {"ADDITION AND SUBTRACTION",
                                             "MULTIPLICATION AND DIVISION", "ALGEBRA", "END"};
const std::vector<const char*> kArtsItems = {"MUSIC", "ART", "SPELLING", "ENGLISH", "END"};

std::vector<Screen> Screens() {
  return {
      TitleScreen("math-title", "PIPPINWOOD  Ver. 2.6b"),
      TitleScreen("arts-title", "PIPPINWOOD  Ver. 2.6a"),
      NoticeScreen("math-notice", "PIPPINWOOD Ver. 2.6b"),
      NoticeScreen("arts-notice", "PIPPINWOOD Ver. 2.6a"),
      MainMenu("math-menu", kMathItems, 4, true),
      MainMenu("math-menu-first-item", kMathItems, 1, true),
      MainMenu("math-menu-sound-off", kMathItems, 1, false),
      LevelMenu("math-level-menu"),
      MainMenu("arts-menu", kArtsItems, 5, true),
      MainMenu("arts-menu-spelling", kArtsItems, 3, true),
      // Back from the art menu after a picture, which left its border.
      WithBorder(MainMenu("arts-menu-art-after-picture", kArtsItems, 2, true), 5),
      ArtMenu("arts-art-menu", 4),
      ArtMenu("arts-art-menu-after-picture", 5),
      SpellingQuestion("arts-spelling-question"),
      // The probe's blinking line, in both phases of the blink.
      {"probe-blink-shown", Mode::kText40, Pc(2), {Text(12, 14, "window probe", 15, 1)}, {}},
      {"probe-blink-hidden", Mode::kText40, Pc(2), {Text(12, 14, Repeat(' ', 12), 15, 1)}, {}},
  };
}

// --- pictures ---

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF000000;  // no colour
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int distance = 0;
  for (int shift : {0, 8, 16}) {
    distance = std::max(distance, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                           static_cast<int>((b >> shift) & 0xFF)));
  }
  return distance;
}

// A solid area: the colour within rounding.
bool Near(std::uint32_t got, std::uint32_t want) {
  return got <= 0xFFFFFF && ChannelDistance(got, want) <= 24;
}

// A glyph pixel: its colour, allowing for the smoothing of the last scaling step where a picture
// pixel is not a whole number of window pixels, but always nearer to it than to the other colour.
bool GlyphPixelMatches(std::uint32_t got, std::uint32_t want, std::uint32_t other) {
  return got <= 0xFFFFFF && ChannelDistance(got, want) <= 64 &&
         ChannelDistance(got, want) < ChannelDistance(got, other);
}

std::string Hex(std::uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

// Samples the window at a point of the 640x400 active picture.
class PictureSampler {
 public:
  explicit PictureSampler(const Image& image)
      : image_(image), picture_(console::window::FitPicture({image.width, image.height})) {}
  std::uint32_t At(double active_x, double active_y) const {
    const int x =
        picture_.x +
        static_cast<int>(std::floor(active_x * picture_.width / console::kActiveWidth_px));
    const int y =
        picture_.y +
        static_cast<int>(std::floor(active_y * picture_.height / console::kActiveHeight_px));
    return image_.At(x, y);
  }
  const PixelRect& picture() const { return picture_; }

 private:
  const Image& image_;
  PixelRect picture_;
};

// The differences between the window and the screen, one line each.
std::vector<std::string> Differences(const Image& image, const Screen& screen) {
  std::vector<std::string> differences;
  const PictureSampler sampler(image);
  const PixelRect& picture = sampler.picture();
  if (picture.width <= 0) return {"the window has no size"};

  // The border margin, midway between the picture and each edge of the window.
  const int mid_x = image.width / 2;
  const int mid_y = image.height / 2;
  const int right = picture.x + picture.width;
  const int bottom = picture.y + picture.height;
  const struct {
    const char* side;
    int x;
    int y;
  } margins[] = {{"left", picture.x / 2, mid_y},
                 {"right", (right + image.width) / 2, mid_y},
                 {"top", mid_x, picture.y / 2},
                 {"bottom", mid_x, (bottom + image.height) / 2}};
  for (const auto& margin : margins) {
    const std::uint32_t got = image.At(margin.x, margin.y);
    if (!Near(got, screen.border)) {
      differences.push_back(std::string("border margin (") + margin.side + "): " + Hex(got) +
                            ", want " + Hex(screen.border));
    }
  }

  // Glyph pixels: 8x16 in 80 columns, 8x8 doubled both ways in 40 and on the graphics screen.
  const bool eight_by_eight = screen.mode != Mode::kText80;
  const int glyph_rows = eight_by_eight ? 8 : 16;
  const double pixel_width = eight_by_eight ? 2.0 : 1.0;
  const double pixel_height = eight_by_eight ? 2.0 : 1.0;
  for (const CellText& cells : screen.cells) {
    for (std::size_t i = 0; i < cells.text.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(cells.text[i]);
      const int column = cells.column + static_cast<int>(i);
      int wrong = 0;
      std::string first;
      for (int glyph_y = 0; glyph_y < glyph_rows; ++glyph_y) {
        const std::uint8_t bits =
            eight_by_eight ? console::Glyph8x8(code)[glyph_y] : console::Glyph8x16(code)[glyph_y];
        for (int glyph_x = 0; glyph_x < 8; ++glyph_x) {
          const double x = ((column - 1) * 8 + glyph_x + 0.5) * pixel_width;
          const double y = ((cells.row - 1) * glyph_rows + glyph_y + 0.5) * pixel_height;
          const bool lit = ((bits << glyph_x) & 0x80) != 0;
          const std::uint32_t want = lit ? cells.fg : cells.bg;
          const std::uint32_t got = sampler.At(x, y);
          if (GlyphPixelMatches(got, want, lit ? cells.bg : cells.fg)) continue;
          if (wrong++ == 0) {
            first = " (glyph pixel " + std::to_string(glyph_x) + "," + std::to_string(glyph_y) +
                    ": " + Hex(got) + ", want " + Hex(want) + ")";
          }
        }
      }
      if (wrong > 0) {
        differences.push_back("row " + std::to_string(cells.row) + " column " +
                              std::to_string(column) + " character " + std::to_string(code) + ": " +
                              std::to_string(wrong) + " pixels differ" + first);
      }
    }
  }

  for (const GraphicsPixel& pixel : screen.pixels) {
    const std::uint32_t got = sampler.At(pixel.x * 2 + 1.0, pixel.y * 2 + 1.0);
    if (!Near(got, pixel.rgb)) {
      differences.push_back(std::string(pixel.what) + " at (" + std::to_string(pixel.x) + "," +
                            std::to_string(pixel.y) + "): " + Hex(got) + ", want " +
                            Hex(pixel.rgb));
    }
  }
  return differences;
}

// --- X11 ---

bool x_error_seen = false;
int RecordXError(Display*, XErrorEvent*) {
  x_error_seen = true;
  return 0;
}

int Shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Prints where the middle of text cell (row, column) of a grid `columns` wide lies in the window.
int PrintCell(Display* display, Window window, int row, int column, int columns) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || x_error_seen || columns <= 0) {
    std::fprintf(stderr, "cell: no such window\n");
    return 1;
  }
  const PixelRect picture = console::window::FitPicture({attributes.width, attributes.height});
  std::printf("%d %d\n", picture.x + (2 * column - 1) * picture.width / (2 * columns),
              picture.y + (2 * row - 1) * picture.height / 50);
  return 0;
}

// The window's contents, or nothing when it cannot be read (not mapped yet, or gone).
std::optional<Image> Grab(Display* display, Window window) {
  x_error_seen = false;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || x_error_seen ||
      attributes.map_state != IsViewable) {
    return {};
  }
  XImage* ximage = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                             static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  XSync(display, False);
  if (ximage == nullptr || x_error_seen) {
    if (ximage != nullptr) XDestroyImage(ximage);
    return {};
  }
  Image image{attributes.width, attributes.height, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const int red_shift = Shift(ximage->red_mask);
  const int green_shift = Shift(ximage->green_mask);
  const int blue_shift = Shift(ximage->blue_mask);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long value = XGetPixel(ximage, x, y);
      const auto channel = [value](unsigned long mask, int shift) {
        return static_cast<std::uint32_t>(((value & mask) >> shift) & 0xFF);
      };
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          channel(ximage->red_mask, red_shift) << 16 |
          channel(ximage->green_mask, green_shift) << 8 | channel(ximage->blue_mask, blue_shift);
    }
  }
  XDestroyImage(ximage);
  return image;
}

void SavePng(const Image& image, const std::string& path) {
  console::Frame frame{image.width, image.height, image.pixels};
  if (const std::string failure = png::WriteFile(path, frame); !failure.empty()) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), failure.c_str());
  }
}

int CheckScreen(Display* display, Window window, const std::string& name, double timeout_s,
                const std::string& png_path) {
  const std::vector<Screen> screens = Screens();
  const Screen* screen = nullptr;
  for (const Screen& candidate : screens) {
    if (name == candidate.name) screen = &candidate;
  }
  if (screen == nullptr) {
    std::fprintf(stderr, "window-check: no screen named %s\n", name.c_str());
    return 2;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  std::optional<Image> last;
  std::vector<std::string> differences{"the window could not be read"};
  for (;;) {
    if (std::optional<Image> image = Grab(display, window)) {
      differences = Differences(*image, *screen);
      last = std::move(image);
      if (differences.empty()) break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    // Waiting for the program to draw the screen; the result does not depend on how long.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (last && !png_path.empty()) SavePng(*last, png_path);
  if (differences.empty()) {
    std::printf("%s: shown\n", name.c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: not shown within %.0f s; %zu differences:\n", name.c_str(), timeout_s,
               differences.size());
  for (std::size_t i = 0; i < differences.size() && i < 12; ++i) {
    std::fprintf(stderr, "  %s\n", differences[i].c_str());
  }
  return 1;
}

int CloseWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return x_error_seen ? 1 : 0;
}

// _NET_WM_ICON holds each size as its width, its height and its pixels (0xAARRGGBB), each a
// 32-bit value that Xlib hands over in a long.
int SaveIcon(Display* display, Window window, const std::string& png_path) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom icon_atom = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, window, icon_atom, 0, 1 << 24, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) != Success ||
      data == nullptr) {
    std::fprintf(stderr, "window-check: the window has no icon\n");
    return 1;
  }
  const std::vector<unsigned long> values(reinterpret_cast<unsigned long*>(data),
                                          reinterpret_cast<unsigned long*>(data) + count);
  XFree(data);
  if (format != 32 || values.size() < 2 || values[0] * values[1] + 2 != values.size()) {
    std::fprintf(stderr, "window-check: the icon is not one picture (%zu values)\n", values.size());
    return 1;
  }
  Image icon{static_cast<int>(values[0]), static_cast<int>(values[1]), {}};
  for (std::size_t i = 2; i < values.size(); ++i) {
    if ((values[i] & 0xFF000000UL) != 0xFF000000UL) {
      std::fprintf(stderr, "window-check: icon pixel %zu is not opaque\n", i - 2);
      return 1;
    }
    icon.pixels.push_back(static_cast<std::uint32_t>(values[i] & 0xFFFFFFUL));
  }
  SavePng(icon, png_path);
  std::printf("icon %dx%d\n", icon.width, icon.height);
  return 0;
}

// xdotool types a keysym that no key carries by mapping it onto a spare keycode, sending the key
// and mapping the keycode back at once: a program that looks the keycode up only after it has
// been mapped back reads no character. A keysym in the keymap before the program starts leaves
// nothing to race. (The server must run with -noreset, or the keymap is reset as soon as this
// client, the only one, disconnects.)
int AddKeysym(Display* display, const char* name) {
  const KeySym keysym = XStringToKeysym(name);
  if (keysym == NoSymbol) {
    std::fprintf(stderr, "window-check: no keysym named %s\n", name);
    return 2;
  }
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int per_keycode = 0;
  KeySym* map =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_keycode);
  if (map == nullptr || per_keycode < 2) {
    std::fprintf(stderr, "window-check: cannot read the keymap\n");
    return 1;
  }
  for (int code = last; code >= first; --code) {
    KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * per_keycode;
    if (std::any_of(symbols, symbols + per_keycode, [](KeySym s) { return s != NoSymbol; })) {
      continue;
    }
    XConvertCase(keysym, &symbols[0], &symbols[1]);
    XChangeKeyboardMapping(display, code, per_keycode, symbols, 1);
    XFree(map);
    XSync(display, False);
    return x_error_seen ? 1 : 0;
  }
  XFree(map);
  std::fprintf(stderr, "window-check: no spare keycode for %s\n", name);
  return 1;
}

// --- sound ---

int CheckAudio(const std::string& path, const std::string& play_string) {
  const std::vector<std::int16_t> recorded = tutor_test::ReadDiskRecording(path);
  console::MusicState music;
  console::ToneGenerator generator;
  for (const console::Tone& tone : music.Parse(play_string)) generator.Queue(tone);
  std::vector<std::int16_t> expected(generator.SamplesQueued());
  generator.Render(expected);

  // Both start with silence of their own length: compare from the first sound on.
  auto first_sound = [](const std::vector<std::int16_t>& samples) {
    std::size_t at = 0;
    while (at < samples.size() && samples[at] == 0) ++at;
    return at;
  };
  const std::size_t recorded_start = first_sound(recorded);
  const std::size_t expected_start = first_sound(expected);
  const std::size_t length = expected.size() - expected_start;
  if (recorded.size() - recorded_start < length) {
    std::fprintf(stderr, "audio: %zu samples of the tune recorded, want %zu\n",
                 recorded.size() - recorded_start, length);
    return 1;
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (recorded[recorded_start + i] != expected[expected_start + i]) {
      std::fprintf(stderr, "audio: sample %zu of the tune is %d, want %d\n", i,
                   recorded[recorded_start + i], expected[expected_start + i]);
      return 1;
    }
  }
  for (std::size_t i = recorded_start + length; i < recorded.size(); ++i) {
    if (recorded[i] != 0) {
      std::fprintf(stderr, "audio: sound %zu samples after the tune's end\n",
                   i - recorded_start - length);
      return 1;
    }
  }
  std::printf("audio: the tune's %zu samples (%.3f s) came through unchanged\n", length,
              static_cast<double>(length) / console::ToneGenerator::kSampleRate);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: window-check screen <window-id> <screen> <timeout-s> [png-file]\n"
               "       window-check close <window-id>\n"
               "       window-check cell <window-id> <row> <column> <columns>\n"
               "       window-check icon <window-id> <png-file>\n"
               "       window-check keysym <keysym-name>\n"
               "       window-check audio <raw-file> <play-string>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "audio") return argc == 4 ? CheckAudio(argv[2], argv[3]) : Usage();
  if (command != "screen" && command != "close" && command != "keysym" && command != "icon" &&
      command != "cell") {
    return Usage();
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window-check: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(&RecordXError);
  const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  int status = 2;
  if (command == "keysym") {
    status = argc == 3 ? AddKeysym(display, argv[2]) : Usage();
  } else if (command == "close") {
    status = CloseWindow(display, window);
  } else if (command == "icon") {
    status = argc == 4 ? SaveIcon(display, window, argv[3]) : Usage();
  } else if (command == "cell") {
    status = argc == 6 ? PrintCell(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                                   std::atoi(argv[5]))
                       : Usage();
  } else if (argc == 5 || argc == 6) {
    status = CheckScreen(display, window, argv[3], std::atof(argv[4]), argc == 6 ? argv[5] : "");
  } else {
    status = Usage();
  }
  XCloseDisplay(display);
  return status;
}
