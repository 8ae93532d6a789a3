/*
 * Checks that KeyDecoder turns raw terminal bytes into console keys, clicks on text cells and a
 * mouse position. Bytes and a time in seconds go in through Feed, finished keys and clicks come
 * out in order through a KeyBuffer, and Expire settles bytes held back as the possible start of
 * something longer. The tests pass the times as plain numbers, so no real clock is involved. Mouse
 * positions bypass the buffer and are fetched with TakeMousePosition, while clicks depend on an
 * earlier ShowGrid.
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"

namespace {

using console::Key;
using console::KeyBuffer;
using console::terminal::KeyDecoder;
using console::terminal::MousePosition;
namespace key = console::key;

// Empties the buffer as it reads. It takes every entry as a key, so the test that expects clicks
// compares whole Input values instead.
std::vector<Key> Drain(KeyBuffer& keys) {
  std::vector<Key> result;
  while (!keys.Empty()) result.push_back(keys.Pop().key());
  return result;
}

// The keys one burst of bytes gives, with every held-back byte finished afterwards.
std::vector<Key> Decode(const std::string& bytes) {
  KeyDecoder decoder;
  KeyBuffer keys;
  decoder.Feed(bytes, 0.0, keys);
  // One second is far past the escape wait, which a test below holds to 0.05 s at most, so a lone
  // ESC has become a key by now.
  decoder.Expire(1.0, keys);
  return Drain(keys);
}

Key Code(int c) { return Key::Character(static_cast<std::uint8_t>(c)); }

struct Case {
  const char* what;
  std::string bytes;
  std::vector<Key> keys;
};

TEST(KeyDecoderTest, TranslatesTerminalBytesIntoConsoleKeys) {
  // The literals for Alt with a, 1, 9 and 0 are split in two because a hex escape takes in every
  // hex digit that follows: "\x1ba" would be read as one number, not as ESC and a. Letters such as
  // j or Z are no hex digits and need no split. An empty key list means the bytes must be
  // swallowed whole, without leaking their tail as typed characters.
  const std::vector<Case> cases = {
      {"letter", "a", {'a'}},
      {"Enter as CR", "\r", {Code(13)}},
      {"Enter as LF", "\n", {Code(13)}},
      {"Backspace as DEL", "\x7f", {Code(8)}},
      {"Backspace as BS", "\x08", {Code(8)}},
      {"Tab", "\t", {Code(9)}},
      {"Ctrl+Z is a key", "\x1a", {Code(26)}},
      {"up, CSI", "\x1b[A", {key::kUp}},
      {"down, CSI", "\x1b[B", {key::kDown}},
      {"right, CSI", "\x1b[C", {key::kRight}},
      {"left, CSI", "\x1b[D", {key::kLeft}},
      {"up, SS3", "\x1bOA", {key::kUp}},
      {"left, SS3", "\x1bOD", {key::kLeft}},
      {"Ctrl+up", "\x1b[1;5A", {key::kUp}},
      {"Home, CSI H", "\x1b[H", {key::kHome}},
      {"Home, SS3 H", "\x1bOH", {key::kHome}},
      {"Home, 1~", "\x1b[1~", {key::kHome}},
      {"Home, 7~", "\x1b[7~", {key::kHome}},
      {"End, CSI F", "\x1b[F", {key::kEnd}},
      {"End, 4~", "\x1b[4~", {key::kEnd}},
      {"End, 8~", "\x1b[8~", {key::kEnd}},
      {"Ins", "\x1b[2~", {key::kInsert}},
      {"Del", "\x1b[3~", {key::kDelete}},
      {"PgUp", "\x1b[5~", {Key::Scan('I')}},
      {"PgDn", "\x1b[6~", {Key::Scan('Q')}},
      {"Shift+Tab", "\x1b[Z", {Key::Scan(15)}},
      {"F1, SS3", "\x1bOP", {key::Function(1)}},
      {"F2, SS3", "\x1bOQ", {key::Function(2)}},
      {"F3, SS3", "\x1bOR", {key::Function(3)}},
      {"F4, SS3", "\x1bOS", {key::Function(4)}},
      {"F1, 11~", "\x1b[11~", {key::Function(1)}},
      {"F5, 15~", "\x1b[15~", {key::Function(5)}},
      {"F6, 17~", "\x1b[17~", {key::Function(6)}},
      {"F10, 21~", "\x1b[21~", {key::Function(10)}},
      {"F1, Linux console", "\x1b[[A", {key::Function(1)}},
      {"F5, Linux console", "\x1b[[E", {key::Function(5)}},
      {"Shift+F1, xterm", "\x1b[1;2P", {key::Function(1)}},
      {"Alt+J", "\x1bj", {key::kHiddenMenu}},
      {"Alt+Shift+J", "\x1bJ", {key::kHiddenMenu}},
      {"Alt+A, the first letter",
       "\x1b"
       "a",
       {Key::Scan(30)}},
      {"Alt+Z, the last letter", "\x1bZ", {Key::Scan(44)}},
      {"Alt+1",
       "\x1b"
       "1",
       {Key::Scan(120)}},
      {"Alt+9",
       "\x1b"
       "9",
       {Key::Scan(128)}},
      {"Alt+0",
       "\x1b"
       "0",
       {Key::Scan(129)}},
      {"ESC alone", "\x1b", {Code(27)}},
      {"ESC then an arrow", "\x1b\x1b[A", {Code(27), key::kUp}},
      {"ESC then a blank", "\x1b ", {Code(27), ' '}},
      {"keys around a sequence", "ab\x1b[Bc", {'a', 'b', key::kDown, 'c'}},
      {"e acute as the PC code", "\xc3\xa9", {Code(130)}},
      {"light shade as the PC code", "\xe2\x96\x91", {Code(176)}},
      {"a character the PC lacks", "\xe2\x82\xac", {}},
      {"a broken character", "\xc3x", {'x'}},
      {"a stray continuation byte between letters", "x\x80y", {'x', 'y'}},
      {"an overlong form of '/'", "\xe0\x80\xaf", {}},
      {"an encoded surrogate", "\xed\xa0\x80", {}},
      {"paste start is no key", "\x1b[200~", {}},
      {"a terminal's reply is no key", "\x1b[?1;2c", {}},
      {"a mouse report is no key", "\x1b[<35;10;5M", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
  }
}

TEST(KeyDecoderTest, EscapeWaitsBrieflyForTheRestOfASequence) {
  KeyDecoder decoder;
  KeyBuffer keys;
  decoder.Feed("\x1b", 10.0, keys);
  EXPECT_TRUE(keys.Empty());
  // The deadline tells the caller when to call Expire; it has a value only while bytes are held
  // back.
  ASSERT_TRUE(decoder.deadline_s().has_value());
  EXPECT_NEAR(*decoder.deadline_s(), 10.0 + KeyDecoder::kEscapeWait_s, 1e-9);
  EXPECT_LE(KeyDecoder::kEscapeWait_s, 0.05) << "ESC must still arrive promptly";

  decoder.Expire(10.0 + KeyDecoder::kEscapeWait_s / 2, keys);
  EXPECT_TRUE(keys.Empty()) << "too early to tell ESC from a sequence";
  // The sequence arrives in three reads, so the decoder must keep ESC and then ESC [ between
  // calls. Once A completes it, the deadline has to go as well.
  decoder.Feed("[", 10.01, keys);
  decoder.Feed("A", 10.02, keys);
  EXPECT_EQ(Drain(keys), std::vector<Key>{key::kUp}) << "a sequence split over reads";
  EXPECT_FALSE(decoder.deadline_s().has_value());

  decoder.Feed("\x1b", 20.0, keys);
  // Expire at exactly the deadline must already give the key; a strict comparison would leave a
  // caller that wakes on time with nothing.
  decoder.Expire(20.0 + KeyDecoder::kEscapeWait_s, keys);
  EXPECT_EQ(Drain(keys), std::vector<Key>{Code(27)});
  EXPECT_FALSE(decoder.deadline_s().has_value());
}

TEST(KeyDecoderTest, TheWaitStartsWithTheLatestBytesHeldBack) {
  KeyDecoder decoder;
  KeyBuffer keys;
  decoder.Feed("\x1b", 0.0, keys);
  decoder.Feed("[A\x1b", 0.02, keys);  // completes the first sequence, starts another
  EXPECT_EQ(Drain(keys), std::vector<Key>{key::kUp});
  // Here 35 ms have passed since the first ESC but only 15 ms since the second. The first is
  // already used up by its arrow, so only the second one's age counts.
  decoder.Expire(0.035, keys);
  EXPECT_TRUE(keys.Empty()) << "the second ESC has waited only 15 ms";
  decoder.Expire(0.02 + KeyDecoder::kEscapeWait_s, keys);
  EXPECT_EQ(Drain(keys), std::vector<Key>{Code(27)});
}

TEST(KeyDecoderTest, CharacterSplitOverReadsIsJoined) {
  KeyDecoder decoder;
  KeyBuffer keys;
  decoder.Feed("\xc3", 0.0, keys);
  decoder.Feed("\xa9", 0.001, keys);
  EXPECT_EQ(Drain(keys), std::vector<Key>{Code(130)});

  // A lead byte whose partner never comes is dropped on expiry, unlike ESC, which becomes a key.
  // The z that follows must not be joined to it.
  decoder.Feed("\xc3", 1.0, keys);  // never finished
  decoder.Expire(2.0, keys);
  decoder.Feed("z", 2.0, keys);
  EXPECT_EQ(Drain(keys), std::vector<Key>{'z'});
}

// A press of the first button is a click on the text cell under it, among the keys in the order
// they came; the screen here is 40 columns shown two terminal columns wide from column 10, row 2.
TEST(KeyDecoderTest, APressOfTheFirstButtonIsAClickOnTheTextCellUnderIt) {
  using console::Click;
  using console::Input;
  // Reports count columns and rows from 1, the placement from 0. For 13;3 the column is 12 - 10 =
  // 2 past the left edge, and 2 / 2 = 1 makes it the second text column, hence Click{1, 2} with
  // the row first. For 90;27 the offsets are 79 and 24, giving column 40 and row 25.
  const console::terminal::Placement placement{true, 10, 2, 80, 25, 2};
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Input> inputs;
  } cases[] = {
      {"SGR press", "\x1b[<0;11;3M", {Click{1, 1}}},
      {"SGR press on the last cell", "\x1b[<0;90;27M", {Click{25, 40}}},
      {"SGR press with Shift", "\x1b[<4;13;3M", {Click{1, 2}}},
      {"SGR press beside the screen", "\x1b[<0;10;3M", {}},
      {"SGR release", "\x1b[<0;11;3m", {}},
      {"SGR move", "\x1b[<35;11;3M", {}},
      {"SGR drag", "\x1b[<32;11;3M", {}},
      {"SGR second button", "\x1b[<2;11;3M", {}},
      {"SGR wheel", "\x1b[<64;11;3M", {}},
      {"X10 press", "\x1b[M +#", {Click{1, 1}}},
      {"X10 release", "\x1b[M#+#", {}},
      {"keys around a press", "a\x1b[<0;11;4Mb", {'a', Click{2, 1}, 'b'}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    // The grid must be known before the bytes are fed, since clicks are worked out from the
    // placement and the number of text columns.
    decoder.ShowGrid(placement, 40);
    KeyBuffer keys;
    decoder.Feed(c.bytes, 0.0, keys);
    std::vector<Input> inputs;
    while (!keys.Empty()) inputs.push_back(keys.Pop());
    EXPECT_EQ(inputs, c.inputs) << c.what;
  }

  KeyDecoder unplaced;
  KeyBuffer keys;
  unplaced.Feed("\x1b[<0;11;3M", 0.0, keys);
  EXPECT_TRUE(keys.Empty()) << "no click before the screen is shown";
}

TEST(KeyDecoderTest, MouseReportsGiveTheLatestPosition) {
  KeyDecoder decoder;
  KeyBuffer keys;
  EXPECT_FALSE(decoder.TakeMousePosition().has_value());
  // The second report replaces the first, so 12;7 counted from 0 gives {11, 6}. The q behind them
  // must still arrive as a key.
  decoder.Feed("\x1b[<35;10;5M\x1b[<35;12;7Mq", 0.0, keys);
  EXPECT_EQ(decoder.TakeMousePosition(), (MousePosition{11, 6}));
  EXPECT_FALSE(decoder.TakeMousePosition().has_value()) << "taken once";
  // The three bytes after M are button, column and row: '#' is 35, so column 3, and '%' is 37, so
  // row 5, which is {2, 4} counted from 0.
  decoder.Feed("\x1b[M #%", 0.1, keys);  // the older form: bytes of 32 + column and row
  EXPECT_EQ(decoder.TakeMousePosition(), (MousePosition{2, 4}));
  EXPECT_EQ(Drain(keys), std::vector<Key>{'q'});
}

}  // namespace
