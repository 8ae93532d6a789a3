// A sound device that a backend without a tone generator of its own can be given.
#pragma once

#include <span>

#include "console/music.h"

namespace console {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts sounding the tones after those still playing and returns at once (the console keeps
  // the time by its clock). False when no device plays them: the backend then stands in for them
  // as it can.
  virtual bool PlayTones(std::span<const Tone> tones) = 0;

  // Called while the program waits for a key, so that an output can let its device go after a
  // few seconds of quiet.
  virtual void Idle() {}
};

}  // namespace console
