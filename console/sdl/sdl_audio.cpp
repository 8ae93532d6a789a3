#include "console/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <type_traits>

#include "console/sdl/quiet_standard_error.h"

namespace console::sdl {

namespace {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>);

constexpr int kBufferSamples = 1024;
// The device is closed when it has had nothing to play for this long, so that its thread does
// not wake up dozens of times a second while the program waits for a key.
constexpr double kLinger_s = 5.0;

void SDLCALL FillAudio(void* generator, Uint8* stream, int length_bytes) {
  // SDL holds the device lock while it calls this.
  static_cast<ToneGenerator*>(generator)->Render(std::span<std::int16_t>(
      reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length_bytes) / 2));
}

}  // namespace

bool SdlAudio::Start() {
  if (!started_) {
    started_ = true;
    // With audio as SDL's only use nothing reads SDL's quit event, so SIGINT and SIGTERM stay
    // with the program.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const QuietStandardError quiet;
    subsystem_up_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  return subsystem_up_;
}

void SdlAudio::Stop() {
  CloseDevice();
  if (!subsystem_up_) return;
  subsystem_up_ = false;
  const QuietStandardError quiet;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlAudio::PlayTones(std::span<const Tone> tones) {
  if (!Start()) return false;
  if (DeviceLost()) CloseDevice();
  if (device_ == 0 && !OpenDevice()) return false;
  SDL_LockAudioDevice(device_);
  for (const Tone& tone : tones) tones_.Queue(tone);
  SDL_UnlockAudioDevice(device_);
  busy_until_s_ = std::max(busy_until_s_, Now()) + TotalSeconds(tones);
  return true;
}

void SdlAudio::Idle() {
  if (device_ != 0 && (DeviceLost() || Now() > busy_until_s_ + kLinger_s)) CloseDevice();
}

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = ToneGenerator::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &FillAudio;
  wanted.userdata = &tones_;
  const QuietStandardError quiet;
  // No changes allowed: SDL converts to whatever the device plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return false;
  opened_format_ = {wanted.freq, wanted.channels, SDL_AUDIO_BITSIZE(wanted.format),
                    SDL_AUDIO_ISSIGNED(wanted.format) != 0};
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::CloseDevice() {
  if (device_ == 0) return;
  {
    const QuietStandardError quiet;
    SDL_CloseAudioDevice(device_);
  }
  device_ = 0;
  opened_format_ = {};
  tones_ = ToneGenerator{};
}

// A device that was unplugged, or whose sound server went away, plays no more.
bool SdlAudio::DeviceLost() const {
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

double SdlAudio::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace console::sdl
