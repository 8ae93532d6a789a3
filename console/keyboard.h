#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// Keys a live keyboard (the window, the terminal, the web page) holds unread, as the keyboard of
// the machine these programs were made for did: a held key or a storm of keys stays a moment's
// work behind the child.
inline constexpr std::size_t kLiveKeyboardKeys = 15;

// The keyboard buffer: keys in the order they were typed, filled by the backend at every key read
// and during every wait. It holds every key unless limited; a limited buffer drops a key that
// comes when it is full, without a sound. Kept compact (a byte or two for each key), so that a
// long run of typed keys costs little.
class KeyBuffer {
 public:
  // A key pressed, or repeated by the keyboard while it is held down. A repeat is taken only
  // when no key waits, so that a held key goes on while it is held and stops when it is let go,
  // however long the program takes over each key.
  enum class Origin { kPressed, kRepeated };

  // From now on at most `keys` keys wait unread.
  void Limit(std::size_t keys) { limit_ = keys; }
  // Adds a key (one or two characters; a longer text is split into keys of up to 255).
  void Push(std::string_view key, Origin origin = Origin::kPressed);
  // Adds every key of `keys` that has not been taken, in order, as far as there is room.
  void Append(const KeyBuffer& keys);
  // Takes the oldest key, or "" when the buffer is empty.
  std::string Pop();
  bool Empty() const { return next_key_ == lengths_.size(); }
  std::size_t Waiting() const { return lengths_.size() - next_key_; }

 private:
  std::string characters_;             // the keys' characters, one key after the other
  std::vector<std::uint8_t> lengths_;  // each key's number of characters
  std::size_t next_key_ = 0;           // the oldest key not yet taken
  std::size_t next_character_ = 0;     // its first character
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace console
