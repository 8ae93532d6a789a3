#include "console/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace console::sdl {

void PrintTo(const DeviceFormat& format, std::ostream* out) {
  *out << format.sample_rate_hz << " Hz, " << format.channels << " channel(s), " << format.bits
       << (format.is_signed ? "-bit signed" : "-bit unsigned");
}

namespace {

// SDL's dummy driver stands in for a sound card. A device opened in another format than the
// samples' would play them at another pitch and speed (two channels: an octave high, in half
// the time), and SDL's recordings hold the samples unchanged all the same.
TEST(SdlAudio, OpensTheDeviceInTheFormatOfTheToneGeneratorsSamples) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  const Tone beep{800, 0.25, 0};
  ASSERT_TRUE(audio.PlayTones({&beep, 1}));
  // ToneGenerator renders signed 16-bit mono samples at its own rate.
  EXPECT_EQ(audio.OpenedFormat(), (DeviceFormat{ToneGenerator::kSampleRate, 1, 16, true}));
  audio.Stop();
  EXPECT_EQ(audio.OpenedFormat(), DeviceFormat{});
}

}  // namespace
}  // namespace console::sdl
