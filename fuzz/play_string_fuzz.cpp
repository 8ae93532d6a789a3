// The play-string parser and the tone generator: any string either raises error 5 or gives tones
// whose rendering lasts their length to the sample. The input is split into play-strings at line
// ends, so that the octave, length and tempo carried from one string to the next are fuzzed too.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/music.h"
#include "console/runtime_error.h"
#include "fuzz/check.h"

namespace {

// Tunes longer than this are checked for their length but not rendered, to keep each run short.
constexpr double kMaxRendered_s = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  console::MusicState music;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    const std::string_view play_string = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    std::vector<console::Tone> tones;
    try {
      tones = music.Parse(play_string);
    } catch (const console::RuntimeError& error) {
      Check(error.number() == console::error::kIllegalFunctionCall);
      continue;
    }
    Check(music.octave() >= 0 && music.octave() <= 6);
    const double total_s = console::TotalSeconds(tones);
    for (const console::Tone& tone : tones) {
      Check(std::isfinite(tone.freq_hz) && tone.freq_hz >= 0);
      Check(std::isfinite(tone.sound_s) && tone.sound_s >= 0);
      Check(std::isfinite(tone.silence_s) && tone.silence_s >= 0);
    }
    if (total_s > kMaxRendered_s) continue;

    console::ToneGenerator generator;
    for (const console::Tone& tone : tones) generator.Queue(tone);
    const std::size_t expected = generator.SamplesQueued();
    Check(std::fabs(static_cast<double>(expected) -
                    total_s * console::ToneGenerator::kSampleRate) <= 1.0);
    std::array<std::int16_t, 4096> samples;
    std::size_t rendered = 0;
    while (std::size_t count = generator.Render(samples)) rendered += count;
    Check(rendered == expected);
  }
  return 0;
}
