#include "console/sdl/sdl_backend.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/frame.h"
#include "console/pacing.h"
#include "console/runtime_error.h"
#include "console/sdl/quiet_standard_error.h"
#include "console/sdl/sdl_audio.h"
#include "console/sdl/x11_connection.h"
#include "console/wall_clock.h"
#include "console/window/key_translation.h"
#include "console/window/sharp_scaler.h"
#include "console/window/window_geometry.h"

namespace console::sdl {

namespace {

using window::FitPicture;
using window::KeyAction;
using window::PixelRect;
using window::PixelSize;
using window::RowRun;

constexpr PixelSize kFallbackWindowSize{704, 528};
constexpr PixelSize kMinimumWindowSize{352, 264};
constexpr Uint32 kFramePixelFormat = SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in a 32-bit word

// The icon that a task bar and a window switcher show for the window; none when the icon has no
// pixels (or not as many as its size says).
void SetWindowIcon(SDL_Window* window, const Frame& icon) {
  const auto pixel_count =
      static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
  if (icon.pixels.empty() || icon.pixels.size() != pixel_count) return;
  // SDL copies the pixels at once: the surface only lends them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
      icon.width * static_cast<int>(sizeof(std::uint32_t)), kFramePixelFormat);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

class WindowBackend final : public Backend {
 public:
  WindowBackend() : start_(std::chrono::steady_clock::now()) {}
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Sets up SDL and opens the window; false when there is no display to open it on.
  bool Open(std::string_view title, const Frame& icon, bool fullscreen);

  void Present(const Display& display) override;
  void PollInput(KeyBuffer& keys) override;
  void WaitForInput(KeyBuffer& keys, double until_s) override;
  void WaitUntil(double deadline_s, KeyBuffer& keys) override;
  double Now() override;
  double SecondsSinceMidnight() override;
  void PlayTones(std::span<const Tone> tones) override;
  JoystickSample SampleJoystick(const PointerArea& pointer_area) override;

 private:
  // Handles every event that has arrived; throws ProgramExit once the window is closed.
  void PumpEvents(KeyBuffer& keys);
  // The same without the throw; true when an event was handled.
  bool HandleArrivedEvents(KeyBuffer& keys);
  // Waits `timeout_s`, or until an event arrives if input_wakes, and handles what has arrived.
  void WaitForEvents(double timeout_s, KeyBuffer& keys, bool input_wakes = true);
  void HandleEvent(const SDL_Event& event, KeyBuffer& keys);
  void HandleKeyDown(const SDL_KeyboardEvent& event, KeyBuffer& keys);
  void ToggleFullscreen();

  // Draws the latest picture when the pacing says it is due.
  void ShowLatestWhenDue();
  void Draw();
  // The refresh rate of the display the window is on.
  void FollowDisplay();
  SDL_Texture* PictureTexture(PixelSize size);
  void DropTextures();
  PixelSize DrawableSize();
  // The middle of window pixel (x, y) in drawable pixels (the window's coordinates are smaller
  // than its drawable's on a high-DPI display); none while the window has no size.
  std::optional<std::pair<double, double>> DrawablePoint(int window_x, int window_y);

  void OpenStick(int device_index);
  void OpenFirstStick();
  void CloseStick();

  std::chrono::steady_clock::time_point start_;
  bool sdl_started_ = false;
  SDL_Window* window_ = nullptr;
  int x11_fd_ = -1;  // the X server connection, when the window is on X11
  SDL_Renderer* renderer_ = nullptr;
  // The renderer draws into the window's own pixels, which stay as they are between pictures
  // (the software renderer does; others may hand out a fresh buffer for every picture).
  bool keeps_contents_ = false;
  SDL_Texture* picture_texture_ = nullptr;  // the scaled picture, at its size in the window
  PixelSize picture_texture_size_{};
  window::SharpScaler scaler_;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before it covered the display by itself
  bool closed_ = false;

  const Display* display_ = nullptr;
  Pacing pacing_;
  FrameComposer composer_;  // its frame is the one the picture texture holds
  std::uint32_t shown_border_ = 0;
  bool texture_stale_ = false;  // an update of the texture failed: redo all of it

  bool swallow_text_ = false;  // the key just pressed also sends text that must not be typed
  KeyBuffer::Origin typed_origin_ = KeyBuffer::Origin::kPressed;  // of the text it sends

  SdlAudio audio_;

  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID stick_id_ = -1;
  bool mouse_seen_ = false;
  int mouse_x_ = 0;  // window coordinates of the last mouse position
  int mouse_y_ = 0;
};

bool WindowBackend::Open(std::string_view title, const Frame& icon, bool fullscreen) {
  // Without a display the terminal takes over, and the video drivers' complaints would be left
  // on it.
  const QuietStandardError quiet;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, std::string(title).c_str());
  // SDL would turn SIGINT and SIGTERM into a quit event, and the program would end as if its
  // window were closed, with success: a signal ends it as it ends any program instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  sdl_started_ = true;
  // SDL falls back to drivers that show nothing (offscreen) when the display cannot be reached.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") return false;
  // The picture is made and scaled on the processor. X11 shows it through shared memory, so no
  // GPU driver of tens of megabytes is loaded; elsewhere SDL's renderer only copies it.
  const bool x11 = driver == "x11";
  if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  PixelSize size = kFallbackWindowSize;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = window::DefaultWindowSize({usable.w, usable.h});
  window_ =
      SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return false;
  SetWindowIcon(window_, icon);
  SDL_SetWindowMinimumSize(window_, kMinimumWindowSize.width, kMinimumWindowSize.height);
  if (x11) x11_fd_ = X11ConnectionFd(window_);
  if (fullscreen) ToggleFullscreen();
  renderer_ = SDL_CreateRenderer(window_, -1, x11 ? SDL_RENDERER_SOFTWARE : 0);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info{};
  keeps_contents_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;

  // Without game controllers the mouse stands in for the joystick.
  static_cast<void>(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER));
  SDL_StartTextInput();
  FollowDisplay();
  pacing_.PictureLost();
  return true;
}

WindowBackend::~WindowBackend() {
  audio_.Stop();
  CloseStick();
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

// --- pictures ---

void WindowBackend::Present(const Display& display) {
  display_ = &display;
  pacing_.Presented(display);
  ShowLatestWhenDue();
}

void WindowBackend::ShowLatestWhenDue() {
  if (pacing_.DrawDue(Now())) Draw();
}

void WindowBackend::FollowDisplay() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  pacing_.SetRefreshRate(
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
}

PixelSize WindowBackend::DrawableSize() {
  PixelSize size{};
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    SDL_GetWindowSize(window_, &size.width, &size.height);
  }
  return size;
}

// The streaming texture for the scaled picture, made anew when the picture's size changes;
// nullptr when there is no room for a picture.
SDL_Texture* WindowBackend::PictureTexture(PixelSize size) {
  if (picture_texture_ != nullptr && picture_texture_size_ == size) return picture_texture_;
  DropTextures();
  if (size.width <= 0 || size.height <= 0) return nullptr;
  picture_texture_ = SDL_CreateTexture(renderer_, kFramePixelFormat, SDL_TEXTUREACCESS_STREAMING,
                                       size.width, size.height);
  if (picture_texture_ != nullptr) picture_texture_size_ = size;
  return picture_texture_;
}

void WindowBackend::DropTextures() {
  if (picture_texture_ != nullptr) SDL_DestroyTexture(picture_texture_);
  picture_texture_ = nullptr;
  picture_texture_size_ = {};
}

void WindowBackend::Draw() {
  const double now_s = Now();
  const bool blink_visible = BlinkVisibleAt(now_s);
  const PixelSize drawable = DrawableSize();
  const PixelRect picture = FitPicture(drawable);
  const std::uint32_t border = display_ != nullptr ? BorderRgb(*display_) : 0;
  const bool whole = pacing_.picture_lost() || texture_stale_ || border != shown_border_ ||
                     picture_texture_ == nullptr ||
                     picture_texture_size_ != PixelSize{picture.width, picture.height};
  SDL_Texture* texture = nullptr;
  if (display_ != nullptr) {
    texture = PictureTexture({picture.width, picture.height});
    composer_.Update(*display_, blink_visible);
  }
  std::vector<RowRun> runs;
  if (texture != nullptr) {
    // Only the window rows that show a changed row of the frame are scaled again.
    const Frame& frame = composer_.frame();
    runs = whole ? std::vector<RowRun>{{0, picture.height}}
                 : scaler_.RowsShowing(composer_.changed_rows(), picture.height);
    texture_stale_ = false;
    for (const RowRun& run : runs) {
      const SDL_Rect band{0, run.first, picture.width, run.count};
      void* pixels = nullptr;
      int pitch_bytes = 0;
      if (SDL_LockTexture(texture, &band, &pixels, &pitch_bytes) != 0) {
        texture_stale_ = true;
        continue;
      }
      scaler_.ScaleRows(frame.pixels.data(), frame.width, frame.height,
                        static_cast<std::uint32_t*>(pixels),
                        pitch_bytes / static_cast<int>(sizeof(std::uint32_t)), picture.width,
                        picture.height, run);
      SDL_UnlockTexture(texture);
    }
  }

  if (whole || !runs.empty()) {
    bool bands_sent = false;
    // The margin around the picture in the border colour, then the picture.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(border >> 16),
                           static_cast<Uint8>(border >> 8), static_cast<Uint8>(border),
                           SDL_ALPHA_OPAQUE);
    if (texture == nullptr) {
      SDL_RenderClear(renderer_);
    } else if (!whole && keeps_contents_) {
      // The window keeps the picture drawn last: only the changed bands are copied again, and
      // only they go to the display. The software renderer draws into the window's surface, so
      // once its drawing is done the bands are that surface's to send.
      std::vector<SDL_Rect> targets;
      for (const RowRun& run : runs) {
        const SDL_Rect band{0, run.first, picture.width, run.count};
        targets.push_back({picture.x, picture.y + run.first, picture.width, run.count});
        SDL_RenderCopy(renderer_, texture, &band, &targets.back());
      }
      if (SDL_RenderFlush(renderer_) == 0 &&
          SDL_UpdateWindowSurfaceRects(window_, targets.data(), static_cast<int>(targets.size())) ==
              0) {
        bands_sent = true;
      }
    } else {
      const int right = picture.x + picture.width;
      const int bottom = picture.y + picture.height;
      const SDL_Rect margins[] = {{0, 0, drawable.width, picture.y},
                                  {0, bottom, drawable.width, drawable.height - bottom},
                                  {0, picture.y, picture.x, picture.height},
                                  {right, picture.y, drawable.width - right, picture.height}};
      SDL_RenderFillRects(renderer_, margins, 4);
      const SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
      SDL_RenderCopy(renderer_, texture, nullptr, &target);
    }
    if (!bands_sent) SDL_RenderPresent(renderer_);
  }

  shown_border_ = border;
  pacing_.Drawn(now_s);
  // Sound is set up once the first picture is up, so that it does not delay it.
  audio_.Start();
}

// --- input and waiting ---

void WindowBackend::PollInput(KeyBuffer& keys) {
  PumpEvents(keys);
  ShowLatestWhenDue();
}

void WindowBackend::WaitForInput(KeyBuffer& keys, double until_s) {
  ShowLatestWhenDue();
  if (!keys.Empty()) return;
  audio_.Idle();
  const double now_s = Now();
  const Pacing::KeyWait wait = pacing_.StartKeyWait(now_s, until_s);
  WaitForEvents(wait.wake_s - now_s, keys, wait.input_wakes);
  ShowLatestWhenDue();
}

void WindowBackend::WaitUntil(double deadline_s, KeyBuffer& keys) {
  PumpEvents(keys);
  ShowLatestWhenDue();
  for (double now_s = Now(); now_s < deadline_s; now_s = Now()) {
    WaitForEvents(pacing_.WakeAt(now_s, deadline_s) - now_s, keys);
    ShowLatestWhenDue();
  }
}

void WindowBackend::PumpEvents(KeyBuffer& keys) {
  HandleArrivedEvents(keys);
  if (closed_) throw ProgramExit{};
}

bool WindowBackend::HandleArrivedEvents(KeyBuffer& keys) {
  SDL_PumpEvents();
  bool handled = false;
  SDL_Event event;
  while (!closed_ && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    HandleEvent(event, keys);
    handled = true;
  }
  return handled;
}

void WindowBackend::WaitForEvents(double timeout_s, KeyBuffer& keys, bool input_wakes) {
  // Whole milliseconds, rounded up so that a wait never ends before its time.
  const int timeout_ms = std::max(1, static_cast<int>(std::ceil(timeout_s * 1000.0)));
  if (!input_wakes) {
    SDL_Delay(static_cast<Uint32>(timeout_ms));
    HandleArrivedEvents(keys);
  } else if (x11_fd_ >= 0) {
    // On X11, SDL's own wait wakes itself up by sending an event to the window over a second
    // connection; one still on its way when the window is destroyed at the end is an error that
    // makes the X library end the process with status 1. Waiting on the connection itself needs
    // no wake-up. (SDL_PumpEvents has sent everything and taken every event already read.)
    if (!HandleArrivedEvents(keys)) {
      pollfd connection{x11_fd_, POLLIN, 0};
      ::poll(&connection, 1, timeout_ms);
      HandleArrivedEvents(keys);
    }
  } else {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms) == 1) HandleEvent(event, keys);
    HandleArrivedEvents(keys);
  }
  if (closed_) throw ProgramExit{};
}

void WindowBackend::HandleEvent(const SDL_Event& event, KeyBuffer& keys) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          pacing_.SetHidden(true);
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
          pacing_.SetHidden(false);
          pacing_.PictureLost();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          pacing_.PictureLost();
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          FollowDisplay();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      pacing_.PictureLost();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone with the device; the next picture makes a new one.
      DropTextures();
      pacing_.PictureLost();
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key, keys);
      break;
    case SDL_KEYUP:
      swallow_text_ = false;
      typed_origin_ = KeyBuffer::Origin::kPressed;
      break;
    case SDL_TEXTINPUT:
      if (swallow_text_) {
        swallow_text_ = false;
        break;
      }
      for (const Key key : window::TextInputKeys(event.text.text)) keys.Push(key, typed_origin_);
      break;
    case SDL_MOUSEMOTION:
      mouse_seen_ = true;
      mouse_x_ = event.motion.x;
      mouse_y_ = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A click of the first button (or a tap) is input as a key is, on the cell under it.
      if (event.button.button != SDL_BUTTON_LEFT || display_ == nullptr) break;
      if (const auto point = DrawablePoint(event.button.x, event.button.y)) {
        if (const std::optional<Click> cell = window::CellUnder(
                FitPicture(DrawableSize()), display_->columns(), point->first, point->second)) {
          keys.Push(*cell);
        }
      }
      break;
    case SDL_JOYDEVICEADDED:
      if (stick_id_ < 0) OpenStick(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      if (event.jdevice.which == stick_id_) {
        CloseStick();
        OpenFirstStick();
      }
      break;
    default:
      break;
  }
}

void WindowBackend::HandleKeyDown(const SDL_KeyboardEvent& event, KeyBuffer& keys) {
  const SDL_Keycode keycode = event.keysym.sym;
  window::KeyPress press;
  press.usage = static_cast<int>(event.keysym.scancode);
  press.symbol = (keycode & SDLK_SCANCODE_MASK) != 0 ? 0 : static_cast<char32_t>(keycode);
  press.alt = (event.keysym.mod & KMOD_ALT) != 0;
  press.num_lock = (event.keysym.mod & KMOD_NUM) != 0;
  const window::KeyOutcome outcome = window::TranslateKeyPress(press);
  swallow_text_ = outcome.swallow_text;
  typed_origin_ = event.repeat != 0 ? KeyBuffer::Origin::kRepeated : KeyBuffer::Origin::kPressed;
  if (outcome.action == KeyAction::kToggleFullscreen) {
    if (event.repeat == 0) ToggleFullscreen();
  } else if (outcome.action == KeyAction::kKey) {
    keys.Push(outcome.key, typed_origin_);
  }
}

void WindowBackend::ToggleFullscreen() {
  pacing_.PictureLost();
  if (HasWindowManager(window_)) {
    const Uint32 flags = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, flags) == 0) fullscreen_ = !fullscreen_;
    return;
  }
  // With no window manager to ask, the window itself covers its display, and goes back to where
  // it was; the picture follows the size it then reports.
  if (fullscreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    fullscreen_ = false;
    return;
  }
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  fullscreen_ = true;
}

// --- clock ---

double WindowBackend::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double WindowBackend::SecondsSinceMidnight() { return LocalSecondsSinceMidnight(); }

// --- sound ---

void WindowBackend::PlayTones(std::span<const Tone> tones) {
  // Without a device the program runs silently; the console keeps the tune's time all the same.
  audio_.PlayTones(tones);
}

// --- joystick ---

void WindowBackend::OpenStick(int device_index) {
  if (SDL_IsGameController(device_index) == SDL_TRUE) {
    controller_ = SDL_GameControllerOpen(device_index);
    if (controller_ != nullptr) {
      stick_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
      return;
    }
  }
  joystick_ = SDL_JoystickOpen(device_index);
  if (joystick_ == nullptr) return;
  if (SDL_JoystickNumAxes(joystick_) < 2) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    return;
  }
  stick_id_ = SDL_JoystickInstanceID(joystick_);
}

void WindowBackend::OpenFirstStick() {
  for (int index = 0; index < SDL_NumJoysticks() && stick_id_ < 0; ++index) OpenStick(index);
}

void WindowBackend::CloseStick() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  stick_id_ = -1;
}

JoystickSample WindowBackend::SampleJoystick(const PointerArea& pointer_area) {
  // A stick's moves wake no wait for input: the program's next wait wakes to read it again.
  if (controller_ != nullptr || joystick_ != nullptr) pacing_.StickRead();
  if (controller_ != nullptr) {
    return {window::StickReading(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX)),
            window::StickReading(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY)),
            0, 0};
  }
  if (joystick_ != nullptr) {
    return {window::StickReading(SDL_JoystickGetAxis(joystick_, 0)),
            window::StickReading(SDL_JoystickGetAxis(joystick_, 1)), 0, 0};
  }
  // The mouse stands in: at rest in the centre until it first moves over the window.
  if (!mouse_seen_) return {kStickCentre, kStickCentre, 0, 0};
  const auto point = DrawablePoint(mouse_x_, mouse_y_);
  if (!point) return {kStickCentre, kStickCentre, 0, 0};
  const StickReadings readings =
      window::MouseReadings(FitPicture(DrawableSize()), pointer_area, point->first, point->second);
  return {readings.x, readings.y, 0, 0};
}

std::optional<std::pair<double, double>> WindowBackend::DrawablePoint(int window_x, int window_y) {
  const PixelSize drawable = DrawableSize();
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  if (window_width <= 0 || window_height <= 0) return std::nullopt;
  return std::pair{(window_x + 0.5) * drawable.width / window_width,
                   (window_y + 0.5) * drawable.height / window_height};
}

}  // namespace

std::unique_ptr<Backend> OpenWindowBackend(std::string_view title, const Frame& icon,
                                           bool fullscreen) {
  const char* x11_display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool has_display = (x11_display != nullptr && *x11_display != '\0') ||
                           (wayland_display != nullptr && *wayland_display != '\0');
  if (!has_display) return nullptr;
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->Open(title, icon, fullscreen)) return nullptr;
  return backend;
}

}  // namespace console::sdl
