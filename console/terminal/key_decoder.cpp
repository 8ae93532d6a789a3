#include "console/terminal/key_decoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"

namespace console::terminal {

namespace {

constexpr char kEsc = 0x1B;

// PC scan codes of Alt with a letter (a-z) and with a digit (1-9, then 0).
constexpr std::array<unsigned char, 26> kAltLetterScan{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};
constexpr unsigned char kAltDigitOneScan = 120;  // Alt+1 .. Alt+9 are 120..128, Alt+0 is 129

// The key of a CSI or SS3 sequence ending in a letter ("ESC [ A", "ESC O P"); Key() if none.
Key LetterKey(char final) {
  switch (final) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return key::kHome;
    case 'F':
      return key::kEnd;
    case 'P':
      return key::Function(1);
    case 'Q':
      return key::Function(2);
    case 'R':
      return key::Function(3);
    case 'S':
      return key::Function(4);
    case 'Z':
      return key::kShiftTab;
    default:
      return {};
  }
}

// The key of a "ESC [ n ~" sequence; Key() if none.
Key TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return key::kHome;
    case 2:
      return key::kInsert;
    case 3:
      return key::kDelete;
    case 4:
    case 8:
      return key::kEnd;
    case 5:
      return key::kPageUp;
    case 6:
      return key::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return key::Function(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return key::Function(number - 11);
    default:
      return {};
  }
}

// Alt with a letter or digit as the PC reports it; Key() for other characters.
Key AltKey(char c) {
  if (c >= 'a' && c <= 'z') return Key::Scan(kAltLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return Key::Scan(kAltLetterScan[c - 'A']);
  if (c >= '1' && c <= '9') return Key::Scan(static_cast<std::uint8_t>(kAltDigitOneScan + c - '1'));
  if (c == '0') return Key::Scan(kAltDigitOneScan + 9);
  return {};
}

// The decimal parameters of a CSI sequence ("1;5" gives 1 and 5); empty fields are 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';' || c == ':') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 100000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, double now_s, KeyBuffer& keys) {
  if (bytes.empty()) return;
  if (pending_.empty()) pending_since_s_ = now_s;
  pending_.append(bytes);
  DecodePending(now_s, keys);
}

void KeyDecoder::Expire(double now_s, KeyBuffer& keys) {
  if (pending_.empty() || now_s < pending_since_s_ + kEscapeWait_s) return;
  // Nothing more is coming: the first byte stands alone, the rest is decoded afresh.
  const unsigned char first = static_cast<unsigned char>(pending_[0]);
  pending_.erase(0, 1);
  if (first == kEsc) keys.Push(key::kEscape);
  pending_since_s_ = now_s;
  DecodePending(now_s, keys);
}

std::optional<double> KeyDecoder::deadline_s() const {
  if (pending_.empty()) return std::nullopt;
  return pending_since_s_ + kEscapeWait_s;
}

std::optional<MousePosition> KeyDecoder::TakeMousePosition() {
  std::optional<MousePosition> position = mouse_;
  mouse_.reset();
  return position;
}

void KeyDecoder::ShowGrid(const Placement& placement, int grid_columns) {
  grid_placement_ = placement;
  grid_columns_ = grid_columns;
}

KeyDecoder::Decoded KeyDecoder::DecodeMouse(std::size_t length, int button, bool pressed,
                                            int column, int row) {
  if (column < 0 || row < 0) return {Step::kNothing, length, {}};
  mouse_ = MousePosition{column, row};
  // The button's number with Shift, Alt and Ctrl left out; moves and the wheel add 32 and 64.
  constexpr int kModifierBits = 4 | 8 | 16;
  if (!pressed || (button & ~kModifierBits) != 0) return {Step::kNothing, length, {}};
  const std::optional<Click> click = GridCellAt(grid_placement_, grid_columns_, column, row);
  if (!click) return {Step::kNothing, length, {}};
  return {Step::kKey, length, *click};
}

void KeyDecoder::DecodePending(double now_s, KeyBuffer& keys) {
  std::size_t used = 0;
  while (used < pending_.size()) {
    const Decoded decoded = DecodeOne(std::string_view(pending_).substr(used));
    if (decoded.step == Step::kIncomplete) break;
    if (decoded.step == Step::kKey) keys.Push(decoded.input);
    used += decoded.length;
  }
  // What is held back now began with the latest bytes.
  if (used > 0) pending_since_s_ = now_s;
  pending_.erase(0, used);
}

KeyDecoder::Decoded KeyDecoder::DecodeOne(std::string_view bytes) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == kEsc) return DecodeEscape(bytes);
  if (byte == '\r' || byte == '\n') return {Step::kKey, 1, key::kEnter};
  if (byte == 0x7F || byte == 0x08) return {Step::kKey, 1, key::kBackspace};
  if (byte == 0) return {Step::kNothing, 1, {}};  // Ctrl+Space: no PC key
  if (byte < 0x80) return {Step::kKey, 1, Key::Character(byte)};
  return DecodeUtf8(bytes);
}

KeyDecoder::Decoded KeyDecoder::DecodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return {Step::kIncomplete, 0, {}};
  const char second = bytes[1];
  if (second == '[') return DecodeCsi(bytes);
  if (second == 'O') {
    if (bytes.size() < 3) return {Step::kIncomplete, 0, {}};
    if (bytes[2] == 'M') return {Step::kKey, 3, key::kEnter};  // keypad Enter
    const Key key = LetterKey(bytes[2]);
    return {key ? Step::kKey : Step::kNothing, 3, key};
  }
  if (const Key alt = AltKey(second)) return {Step::kKey, 2, alt};
  // ESC before anything else is the ESC key; the next byte is a key of its own.
  return {Step::kKey, 1, key::kEscape};
}

KeyDecoder::Decoded KeyDecoder::DecodeCsi(std::string_view bytes) {
  // Linux console F1-F5: ESC [ [ A .. ESC [ [ E.
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) return {Step::kIncomplete, 0, {}};
    const char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') return {Step::kKey, 4, key::Function(letter - 'A' + 1)};
    return {Step::kNothing, 4, {}};
  }
  // ESC [ parameters (0x30-0x3F) intermediates (0x20-0x2F) final (0x40-0x7E).
  std::size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
  const std::size_t parameters_end = end;
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
  if (end == bytes.size()) return {Step::kIncomplete, 0, {}};
  const char final = bytes[end];
  if (final < 0x40 || final > 0x7E) return {Step::kNothing, end, {}};  // broken: drop it
  const std::size_t length = end + 1;
  if (final == 'M' && end == 2) {
    // X10 mouse report: ESC [ M button column row, each byte 32 + value, column and row from 1.
    if (bytes.size() < 6) return {Step::kIncomplete, 0, {}};
    // This form tells a release only as button 3.
    constexpr int kReleased = 3;
    const int button = static_cast<unsigned char>(bytes[3]) - 32;
    return DecodeMouse(6, button, (button & kReleased) != kReleased,
                       static_cast<unsigned char>(bytes[4]) - 33,
                       static_cast<unsigned char>(bytes[5]) - 33);
  }
  const std::string_view parameters = bytes.substr(2, parameters_end - 2);
  if (!parameters.empty() && parameters[0] == '<') {
    // SGR mouse report: ESC [ < button ; column ; row M (or m), column and row from 1.
    const std::vector<int> numbers = Parameters(parameters.substr(1));
    if ((final == 'M' || final == 'm') && numbers.size() == 3) {
      return DecodeMouse(length, numbers[0], final == 'M', numbers[1] - 1, numbers[2] - 1);
    }
    return {Step::kNothing, length, {}};
  }
  // Other private sequences (replies to queries) and intermediates carry no key.
  if (parameters_end != end ||
      (!parameters.empty() && parameters[0] > '9' && parameters[0] != ';')) {
    return {Step::kNothing, length, {}};
  }
  const Key key = final == '~' ? TildeKey(Parameters(parameters)[0]) : LetterKey(final);
  return {key ? Step::kKey : Step::kNothing, length, key};
}

KeyDecoder::Decoded KeyDecoder::DecodeUtf8(std::string_view bytes) {
  const utf8::Decoded decoded = utf8::DecodeFirst(bytes);
  switch (decoded.status) {
    case utf8::Status::kIncomplete:
      return {Step::kIncomplete, 0, {}};
    case utf8::Status::kIllFormed:
      return {Step::kNothing, decoded.length, {}};
    case utf8::Status::kValid:
      break;
  }
  const std::uint8_t code = UnicodeToCp437(decoded.code_point);
  if (code == 0) return {Step::kNothing, decoded.length, {}};  // no such character on the PC
  return {Step::kKey, decoded.length, Key::Character(code)};
}

}  // namespace console::terminal
