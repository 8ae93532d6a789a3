// The sound device through SDL's audio subsystem alone, so that it needs no display: the window
// plays through it, and so does the terminal when an audio device can be opened.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "console/audio_output.h"
#include "console/music.h"

namespace console::sdl {

// The format an audio device plays: SDL converts to it from the format the device was opened
// with, which must be that of ToneGenerator's samples.
struct DeviceFormat {
  int sample_rate_hz = 0;
  int channels = 0;
  int bits = 0;
  bool is_signed = false;
  bool operator==(const DeviceFormat&) const = default;
};

// The device is opened at the first tune and closed again after a few seconds of quiet, or once
// it is lost; SDL's audio thread pulls the samples from a ToneGenerator under the device lock.
class SdlAudio final : public AudioOutput {
 public:
  SdlAudio() = default;
  ~SdlAudio() override { Stop(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Sets up SDL's audio subsystem the first time it is called (the first tune does it
  // otherwise); false when SDL has no audio.
  bool Start();
  // Closes the device and gives SDL's audio subsystem back, and SDL itself when nothing else of
  // it is in use. An owner that uses more of SDL calls it before SDL_Quit.
  void Stop();

  // False when SDL has no audio or no device can be opened.
  bool PlayTones(std::span<const Tone> tones) override;
  void Idle() override;

  // The format the open device was asked for; all zero while none is open.
  DeviceFormat OpenedFormat() const { return opened_format_; }

 private:
  bool OpenDevice();
  void CloseDevice();
  bool DeviceLost() const;
  double Now() const;

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool started_ = false;       // Start() has been called
  bool subsystem_up_ = false;  // SDL's audio subsystem is set up and ours to give back
  std::uint32_t device_ = 0;   // SDL_AudioDeviceID, 0 while closed
  DeviceFormat opened_format_;
  double busy_until_s_ = 0;  // when the tones queued so far have been played
  ToneGenerator tones_;      // pulled by the audio thread under the device lock
};

}  // namespace console::sdl
