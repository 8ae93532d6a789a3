// UTF-8: decoding a character at a time, with ill-formed and cut-off sequences told apart, and
// encoding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console::utf8 {

// The most bytes one character takes.
inline constexpr std::size_t kMaxSequenceLength = 4;

enum class Status {
  kValid,       // a well-formed character
  kIllFormed,   // bytes that no well-formed text holds here
  kIncomplete,  // the start of a well-formed character, cut off by the end of the bytes
};

struct Decoded {
  Status status = Status::kIllFormed;
  char32_t code_point = 0;  // when kValid
  // kValid: the character's bytes. kIllFormed: the longest start of a well-formed sequence that
  // the bytes hold, at least 1 (the bytes to pass over before decoding on, as in Unicode's
  // practice of one replacement per such part). kIncomplete: every byte given.
  std::size_t length = 0;
};

// The first character of `bytes`, which must not be empty. Overlong forms, surrogates and values
// past U+10FFFF are ill-formed.
Decoded DecodeFirst(std::string_view bytes);

}  // namespace console::utf8

namespace console {

// Appends `c` encoded as UTF-8; a value that is not a Unicode scalar value appends U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace console
