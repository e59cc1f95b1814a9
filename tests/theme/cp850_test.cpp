// Our code page 850 table against glibc's iconv, both directions.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

#include "theme/cp850.h"

namespace vemo {
namespace {

// Converts with iconv; nothing when iconv refuses the input.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& input) {
  // iconv_open takes the target encoding first, so the parameters keep that order.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = input;
  // The longest text passed here is 10 bytes, so 64 bytes hold its conversion either way; a longer
  // output would make iconv fail and read as a refusal.
  char out_buffer[64];
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char* out_ptr = out_buffer;
  std::size_t out_left = sizeof out_buffer;
  const std::size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(out_buffer, out_ptr);
}

TEST(Cp850, EveryByteMatchesIconvBothWays) {
  ASSERT_TRUE(Iconv("UTF-8", "CP850", "A").has_value()) << "glibc iconv lacks CP850";
  for (int b = 0; b < 256; ++b) {
    // The count-and-character constructor keeps byte 0 as a string of length 1; building from a C
    // string would give an empty one.
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::string> expected = Iconv("UTF-8", "CP850", byte);
    ASSERT_TRUE(expected.has_value()) << "byte " << b;
    EXPECT_EQ(Cp850ToUtf8(byte), *expected) << "byte " << b;

    std::string back;
    // An empty optional means that no character lacked a byte; the bytes themselves come back
    // through the second argument.
    EXPECT_EQ(Utf8ToCp850(*expected, back), std::nullopt) << "byte " << b;
    EXPECT_EQ(back, byte) << "byte " << b;
    EXPECT_EQ(Iconv("CP850", "UTF-8", *expected), byte) << "byte " << b;
  }
}

TEST(Cp850, CharacterWithoutByteIsReportedNeverReplaced) {
  const std::string text = "prix: 5\xE2\x82\xAC";  // "prix: 5€"
  EXPECT_EQ(Iconv("CP850", "UTF-8", text), std::nullopt);
  std::string bytes;
  // The result is the first character without a byte, here the euro's three UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp850(text, bytes), "\xE2\x82\xAC");
  EXPECT_EQ(bytes.find('?'), std::string::npos);
}

}  // namespace
}  // namespace vemo
