#include "console/conversions.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/runtime_error.h"

namespace console {

namespace {

// Digits of a real with at most seven significant digits, without a leading "0" before the point
// and without trailing zeros: 0.5 gives ".5", 12.25 gives "12.25".
std::string RealDigits(double magnitude) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", magnitude);
  std::string digits = buffer;
  if (digits.find('e') != std::string::npos) {
    // Very large or very small: keep the exponent form the machine would show.
    std::snprintf(buffer, sizeof buffer, "%.6E", magnitude);
    digits = buffer;
    return digits;
  }
  if (digits.find('.') != std::string::npos) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
  }
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return digits;
}

}  // namespace

std::string FormatNumber(double value) {
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  std::string digits;
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    digits = buffer;
  } else {
    digits = RealDigits(magnitude);
  }
  return (negative ? "-" : " ") + digits + " ";
}

double TextToNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Accept an optional sign, digits with one point, and an exponent, as the classic conversion
  // does; anything after the number is ignored.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool seen_digit = false;
  bool seen_point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      seen_digit = true;
      number += c;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      number += c;
    } else {
      break;
    }
  }
  if (!seen_digit) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const std::size_t digits_start = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
      exponent += text[j++];
    if (j > digits_start) number += exponent;
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

int RoundToInteger(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw RuntimeError(error::kOverflow);
  return static_cast<int>(rounded);
}

double Floor(double value) { return std::floor(value); }

double Truncate(double value) { return std::trunc(value); }

}  // namespace console
