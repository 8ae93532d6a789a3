#include "console/keyboard.h"

#include <algorithm>

#include "console/text_screen.h"

namespace console {

std::string Key::Codes() const {
  switch (kind_) {
    case Kind::kNone:
      return {};
    case Kind::kCharacter:
      return std::string(1, static_cast<char>(code_));
    case Kind::kScan:
      return std::string(1, '\0') + static_cast<char>(code_);
  }
  return {};
}

std::optional<Click> CellAt(double x_fraction, double y_fraction, int columns) {
  if (!(x_fraction >= 0 && x_fraction < 1 && y_fraction >= 0 && y_fraction < 1)) return {};
  return Click{1 + static_cast<int>(y_fraction * TextScreen::kRows),
               1 + static_cast<int>(x_fraction * columns)};
}

namespace {
// The packed entries: a character or a scan code in the low byte with its kind above it; a click
// with its row in bits 7-11 and its column in bits 0-6.
constexpr std::uint16_t kPackedCharacter = 0x0100;
constexpr std::uint16_t kPackedScan = 0x0200;
constexpr std::uint16_t kPackedClick = 0x8000;
constexpr int kPackedRowShift = 7;
constexpr std::uint16_t kPackedColumnMask = 0x7F;
}  // namespace

std::uint16_t KeyBuffer::Packed(Input input) {
  if (const std::optional<Click> click = input.click()) {
    return static_cast<std::uint16_t>(kPackedClick | (click->row << kPackedRowShift) |
                                      click->column);
  }
  const Key key = input.key();
  return static_cast<std::uint16_t>((key.IsScan() ? kPackedScan : kPackedCharacter) | key.code());
}

Input KeyBuffer::Unpacked(std::uint16_t entry) {
  if ((entry & kPackedClick) != 0) {
    return Click{(entry & ~kPackedClick) >> kPackedRowShift, entry & kPackedColumnMask};
  }
  const auto code = static_cast<std::uint8_t>(entry);
  return (entry & kPackedScan) != 0 ? Key::Scan(code) : Key::Character(code);
}

void KeyBuffer::Push(Input input, Origin origin) {
  if (!input || (origin == Origin::kRepeated && !Empty())) return;
  if (Waiting() < limit_) entries_.push_back(Packed(input));
}

void KeyBuffer::Append(const KeyBuffer& keys) {
  const std::size_t count = std::min(keys.Waiting(), limit_ - std::min(limit_, Waiting()));
  const auto first = keys.entries_.begin() + static_cast<std::ptrdiff_t>(keys.next_);
  entries_.insert(entries_.end(), first, first + static_cast<std::ptrdiff_t>(count));
}

Input KeyBuffer::Pop() {
  if (Empty()) return {};
  const Input input = Unpacked(entries_[next_++]);
  // Taken entries are dropped once they are the greater part, so that the buffer stays small.
  if (next_ * 2 >= entries_.size()) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
  }
  return input;
}

}  // namespace console
