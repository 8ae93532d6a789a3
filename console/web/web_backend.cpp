#include "console/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"
#include "console/pacing.h"
#include "console/wall_clock.h"
#include "console/window/key_translation.h"
#include "console/window/window_geometry.h"

extern "C" {
void web_open();
void web_present(const std::uint8_t* rgba, int x, int y, int width, int height, int frame_width,
                 int frame_height, std::uint32_t border);
void web_wait(int timeout_ms, int input_wakes);
int web_take_input(int* out, char* text, int text_size);
int web_play(const std::int16_t* samples, int count, int rate);
int web_stick(int* out);

// Where the page shows the picture in a canvas of width x height pixels, by the window's rule:
// x, y, width and height, valid until the next call. web_console.js asks for it.
EMSCRIPTEN_KEEPALIVE const int* web_picture_rect(int width, int height) {
  static std::array<int, 4> rect{};
  const console::window::PixelRect picture = console::window::FitPicture({width, height});
  rect = {picture.x, picture.y, picture.width, picture.height};
  return rect.data();
}
}

namespace console::web {

namespace {

constexpr int kKeyFlagAlt = 1;
constexpr int kKeyFlagNumLock = 2;
constexpr int kKeyFlagRepeat = 4;
constexpr int kInputKey = 1;
constexpr int kInputClick = 2;
constexpr int kStickGamepad = 1;
constexpr int kStickPointer = 2;
constexpr int kStickLiftedFinger = 3;

// Set by Present and read by ShownText, which has no backend at hand. It points at the caller's
// display, so that must still exist when the text is read.
const Display* shown_display = nullptr;

class WebBackend final : public Backend {
 public:
  WebBackend() : start_ms_(emscripten_get_now()) { web_open(); }

  // The picture is drawn when the pacing says it is due, at a key read or in a wait.
  void Present(const Display& display) override {
    display_ = &display;
    shown_display = &display;
    pacing_.Presented(display);
  }

  void PollInput(KeyBuffer& keys) override {
    TakeKeys(keys);
    YieldWhenDue(keys);
  }

  void WaitForInput(KeyBuffer& keys, double until_s) override {
    TakeKeys(keys);
    if (!keys.Empty()) {
      YieldWhenDue(keys);
      return;
    }
    ShowLatestWhenDue();
    const double now_s = Now();
    const Pacing::KeyWait wait = pacing_.StartKeyWait(now_s, until_s);
    Wait(wait.wake_s - now_s, keys, wait.input_wakes);
    ShowLatestWhenDue();
  }

  void WaitUntil(double deadline_s, KeyBuffer& keys) override {
    TakeKeys(keys);
    ShowLatestWhenDue();
    for (double now_s = Now(); now_s < deadline_s; now_s = Now()) {
      Wait(pacing_.WakeAt(now_s, deadline_s) - now_s, keys);
      ShowLatestWhenDue();
    }
  }

  double Now() override { return (emscripten_get_now() - start_ms_) / 1000.0; }
  double SecondsSinceMidnight() override { return LocalSecondsSinceMidnight(); }

  void PlayTones(std::span<const Tone> tones) override {
    ToneGenerator generator;
    for (const Tone& tone : tones) generator.Queue(tone);
    samples_.resize(generator.SamplesQueued());
    generator.Render(samples_);
    // Before the first key or click the browser plays nothing: the tune's time passes silently.
    web_play(samples_.data(), static_cast<int>(samples_.size()), ToneGenerator::kSampleRate);
  }

  JoystickSample SampleJoystick(const PointerArea& pointer_area) override {
    std::array<int, 6> out{};
    const int stick = web_stick(out.data());
    pointer_lifted_ = stick == kStickLiftedFinger;
    switch (stick) {
      case kStickGamepad:
        // A gamepad's moves wake no wait for input: the program's next wait wakes to read it.
        pacing_.StickRead();
        return {window::StickReading(static_cast<std::int16_t>(out[0])),
                window::StickReading(static_cast<std::int16_t>(out[1])), 0, 0};
      case kStickPointer: {
        const window::PixelRect picture{out[2], out[3], out[4], out[5]};
        const StickReadings readings =
            window::MouseReadings(picture, pointer_area, out[0] + 0.5, out[1] + 0.5);
        return {readings.x, readings.y, 0, 0};
      }
      default:
        // At rest in the centre until the pointer first moves over the picture, and once a
        // finger is lifted.
        return {kStickCentre, kStickCentre, 0, 0};
    }
  }

  bool PointerLifted() override { return pointer_lifted_; }

 private:
  void Wait(double timeout_s, KeyBuffer& keys, bool input_wakes = true) {
    // Whole milliseconds, rounded up so that a wait never ends before its time.
    web_wait(std::max(1, static_cast<int>(std::ceil(timeout_s * 1000.0))), input_wakes ? 1 : 0);
    last_yield_s_ = Now();
    TakeKeys(keys);
  }

  // While the program is busy it lets the browser paint and deliver events once a frame.
  void YieldWhenDue(KeyBuffer& keys) {
    if (Now() - last_yield_s_ < pacing_.frame_interval_s()) return;
    ShowLatestWhenDue();
    web_wait(0, 1);
    last_yield_s_ = Now();
    TakeKeys(keys);
  }

  void TakeKeys(KeyBuffer& keys) {
    std::array<int, 6> out{};
    std::array<char, 16> text{};
    for (;;) {
      const int input = web_take_input(out.data(), text.data(), static_cast<int>(text.size()));
      if (input == kInputClick) {
        TakeClick(keys, out[0] + 0.5, out[1] + 0.5, {out[2], out[3], out[4], out[5]});
        continue;
      }
      if (input != kInputKey) return;
      window::KeyPress press;
      press.usage = out[0];
      press.symbol = static_cast<char32_t>(out[1]);
      const int flags = out[2];
      press.alt = (flags & kKeyFlagAlt) != 0;
      press.num_lock = (flags & kKeyFlagNumLock) != 0;
      const window::KeyOutcome outcome = window::TranslateKeyPress(press);
      const KeyBuffer::Origin origin = (flags & kKeyFlagRepeat) != 0 ? KeyBuffer::Origin::kRepeated
                                                                     : KeyBuffer::Origin::kPressed;
      if (outcome.action == window::KeyAction::kKey) {
        keys.Push(outcome.key, origin);
      } else if (outcome.action == window::KeyAction::kNone && !press.alt) {
        for (const Key key : window::TextInputKeys(text.data())) keys.Push(key, origin);
      }
    }
  }

  // A click at screen pixel (x, y), the picture at `picture`: a click on the text cell under it.
  void TakeClick(KeyBuffer& keys, double x_px, double y_px, window::PixelRect picture) {
    if (display_ == nullptr) return;
    if (const std::optional<Click> cell =
            window::CellUnder(picture, display_->columns(), x_px, y_px)) {
      keys.Push(*cell);
    }
  }

  void ShowLatestWhenDue() {
    const double now_s = Now();
    if (display_ == nullptr || !pacing_.DrawDue(now_s)) return;
    // The page keeps the picture it was shown last: only the changed rectangle goes to it.
    composer_.Update(*display_, BlinkVisibleAt(now_s));
    const Frame& frame = composer_.frame();
    const FrameRect changed = composer_.changed_rect();
    const std::uint32_t border = BorderRgb(*display_);
    if (changed.width > 0 || border != shown_border_) {
      const std::size_t size = static_cast<std::size_t>(changed.width) * changed.height * 4;
      if (rgba_.size() < size) rgba_.resize(size);
      std::uint8_t* out = rgba_.data();
      for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const std::uint32_t* row =
            frame.pixels.data() + static_cast<std::ptrdiff_t>(y) * frame.width + changed.x;
        for (int x = 0; x < changed.width; ++x) {
          *out++ = static_cast<std::uint8_t>(row[x] >> 16);
          *out++ = static_cast<std::uint8_t>(row[x] >> 8);
          *out++ = static_cast<std::uint8_t>(row[x]);
          *out++ = 0xFF;
        }
      }
      web_present(rgba_.data(), changed.x, changed.y, changed.width, changed.height, frame.width,
                  frame.height, border);
      shown_border_ = border;
    }
    pacing_.Drawn(now_s);
  }

  double start_ms_ = 0;
  double last_yield_s_ = 0;
  const Display* display_ = nullptr;
  Pacing pacing_;
  bool pointer_lifted_ = false;
  FrameComposer composer_;  // its frame is the picture the page shows
  std::uint32_t shown_border_ = 0;
  std::vector<std::uint8_t> rgba_;  // the changed rectangle of the frame, as the canvas takes it
  std::vector<std::int16_t> samples_;
};

}  // namespace

std::unique_ptr<Backend> OpenWebBackend() { return std::make_unique<WebBackend>(); }

std::string ShownText() {
  std::string text;
  if (shown_display == nullptr || shown_display->mode != ScreenMode::kText) return text;
  const TextScreen& screen = shown_display->text;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      AppendUtf8(text, Cp437ToUnicode(screen.At(row, column).code));
    }
    text += '\n';
  }
  return text;
}

}  // namespace console::web
