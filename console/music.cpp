#include "console/music.h"

#include "console/runtime_error.h"

namespace console {

std::vector<Tone> MusicState::Parse(std::string_view /*play_string*/) { return {}; }

double TotalSeconds(std::span<const Tone> tones) {
  double total_s = 0;
  for (const Tone& tone : tones) total_s += tone.length_s();
  return total_s;
}

double NoteFrequency(int /*semitone*/, int /*octave*/) { return 0; }

void ToneGenerator::Queue(const Tone& /*tone*/) {}

std::size_t ToneGenerator::Render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) sample = 0;
  return 0;
}

std::size_t ToneGenerator::SamplesQueued() const { return 0; }

}  // namespace console
