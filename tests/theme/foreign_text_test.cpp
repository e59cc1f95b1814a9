// Recognising the files other editors write, and their conversion to the file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theme/foreign_text.h"

namespace vemo {
namespace {

using namespace std::string_literals;

struct RecogniseCase {
  const char* name;
  std::string bytes;
  bool utf8;
  // True as soon as one LF has no CR just before it, even if the other lines end in CR LF.
  bool line_feeds_alone;
};

TEST(ForeignText, RecognisesUtf8AndLoneLineFeeds) {
  // Only the bytes before the first NUL are judged. Plain ASCII is not reported as UTF-8, because
  // its bytes are the same in both encodings. A sequence that is cut, overlong or split by a line
  // end makes the whole text count as code page 850.
  const RecogniseCase cases[] = {
      {"AsciiWithCrLf", "CHAT\r\nFIN\r\n", false, false},
      {"Cp850Accents", "\x82l\x8Ave\r\nma\x8Ctre\r\nFIN\r\n", false, false},
      {"Utf8Accents", "élève\r\nFIN\r\n", true, false},
      {"Utf8AccentsWithLf", "élève\nFIN\n", true, true},
      {"AsciiWithLf", "CHAT\nFIN\n", false, true},
      {"MixedLineEnds", "CHAT\r\nCHIEN\nFIN\r\n", false, true},
      {"LoneCrIsNoLineFeed", "A\rB\r\nFIN", false, false},
      {"CharacterCutAtTheEnd", "FIN\r\n\xC3", false, false},
      {"OverlongForm", "\xC0\xAF\r\nFIN", false, false},
      {"CharacterCutAcrossALine", "\xC3\r\n\xA9", false, false},
      {"Utf8BeforeTheNulOnly", "é\r\nFIN\0\x82\n"s, true, false},
      {"Cp850BeforeTheNul", "\x82\r\nFIN\0é"s, false, false},
      {"FourByteCharacter", "\xF0\x9F\x90\xB1\r\nFIN", true, false},
  };
  for (const RecogniseCase& c : cases) {
    const ForeignText found = RecogniseForeignText(c.bytes);
    EXPECT_EQ(found.Utf8, c.utf8) << c.name;
    EXPECT_EQ(found.LineFeedsAlone, c.line_feeds_alone) << c.name;
    // Any() must hold when either sign is present, so a caller can test it alone.
    EXPECT_EQ(found.Any(), c.utf8 || c.line_feeds_alone) << c.name;
  }
}

struct ConvertCase {
  const char* name;
  std::string bytes;
  std::string expected;
};

TEST(ForeignText, ConvertsToCp850WithCrLf) {
  // The line ends are converted even when the text is not UTF-8, in which case the other bytes
  // pass through unchanged. Conversion stops at the first NUL: the é and LF behind it keep their
  // original bytes.
  const ConvertCase cases[] = {
      {"Utf8AndLf", "élève\nmaître\nFIN\n", "\x82l\x8Ave\r\nma\x8Ctre\r\nFIN\r\n"},
      {"Cp850WithLfKeepsItsBytes", "\x82t\x82\nFIN", "\x82t\x82\r\nFIN"},
      {"MixedLineEndsAllBecomeCrLf", "A\r\nB\nFIN\r\n", "A\r\nB\r\nFIN\r\n"},
      {"ByteOrderMarkDropped", "\xEF\xBB\xBF" "été\r\nFIN", "\x82t\x82\r\nFIN"},
      {"TypographicCharactersReplaced", "cœur\nŒUF\nl’île\n“oui”\n‘a’\nà suivre…\n–\n—\nFIN\n",
       "coeur\r\nOEUF\r\nl'\x8Cle\r\n\"oui\"\r\n'a'\r\n\x85 suivre...\r\n-\r\n-\r\nFIN\r\n"},
      {"NulAndWhatFollowsKept", "é\nFIN\0é\n"s, "\x82\r\nFIN\0é\n"s},
  };
  for (const ConvertCase& c : cases) {
    const ConvertedText converted = ConvertForeignText(c.bytes, RecogniseForeignText(c.bytes));
    EXPECT_EQ(converted.Bytes, c.expected) << c.name;
    EXPECT_TRUE(converted.Refused.empty()) << c.name;
  }
}

TEST(ForeignText, CharactersWithoutCp850FormAreListedWithTheirLine) {
  const std::string bytes = "A\n→ B\nœ\nC ≠ D ≠ E\nFIN\n";
  const ConvertedText converted = ConvertForeignText(bytes, RecogniseForeignText(bytes));
  ASSERT_EQ(converted.Refused.size(), 3u);
  EXPECT_EQ(converted.Refused[0].Character, "→");
  EXPECT_EQ(converted.Refused[0].Line, 2);
  EXPECT_EQ(converted.Refused[1].Character, "≠");
  EXPECT_EQ(converted.Refused[1].Line, 4);
  EXPECT_EQ(converted.Refused[2].Line, 4);
}

TEST(ForeignText, ReplacementsAreNamedOnceEachInTableOrder) {
  ReplacementsMet met;
  // The é stays, since code page 850 has it; only characters with an entry in the replacement
  // table change.
  EXPECT_EQ(WithPlainCharacters("l’œuf… l’été", met), "l'oeuf... l'été");
  // The text meets ’ first and twice, yet œ comes first in the phrase and ’ is named once: the
  // order is the table's, not the text's.
  EXPECT_EQ(ReplacementPhrase(met), "« œ » par « oe », « ’ » par « ' », « … » par « ... »");
  // The same object is passed again, so the call must clear what the previous text left in it.
  EXPECT_EQ(WithPlainCharacters("rien", met), "rien");
  EXPECT_EQ(ReplacementPhrase(met), "");
}

}  // namespace
}  // namespace vemo
