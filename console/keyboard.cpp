#include "console/keyboard.h"

#include <algorithm>

namespace console {

std::string key::Extended(unsigned char scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

std::string key::Function(int n) { return Extended(static_cast<unsigned char>(58 + n)); }

void KeyBuffer::Push(std::string_view key, Origin origin) {
  if (origin == Origin::kRepeated && !Empty()) return;
  constexpr std::size_t kLongest = 255;
  while (!key.empty() && Waiting() < limit_) {
    const std::size_t length = std::min(key.size(), kLongest);
    characters_.append(key.substr(0, length));
    lengths_.push_back(static_cast<std::uint8_t>(length));
    key.remove_prefix(length);
  }
}

void KeyBuffer::Append(const KeyBuffer& keys) {
  const std::size_t count = std::min(keys.Waiting(), limit_ - std::min(limit_, Waiting()));
  const auto first = keys.lengths_.begin() + static_cast<std::ptrdiff_t>(keys.next_key_);
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  std::size_t characters = 0;
  for (auto length = first; length != last; ++length) characters += *length;
  characters_.append(keys.characters_, keys.next_character_, characters);
  lengths_.insert(lengths_.end(), first, last);
}

std::string KeyBuffer::Pop() {
  if (Empty()) return {};
  const std::size_t length = lengths_[next_key_++];
  std::string key = characters_.substr(next_character_, length);
  next_character_ += length;
  // Taken keys are dropped once they are the greater part, so that the buffer stays small.
  if (next_key_ * 2 >= lengths_.size()) {
    lengths_.erase(lengths_.begin(), lengths_.begin() + static_cast<std::ptrdiff_t>(next_key_));
    characters_.erase(0, next_character_);
    next_key_ = next_character_ = 0;
  }
  return key;
}

}  // namespace console
