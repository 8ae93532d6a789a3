/*
 * Checks the input types a program reads from: Key and its byte codes, Input as either a key or a
 * click, KeyBuffer as a first-in, first-out queue of inputs, and CellAt, which turns a point of
 * the picture into a text cell. The tests share no state. Several cases separate an empty value
 * from character 0, which is a real key.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace console {
namespace {

TEST(Key, NamedKeysAreThePcCodes) {
  const struct {
    const char* name;
    Key key;
    // A character gives one byte, an extended key a zero byte and its scan code, and no key an
    // empty string. The explicit lengths below are needed because a plain literal would end at the
    // zero byte.
    std::string codes;
  } cases[] = {
      {"Enter", key::kEnter, "\r"},
      {"ESC", key::kEscape, "\x1b"},
      {"Backspace", key::kBackspace, "\b"},
      {"Tab", key::kTab, "\t"},
      {"space", key::kSpace, " "},
      {"a letter", 'a', "a"},
      {"e acute", Key::Character(130), "\x82"},
      {"character 0 alone", Key::Character(0), std::string(1, '\0')},
      {"up", key::kUp, std::string("\0H", 2)},
      {"down", key::kDown, std::string("\0P", 2)},
      {"left", key::kLeft, std::string("\0K", 2)},
      {"right", key::kRight, std::string("\0M", 2)},
      {"Home", key::kHome, std::string("\0G", 2)},
      {"End", key::kEnd, std::string("\0O", 2)},
      {"PgUp", key::kPageUp, std::string("\0I", 2)},
      {"PgDn", key::kPageDown, std::string("\0Q", 2)},
      {"Ins", key::kInsert, std::string("\0R", 2)},
      {"Del", key::kDelete, std::string("\0S", 2)},
      {"Shift+Tab", key::kShiftTab, std::string("\0\x0f", 2)},
      {"Alt+J", key::kHiddenMenu, std::string("\0$", 2)},
      {"F1", key::Function(1), std::string("\0;", 2)},
      {"F10", key::Function(10), std::string("\0D", 2)},
      {"no key", Key(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key.Codes(), c.codes) << c.name;
}

// Up has the codes 0 and 'H', so comparing the last byte alone would confuse it with the letter.
TEST(Key, AScanCodeIsNotTheCharacterOfTheSameCode) {
  EXPECT_NE(key::kUp, Key('H'));
  EXPECT_NE(Key::Character(0), Key()) << "character 0 is a key";
  EXPECT_FALSE(Key());
  EXPECT_TRUE(Key::Character(0));
  EXPECT_TRUE(Key('x').IsPrintable());
  EXPECT_FALSE(Key('\x7f').IsPrintable());
  EXPECT_FALSE(Key::Scan('x').IsPrintable());
}

TEST(KeyBuffer, GivesEveryKeyAndClickInOrder) {
  KeyBuffer keys;
  std::vector<Input> pushed;
  for (int i = 0; i < 1000; ++i) {
    const auto code = static_cast<std::uint8_t>(i % 256);
    // Multiples of 3 are scan codes, other multiples of 7 clicks, the rest characters: 6 is a scan
    // code, 7 the click 8, 8 and 8 a character.
    const Input input = i % 3 == 0   ? Input(Key::Scan(code))
                        : i % 7 == 0 ? Input(Click{1 + i % 25, 1 + i % 80})
                                     : Input(Key::Character(code));
    pushed.push_back(input);
    keys.Push(input);
  }
  KeyBuffer later;
  later.Push(Key('x'));
  later.Push(Click{25, 80});
  // Leaves only the click in this buffer, for the append below.
  EXPECT_EQ(later.Pop(), Input(Key('x')));
  std::vector<Input> taken;
  // Stops with 400 entries still waiting, so the append must place the click behind them.
  for (int i = 0; i < 600; ++i) taken.push_back(keys.Pop());
  keys.Append(later);  // only the entries not taken from it
  pushed.push_back(Click{25, 80});
  while (!keys.Empty()) taken.push_back(keys.Pop());
  EXPECT_EQ(taken, pushed);
  // An emptied buffer gives an Input that tests false.
  EXPECT_FALSE(keys.Pop());
}

TEST(Input, IsAKeyOrAClick) {
  EXPECT_EQ(Input(key::kEnter).key(), key::kEnter);
  EXPECT_FALSE(Input(key::kEnter).click());
  EXPECT_EQ(Input(Click{3, 7}).click(), (Click{3, 7}));
  EXPECT_FALSE(Input(Click{3, 7}).key()) << "a click is no key";
  // Character 0 must count as input, or a loop that stops at an empty Input would drop it.
  EXPECT_TRUE(Input(Key::Character(0)));
  EXPECT_FALSE(Input());
}

TEST(CellAt, TheCellUnderAPointOfThePicture) {
  const struct {
    // Fractions of the picture's width and height, with 1.0 already outside.
    double x, y;
    int columns;
    // Row first, then column, both from 1. At 0.5, 0.5 with 40 columns, 12.5 rows and 20 columns
    // lie before the point, giving 13, 21.
    std::optional<Click> cell;
  } cases[] = {
      {0, 0, 40, Click{1, 1}},
      {0.999, 0.999, 40, Click{25, 40}},
      {0.999, 0.999, 80, Click{25, 80}},
      {0.5, 0.5, 40, Click{13, 21}},
      {0.5, 0.5, 80, Click{13, 41}},
      {1.0 / 40 - 1e-9, 1.0 / 25 - 1e-9, 40, Click{1, 1}},  // the last point of the first cell
      {1.0 / 40, 1.0 / 25, 40, Click{2, 2}},
      {-0.001, 0.5, 40, std::nullopt},
      {0.5, 1.0, 40, std::nullopt},
      {1.0, 0.5, 80, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellAt(c.x, c.y, c.columns), c.cell) << c.x << ", " << c.y << " of " << c.columns;
  }
}

}  // namespace
}  // namespace console
