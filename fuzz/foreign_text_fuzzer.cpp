// Files from other editors and text shown from a theme: the recogniser fed byte by byte
// agrees with the whole-text one, a conversion it allows gives code page 850 with CR LF
// line ends that is recognised as nothing foreign any more, and refuses only what UTF-8
// cannot give code page 850 or a NUL; visible text holds no control character and fits
// its buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "status/visible_text.h"
#include "theme/foreign_text.h"

namespace {

// Whether `text` holds a C0 byte or DEL.
FUZZ_ORACLE bool HasControlByte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// Whether every LF before the first NUL follows a CR.
FUZZ_ORACLE bool EveryLineFeedAfterCr(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  vemo::ForeignTextRecogniser recogniser;
  for (const char c : input) recogniser.Feed(static_cast<unsigned char>(c));
  const vemo::ForeignText found = vemo::RecogniseForeignText(input);
  const vemo::ForeignText fed = recogniser.Result();
  FUZZ_REQUIRE(fed.Utf8 == found.Utf8);
  FUZZ_REQUIRE(fed.LineFeedsAlone == found.LineFeedsAlone);
  FUZZ_REQUIRE(fed.CarriageReturnsAlone == found.CarriageReturnsAlone);
  FUZZ_REQUIRE(fed.DoubledCarriageReturns == found.DoubledCarriageReturns);

  const vemo::ConvertedText converted = vemo::ConvertForeignText(input, found);
  if (converted.Refused.empty()) {
    FUZZ_REQUIRE(EveryLineFeedAfterCr(converted.Bytes));
    const vemo::ForeignText again = vemo::RecogniseForeignText(converted.Bytes);
    FUZZ_REQUIRE(!again.LineFeedsAlone && !again.CarriageReturnsAlone && !again.DoubledCarriageReturns);
  } else {
    FUZZ_REQUIRE(found.Utf8 || input.find('\0') != std::string_view::npos);
  }

  const std::string shown = vemo::VisibleText(input);
  FUZZ_REQUIRE(!HasControlByte(shown));
  char buffer[64];
  const std::size_t written = vemo::WriteVisibleText(input, buffer, sizeof buffer);
  FUZZ_REQUIRE(written <= sizeof buffer);
  FUZZ_REQUIRE(shown.compare(0, written, buffer, written) == 0);
  return 0;
}
