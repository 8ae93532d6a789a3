/*
 * Checks which sound SoundTones reports for a list of tones when the audio output plays, when it
 * refuses and when there is none. The tests send the same three fixed lists through FakeAudio,
 * then compare both the returned TerminalSound and the tones the fake received. Without a playing
 * device, a lone tone equal to the beep falls back to the bell, while another pitch or a longer
 * tune stays silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/terminal/terminal_sound.h"

namespace console::terminal {
namespace {

// An audio output that keeps what it is handed; `plays` false stands for a device that cannot
// be opened.
class FakeAudio final : public AudioOutput {
 public:
  explicit FakeAudio(bool plays) : plays_(plays) {}
  bool PlayTones(std::span<const Tone> tones) override {
    handed.insert(handed.end(), tones.begin(), tones.end());
    // Recording comes before the answer, so a refusing device still shows what it was offered.
    return plays_;
  }
  std::vector<Tone> handed;

 private:
  bool plays_ = true;
};

const std::vector<Tone> kBeep{{800, 0.25, 0}};
// "o2 c": one note, as long as the beep but lower.
const std::vector<Tone> kOneNote{{NoteFrequency(0, 2), 0.25, 0}};
const std::vector<Tone> kTune{{523.25, 0.125, 0.0156}, {0, 0.25, 0}, {659.26, 0.1, 0.02}};

bool SameTones(const std::vector<Tone>& a, const std::vector<Tone>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact comparison of doubles works because the tones are expected to arrive unchanged, with
    // no arithmetic on the way.
    if (a[i].freq_hz != b[i].freq_hz || a[i].sound_s != b[i].sound_s ||
        a[i].silence_s != b[i].silence_s) {
      return false;
    }
  }
  return true;
}

TEST(SoundTones, AnAudioDeviceGetsEveryToneAndTheBellStaysQuiet) {
  for (const std::vector<Tone>* tones : {&kBeep, &kOneNote, &kTune}) {
    // The list of handed tones only grows, so a fresh fake per round keeps earlier tones out of
    // the comparison.
    FakeAudio audio(true);
    EXPECT_EQ(SoundTones(&audio, *tones), TerminalSound::kAudioDevice);
    EXPECT_TRUE(SameTones(audio.handed, *tones)) << tones->size() << " tone(s) handed on";
  }
}

TEST(SoundTones, WithoutADeviceTheBellStandsForABeepAndTunesAreSilent) {
  struct Case {
    const char* what;
    const std::vector<Tone>* tones;
    TerminalSound sound;
  };
  const Case cases[] = {
      {"beep", &kBeep, TerminalSound::kBell},
      {"one note of another pitch", &kOneNote, TerminalSound::kSilence},
      {"tune", &kTune, TerminalSound::kSilence},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundTones(nullptr, *c.tones), c.sound) << c.what << ", no audio output";
    FakeAudio unopenable(false);
    EXPECT_EQ(SoundTones(&unopenable, *c.tones), c.sound) << c.what << ", no device opens";
    EXPECT_TRUE(SameTones(unopenable.handed, *c.tones)) << c.what << ": the device was tried";
  }
}

}  // namespace
}  // namespace console::terminal
