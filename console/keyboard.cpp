#include "console/keyboard.h"

#include <utility>

namespace console {

std::string key::Extended(unsigned char scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

std::string key::Function(int n) { return Extended(static_cast<unsigned char>(58 + n)); }

void KeyBuffer::Push(std::string key) {
  if (key.empty()) return;
  keys_.push_back(std::move(key));
}

std::string KeyBuffer::Pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace console
