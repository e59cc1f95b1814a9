// The editors' text round trip: a file's bytes shown as text and saved again give the
// same bytes, lone line feeds completed to CR LF; typed text is saved so that it reads
// back the same, or refused with a message.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "fuzz_platform.h"
#include "line_ends.h"
#include "theme/cp850.h"
#include "theme/edit_text.h"

namespace {

using vemo::fuzz::CompletedLines;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const bool typed = provider.ConsumeBool();
  const std::string input = provider.ConsumeRemainingBytesAsString();
  vemo::fuzz::FuzzPlatform platform;
  std::string bytes;

  if (!typed) {  // a file's bytes, shown in an editor and saved unchanged
    const std::string text = vemo::DecodeEditText(input);
    FUZZ_REQUIRE(text == vemo::Cp850ToUtf8(UpToNul(input)));
    const std::string expected = CompletedLines(UpToNul(input));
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
  const std::string lines = CompletedLines(input);
  const bool encodable = !vemo::Utf8ToCp850(lines, plain).has_value();
  FUZZ_REQUIRE(saved == (encodable && plain.size() <= vemo::MaxEditTextBytes));
  if (saved) {
    FUZZ_REQUIRE(bytes == plain);
    FUZZ_REQUIRE(vemo::DecodeEditText(bytes) == UpToNul(lines));
  }
  return 0;
}
