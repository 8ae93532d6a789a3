#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace console {

// One key as the program reads it, in the PC's codes: an ordinary key is one character of the PC
// character set (Enter 13, ESC 27, "a" 97, "é" 130); a cursor, editing or function key is
// character 0 followed by its scan code ("H" for Up). Key() is no key, what a read of an empty
// keyboard gives. A character converts to its key, so that `key == 'x'` says what it means.
class Key {
 public:
  constexpr Key() = default;
  constexpr Key(char character)
      : kind_(Kind::kCharacter), code_(static_cast<std::uint8_t>(character)) {}
  // A key is a character, not a string: {"a", "b"} must not pass for a list of keys.
  Key(const char*) = delete;

  static constexpr Key Character(std::uint8_t code) { return Key(Kind::kCharacter, code); }
  static constexpr Key Scan(std::uint8_t scan_code) { return Key(Kind::kScan, scan_code); }

  constexpr explicit operator bool() const { return kind_ != Kind::kNone; }
  constexpr bool IsCharacter() const { return kind_ == Kind::kCharacter; }
  constexpr bool IsScan() const { return kind_ == Kind::kScan; }
  // The character of a one-character key, the scan code of the others.
  constexpr std::uint8_t code() const { return code_; }
  // One of the characters an entry field takes: codes 32 to 126.
  constexpr bool IsPrintable() const { return IsCharacter() && code_ >= 32 && code_ <= 126; }
  // The codes as the PC's key read gives them: "", one character, or character 0 and the scan code.
  std::string Codes() const;

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : std::uint8_t { kNone, kCharacter, kScan };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

  Kind kind_ = Kind::kNone;
  std::uint8_t code_ = 0;
};

namespace key {
inline constexpr Key kEnter = Key::Character(13);
inline constexpr Key kEscape = Key::Character(27);
inline constexpr Key kBackspace = Key::Character(8);
inline constexpr Key kTab = Key::Character(9);
inline constexpr Key kSpace = Key::Character(32);
inline constexpr Key kUp = Key::Scan('H');
inline constexpr Key kDown = Key::Scan('P');
inline constexpr Key kLeft = Key::Scan('K');
inline constexpr Key kRight = Key::Scan('M');
inline constexpr Key kHome = Key::Scan('G');
inline constexpr Key kEnd = Key::Scan('O');
inline constexpr Key kPageUp = Key::Scan('I');
inline constexpr Key kPageDown = Key::Scan('Q');
inline constexpr Key kInsert = Key::Scan('R');
inline constexpr Key kDelete = Key::Scan('S');
inline constexpr Key kShiftTab = Key::Scan(15);
inline constexpr Key kHiddenMenu = Key::Scan(36);  // Alt+J
// F1..F10 are scan codes 59..68.
constexpr Key Function(int n) { return Key::Scan(static_cast<std::uint8_t>(58 + n)); }
}  // namespace key

// Keys a live keyboard (the window, the terminal, the web page) holds unread, as the keyboard of
// the machine these programs were made for did: a held key or a storm of keys stays a moment's
// work behind the child.
inline constexpr std::size_t kLiveKeyboardKeys = 15;

// A click of the first mouse button, or a tap, on a cell of the text grid: row 1-25, column 1-40
// or 1-80 as the screen's width (on the graphics screen, its 40 x 25 grid).
struct Click {
  int row = 0;
  int column = 0;
  bool operator==(const Click&) const = default;
};

// The cell under a point of the 640x400 picture given as fractions of its width and height, on a
// grid of `columns` (40 or 80) by 25; none for a point off the picture.
std::optional<Click> CellAt(double x_fraction, double y_fraction, int columns);

// One entry of the keyboard buffer: a key, or a click, which enters the buffer as a key does.
// Input() is neither.
class Input {
 public:
  constexpr Input() = default;
  constexpr Input(Key key) : key_(key) {}
  constexpr Input(char character) : key_(character) {}
  Input(const char*) = delete;
  constexpr Input(Click click)
      : row_(static_cast<std::uint8_t>(click.row)),
        column_(static_cast<std::uint8_t>(click.column)) {}

  constexpr explicit operator bool() const { return key_ || row_ != 0; }
  // The key; Key() for a click.
  constexpr Key key() const { return key_; }
  constexpr std::optional<Click> click() const {
    if (row_ == 0) return std::nullopt;
    return Click{row_, column_};
  }

  constexpr bool operator==(const Input&) const = default;

 private:
  Key key_;
  std::uint8_t row_ = 0;  // a click's cell; 0 for a key
  std::uint8_t column_ = 0;
};

// The keyboard buffer: keys and clicks in the order they came, filled by the backend at every key
// read and during every wait. It holds every entry unless limited; a limited buffer drops a key
// or click that comes when it is full, without a sound. Kept compact (two bytes an entry), so
// that a long run of typed keys costs little.
class KeyBuffer {
 public:
  // A key pressed (or a click), or a key repeated by the keyboard while it is held down. A repeat
  // is taken only when nothing waits, so that a held key goes on while it is held and stops when
  // it is let go, however long the program takes over each key.
  enum class Origin { kPressed, kRepeated };

  // From now on at most `entries` wait unread.
  void Limit(std::size_t entries) { limit_ = entries; }
  void Push(Input input, Origin origin = Origin::kPressed);
  // Adds every entry of `keys` that has not been taken, in order, as far as there is room.
  void Append(const KeyBuffer& keys);
  // Takes the oldest entry, or Input() when the buffer is empty.
  Input Pop();
  bool Empty() const { return next_ == entries_.size(); }
  std::size_t Waiting() const { return entries_.size() - next_; }

 private:
  // Each entry in two bytes: a key's kind and code, or a click's row and column.
  static std::uint16_t Packed(Input input);
  static Input Unpacked(std::uint16_t entry);

  std::vector<std::uint16_t> entries_;
  std::size_t next_ = 0;  // the oldest entry not yet taken
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace console
