#include "console/window/key_translation.h"

#include <cstdint>
#include <optional>

#include "console/cp437.h"
#include "console/keyboard.h"

namespace console::window {

namespace {

struct EditingKey {
  int usage = 0;
  unsigned char scan_code = 0;
};
constexpr EditingKey kEditingKeys[] = {
    {usage::kUp, 'H'},     {usage::kDown, 'P'},   {usage::kLeft, 'K'},   {usage::kRight, 'M'},
    {usage::kHome, 'G'},   {usage::kEnd, 'O'},    {usage::kPageUp, 'I'}, {usage::kPageDown, 'Q'},
    {usage::kInsert, 'R'}, {usage::kDelete, 'S'},
};

// The PC scan code of a cursor or editing key, on the main block or the keypad without Num Lock.
std::optional<unsigned char> EditingScanCode(int key_usage, bool num_lock) {
  for (const EditingKey& key : kEditingKeys) {
    if (key.usage == key_usage) return key.scan_code;
  }
  if (num_lock || key_usage < usage::kKeypad1 || key_usage > usage::kKeypadPoint) return {};
  // Keypad 1-9, 0 and the point: End Down PgDn Left (5) Right Home Up PgUp Ins Del.
  constexpr char kKeypadCodes[] = "OPQK\0MGHIRS";
  const char code = kKeypadCodes[key_usage - usage::kKeypad1];
  if (code == '\0') return {};
  return static_cast<unsigned char>(code);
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
  if (enter) return {KeyAction::kKey, std::string(1, key::kEnter), false};
  switch (press.usage) {
    case usage::kEscape:
      return {KeyAction::kKey, std::string(1, key::kEscape), false};
    case usage::kBackspace:
      return {KeyAction::kKey, std::string(1, key::kBackspace), false};
    case usage::kTab:
      return {KeyAction::kKey, std::string(1, key::kTab), false};
    default:
      break;
  }
  if (press.usage >= usage::kF1 && press.usage < usage::kF1 + 10) {
    return {KeyAction::kKey, key::Function(press.usage - usage::kF1 + 1), false};
  }
  if (const std::optional<unsigned char> scan_code = EditingScanCode(press.usage, press.num_lock)) {
    return {KeyAction::kKey, key::Extended(*scan_code), false};
  }
  return {};
}

std::vector<std::string> TextInputKeys(std::string_view utf8) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    if (!c || *c < 0x20 || *c == 0x7F) continue;
    const std::uint8_t code = *c < 0x80 ? static_cast<std::uint8_t>(*c) : UnicodeToCp437(*c);
    if (code == 0) continue;
    keys.emplace_back(1, static_cast<char>(code));
  }
  return keys;
}

}  // namespace console::window
