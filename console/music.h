#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace console {

// One note or rest of a tune: it sounds at freq_hz (0 for a rest) for sound_s seconds, then is
// silent for silence_s seconds.
struct Tone {
  double freq_hz = 0;
  double sound_s = 0;
  double silence_s = 0;
  double length_s() const { return sound_s + silence_s; }
};

// The music macro language: notes a-g with # + -, lengths and dots, o n, > <, n n, n0, p, t, l.
// Octave, length and tempo persist from one play-string to the next for the whole run.
class MusicState {
 public:
  // Turns a play-string into tones and updates the persistent state; raises run-time error 5 on a
  // malformed string (nothing is played then).
  std::vector<Tone> Parse(std::string_view play_string);

  int octave() const { return octave_; }
  int length() const { return length_; }
  int tempo() const { return tempo_; }

 private:
  int octave_ = 4;
  int length_ = 4;
  int tempo_ = 120;
};

double TotalSeconds(std::span<const Tone> tones);

// The beep: one tone of about 800 Hz for a quarter second.
inline constexpr double kBeepFreqHz = 800;
inline constexpr double kBeepLength_s = 0.25;

// Frequency of note `semitone` (0 = c ... 11 = b) in `octave` from the timer divisors.
double NoteFrequency(int semitone, int octave);

// A square-wave tone generator counting time in samples with the fractions carried forward, so
// that a tune lasts exactly its length to the sample.
class ToneGenerator {
 public:
  static constexpr int kSampleRate = 48000;

  void Queue(const Tone& tone);
  // Fills `out` with the next samples (silence once the queue is empty); returns how many of them
  // came from queued tones.
  std::size_t Render(std::span<std::int16_t> out);
  std::size_t SamplesQueued() const;

 private:
  // Tones broken into samples: each segment is a count of samples at one frequency.
  struct Segment {
    double freq_hz = 0;
    std::size_t samples = 0;
  };
  void QueueSegment(double freq_hz, double duration_s);

  std::vector<Segment> segments_;
  std::size_t next_segment_ = 0;
  std::size_t segment_position_samples_ = 0;  // samples of the next segment already rendered
  std::size_t samples_queued_ = 0;            // samples not yet rendered
  double time_carry_samples_ = 0;  // fraction of a sample owed by the tones queued so far
  double phase_ = 0;               // 0..1 through the square wave's period
};

}  // namespace console
