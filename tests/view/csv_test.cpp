// CSV fields as RFC 4180 quotes them, and floats that read back as themselves.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "view/csv.h"

namespace vemo {
namespace {

// Comma, double quote and line break each force quotes. An inner quote is doubled, so le "grand"
// becomes "le ""grand""", while a line break stays as it is inside the quotes. Outer spaces,
// accents and an empty text need none.
TEST(Csv, Fields_AreQuotedOnlyWhenTheyMustBe) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"lit", "lit"},
      {"machine-à-écrire", "machine-à-écrire"},
      {"", ""},
      {"sel, poivre", "\"sel, poivre\""},
      {"le \"grand\"", "\"le \"\"grand\"\"\""},
      {"deux\r\nlignes", "\"deux\r\nlignes\""},
      {" espace ", " espace "},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text;
  // An empty first field still gets its separator, so the record opens with a comma.
  EXPECT_EQ(CsvRecord({"", "a,b", "c"}), ",\"a,b\",c\r\n");
}

// Only the first character decides: =, +, -, @, tab or carriage return gets an apostrophe in
// front. Hence "a=b" passes unchanged, and a text that already opens with an apostrophe gets no
// second one.
TEST(Csv, SpreadsheetText_MarksAsTextWhatWouldBeAFormula) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1", "'+1"},
      {"-cmd|' /C calc'!A0", "'-cmd|' /C calc'!A0"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tonglet", "'\tonglet"},
      {"\rretour", "'\rretour"},
      {"chat", "chat"},
      {"a=b", "a=b"},
      {"'cité'", "'cité'"},
      {"", ""},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(SpreadsheetText(text), field) << text;
  // The mark goes inside the quotes that the rest of the field needs.
  EXPECT_EQ(CsvField(SpreadsheetText("=1,2")), "\"'=1,2\"");
}

// The spreadsheet's form differs only in its separator, its decimal commas and its opening
// mark: a text keeps its points and commas, and is quoted for a semicolon instead of a comma.
TEST(Csv, SpreadsheetForm_SemicolonsDecimalCommasAndAByteOrderMark) {
  struct Case {
    std::vector<std::string> fields;
    std::string rfc, spreadsheet;
  };
  const std::vector<Case> cases = {
      {{"", "a,b", "c"}, ",\"a,b\",c\r\n", ";a,b;c\r\n"},
      {{"sel; poivre", "0.5"}, "sel; poivre,0.5\r\n", "\"sel; poivre\";0.5\r\n"},
      {{"le \"grand\"", "deux\nlignes"}, "\"le \"\"grand\"\"\",\"deux\nlignes\"\r\n",
       "\"le \"\"grand\"\"\";\"deux\nlignes\"\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvRecord(c.fields, CsvForm::Rfc4180), c.rfc);
    EXPECT_EQ(CsvRecord(c.fields, CsvForm::Spreadsheet), c.spreadsheet);
  }
  // Only the decimal point differs between the forms. The exponent stays, and 1e-45 or 1, having
  // no point, reads the same in both.
  const std::vector<std::tuple<float, std::string, std::string>> numbers = {
      {0.001f, "0.001", "0,001"},  {-0.05234917f, "-0.05234917", "-0,05234917"}, {1.0f, "1", "1"},
      {-1.17549435e-38f, "-1.1754944e-38", "-1,1754944e-38"}, {1e-45f, "1e-45", "1e-45"},
  };
  for (const auto& [value, rfc, spreadsheet] : numbers) {
    EXPECT_EQ(CsvNumber(value, CsvForm::Rfc4180), rfc);
    EXPECT_EQ(CsvNumber(value, CsvForm::Spreadsheet), spreadsheet);
  }
  EXPECT_EQ(CsvStart(CsvForm::Rfc4180), "");
  EXPECT_EQ(CsvStart(CsvForm::Spreadsheet), "\xEF\xBB\xBF");
}

TEST(Csv, ShortestFloat_ReadsBackAsTheSameFloat) {
  const std::vector<std::pair<float, std::string>> known = {
      {0.001f, "0.001"}, {1.0f, "1"}, {-1.0f, "-1"}, {0.0f, "0"}, {-0.0f, "-0"}, {1e-45f, "1e-45"},
      {0.2f, "0.2"},     {std::numeric_limits<float>::infinity(), "inf"}};
  for (const auto& [value, text] : known) EXPECT_EQ(ShortestFloat(value), text);
  // The fixed seed repeats the same values from run to run, so a failure can be reproduced.
  std::mt19937 random(8);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int k = 0; k < 20000; ++k) {
    // Drawing bit patterns rather than values gives every exponent an equal share, so subnormals
    // and extreme magnitudes are tried as well.
    const float value = std::bit_cast<float>(bits(random));
    // A NaN's text does not fix its payload bits, so the bitwise comparison below could not hold
    // for it.
    if (std::isnan(value)) continue;
    const std::string text = ShortestFloat(value);
    float back = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    // Bits are compared because -0.0f == 0.0f is true: a lost sign would otherwise pass.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
  }
}

}  // namespace
}  // namespace vemo
