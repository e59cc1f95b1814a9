// Code page 850 both ways: every byte string survives the trip through UTF-8, and any
// text that converts back converts to exactly the bytes that give it again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/utf8.h"
#include "theme/cp850.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // As file bytes: each byte is one character, and writing gives the same bytes back.
  const std::string text = vemo::Cp850ToUtf8(input);
  FUZZ_REQUIRE(vemo::Utf8CharacterCount(text) == input.size());
  std::string bytes;
  FUZZ_REQUIRE(!vemo::Utf8ToCp850(text, bytes).has_value());
  FUZZ_REQUIRE(bytes == input);

  // As typed text: a refusal names a character of the text (or stands for bytes that are
  // no text); a success reads back as the very same text.
  const std::optional<std::string> refused = vemo::Utf8ToCp850(input, bytes);
  if (refused) {
    FUZZ_REQUIRE(*refused == "\xEF\xBF\xBD" || input.find(*refused) != std::string_view::npos);
  } else {
    FUZZ_REQUIRE(vemo::Cp850ToUtf8(bytes) == input);
    FUZZ_REQUIRE(vemo::Utf8CharacterCount(input) == bytes.size());
    // Cutting valid text keeps whole characters.
    for (std::size_t n : {std::size_t{0}, bytes.size() / 2, bytes.size(), bytes.size() + 1}) {
      const std::string_view prefix = vemo::Utf8Prefix(input, n);
      FUZZ_REQUIRE(input.substr(0, prefix.size()) == prefix);
      FUZZ_REQUIRE(vemo::Utf8CharacterCount(prefix) == std::min(n, bytes.size()));
      std::string prefix_bytes;
      FUZZ_REQUIRE(!vemo::Utf8ToCp850(prefix, prefix_bytes).has_value());
      FUZZ_REQUIRE(prefix_bytes == bytes.substr(0, prefix_bytes.size()));
    }
  }
  return 0;
}
