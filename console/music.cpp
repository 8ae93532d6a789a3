#include "console/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "console/runtime_error.h"

namespace console {

namespace {

constexpr double kTimerClockHz = 1193182.0;
// Timer divisors of c, c#, d ... b in octave 0; each octave up halves them.
constexpr std::array<int, 12> kOctaveZeroDivisors = {18078, 17016, 16070, 15225, 14463, 13559,
                                                     12761, 12052, 11418, 10847, 10220, 9642};
constexpr int kMinOctave = 0;
constexpr int kMaxOctave = 6;
constexpr int kSemitonesPerOctave = 12;
constexpr int kMaxNoteNumber = (kMaxOctave + 1) * kSemitonesPerOctave;  // n84 is b in octave 6
constexpr int kMinLength = 1;
constexpr int kMaxLength = 64;
constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
// A whole note lasts four quarter notes, and the tempo counts quarter notes per minute.
constexpr double kSecondsPerWholeAtOneBeatPerMinute = 240.0;
// Normal articulation: a note sounds for 7/8 of its length.
constexpr double kSoundedFraction = 7.0 / 8.0;
// Each dot makes a note half as long again as it was.
constexpr double kDotFactor = 1.5;

constexpr std::int16_t kAmplitude = 8192;  // a quarter of full scale
// Samples over which a tone fades in and out, against clicks (about 0.7 ms).
constexpr std::size_t kRampSamples = 32;

[[noreturn]] void IllegalFunctionCall() { throw RuntimeError(error::kIllegalFunctionCall); }

// Semitone of a note letter above c.
int LetterSemitone(char letter) {
  switch (letter) {
    case 'c':
      return 0;
    case 'd':
      return 2;
    case 'e':
      return 4;
    case 'f':
      return 5;
    case 'g':
      return 7;
    case 'a':
      return 9;
    default:
      return 11;  // 'b'
  }
}

// Reads a play-string with the blanks removed and the letters in lower case.
class PlayStringReader {
 public:
  explicit PlayStringReader(std::string_view play_string) {
    for (char c : play_string) {
      if (c == ' ') continue;
      text_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }

  bool AtEnd() const { return position_ >= text_.size(); }
  char Next() { return text_[position_++]; }

  bool Accept(char c) {
    if (AtEnd() || text_[position_] != c) return false;
    ++position_;
    return true;
  }

  // The number that follows, if any digits follow.
  std::optional<int> Number() {
    // Beyond every valid value; keeps long digit runs from overflowing.
    constexpr int kCap = 100000;
    if (AtEnd() || !IsDigit(text_[position_])) return std::nullopt;
    int value = 0;
    while (!AtEnd() && IsDigit(text_[position_])) {
      value = std::min(kCap, value * 10 + (text_[position_++] - '0'));
    }
    return value;
  }

  // A number that must follow and lie within [low, high].
  int NumberIn(int low, int high) {
    std::optional<int> value = Number();
    if (!value || *value < low || *value > high) IllegalFunctionCall();
    return *value;
  }

  // The length factor of the dots that follow: 1, 1.5, 2.25 ...
  double Dots() {
    double factor = 1.0;
    while (Accept('.')) factor *= kDotFactor;
    return factor;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string text_;
  std::size_t position_ = 0;
};

}  // namespace

std::vector<Tone> MusicState::Parse(std::string_view play_string) {
  // Work on copies so that a malformed string leaves the state untouched.
  int octave = octave_;
  int length = length_;
  int tempo = tempo_;
  std::vector<Tone> tones;

  auto length_s = [&](int note_length, double dot_factor) {
    return kSecondsPerWholeAtOneBeatPerMinute / (note_length * tempo) * dot_factor;
  };
  auto add_note = [&](int note_index, double duration_s) {
    const double freq_hz =
        NoteFrequency(note_index % kSemitonesPerOctave, note_index / kSemitonesPerOctave);
    tones.push_back(
        {freq_hz, duration_s * kSoundedFraction, duration_s * (1.0 - kSoundedFraction)});
  };
  auto add_rest = [&](double duration_s) { tones.push_back({0.0, 0.0, duration_s}); };

  PlayStringReader reader(play_string);
  while (!reader.AtEnd()) {
    const char command = reader.Next();
    switch (command) {
      case 'a':
      case 'b':
      case 'c':
      case 'd':
      case 'e':
      case 'f':
      case 'g': {
        int note_index = octave * kSemitonesPerOctave + LetterSemitone(command);
        if (reader.Accept('#') || reader.Accept('+')) {
          ++note_index;
        } else if (reader.Accept('-')) {
          --note_index;
        }
        // c- and b# reach into the neighbouring octave, but not beyond the lowest or highest.
        if (note_index < 0 || note_index >= kMaxNoteNumber) IllegalFunctionCall();
        int note_length = length;
        if (std::optional<int> number = reader.Number()) {
          if (*number < kMinLength || *number > kMaxLength) IllegalFunctionCall();
          note_length = *number;
        }
        add_note(note_index, length_s(note_length, reader.Dots()));
        break;
      }
      case 'n': {
        const int number = reader.NumberIn(0, kMaxNoteNumber);
        const double duration_s = length_s(length, reader.Dots());
        if (number == 0) {
          add_rest(duration_s);
        } else {
          add_note(number - 1, duration_s);
        }
        break;
      }
      case 'p': {
        const int pause_length = reader.NumberIn(kMinLength, kMaxLength);
        add_rest(length_s(pause_length, reader.Dots()));
        break;
      }
      case 'o':
        octave = reader.NumberIn(kMinOctave, kMaxOctave);
        break;
      case '>':
        octave = std::min(kMaxOctave, octave + 1);
        break;
      case '<':
        octave = std::max(kMinOctave, octave - 1);
        break;
      case 't':
        tempo = reader.NumberIn(kMinTempo, kMaxTempo);
        break;
      case 'l':
        length = reader.NumberIn(kMinLength, kMaxLength);
        break;
      default:
        IllegalFunctionCall();
    }
  }

  octave_ = octave;
  length_ = length;
  tempo_ = tempo;
  return tones;
}

double TotalSeconds(std::span<const Tone> tones) {
  double total_s = 0;
  for (const Tone& tone : tones) total_s += tone.length_s();
  return total_s;
}

double NoteFrequency(int semitone, int octave) {
  if (semitone < 0 || semitone >= kSemitonesPerOctave || octave < kMinOctave ||
      octave > kMaxOctave) {
    IllegalFunctionCall();
  }
  const int divisor = kOctaveZeroDivisors[static_cast<std::size_t>(semitone)] >> octave;
  return kTimerClockHz / divisor;
}

void ToneGenerator::Queue(const Tone& tone) {
  QueueSegment(tone.freq_hz, tone.sound_s);
  QueueSegment(0.0, tone.silence_s);
}

// Appends `duration_s` at `freq_hz` as whole samples, carrying the rounding to the next segment.
void ToneGenerator::QueueSegment(double freq_hz, double duration_s) {
  time_carry_samples_ += std::max(0.0, duration_s) * kSampleRate;
  const double whole_samples = std::max(0.0, std::round(time_carry_samples_));
  time_carry_samples_ -= whole_samples;
  const auto samples = static_cast<std::size_t>(whole_samples);
  if (samples == 0) return;
  if (next_segment_ == segments_.size()) {
    segments_.clear();
    next_segment_ = 0;
    segment_position_samples_ = 0;
  }
  segments_.push_back({freq_hz, samples});
  samples_queued_ += samples;
}

std::size_t ToneGenerator::Render(std::span<std::int16_t> out) {
  std::size_t rendered = 0;
  for (std::int16_t& sample : out) {
    if (next_segment_ == segments_.size()) {
      sample = 0;
      continue;
    }
    const Segment& segment = segments_[next_segment_];
    if (segment_position_samples_ == 0) phase_ = 0;
    if (segment.freq_hz > 0) {
      // Fade in over the first samples and out over the last, so a tone starts and stops softly.
      const std::size_t edge_distance =
          std::min(segment_position_samples_, segment.samples - 1 - segment_position_samples_);
      const double envelope =
          std::min(1.0, static_cast<double>(edge_distance) / static_cast<double>(kRampSamples));
      const double level = phase_ < 0.5 ? envelope : -envelope;
      sample = static_cast<std::int16_t>(std::lround(level * kAmplitude));
      phase_ += segment.freq_hz / kSampleRate;
      phase_ -= std::floor(phase_);
    } else {
      sample = 0;
    }
    ++rendered;
    --samples_queued_;
    if (++segment_position_samples_ == segment.samples) {
      ++next_segment_;
      segment_position_samples_ = 0;
    }
  }
  return rendered;
}

std::size_t ToneGenerator::SamplesQueued() const { return samples_queued_; }

}  // namespace console
