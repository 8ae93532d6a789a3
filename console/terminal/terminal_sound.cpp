/*
 * Offers the tones to the audio device first and falls back to bell or silence.
 */
#include "console/terminal/terminal_sound.h"

#include <cmath>

namespace console::terminal {

namespace {

// The tolerances absorb rounding; two beeps in a row count as a tune.
bool IsBeep(std::span<const Tone> tones) {
  return tones.size() == 1 && std::abs(tones[0].freq_hz - kBeepFreqHz) < 1 &&
         std::abs(tones[0].sound_s - kBeepLength_s) < 0.01;
}

}  // namespace

TerminalSound SoundTones(AudioOutput* audio, std::span<const Tone> tones) {
  if (audio != nullptr && audio->PlayTones(tones)) return TerminalSound::kAudioDevice;
  return IsBeep(tones) ? TerminalSound::kBell : TerminalSound::kSilence;
}

}  // namespace console::terminal
