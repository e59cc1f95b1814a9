// The editors' text round trip: a file's bytes shown as text and saved again give the
// same bytes, lone line ends included; typed text is saved so that it reads back the
// same, or refused with a message.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_check.h"
#include "fuzz_platform.h"
#include "line_ends.h"
#include "theme/cp850.h"
#include "theme/edit_text.h"

namespace {

using vemo::fuzz::CompletedLines;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// Typed text as it is saved: its line feeds completed, then the marks of lone line ends
// made the bytes they stand for.
FUZZ_ORACLE std::string SavedLines(std::string_view typed) {
  std::string lines = CompletedLines(typed);
  for (const auto& [mark, byte] : {std::pair{vemo::LoneCarriageReturnMark, '\r'}, std::pair{vemo::LoneLineFeedMark, '\n'}}) {
    for (std::size_t at = lines.find(mark); at != std::string::npos; at = lines.find(mark, at + 1)) {
      lines.replace(at, mark.size(), 1, byte);
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const bool typed = provider.ConsumeBool();
  const std::string input = provider.ConsumeRemainingBytesAsString();
  vemo::fuzz::FuzzPlatform platform;
  std::string bytes;

  if (!typed) {  // a file's bytes, shown in an editor and saved unchanged
    const std::string text = vemo::DecodeEditText(input);
    const std::string_view expected = UpToNul(input);
    const bool saved = vemo::EncodeEditText(platform, text, "F", bytes);
    FUZZ_REQUIRE(saved == (expected.size() <= vemo::MaxEditTextBytes));
    FUZZ_REQUIRE(platform.message_boxes == (saved ? 0 : 1));
    if (saved) FUZZ_REQUIRE(bytes == expected);
    return 0;
  }

  // Text as a control gives it, possibly with characters code page 850 lacks, possibly
  // not even UTF-8.
  const bool saved = vemo::EncodeEditText(platform, input, "F", bytes);
  FUZZ_REQUIRE(platform.message_boxes == (saved ? 0 : 1));
  std::string plain;
  const std::string lines = SavedLines(input);
  const bool encodable = !vemo::Utf8ToCp850(lines, plain).has_value();
  FUZZ_REQUIRE(saved == (encodable && plain.size() <= vemo::MaxEditTextBytes));
  if (saved) {
    FUZZ_REQUIRE(bytes == plain);
    // Shown again and saved unchanged, it gives the same bytes up to a NUL typed in it.
    std::string again;
    vemo::fuzz::FuzzPlatform quiet;
    FUZZ_REQUIRE(vemo::EncodeEditText(quiet, vemo::DecodeEditText(bytes), "F", again));
    FUZZ_REQUIRE(again == UpToNul(bytes));
  }
  return 0;
}
