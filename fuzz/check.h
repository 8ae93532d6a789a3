#pragma once

// A property a harness checks on every input: when it does not hold, the fuzzer stops there and
// keeps the input.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}
