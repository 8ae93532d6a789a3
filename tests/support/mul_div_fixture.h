#pragma once

#include <string>

namespace tutor_test {

// A picture row written with stand-ins: '|' the vertical line (179), '+' the corner (218), '='
// the line (196), 'v' the down arrow (25); every other character as it is.
inline std::string Picture(std::string row) {
  for (char& c : row) {
    if (c == '|') c = static_cast<char>(179);
    if (c == '+') c = static_cast<char>(218);
    if (c == '=') c = static_cast<char>(196);
    if (c == 'v') c = static_cast<char>(25);
  }
  return row;
}

}  // namespace tutor_test
