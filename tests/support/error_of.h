#pragma once

#include <functional>

#include "console/runtime_error.h"

namespace tutor_test {

// The run-time error number raised by `action`, or 0 when it raises none.
inline int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::RuntimeError& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace tutor_test
