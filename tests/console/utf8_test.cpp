// The UTF-8 decoder against the well-formed byte sequences of the Unicode standard, and the
// encoder back.
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console::utf8 {
namespace {

// The length tells how many bytes belong to the decoded unit. For ill-formed input it covers the
// good start of a sequence and stops before the byte that breaks it: E2 82 41 gives 2 and leaves
// the A, while E0 9F BF gives 1 because 9F cannot follow E0.
TEST(Utf8, DecodesTheFirstCharacterAndTellsIllFormedFromCutOff) {
  struct Case {
    const char* what;
    std::string bytes;
    Status status;
    char32_t code_point;  // when kValid
    std::size_t length;
  };
  // The NUL row is built with a count because a string made from a plain literal would end at the
  // zero byte. Literals before an A are split because a hex escape takes in every hex digit that
  // follows. The last three rows repeat the starts that earlier rows break with a wrong byte; here
  // the input just ends, which makes them kIncomplete.
  const std::vector<Case> cases = {
      {"ASCII", "A\xC3\xA9", Status::kValid, U'A', 1},
      {"NUL", std::string(1, '\0'), Status::kValid, 0, 1},
      {"two bytes: e acute", "\xC3\xA9!", Status::kValid, U'\u00E9', 2},
      {"the first of two bytes", "\xC2\x80", Status::kValid, 0x80, 2},
      {"the last of two bytes", "\xDF\xBF", Status::kValid, 0x7FF, 2},
      {"the first of three bytes", "\xE0\xA0\x80", Status::kValid, 0x800, 3},
      {"three bytes: the euro sign", "\xE2\x82\xAC", Status::kValid, U'\u20AC', 3},
      {"last before the surrogates", "\xED\x9F\xBF", Status::kValid, 0xD7FF, 3},
      {"the last of three bytes", "\xEF\xBF\xBF", Status::kValid, 0xFFFF, 3},
      {"the first of four bytes", "\xF0\x90\x80\x80", Status::kValid, 0x10000, 4},
      {"four bytes: an emoji", "\xF0\x9F\x98\x80", Status::kValid, 0x1F600, 4},
      {"the last code point", "\xF4\x8F\xBF\xBF", Status::kValid, 0x10FFFF, 4},
      {"a lone continuation byte", "\x80", Status::kIllFormed, 0, 1},
      {"C0: an overlong lead", "\xC0\x80", Status::kIllFormed, 0, 1},
      {"C1: an overlong lead", "\xC1\xBF", Status::kIllFormed, 0, 1},
      {"overlong three bytes", "\xE0\x9F\xBF", Status::kIllFormed, 0, 1},
      {"a surrogate", "\xED\xA0\x80", Status::kIllFormed, 0, 1},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", Status::kIllFormed, 0, 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Status::kIllFormed, 0, 1},
      {"F5 leads nothing", "\xF5\x80\x80\x80", Status::kIllFormed, 0, 1},
      {"FF", "\xFF", Status::kIllFormed, 0, 1},
      {"a lead followed by ASCII",
       "\xC3"
       "A",
       Status::kIllFormed, 0, 1},
      {"two good bytes of three, then ASCII",
       "\xE2\x82"
       "A",
       Status::kIllFormed, 0, 2},
      {"three good bytes of four, then a lead", "\xF0\x9F\x98\xC3", Status::kIllFormed, 0, 3},
      {"a lead alone at the end", "\xC3", Status::kIncomplete, 0, 1},
      {"two of three at the end", "\xE2\x82", Status::kIncomplete, 0, 2},
      {"three of four at the end", "\xF0\x9F\x98", Status::kIncomplete, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Decoded decoded = DecodeFirst(c.bytes);
    EXPECT_EQ(decoded.status, c.status);
    EXPECT_EQ(decoded.length, c.length);
    // The zeros in the other rows are fillers, so a code point is compared only after a valid
    // decode.
    if (c.status == Status::kValid) {
      EXPECT_EQ(decoded.code_point, c.code_point);
    }
  }
}

TEST(Utf8, WhatIsEncodedDecodesBack) {
  // These values stand on both sides of each change in encoded length (7F and 80, 7FF and 800,
  // FFFF and 10000) and of the surrogate gap (D7FF and E000).
  for (const char32_t c : {0x0u, 0x41u, 0x7Fu, 0x80u, 0xE9u, 0x7FFu, 0x800u, 0x2591u, 0xD7FFu,
                           0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    std::string bytes;
    AppendUtf8(bytes, c);
    const Decoded decoded = DecodeFirst(bytes);
    EXPECT_EQ(decoded.status, Status::kValid);
    EXPECT_EQ(decoded.code_point, c);
    // DecodeFirst looks at one character only, so this comparison is what catches stray bytes
    // appended after it.
    EXPECT_EQ(decoded.length, bytes.size());
  }
  // Both ends of the surrogate range and the first value past 10FFFF have no encoding; the
  // replacement character is appended instead.
  for (const char32_t not_a_character : {0xD800u, 0xDFFFu, 0x110000u}) {
    std::string bytes;
    AppendUtf8(bytes, not_a_character);
    EXPECT_EQ(bytes, "\xEF\xBF\xBD") << "U+FFFD for " << static_cast<unsigned>(not_a_character);
  }
}

}  // namespace
}  // namespace console::utf8
