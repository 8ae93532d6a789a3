#pragma once

#include <deque>
#include <string>

namespace console {

// Key codes as the key read returns them: one character for an ordinary key, character 0 followed
// by a scan-code character for cursor, editing and function keys.
namespace key {
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
std::string Extended(unsigned char scan_code);
inline const std::string kUp = Extended('H');
inline const std::string kDown = Extended('P');
inline const std::string kLeft = Extended('K');
inline const std::string kRight = Extended('M');
inline const std::string kHome = Extended('G');
inline const std::string kEnd = Extended('O');
inline const std::string kInsert = Extended('R');
inline const std::string kDelete = Extended('S');
inline const std::string kHiddenMenu = Extended(36);  // Alt+J
// F1..F10 are scan codes 59..68.
std::string Function(int n);
}  // namespace key

// The keyboard buffer: keys in the order they were typed, filled by the backend at every key read
// and during every wait. No key is ever dropped: the programs read every key in the end.
class KeyBuffer {
 public:
  // Adds a key (one or two characters).
  void Push(std::string key);
  // Takes the oldest key, or "" when the buffer is empty.
  std::string Pop();
  bool Empty() const { return keys_.empty(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace console
