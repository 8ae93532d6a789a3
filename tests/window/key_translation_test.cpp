/*
 * Checks the two ways in which a window's keyboard input becomes console keys. TranslateKeyPress
 * takes a key press and answers with an action, perhaps a key, and whether to drop the text that
 * follows; TextInputKeys turns typed UTF-8 text into keys. The tables fix the border between them:
 * a press that types a character must give no key, or the character would arrive twice.
 */
#include "console/window/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"

namespace console::window {
namespace {

// The defaults describe a key that types nothing, pressed without Alt and with Num Lock off, so a
// table row names only what differs.
KeyPress Press(int key_usage, char32_t symbol = 0, bool alt = false, bool num_lock = false) {
  return KeyPress{key_usage, symbol, alt, num_lock};
}

TEST(TranslateKeyPress, GivesTheConsoleCodesOfTheKeysThatTypeNoText) {
  struct Case {
    const char* name;
    KeyPress press;
    Key key;
  };
  // The Alt+J rows fix which key counts as J. The symbol decides first, so 'j' counts on key 7
  // too; where the symbol is no Latin letter, as with U+043E, the key's position decides. Keypad
  // digits are counted from kKeypad1, so digit 8 is kKeypad1 + 7.
  const Case cases[] = {
      {"Enter", Press(usage::kEnter, '\r'), key::kEnter},
      {"keypad Enter", Press(usage::kKeypadEnter, '\r'), key::kEnter},
      {"ESC", Press(usage::kEscape, 27), key::kEscape},
      {"Backspace", Press(usage::kBackspace, 8), key::kBackspace},
      {"Tab", Press(usage::kTab, 9), key::kTab},
      {"up", Press(usage::kUp), key::kUp},
      {"down", Press(usage::kDown), key::kDown},
      {"left", Press(usage::kLeft), key::kLeft},
      {"right", Press(usage::kRight), key::kRight},
      {"Home", Press(usage::kHome), key::kHome},
      {"End", Press(usage::kEnd), key::kEnd},
      {"Ins", Press(usage::kInsert), key::kInsert},
      {"Del", Press(usage::kDelete), key::kDelete},
      {"PgUp", Press(usage::kPageUp), key::kPageUp},
      {"PgDn", Press(usage::kPageDown), key::kPageDown},
      {"F1", Press(usage::kF1), key::Function(1)},
      {"F10", Press(usage::kF1 + 9), key::Function(10)},
      {"Alt+J", Press(usage::kJ, 'j', true), key::kHiddenMenu},
      {"Alt+J where the layout puts J on another key", Press(7, 'j', true), key::kHiddenMenu},
      {"Alt+J on a layout without Latin letters", Press(usage::kJ, U'\u043E', true),
       key::kHiddenMenu},
      // Every keypad key without Num Lock: 1-9 (5 types nothing), 0 and the point.
      {"End on the keypad without Num Lock", Press(usage::kKeypad1), key::kEnd},
      {"down on the keypad without Num Lock", Press(usage::kKeypad1 + 1), key::kDown},
      {"PgDn on the keypad without Num Lock", Press(usage::kKeypad1 + 2), key::kPageDown},
      {"left on the keypad without Num Lock", Press(usage::kKeypad1 + 3), key::kLeft},
      {"right on the keypad without Num Lock", Press(usage::kKeypad1 + 5), key::kRight},
      {"Home on the keypad without Num Lock", Press(usage::kKeypad1 + 6), key::kHome},
      {"up on the keypad without Num Lock", Press(usage::kKeypad1 + 7), key::kUp},
      {"PgUp on the keypad without Num Lock", Press(usage::kKeypad1 + 8), key::kPageUp},
      {"Ins on the keypad without Num Lock", Press(usage::kKeypad0), key::kInsert},
      {"Del on the keypad without Num Lock", Press(usage::kKeypadPoint), key::kDelete},
      {"ESC with Alt", Press(usage::kEscape, 27, true), key::kEscape},
  };
  for (const Case& c : cases) {
    const KeyOutcome outcome = TranslateKeyPress(c.press);
    EXPECT_EQ(outcome.action, KeyAction::kKey) << c.name;
    EXPECT_EQ(outcome.key, c.key) << c.name;
  }
}

TEST(TranslateKeyPress, LeavesTypingToTextInputAndKeepsFullScreenKeysForTheWindow) {
  struct Case {
    const char* name;
    KeyPress press;
    KeyAction action;
  };
  // These rows are the counterparts of the table above. The key at J's position gives nothing when
  // it carries the Latin letter 'h', keypad 8 with Num Lock is left to text input, and Alt turns
  // Enter from a key into the full-screen switch.
  const Case cases[] = {
      {"a letter", Press(4, 'a'), KeyAction::kNone},
      {"J without Alt", Press(usage::kJ, 'j'), KeyAction::kNone},
      {"Alt with another letter", Press(14, 'k', true), KeyAction::kNone},
      {"Alt on the key that carries J elsewhere", Press(usage::kJ, 'h', true), KeyAction::kNone},
      {"keypad 8 with Num Lock", Press(usage::kKeypad1 + 7, '8', false, true), KeyAction::kNone},
      {"keypad 5 without Num Lock", Press(usage::kKeypad1 + 4), KeyAction::kNone},
      {"F11", Press(usage::kF11), KeyAction::kToggleFullscreen},
      {"Alt+Enter", Press(usage::kEnter, '\r', true), KeyAction::kToggleFullscreen},
      {"Alt+keypad Enter", Press(usage::kKeypadEnter, '\r', true), KeyAction::kToggleFullscreen},
  };
  for (const Case& c : cases) {
    const KeyOutcome outcome = TranslateKeyPress(c.press);
    EXPECT_EQ(outcome.action, c.action) << c.name;
    // A press that yields no key must leave the key empty and let its text through; a set
    // swallow_text would lose the letter the user typed.
    EXPECT_FALSE(outcome.key) << c.name;
    EXPECT_FALSE(outcome.swallow_text) << c.name;
  }
}

// The same press can also arrive as text, so without this flag the program would read a "j" after
// the menu key.
TEST(TranslateKeyPress, AltJDropsTheLetterTheSameKeyTypes) {
  EXPECT_TRUE(TranslateKeyPress(Press(usage::kJ, 'j', true)).swallow_text);
}

TEST(TextInputKeys, TypesAsciiAsItIsAndOtherCharactersInThePcCharacterSet) {
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<Key> keys;
  };
  // The bytes C3 A9 decode to U+00E9, which has the code 82 hex in the PC set. Characters without
  // a code there are left out, not replaced. Malformed bytes give nothing either, and decoding
  // goes on after them: C0 AF must not pass as 2F, the '/', ED A0 80 would be the surrogate D800,
  // and the 80 between "x" and "y" costs neither letter.
  const Case cases[] = {
      {"a letter", "a", {'a'}},
      {"several characters in order", "ab 1", {'a', 'b', ' ', '1'}},
      {"e acute", "\xC3\xA9", {'\x82'}},
      {"sharp s", "\xC3\x9F", {'\xE1'}},
      {"one half", "\xC2\xBD", {'\xAB'}},
      {"division sign", "\xC3\xB7", {'\xF6'}},
      {"a character the set lacks", "\xE2\x82\xAC", {}},
      {"a character beyond the BMP", "\xF0\x9F\x98\x80", {}},
      {"a control character", "\x01", {}},
      {"DEL", "\x7F", {}},
      {"a cut-off sequence", "\xC3", {}},
      {"an overlong encoding of '/'", "\xC0\xAF", {}},
      {"a stray continuation byte between letters", "x\x80y", {'x', 'y'}},
      {"an encoded surrogate", "\xED\xA0\x80", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextInputKeys(c.utf8), c.keys) << c.name;
  }
}

}  // namespace
}  // namespace console::window
