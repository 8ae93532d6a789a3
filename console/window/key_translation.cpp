/*
 * Turns key presses and typed text into the console's Key codes by two separate routes.
 * TranslateKeyPress takes a key going down, tries the Alt combinations before the plain keys, and
 * returns an empty outcome for a key it does not handle. TextInputKeys takes typed text and drops
 * control characters, so Enter or Tab arriving as text too gives no second key. No state is kept
 * between calls.
 */
#include "console/window/key_translation.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/utf8.h"

namespace console::window {

namespace {

struct EditingKey {
  int usage = 0;
  Key key;
};
constexpr EditingKey kEditingKeys[] = {
    {usage::kUp, key::kUp},         {usage::kDown, key::kDown},
    {usage::kLeft, key::kLeft},     {usage::kRight, key::kRight},
    {usage::kHome, key::kHome},     {usage::kEnd, key::kEnd},
    {usage::kPageUp, key::kPageUp}, {usage::kPageDown, key::kPageDown},
    {usage::kInsert, key::kInsert}, {usage::kDelete, key::kDelete},
};

// A cursor or editing key, on the main block or the keypad without Num Lock; Key() for others.
Key EditingKeyOf(int key_usage, bool num_lock) {
  // Searched before Num Lock is looked at, so the main block's keys work whatever its state.
  for (const EditingKey& editing : kEditingKeys) {
    if (editing.usage == key_usage) return editing.key;
  }
  // The table below is indexed by distance from keypad 1, so this range check also guards the
  // array: usage 98 (keypad 0) gives index 9, Insert.
  if (num_lock || key_usage < usage::kKeypad1 || key_usage > usage::kKeypadPoint) return {};
  // Keypad 1-9, 0 and the point; 5 is no key.
  constexpr Key kKeypadKeys[] = {key::kEnd,    key::kDown,   key::kPageDown, key::kLeft,
                                 Key(),        key::kRight,  key::kHome,     key::kUp,
                                 key::kPageUp, key::kInsert, key::kDelete};
  return kKeypadKeys[key_usage - usage::kKeypad1];
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The J key: by the letter it carries, or by its place where the layout has no Latin letters.
bool IsJKey(const KeyPress& press) {
  // A Latin letter on the key settles it, so where the layout puts h in J's place, that key is not
  // J.
  if (IsAsciiLetter(press.symbol)) return press.symbol == 'j' || press.symbol == 'J';
  return press.usage == usage::kJ;
}

}  // namespace

KeyOutcome TranslateKeyPress(const KeyPress& press) {
  const bool enter = press.usage == usage::kEnter || press.usage == usage::kKeypadEnter;
  // Tested before plain Enter, which would otherwise take Alt+Enter.
  if (press.usage == usage::kF11 || (press.alt && enter)) {
    return {KeyAction::kToggleFullscreen, {}, false};
  }
  if (press.alt && IsJKey(press)) return {KeyAction::kKey, key::kHiddenMenu, true};
  if (enter) return {KeyAction::kKey, key::kEnter, false};
  switch (press.usage) {
    case usage::kEscape:
      return {KeyAction::kKey, key::kEscape, false};
    case usage::kBackspace:
      return {KeyAction::kKey, key::kBackspace, false};
    case usage::kTab:
      return {KeyAction::kKey, key::kTab, false};
    default:
      break;
  }
  // Usages 58 to 67; 60, for example, gives Function(3).
  if (press.usage >= usage::kF1 && press.usage < usage::kF1 + 10) {
    return {KeyAction::kKey, key::Function(press.usage - usage::kF1 + 1), false};
  }
  if (const Key editing = EditingKeyOf(press.usage, press.num_lock)) {
    return {KeyAction::kKey, editing, false};
  }
  return {};
}

std::vector<Key> TextInputKeys(std::string_view text) {
  std::vector<Key> keys;
  while (!text.empty()) {
    const utf8::Decoded decoded = utf8::DecodeFirst(text);
    // Malformed input is skipped by its decoded length too, so the loop ends only if that length
    // is never 0.
    text.remove_prefix(decoded.length);
    const char32_t c = decoded.code_point;
    if (decoded.status != utf8::Status::kValid || c < 0x20 || c == 0x7F) continue;
    const std::uint8_t code = c < 0x80 ? static_cast<std::uint8_t>(c) : UnicodeToCp437(c);
    if (code != 0) keys.push_back(Key::Character(code));
  }
  return keys;
}

}  // namespace console::window
