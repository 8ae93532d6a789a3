#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_machine.h"

namespace console {
namespace {

TEST(Key, NamedKeysAreThePcCodes) {
  const struct {
    const char* name;
    Key key;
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

TEST(Key, AScanCodeIsNotTheCharacterOfTheSameCode) {
  EXPECT_NE(key::kUp, Key('H'));
  EXPECT_NE(Key::Character(0), Key()) << "character 0 is a key";
  EXPECT_FALSE(Key());
  EXPECT_TRUE(Key::Character(0));
  EXPECT_TRUE(Key('x').IsPrintable());
  EXPECT_FALSE(Key('\x7f').IsPrintable());
  EXPECT_FALSE(Key::Scan('x').IsPrintable());
}

TEST(KeyBuffer, GivesEveryKeyInOrder) {
  KeyBuffer keys;
  std::vector<Key> pushed;
  for (int i = 0; i < 1000; ++i) {
    const Key key = i % 3 == 0 ? Key::Scan(static_cast<std::uint8_t>(i))
                               : Key::Character(static_cast<std::uint8_t>(i % 256));
    pushed.push_back(key);
    keys.Push(key);
  }
  KeyBuffer later;
  later.Push('x');
  later.Push('y');
  EXPECT_EQ(later.Pop(), Key('x'));
  std::vector<Key> taken;
  for (int i = 0; i < 600; ++i) taken.push_back(keys.Pop());
  keys.Append(later);  // only the keys not taken from it
  pushed.push_back('y');
  while (!keys.Empty()) taken.push_back(keys.Pop());
  EXPECT_EQ(taken, pushed);
  EXPECT_EQ(keys.Pop(), Key());
}

}  // namespace
}  // namespace console
