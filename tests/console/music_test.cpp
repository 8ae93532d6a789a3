/*
 * Checks the path from a note to its sound: the frequency of a semitone and octave, the parsing of
 * play strings into tones, and the rendering of queued tones into samples. Expected pitches come
 * from integer timer divisors and expected times from 240 / (length * tempo) seconds, worked out
 * here and not by the code under test. MusicState carries octave, length and tempo from one Parse
 * to the next, so a test either takes a fresh state for each string or shares one to check what is
 * carried over. The generator tests queue parsed tones first and then render until the queue is
 * empty.
 */
#include "console/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/runtime_error.h"
#include "tests/support/reward_tunes.h"

namespace console {
namespace {

constexpr double kClockHz = 1193182.0;
constexpr double kTimeTolerance_s = 1e-9;

// Frequency of an octave-0 timer divisor shifted down to `octave`.
double DivisorHz(int octave_zero_divisor, int octave) {
  // The shift drops the fraction before the division. For divisor 18078 in octave 2 it gives 4519,
  // so 1193182 / 4519 = 264.04 Hz.
  return kClockHz / (octave_zero_divisor >> octave);
}

// Parses with the start settings (octave 4, length 4, tempo 120), so no case depends on the one
// before it.
std::vector<Tone> ParseFresh(const std::string& play_string) {
  MusicState state;
  return state.Parse(play_string);
}

// Sign changes of a rendered wave, ignoring zero samples.
int CountSignChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  int last_sign = 0;
  for (std::int16_t sample : samples) {
    const int sign = (sample > 0) - (sample < 0);
    // Zero has no sign of its own, so last_sign stays as it was: +, 0, - counts as one change and
    // +, 0, + as none.
    if (sign == 0) continue;
    // The first nonzero sample only sets the sign; there is nothing before it to differ from.
    if (last_sign != 0 && sign != last_sign) ++changes;
    last_sign = sign;
  }
  return changes;
}

// Empties the generator's queue: the buffer is made exactly as long as what is queued, so the
// result holds no padding after the last tone.
std::vector<std::int16_t> RenderAll(ToneGenerator& generator) {
  std::vector<std::int16_t> samples(generator.SamplesQueued());
  generator.Render(samples);
  return samples;
}

// Two checks with different jobs: the tight one pins the divisor arithmetic, and the loose one,
// within 0.5 percent, guards against a wrong divisor in the table of cases itself. At 4231 Hz the
// loose check would also let 4224 pass, so only the tight one sees the integer shift.
TEST(NoteFrequency, MatchesTheTimerDivisorsAndTheNamedPitches) {
  struct Case {
    int semitone;
    int octave;
    double expected_hz;
    double approx_hz;  // the pitch the note is known by
  };
  const Case cases[] = {
      {0, 0, DivisorHz(18078, 0), 66.0},
      {0, 2, DivisorHz(18078, 2), 264.0},
      {9, 2, DivisorHz(10847, 2), 440.0},
      {0, 3, DivisorHz(18078, 3), 528.0},
      // 18078 / 64 = 282.47: the divisor is shifted as an integer, which gives 4231 Hz, not 4224.
      {0, 6, kClockHz / 282, 4231.0},
      {11, 6, kClockHz / 150, 7954.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "semitone " << c.semitone << " octave " << c.octave);
    EXPECT_NEAR(NoteFrequency(c.semitone, c.octave), c.expected_hz, 1e-9);
    EXPECT_NEAR(NoteFrequency(c.semitone, c.octave), c.approx_hz, c.approx_hz * 0.005);
  }
}

TEST(NoteFrequency, RejectsNotesOutsideTheTable) {
  // Each pair is one step outside one end of a range, semitones 0 to 11 or octaves 0 to 6, with
  // the other value valid. The first element spells out std::pair so that the type of the list can
  // be deduced.
  for (auto [semitone, octave] : {std::pair{-1, 2}, {12, 2}, {0, -1}, {0, 7}}) {
    try {
      NoteFrequency(semitone, octave);
      ADD_FAILURE() << "no error for semitone " << semitone << " octave " << octave;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), error::kIllegalFunctionCall);
    }
  }
}

TEST(MusicParse, PitchOfNotesSharpsFlatsAndNumbers) {
  struct Case {
    std::string play_string;
    double expected_hz;
  };
  // For n, the number less one splits into octave and semitone: n34 gives 33 = 2 * 12 + 9, the a
  // of octave 2, and n84 gives 83 = 6 * 12 + 11, the top b.
  const Case cases[] = {
      {"o2c", DivisorHz(18078, 2)},
      {"O2A", DivisorHz(10847, 2)},
      {"o2c#", DivisorHz(17016, 2)},
      {"o2c+", DivisorHz(17016, 2)},
      {"o2d-", DivisorHz(17016, 2)},
      {"o2b-", DivisorHz(10220, 2)},
      {"o3c-", DivisorHz(9642, 2)},   // a flat c is the b below it
      {"o2b#", DivisorHz(18078, 3)},  // a sharp b is the c above it
      {"c", DivisorHz(18078, 4)},     // the start octave is 4
      {"o2>c", DivisorHz(18078, 3)},
      {"o2<c", DivisorHz(18078, 1)},
      {"o6>c", DivisorHz(18078, 6)},  // > and < stop at the ends
      {"o0<c", DivisorHz(18078, 0)},
      {"n1", DivisorHz(18078, 0)},
      {"n25", DivisorHz(18078, 2)},
      {"n34", DivisorHz(10847, 2)},
      {"n84", DivisorHz(9642, 6)},
      {"o0n37", DivisorHz(18078, 3)},  // n ignores the current octave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play_string);
    const std::vector<Tone> tones = ParseFresh(c.play_string);
    // Fatal, because the next line reads tones[0].
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_NEAR(tones[0].freq_hz, c.expected_hz, 1e-9);
  }
}

TEST(MusicParse, LengthsDotsTempoAndRests) {
  struct Case {
    std::string play_string;
    // Rests count as tones too, so n0 and p2 give one each, while a string of settings alone gives
    // none.
    std::size_t tone_count;
    // Sound and silence together. A length of 64 at tempo 120 lasts 240 / 7680 = 0.03125 s, and a
    // dotted eighth 0.25 * 1.5 = 0.375 s.
    double total_s;
  };
  // At the start tempo of 120 a quarter note lasts 0.5 s.
  const Case cases[] = {
      {"c", 1, 0.5},
      {"c8", 1, 0.25},
      {"c1", 1, 2.0},
      {"c64", 1, 240.0 / (64 * 120)},
      {"c.", 1, 0.75},
      {"c..", 1, 1.125},  // each dot multiplies by 3/2 again
      {"c8.", 1, 0.375},
      {"l8c", 1, 0.25},
      {"l8c2", 1, 1.0},  // a note's own length overrides l
      {"t60c", 1, 1.0},
      {"t255c", 1, 240.0 / (4 * 255)},
      {"t32c", 1, 240.0 / (4 * 32)},
      {"n0", 1, 0.5},
      {"l2n0", 1, 1.0},
      {"n13", 1, 0.5},
      {"p2", 1, 1.0},
      {"p8.", 1, 0.375},
      {" c d  e ", 3, 1.5},
      {"C D E", 3, 1.5},
      {"o3", 0, 0.0},
      {"", 0, 0.0},
      {"l16cdefgab>c", 8, 8 * 0.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play_string);
    const std::vector<Tone> tones = ParseFresh(c.play_string);
    EXPECT_EQ(tones.size(), c.tone_count);
    EXPECT_NEAR(TotalSeconds(tones), c.total_s, kTimeTolerance_s);
  }
}

TEST(MusicParse, NotesSoundForSevenEighthsAndRestsAreSilent) {
  const std::vector<Tone> tones = ParseFresh("c n0 p4");
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_GT(tones[0].freq_hz, 0);
  // Of the 0.5 s quarter note, 0.4375 s sounds and 0.0625 s is the gap before the next note.
  EXPECT_NEAR(tones[0].sound_s, 0.5 * 7 / 8, kTimeTolerance_s);
  EXPECT_NEAR(tones[0].silence_s, 0.5 / 8, kTimeTolerance_s);
  // Both ways of writing a rest, n0 and p4, must give the same tone: no pitch, no sounding part
  // and the whole length as silence.
  for (std::size_t i = 1; i < tones.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tones[i].freq_hz, 0);
    EXPECT_EQ(tones[i].sound_s, 0);
    EXPECT_NEAR(tones[i].silence_s, 0.5, kTimeTolerance_s);
  }
}

TEST(MusicParse, OctaveLengthAndTempoPersistAcrossPlayStrings) {
  MusicState state;
  EXPECT_EQ(state.octave(), 4);
  EXPECT_EQ(state.length(), 4);
  EXPECT_EQ(state.tempo(), 120);

  EXPECT_TRUE(state.Parse("t200").empty());
  // 240 / (4 * 200) = 0.3 s, which shows that the tempo set by the string before still holds.
  EXPECT_NEAR(TotalSeconds(state.Parse("c")), 0.3, kTimeTolerance_s);

  // With tempo 200 still in force, an eighth note lasts 240 / (8 * 200) = 0.15 s.
  state.Parse("l8o2");
  const std::vector<Tone> tones = state.Parse("a");
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].length_s(), 0.15, kTimeTolerance_s);
  EXPECT_NEAR(tones[0].freq_hz, DivisorHz(10847, 2), 1e-9);

  state.Parse(">");
  state.Parse("c16");  // a note's own length does not change the current length
  EXPECT_EQ(state.octave(), 3);
  EXPECT_EQ(state.length(), 8);
  EXPECT_EQ(state.tempo(), 200);
}

TEST(MusicParse, RewardTunesKeepTheOctaveAndLastTheirLength) {
  MusicState state;
  state.Parse("t200");
  const std::vector<Tone> tune1 = state.Parse("agfgaaan0ggga>cc<n0agfgaaan0aggagf");
  // 26 notes and 3 rests, each a quarter note of 0.3 s at tempo 200.
  EXPECT_EQ(tune1.size(), 29u);
  EXPECT_NEAR(TotalSeconds(tune1), 29 * 0.3, kTimeTolerance_s);
  // Index 12 is the 13th tone: seven notes, a rest and four notes come before it, and > itself
  // makes no tone. Starting from octave 4, it sounds in octave 5.
  EXPECT_NEAR(tune1[12].freq_hz, DivisorHz(18078, 5), 1e-9);  // the c after >
  EXPECT_EQ(tune1[14].freq_hz, 0);
  // The one > is undone by the one <, so the tune can be played again at the same pitch.
  EXPECT_EQ(state.octave(), 4);

  state.Parse("t200");
  state.Parse("t250");
  const std::vector<Tone> tune8 = state.Parse("ffffa>c<afn0ggggegecn0ffffa>c<afn0ggccf");
  // 29 notes and 3 rests of 0.24 s each at tempo 250.
  EXPECT_EQ(tune8.size(), 32u);
  EXPECT_NEAR(TotalSeconds(tune8), 32 * 0.24, kTimeTolerance_s);
  EXPECT_EQ(state.tempo(), 250);
}

TEST(MusicParse, EveryRewardTuneAndComposerEntryIsAccepted) {
  std::vector<std::string> play_strings(tutor_test::kRewardTunes.begin(),
                                        tutor_test::kRewardTunes.end());
  play_strings.insert(play_strings.end(), {"o3co4cn0", "o6co0d"});
  // Two start octaves show that a tune comes back to the octave it was given, not to one fixed
  // octave.
  for (int start_octave : {3, 4}) {
    MusicState state;
    for (const std::string& play_string : play_strings) {
      SCOPED_TRACE(play_string);
      // Sets the octave anew for each string, since an entry such as o6co0d leaves it at 0. Length
      // and tempo do carry over from string to string.
      state.Parse("o" + std::to_string(start_octave));
      EXPECT_NO_THROW(state.Parse(play_string));
      // Strings that begin with o choose their own octave, so they need not end in the one set
      // above.
      if (play_string[0] != 'o') {
        EXPECT_EQ(state.octave(), start_octave);
      }
    }
  }
}

TEST(MusicParse, MalformedStringsRaiseError5AndLeaveTheStateAlone) {
  // Many entries lie just past a limit: octave 0 to 6, tempo 32 to 255, length 1 to 64, note
  // number 0 to 84. Others lack their number, or bend a note off the end of the table, such as
  // o0c- and o6b#. The last one is valid up to its final character, so it fails if settings are
  // stored before the whole string has been accepted.
  const char* const malformed[] = {
      "h",
      "x",
      "mn",
      "c$",
      "o",
      "o7",
      "o-1",
      "t",
      "t31",
      "t256",
      "l",
      "l0",
      "l65",
      "n",
      "n85",
      "n-1",
      "p",
      "p0",
      "p65",
      "c0",
      "c65",
      "o0c-",
      "o6b#",
      "o6b+",
      "t99999999999",
      "o5l16t90cde?",
  };
  for (const char* play_string : malformed) {
    SCOPED_TRACE(play_string);
    MusicState state;
    // None of these values is a start value (4, 4 and 120), so a state reset by the error would be
    // noticed as well as one changed by it.
    state.Parse("o2l8t200");
    try {
      state.Parse(play_string);
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), error::kIllegalFunctionCall);
    }
    EXPECT_EQ(state.octave(), 2);
    EXPECT_EQ(state.length(), 8);
    EXPECT_EQ(state.tempo(), 200);
  }
}

TEST(ToneGenerator, ATuneLastsItsLengthToTheSample) {
  struct Case {
    std::string setup;
    std::string tune;
  };
  const Case cases[] = {
      {"t200", "agfgaaan0ggga>cc<n0agfgaaan0aggagf"},
      // 0.0147 s notes: every tone ends on a fraction of a sample.
      {"t255l64", std::string(300, 'c')},
      {"t97l7", "c.d..n0e3.p5f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    MusicState state;
    state.Parse(c.setup);
    const std::vector<Tone> tones = state.Parse(c.tune);
    ToneGenerator generator;
    for (const Tone& tone : tones) generator.Queue(tone);

    const double expected_samples = std::round(TotalSeconds(tones) * ToneGenerator::kSampleRate);
    // The tolerance is one sample for the whole tune, not for each tone. At tempo 255 a 64th note
    // is 705.88 samples; cutting each of 300 notes down to 705 would lose about 265.
    EXPECT_NEAR(static_cast<double>(generator.SamplesQueued()), expected_samples, 1.0);

    // Render in odd-sized blocks: the count of tone samples must not depend on the block size.
    const std::size_t queued = generator.SamplesQueued();
    std::size_t rendered = 0;
    std::vector<std::int16_t> block(997);
    while (true) {
      const std::size_t got = generator.Render(block);
      rendered += got;
      // A block that is not filled marks the end of the queue. If the queue ended exactly on a
      // block boundary, one more call would return 0 and stop the loop.
      if (got < block.size()) break;
    }
    EXPECT_EQ(rendered, queued);
    EXPECT_EQ(generator.SamplesQueued(), 0u);
    EXPECT_EQ(generator.Render(block), 0u);
    // The last call rendered no tone, so the block must have been overwritten with silence and not
    // keep old samples.
    for (std::int16_t sample : block) ASSERT_EQ(sample, 0);
  }
}

TEST(ToneGenerator, ANoteHasAsManyPeriodsAsItsPitchAndEndsInSilence) {
  for (const std::string note : {"o0c", "o2a", "o3c", "o4f#", "o6b"}) {
    SCOPED_TRACE(note);
    const std::vector<Tone> tones = ParseFresh(note);
    ASSERT_EQ(tones.size(), 1u);
    ToneGenerator generator;
    generator.Queue(tones[0]);
    const std::vector<std::int16_t> samples = RenderAll(generator);

    const auto sound_samples =
        static_cast<std::size_t>(std::lround(tones[0].sound_s * ToneGenerator::kSampleRate));
    // Keeps the iterator range below inside the buffer and makes sure there is a silent part to
    // check after the sound.
    ASSERT_GT(samples.size(), sound_samples);
    const std::vector<std::int16_t> sound(samples.begin(), samples.begin() + sound_samples);
    // A wave changes sign twice in each period. For o2a that is 2 * 440.13 * 0.4375, about 385
    // changes.
    const double expected_half_periods = 2 * tones[0].freq_hz * tones[0].sound_s;
    EXPECT_NEAR(CountSignChanges(sound), expected_half_periods, 2.0);

    int peak = 0;
    for (std::int16_t sample : sound) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // A quarter of full scale, 8192, give or take 2048.
    EXPECT_NEAR(peak, 32768 / 4, 32768 / 16);

    // No click: the note starts and stops near zero.
    EXPECT_LT(std::abs(sound.front()), peak / 8);
    EXPECT_LT(std::abs(sound.back()), peak / 8);
    for (std::size_t i = sound_samples; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
  }
}

TEST(ToneGenerator, RendersSilenceWhenNothingIsQueued) {
  ToneGenerator generator;
  // Filled with a nonzero value, so samples that Render left untouched would show.
  std::vector<std::int16_t> block(64, 123);
  EXPECT_EQ(generator.Render(block), 0u);
  for (std::int16_t sample : block) EXPECT_EQ(sample, 0);

  // Tones queued after the queue ran dry play as well.
  generator.Queue(ParseFresh("c")[0]);
  // Half a second at 48000 samples a second. The 64 silent samples rendered before are not taken
  // off the new tone.
  EXPECT_EQ(generator.SamplesQueued(), 24000u);
  EXPECT_EQ(generator.Render(block), block.size());
  EXPECT_EQ(generator.SamplesQueued(), 24000u - block.size());
}

}  // namespace
}  // namespace console
