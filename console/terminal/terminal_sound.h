// How the terminal sounds a beep or a tune.
#pragma once

#include <span>

#include "console/audio_output.h"
#include "console/music.h"

namespace console::terminal {

enum class TerminalSound { kAudioDevice, kBell, kSilence };

// Hands the tones to `audio`, when there is one, and says how they sound: on the audio device,
// or, where no device plays them, as the terminal's bell for a beep (800 Hz for a quarter of a
// second) and not at all for a tune.
TerminalSound SoundTones(AudioOutput* audio, std::span<const Tone> tones);

}  // namespace console::terminal
