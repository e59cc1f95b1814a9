// What the window and vemo-batch say of a conversion: what a file shows, what its
// conversion changes besides the encoding, and what stops it.
#include <gtest/gtest.h>

#include <string>

#include "theme/theme_conversion.h"

namespace vemo {
namespace {

// Compares the French sentences about a conversion, word for word, with what small inputs must
// produce. Descriptions start from flags set by hand; notes and reports start from bytes, which go
// through RecogniseForeignText and then, with its answer, through ConvertForeignText. No theme
// file is read: OneComponent wraps the two results in a ThemeConversion for the report tests. Line
// numbers in the texts count from 1.
TEST(ConversionTexts, DescriptionNamesEachLineEndFound) {
  // The encoding comes first, then the line ends in the fixed order LF, CR, CR CR LF. Commas part
  // the line ends and "ou" stands before the last, so three give "LF seul, CR seul ou CR CR LF".
  const std::pair<ForeignText, const char*> cases[] = {
      {{.Utf8 = true}, "écrit en UTF-8"},
      {{.LineFeedsAlone = true}, "aux lignes terminées par LF seul"},
      {{.Utf8 = true, .LineFeedsAlone = true}, "écrit en UTF-8, aux lignes terminées par LF seul"},
      {{.LineFeedsAlone = true, .CarriageReturnsAlone = true}, "aux lignes terminées par LF seul ou CR seul"},
      {{.Utf8 = true, .DoubledCarriageReturns = true}, "écrit en UTF-8, aux lignes terminées par CR CR LF"},
      {{.LineFeedsAlone = true, .CarriageReturnsAlone = true, .DoubledCarriageReturns = true},
       "aux lignes terminées par LF seul, CR seul ou CR CR LF"},
  };
  for (const auto& [found, text] : cases) EXPECT_EQ(ForeignDescription(found), text);
}

struct NotesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> notes;
};

TEST(ConversionTexts, NotesSayWhereALoneCrEndsALineAndWhatWasDropped) {
  const NotesCase cases[] = {
      {"Nothing", "é\nFIN\n", {}},
      {"OneLoneCr", "a\rb\nFIN\n",
       {"Un CR seul termine la ligne 1 : il devient CR LF, et la ligne qui le suit reste à part, "
        "comme votre éditeur l'affiche."}},
      {"SeveralLoneCrs", "a\rb\rc\rFIN",
       {"Un CR seul termine les lignes 1, 2 et 3 : chacun devient CR LF, et la ligne qui le suit reste à "
        "part, comme votre éditeur l'affiche."}},
      {"ManyLoneCrs", "1\r2\r3\r4\r5\r6\r7\rFIN",
       {"Un CR seul termine les lignes 1, 2, 3, 4, 5 et 2 autres : chacun devient CR LF, et la ligne qui le "
        "suit reste à part, comme votre éditeur l'affiche."}},
      {"ByteOrderMark", "\xEF\xBB\xBF" "é\nFIN",
       {"L'indicateur d'ordre des octets (U+FEFF) qui ouvre le fichier est retiré : invisible, il n'a pas de "
        "forme en page de code 850."}},
  };
  for (const NotesCase& c : cases) {
    EXPECT_EQ(ConversionNotes(ConvertForeignText(c.bytes, RecogniseForeignText(c.bytes))), c.notes) << c.name;
  }
}

// A conversion of one component whose bytes are held in memory; "T.SYM" is the name the reports
// print beside each line number.
ThemeConversion OneComponent(const std::string& bytes) {
  ThemeConversion conversion;
  conversion.Components.push_back({"T.SYM", {}, bytes, RecogniseForeignText(bytes),
                                   ConvertForeignText(bytes, RecogniseForeignText(bytes)), {}});
  return conversion;
}

TEST(ConversionTexts, ReportNamesEachCharacterAndEachLongLine) {
  const ThemeConversion conversion = OneComponent("A\u202FB\n→\n" + std::string(23, 'x') + "…\nFIN\n");
  EXPECT_FALSE(conversion.Convertible());
  // Characters stop the conversion before line lengths are known.
  EXPECT_EQ(UnconvertibleReport(conversion),
            "Ces caractères n'existent pas dans la page de code 850 des fichiers de thème :\n"
            "U+2192 flèche vers la droite « → », ligne 2 de T.SYM\n"
            "Rien n'a été converti : corrigez-les dans votre éditeur, puis chargez le thème à nouveau.");
  EXPECT_EQ(UnconvertibleReason(conversion), "des caractères de ses fichiers n'existent pas en page de code 850.");

  const ThemeConversion long_line = OneComponent("A\u202FB\n" + std::string(23, 'x') + "…\nFIN\n");
  EXPECT_EQ(UnconvertibleReport(long_line),
            "Ces lignes dépasseraient, une fois converties, les 24 octets d'un élément :\n"
            "ligne 2 de T.SYM : 26 octets\n"
            "Rien n'a été converti : corrigez-les dans votre éditeur, puis chargez le thème à nouveau.");
  EXPECT_EQ(UnconvertibleReason(long_line), "des lignes de ses fichiers dépasseraient 24 octets une fois converties.");
}

TEST(ConversionTexts, ReportListsTenCharactersAndCountsTheRest) {
  std::string bytes;
  for (int k = 0; k < 12; ++k) bytes += "€\n";
  const std::string report = UnconvertibleReport(OneComponent(bytes + "FIN\n"));
  EXPECT_NE(report.find("ligne 10 de T.SYM\n… et 2 autres\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("ligne 11"), std::string::npos) << report;
}

}  // namespace
}  // namespace vemo
