// The float text built without std::to_chars (the browser's build) is std::to_chars's,
// character for character, where both exist.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "view/portable_float.h"

namespace vemo {
namespace {

std::string ToChars(float value) {
  std::array<char, 32> text;
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

TEST(PortableShortestFloat, WritesWhatToCharsWrites) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.001f, 0.2f, 1e-45f, -1.17549435e-38f, 1e5f, 1e6f, 123456792.0f,
                               100000.0f, 999999.0f, 3.4028235e38f, std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // The powers of two, where the gap below a float is half the gap above it, and their
  // neighbours.
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (const std::uint32_t mantissa : {0u, 1u, 0x7FFFFFu}) {
      values.push_back(std::bit_cast<float>(exponent << 23 | mantissa));
    }
  }
  // Whole numbers around the lengths where the fixed form stops being the shorter.
  for (float power = 1.0f; power < 1e12f; power *= 10.0f) {
    for (const float near : {-3.0f, -1.0f, 1.0f, 7.0f}) values.push_back(power + near * power / 1e7f);
  }
  std::mt19937 random(26);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int k = 0; k < 200000; ++k) {
    const float value = std::bit_cast<float>(bits(random));
    if (!std::isnan(value)) values.push_back(value);
  }
  for (const float value : values) {
    ASSERT_EQ(PortableShortestFloat(value), ToChars(value)) << std::bit_cast<std::uint32_t>(value);
  }
  EXPECT_EQ(PortableShortestFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace vemo
