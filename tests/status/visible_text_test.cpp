// Control characters shown as marks, everything else kept byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "status/visible_text.h"

namespace vemo {
namespace {

using namespace std::string_literals;

TEST(VisibleText, ControlCharactersBecomeMarks_OtherBytesStay) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x1B]0;titre\x07\x1B[2J", "␛]0;titre␇␛[2J"},
      {"A\nB\r\n", "A␊B␍␊"},
      {"a\0b"s, "a␀b"},
      {"\x1F\x7F", "␟␡"},
      {"\xC2\x9B" "2J", "\\u009B2J"},                 // C1 CSI, as UTF-8
      {"éçà «  » €", "éçà «  » €"},  // code page 850's letters, no-break space included
      {"\xE2\x1B", "\xE2␛"},                          // a cut character hides no ESC
      {"\x80\xFF", "\x80\xFF"},                       // bytes that are not UTF-8 stay
      {"", ""},
  };
  for (const auto& [text, visible] : cases) EXPECT_EQ(VisibleText(text), visible) << text;
}

TEST(VisibleText, WrittenIntoABuffer_IsCutBeforeAMarkThatDoesNotFit) {
  char out[5];
  EXPECT_EQ(WriteVisibleText("ab\x1B", out, 4), 2u);
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(WriteVisibleText("abé", out, 3), 2u);  // nor inside a character
  EXPECT_EQ(WriteVisibleText("a\x1B", out, 4), 4u);
  EXPECT_EQ(std::string(out, 4), "a␛");
}

}  // namespace
}  // namespace vemo
