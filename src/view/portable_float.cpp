// The shortest round-trip text of a float from printf's correctly rounded digits.
#include "view/portable_float.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vemo {
namespace {

// A float has at most 9 significant digits that matter.
constexpr int MaxDigits = 9;

struct Decimal {
  std::string digits;  // significant digits, no trailing zero
  int exponent = 0;    // value = d.ddd x 10^exponent
};

bool ReadsBackAs(const std::string& digits, int exponent, float value) {
  const std::string text = digits + "e" + std::to_string(exponent - static_cast<int>(digits.size()) + 1);
  return std::strtof(text.c_str(), nullptr) == value;
}

// `digits` plus or minus one in its last place; false when that changes their length.
bool Step(std::string& digits, int delta) {
  for (auto k = digits.size(); k-- > 0;) {
    char& d = digits[k];
    if (delta > 0 ? d < '9' : d > '0') {
      d = static_cast<char>(d + delta);
      return digits.front() != '0';
    }
    d = delta > 0 ? '0' : '9';
  }
  return false;
}

// The shortest digits of a positive finite `value`: at each length the correctly rounded
// ones, else a neighbour, which may be the one that reads back where the gap to the next
// float below is half the gap above (at a power of two).
Decimal Shortest(float value) {
  for (int length = 1;; ++length) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", length - 1, static_cast<double>(value));
    const std::string_view written(text);
    const std::size_t e = written.find('e');
    std::string digits;
    for (const char c : written.substr(0, e)) {
      if (c != '.') digits += c;
    }
    const int exponent = std::atoi(text + e + 1);
    std::string candidates[3] = {digits, digits, digits};
    const bool below = Step(candidates[1], -1);
    const bool above = Step(candidates[2], +1);
    const bool usable[3] = {true, below, above};
    for (int k = 0; k < 3; ++k) {
      if (!usable[k] || (length < MaxDigits && !ReadsBackAs(candidates[k], exponent, value))) continue;
      std::string& found = candidates[k];
      while (found.size() > 1 && found.back() == '0') found.pop_back();
      return {found, exponent};
    }
  }
}

}  // namespace

std::string PortableShortestFloat(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  const Decimal decimal = Shortest(std::fabs(value));
  const std::string& digits = decimal.digits;
  const int n = static_cast<int>(digits.size());
  const int e = decimal.exponent;
  std::string scientific(1, digits.front());
  if (n > 1) scientific.append(".").append(digits, 1);
  const std::string power = std::to_string(std::abs(e));
  scientific.append(e < 0 ? "e-" : "e+").append(power.size() < 2 ? "0" : "").append(power);
  // Built by appending: GCC 12 at -O3 takes "." + std::string for an overlapping copy.
  std::string fixed;
  if (e < 0) {
    fixed.append("0.").append(static_cast<std::size_t>(-e - 1), '0').append(digits);
  } else if (n <= e + 1) {
    // A whole number is written with its exact digits, as long as the padded shortest ones.
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else {
    fixed.append(digits, 0, static_cast<std::size_t>(e + 1)).append(".").append(digits, static_cast<std::size_t>(e + 1));
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace vemo
