// Checks a recording of SDL's "disk" audio driver (48000 Hz mono, signed 16-bit little-endian)
// against the music rules: one sounded stretch for each note of the play-strings, in order, at
// the note's pitch and for the sounded part of its length; within one play-string each note
// starts exactly where the notes and rests before it end. Between play-strings the recording
// holds as much silence as the keys took to come. With --notes it only lists the sounded
// stretches, one a line: start (seconds into the recording), pitch and length.
//   recording-check <raw-file> <play-string>...
//   recording-check --notes <raw-file>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/music.h"
#include "tests/support/disk_recording.h"

namespace {

constexpr double kRate = console::ToneGenerator::kSampleRate;
// Silence this long ends a sounded stretch; the shortest gap between notes is far longer.
constexpr std::size_t kGapSamples = 64;
// A tone fades in and out over a few samples, whose first and last may be silent.
constexpr double kLengthTolerance_samples = 3;
// Counting half periods over a few hundred periods is exact to well under 1 %.
constexpr double kPitchTolerance = 0.01;

struct Stretch {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the last sounded sample
  int sign_changes = 0;
  double seconds() const { return static_cast<double>(end - start) / kRate; }
  double freq_hz() const { return sign_changes / 2.0 / seconds(); }
};

struct Note {
  int play_string = 0;
  double offset_s = 0;  // from the start of its play-string
  double freq_hz = 0;
  double sound_s = 0;
};

std::vector<Stretch> SoundedStretches(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> stretches;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    Stretch stretch{i, i + 1, 0};
    int last_sign = samples[i] > 0 ? 1 : -1;
    std::size_t silent = 0;
    for (++i; i < samples.size() && silent < kGapSamples; ++i) {
      if (samples[i] == 0) {
        ++silent;
        continue;
      }
      silent = 0;
      stretch.end = i + 1;
      const int sign = samples[i] > 0 ? 1 : -1;
      if (sign != last_sign) ++stretch.sign_changes;
      last_sign = sign;
    }
    stretches.push_back(stretch);
  }
  return stretches;
}

// The notes the play-strings sound, played in order on one music state as the program plays them.
std::vector<Note> ExpectedNotes(const std::vector<std::string>& play_strings) {
  console::MusicState music;
  std::vector<Note> notes;
  for (std::size_t k = 0; k < play_strings.size(); ++k) {
    double offset_s = 0;
    for (const console::Tone& tone : music.Parse(play_strings[k])) {
      if (tone.freq_hz > 0) {
        notes.push_back({static_cast<int>(k), offset_s, tone.freq_hz, tone.sound_s});
      }
      offset_s += tone.length_s();
    }
  }
  return notes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: recording-check <raw-file> <play-string>...\n"
                 "       recording-check --notes <raw-file>\n");
    return 2;
  }
  if (std::string(argv[1]) == "--notes") {
    for (const Stretch& stretch : SoundedStretches(tutor_test::ReadDiskRecording(argv[2]))) {
      std::printf("%.4f %.1f %.4f\n", static_cast<double>(stretch.start) / kRate, stretch.freq_hz(),
                  stretch.seconds());
    }
    return 0;
  }
  const std::vector<Stretch> heard = SoundedStretches(tutor_test::ReadDiskRecording(argv[1]));
  const std::vector<Note> wanted = ExpectedNotes({argv + 2, argv + argc});
  if (heard.size() != wanted.size()) {
    std::fprintf(stderr, "recording-check: %zu notes heard, want %zu\n", heard.size(),
                 wanted.size());
    return 1;
  }
  bool all_right = true;
  for (std::size_t n = 0; n < wanted.size(); ++n) {
    const Stretch& stretch = heard[n];
    const Note& note = wanted[n];
    const double length_error = std::abs(stretch.seconds() - note.sound_s) * kRate;
    const double pitch_error = std::abs(stretch.freq_hz() / note.freq_hz - 1);
    bool right = length_error <= kLengthTolerance_samples && pitch_error <= kPitchTolerance;
    std::printf("note %zu: %.1f Hz for %.4f s (want %.1f Hz for %.4f s)", n + 1, stretch.freq_hz(),
                stretch.seconds(), note.freq_hz, note.sound_s);
    if (n > 0 && wanted[n - 1].play_string == note.play_string) {
      const double gap_s = static_cast<double>(stretch.start - heard[n - 1].start) / kRate;
      const double want_gap_s = note.offset_s - wanted[n - 1].offset_s;
      right = right && std::abs(gap_s - want_gap_s) * kRate <= kLengthTolerance_samples;
      std::printf(", %.4f s after the one before (want %.4f s)", gap_s, want_gap_s);
    }
    std::printf("%s\n", right ? "" : "  WRONG");
    all_right = all_right && right;
  }
  return all_right ? 0 : 1;
}
