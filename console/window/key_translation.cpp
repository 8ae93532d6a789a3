#include "console/window/key_translation.h"

#include <cstdint>
#include <optional>

#include "console/cp437.h"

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
  for (const EditingKey& editing : kEditingKeys) {
    if (editing.usage == key_usage) return editing.key;
  }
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
  if (IsAsciiLetter(press.symbol)) return press.symbol == 'j' || press.symbol == 'J';
  return press.usage == usage::kJ;
}

// Decodes one UTF-8 sequence at `at` and moves past it; nullopt for a malformed one.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int continuation = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return {};
  }
  for (int i = 0; i < continuation; ++i) {
    if (at >= text.size()) return {};
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte & 0x3F);
    ++at;
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return value;
}

}  // namespace

KeyOutcome TranslateKeyPress(const KeyPress& press) {
  const bool enter = press.usage == usage::kEnter || press.usage == usage::kKeypadEnter;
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
  if (press.usage >= usage::kF1 && press.usage < usage::kF1 + 10) {
    return {KeyAction::kKey, key::Function(press.usage - usage::kF1 + 1), false};
  }
  if (const Key editing = EditingKeyOf(press.usage, press.num_lock)) {
    return {KeyAction::kKey, editing, false};
  }
  return {};
}

std::vector<Key> TextInputKeys(std::string_view utf8) {
  std::vector<Key> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    if (!c || *c < 0x20 || *c == 0x7F) continue;
    const std::uint8_t code = *c < 0x80 ? static_cast<std::uint8_t>(*c) : UnicodeToCp437(*c);
    if (code == 0) continue;
    keys.push_back(Key::Character(code));
  }
  return keys;
}

}  // namespace console::window
