// Recognising the files other editors write, and their conversion to the file's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theme/character_names.h"
#include "theme/cp850.h"
#include "theme/foreign_text.h"

namespace vemo {
namespace {

using namespace std::string_literals;

// Checks how foreign bytes are recognised and converted, through tables of named cases whose name
// is printed when one fails. RecogniseForeignText finds the encoding and the line ends, and
// ConvertForeignText needs that answer beside the same bytes. Its result is then checked from
// three sides: the bytes it gives, the characters it refuses and the lines it finds too long, the
// last two making it not writable. The remaining tests hold typed names to the same replacements
// as the conversion and check how characters are named in messages.
struct RecogniseCase {
  const char* name;
  std::string bytes;
  ForeignText expected;
};

TEST(ForeignText, RecognisesUtf8AndLineEndsOtherThanCrLf) {
  constexpr ForeignText Utf8{.Utf8 = true};
  constexpr ForeignText Lf{.LineFeedsAlone = true};
  constexpr ForeignText Cr{.CarriageReturnsAlone = true};
  // One malformed sequence anywhere in the text read, even a lone \xC3 at its end, means the file
  // is not UTF-8. A NUL ends that text only once a line "FIN" has come: after "FIN" the LF in
  // "\0x\ny" is ignored, after "FINAL" it counts. A CR that is the file's last byte does not count
  // by itself. The s suffix keeps the bytes after a NUL, which a plain literal would lose on
  // becoming a std::string.
  const RecogniseCase cases[] = {
      {"AsciiWithCrLf", "CHAT\r\nFIN\r\n", {}},
      {"Cp850Accents", "\x82l\x8Ave\r\nma\x8Ctre\r\nFIN\r\n", {}},
      {"Utf8Accents", "élève\r\nFIN\r\n", Utf8},
      {"Utf8AccentsWithLf", "élève\nFIN\n", {.Utf8 = true, .LineFeedsAlone = true}},
      {"AsciiWithLf", "CHAT\nFIN\n", Lf},
      {"MixedLineEnds", "CHAT\r\nCHIEN\nFIN\r\n", Lf},
      {"LoneCrInsideALine", "a\rb\nFIN\n", {.LineFeedsAlone = true, .CarriageReturnsAlone = true}},
      {"LoneCrBeforeCrLf", "A\rB\r\nFIN", Cr},
      {"LinesEndedByCrAlone", "A\rB\rFIN\r", Cr},
      {"CrEndingTheFileOnly", "A\r\nFIN\r", {}},
      {"CrCrLf", "\x82vier\r\r\nFIN\r\r\n", {.DoubledCarriageReturns = true}},
      {"CrCrBeforeText", "A\r\rB\r\nFIN", Cr},
      // A NUL before the line "FIN" hides nothing that follows it.
      {"NulBeforeFin", "a\0b\nFIN\n"s, Lf},
      {"NulOnTheLineBeforeFin", "\x82\0\x82\r\nX\nFIN"s, Lf},
      {"Utf8BeforeTheNulOnly", "é\r\nFIN\0\x82\n"s, Utf8},
      {"Cp850BeforeTheNul", "\x82\r\nFIN\0é"s, {}},
      {"NulAfterTheFinLine", "A\r\nFIN\r\n\0x\ny"s, {}},
      {"FinFollowedByText", "A\r\nFINAL\r\n\0x\ny"s, Lf},
      {"CharacterCutAtTheEnd", "élève\r\nFIN\r\n\xC3", {}},
      {"OverlongForm", "\xC0\xAF\r\nFIN", {}},
      {"CharacterCutAcrossALine", "\xC3\r\n\xA9", {}},
      {"FourByteCharacter", "\xF0\x9F\x90\xB1\r\nFIN", Utf8},
  };
  for (const RecogniseCase& c : cases) {
    const ForeignText found = RecogniseForeignText(c.bytes);
    EXPECT_EQ(found.Utf8, c.expected.Utf8) << c.name;
    EXPECT_EQ(found.LineFeedsAlone, c.expected.LineFeedsAlone) << c.name;
    EXPECT_EQ(found.CarriageReturnsAlone, c.expected.CarriageReturnsAlone) << c.name;
    EXPECT_EQ(found.DoubledCarriageReturns, c.expected.DoubledCarriageReturns) << c.name;
    EXPECT_EQ(found.Any(), c.expected.Any()) << c.name;
  }
}

struct ConvertCase {
  const char* name;
  std::string bytes;
  std::string expected;
  // Lines, from 1, that a lone CR ended. A CR closing the file is converted but not listed:
  // "A\rB\rFIN\r" gives 1 and 2, not 3.
  std::vector<int> ended_by_cr = {};
  bool byte_order_mark = false;
};

TEST(ForeignText, ConvertsToCp850WithCrLfKeepingTheLinesAnEditorShows) {
  const ConvertCase cases[] = {
      {"Utf8AndLf", "élève\nmaître\nFIN\n", "\x82l\x8Ave\r\nma\x8Ctre\r\nFIN\r\n"},
      {"Cp850WithLfKeepsItsBytes", "\x82t\x82\nFIN", "\x82t\x82\r\nFIN"},
      {"LineFeedFirst", "\n\x82t\x82\nFIN", "\r\n\x82t\x82\r\nFIN"},
      {"Utf8AfterALineFeedFirst", "\nélève\nFIN", "\r\n\x82l\x8Ave\r\nFIN"},
      {"MixedLineEndsAllBecomeCrLf", "A\r\nB\nFIN\r\n", "A\r\nB\r\nFIN\r\n"},
      {"LoneCrSplitsTheLine", "a\rb\nFIN\n", "a\r\nb\r\nFIN\r\n", {1}},
      {"LinesEndedByCrAlone", "A\rB\rFIN\r", "A\r\nB\r\nFIN\r\n", {1, 2}},
      {"CrCrGivesAnEmptyLine", "A\r\rB\nFIN", "A\r\n\r\nB\r\nFIN", {1, 2}},
      {"CrCrLfBecomesCrLf", "évier\r\r\nFIN\r\r\r\n", "\x82vier\r\nFIN\r\n"},
      {"ByteOrderMarkDropped", "\xEF\xBB\xBF" "été\r\nFIN", "\x82t\x82\r\nFIN", {}, true},
      {"DecomposedAccentsComposed", "e\xCC\x81t\xC3\xA9\nC\xCC\xA7" "a\nNoe\xCC\x88l\nFIN",
       "\x82t\x82\r\n\x80" "a\r\nNo\x89" "l\r\nFIN"},
      {"NarrowNoBreakSpaceBecomesNoBreakSpace", "«\u202Foui\u202F»\nFIN", "\xAE\xFFoui\xFF\xAF\r\nFIN"},
      {"TypographicCharactersReplaced", "cœur\nŒUF\nl’île\n“oui”\n‘a’\nà suivre…\n–\n—\nFIN\n",
       "coeur\r\nOEUF\r\nl'\x8Cle\r\n\"oui\"\r\n'a'\r\n\x85 suivre...\r\n-\r\n-\r\nFIN\r\n"},
      {"NulAndWhatFollowsKept", "é\nFIN\0é\n"s, "\x82\r\nFIN\0é\n"s},
      {"EditorsClosingNulKept", "A\nB\0"s, "A\r\nB\0"s},
  };
  for (const ConvertCase& c : cases) {
    const ConvertedText converted = ConvertForeignText(c.bytes, RecogniseForeignText(c.bytes));
    EXPECT_EQ(converted.Bytes, c.expected) << c.name;
    EXPECT_TRUE(converted.Writable()) << c.name;
    EXPECT_EQ(converted.EndedByCarriageReturn, c.ended_by_cr) << c.name;
    EXPECT_EQ(converted.ByteOrderMarkDropped, c.byte_order_mark) << c.name;
    // Converted bytes must no longer look foreign, or a converted file would be taken for a
    // foreign one again.
    EXPECT_FALSE(RecogniseForeignText(converted.Bytes).Any()) << c.name;
  }
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<char32_t, int>> refused;  // code point, line
};

TEST(ForeignText, WhatAThemeFileCannotHoldIsListedWithItsLine) {
  const RefusedCase cases[] = {
      {"NoCp850Form", "A\n→ B\nœ\nC ≠ D ≠ E\nFIN\n", {{0x2192, 2}, {0x2260, 4}, {0x2260, 4}}},
      {"NulInUtf8", "é\0b\nFIN\n"s, {{0, 1}}},
      {"NulInCp850", "a\nb\0c\nFIN\n"s, {{0, 2}}},
      {"LinesCountedAtLoneCrs", "A\rB\r→\nFIN", {{0x2192, 3}}},
      {"AccentOnALetterWithoutItsForm", "x\xCC\x81\nFIN", {{0x0301, 1}}},
      {"ComposedWithoutCp850Form", "L'HAY\xCC\x88\nFIN", {{0x0178, 1}}},
      {"ByteOrderMarkInsideTheText", "A\xEF\xBB\xBF\nFIN", {{0xFEFF, 1}}},
  };
  for (const RefusedCase& c : cases) {
    const ConvertedText converted = ConvertForeignText(c.bytes, RecogniseForeignText(c.bytes));
    EXPECT_FALSE(converted.Writable()) << c.name;
    std::vector<std::pair<char32_t, int>> refused;
    for (const Unconvertible& u : converted.Refused) refused.emplace_back(u.CodePoint, u.Line);
    EXPECT_EQ(refused, c.refused) << c.name;
  }
}

struct LengthCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<int, std::size_t>> too_long;  // line, bytes once converted
};

TEST(ForeignText, LinesTheLoaderWouldRefuseOnceConvertedAreListed) {
  // 48 bytes in UTF-8 but 24 in code page 850, exactly the longest line allowed: lengths are
  // measured after conversion.
  std::string twenty_four_e_acute;
  for (int k = 0; k < 24; ++k) twenty_four_e_acute += "é";
  // In the first case 22 letters and "..." make 25 bytes, one too many. Lines after "FIN" are not
  // measured, but a last line is, even when no "FIN" follows.
  const LengthCase cases[] = {
      {"EllipsisMakesItLonger", "A\nabcdefghijklmnopqrstuv…\nFIN\n", {{2, 25}}},
      {"AccentsTakeOneByteEach", twenty_four_e_acute + "\nFIN\n", {}},
      {"LongLineAfterALoneCr", "A\r" + std::string(25, 'x') + "\nFIN", {{2, 25}}},
      {"LongLineAfterFinIsNeverRead", "A\nFIN\n" + std::string(30, 'x') + "\n", {}},
      {"LongLastLineWithoutFin", "A\n" + std::string(26, 'x'), {{2, 26}}},
  };
  for (const LengthCase& c : cases) {
    const ConvertedText converted = ConvertForeignText(c.bytes, RecogniseForeignText(c.bytes));
    std::vector<std::pair<int, std::size_t>> too_long;
    for (const LongLine& line : converted.TooLong) too_long.emplace_back(line.Line, line.Bytes);
    EXPECT_EQ(too_long, c.too_long) << c.name;
    // No character is refused in these cases, so the long lines alone decide whether the result is
    // writable.
    EXPECT_EQ(converted.Writable(), c.too_long.empty()) << c.name;
  }
}

TEST(ForeignText, ReplacementsAreNamedOnceEachInTableOrder) {
  // One record serves all three texts, yet each phrase names only the replacements of the latest
  // one: nothing carries over. In the first text "’" occurs twice and before "œ", but is named
  // once and after it.
  ReplacementsMet met;
  EXPECT_EQ(WithPlainCharacters("l’œuf… l’été", met), "l'oeuf... l'été");
  EXPECT_EQ(ReplacementPhrase(met), "« œ » par « oe », « ’ » par « ' », « … » par « ... »");
  EXPECT_EQ(WithPlainCharacters("«\u202Foui\u202F»", met), "«\u00A0oui\u00A0»");
  EXPECT_EQ(ReplacementPhrase(met), "U+202F espace fine insécable par U+00A0 espace insécable");
  EXPECT_EQ(WithPlainCharacters("rien", met), "rien");
  EXPECT_EQ(ReplacementPhrase(met), "");
}

// A name typed after a conversion must equal the name the converted file holds: the
// folding writes each character as the conversion does, in UTF-8.
TEST(ForeignText, FoldingWritesEachCharacterAsTheConversionDoes) {
  const std::pair<std::string, std::string> cases[] = {
      {"l’été", "l'été"},
      {"cœur", "coeur"},
      {"ŒUF‘“”…–—", "OEUF'\"\"...--"},
      {"«\u202Foui\u202F»", "«\u00A0oui\u00A0»"},
      {"e\u0301te\u0301", "été"},           // a letter and its separate accent
      {"C\u0327a\u0300", "Çà"},
      {"\u0301e", "\u0301e"},               // an accent before its letter is not the conversion's
      {"x\u0301", "x\u0301"},               // nor one that composes no letter of code page 850
      {"plain /2 ;", "plain /2 ;"},
  };
  for (const auto& [typed, folded] : cases) {
    EXPECT_EQ(FoldedAsConverted(typed), folded) << typed;
    const ConvertedText converted = ConvertForeignText(typed, RecogniseForeignText(typed));
    if (converted.Writable()) {
      // The conversion gives code page 850 and the folding UTF-8, so the bytes are brought back to
      // UTF-8 before comparing.
      EXPECT_EQ(Cp850ToUtf8(converted.Bytes), folded) << typed;
    }
  }
  EXPECT_EQ(FoldedAsConverted("a\xFF\xE2\x80"), "a\xFF\xE2\x80");  // bytes no character holds stay
}

TEST(CharacterNames, InvisibleCharactersByNameOthersShownToo) {
  // The code point has at least four hex digits. A visible character is also quoted, an invisible
  // one is not, and one without a known name falls back to "caractère" and its code point.
  const std::pair<char32_t, const char*> names[] = {
      {0x202F, "U+202F espace fine insécable"},
      {0x2009, "U+2009 espace fine"},
      {0x200B, "U+200B espace sans chasse"},
      {0x0000, "U+0000 caractère nul"},
      {0x2192, "U+2192 flèche vers la droite « → »"},
      {0x20AC, "U+20AC symbole euro « € »"},
      {0x1F431, "caractère U+1F431"},
  };
  for (const auto& [cp, name] : names) EXPECT_EQ(CharacterName(cp), name);
  // Takes UTF-8 text rather than a code point: an invisible character is named, since quotes
  // around it would show nothing, and other text is quoted, even several letters.
  EXPECT_EQ(QuotedOrNamed("\u2009"), "U+2009 espace fine");
  EXPECT_EQ(QuotedOrNamed("→"), "« → »");
  EXPECT_EQ(QuotedOrNamed("oe"), "« oe »");
}

}  // namespace
}  // namespace vemo
