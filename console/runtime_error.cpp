/*
 * Gives a numbered run-time error its what() text, number included.
 */
#include "console/runtime_error.h"

#include <string>

namespace console {

RuntimeError::RuntimeError(int number)
    : std::runtime_error("run-time error " + std::to_string(number)), number_(number) {}

}  // namespace console
