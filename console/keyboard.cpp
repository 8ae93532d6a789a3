#include "console/keyboard.h"

#include <algorithm>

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

void KeyBuffer::Push(Key key, Origin origin) {
  if (origin == Origin::kRepeated && !Empty()) return;
  if (Waiting() < limit_) keys_.push_back(key);
}

void KeyBuffer::Append(const KeyBuffer& keys) {
  const std::size_t count = std::min(keys.Waiting(), limit_ - std::min(limit_, Waiting()));
  const auto first = keys.keys_.begin() + static_cast<std::ptrdiff_t>(keys.next_);
  keys_.insert(keys_.end(), first, first + static_cast<std::ptrdiff_t>(count));
}

Key KeyBuffer::Pop() {
  if (Empty()) return {};
  const Key key = keys_[next_++];
  // Taken keys are dropped once they are the greater part, so that the buffer stays small.
  if (next_ * 2 >= keys_.size()) {
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
  }
  return key;
}

}  // namespace console
