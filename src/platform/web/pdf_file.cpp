// The PDF file's objects, its cross-reference table, and the standard fonts' widths the
// layout wraps its texts by.
#include "platform/web/pdf_file.h"

#include <array>
#include <cstdio>

#include "platform/utf8.h"

namespace vemo::web {
namespace {

// The advances of the printable ASCII characters, 0x20 to 0x7E, in thousandths of the
// font's size (the fonts' published metrics).
constexpr std::array<short, 95> HelveticaAscii = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778,
    722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278,
    278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
// In the same order as the regular table: Advance indexes both by code - 0x20, so an entry added
// or dropped would shift the width of each character after it.
constexpr std::array<short, 95> HelveticaBoldAscii = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667, 611, 778,
    722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333,
    278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
// The letters 0xC0 to 0xFF, by groups of the same advance.
constexpr std::array<short, 64> HelveticaLatin = {
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500};
constexpr std::array<short, 64> HelveticaBoldLatin = {
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556};

// WinAnsi's characters 0x80 to 0x9F outside Latin-1, with their codes.
struct Special {
  char32_t character;
  unsigned char code;
};
constexpr Special WinAnsiSpecials[] = {
    {U'€', 0x80}, {U'‚', 0x82}, {U'ƒ', 0x83}, {U'„', 0x84}, {U'…', 0x85}, {U'†', 0x86}, {U'‡', 0x87},
    {U'ˆ', 0x88}, {U'‰', 0x89}, {U'Š', 0x8A}, {U'‹', 0x8B}, {U'Œ', 0x8C}, {U'Ž', 0x8E}, {U'‘', 0x91},
    {U'’', 0x92}, {U'“', 0x93}, {U'”', 0x94}, {U'•', 0x95}, {U'–', 0x96}, {U'—', 0x97}, {U'˜', 0x98},
    {U'™', 0x99}, {U'š', 0x9A}, {U'›', 0x9B}, {U'œ', 0x9C}, {U'ž', 0x9E}, {U'Ÿ', 0x9F},
    // French spaces, narrow or not, print as the encoding's no-break space.
    {U'\u202F', 0xA0}, {U'\u2009', 0xA0}};

// Gives exactly one code for each character. Codes equal the code point in both ranges of the
// first test, and the rest are searched in the table: U+20AC gives 0x80. Control characters, a
// line end among them, match neither and become '?'.
unsigned char WinAnsiCode(char32_t character) {
  if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<unsigned char>(character);
  }
  for (const Special& special : WinAnsiSpecials) {
    if (special.character == character) return special.code;
  }
  return '?';
}

// `utf8` in WinAnsi codes, a malformed byte as '?'.
std::string WinAnsi(std::string_view utf8) {
  std::string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(utf8, i, character);
    codes.push_back(static_cast<char>(length == 0 ? '?' : WinAnsiCode(character)));
    // A malformed byte has length 0; stepping over it alone keeps the loop moving and lets
    // decoding resume at the next byte.
    i += length == 0 ? 1 : length;
  }
  return codes;
}

// Takes a WinAnsi code, not a code point, and answers in thousandths of the font's size. Letters
// come from the tables: 'A' (0x41) is entry 33, 667 in regular and 722 in bold. Codes between the
// two tables go through the switch, with 556 for those it doesn't list.
int Advance(unsigned char code, PdfFont font) {
  if (font == PdfFont::Mono) return 600;
  const bool bold = font == PdfFont::Bold;
  if (code >= 0x20 && code < 0x7F) return (bold ? HelveticaBoldAscii : HelveticaAscii)[code - 0x20];
  if (code >= 0xC0) return (bold ? HelveticaBoldLatin : HelveticaLatin)[code - 0xC0];
  switch (code) {
    case 0x85: case 0x89: case 0x8C: case 0x97: case 0x99: return 1000;
    case 0x91: case 0x92: return bold ? 278 : 222;
    case 0xA0: return 278;
    case 0xB0: return 400;
    default: return 556;
  }
}

// The order is tied to PdfFont's values: PdfFontOperator writes value n as /F(n+1), and Finish
// writes these names as objects 4 to 6, which each sheet's resources bind to /F1 to /F3.
constexpr const char* FontNames[] = {"Helvetica", "Helvetica-Bold", "Courier"};

// A text string of the file's information, in UTF-16 so that any title reads back.
std::string Utf16Hex(std::string_view utf8) {
  // FEFF is the byte order mark by which a reader knows the string for big-endian UTF-16.
  std::string hex = "<FEFF";
  const auto unit = [&hex](unsigned value) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
    hex += digits;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(utf8, i, character);
    if (length == 0) character = U'?';
    // Beyond 16 bits a character takes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // upper bits give D83D and lower ten DE00.
    if (character >= 0x10000) {
      unit(0xD800 + ((character - 0x10000) >> 10));
      unit(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
      unit(character);
    }
    i += length == 0 ? 1 : length;
  }
  return hex + ">";
}

}  // namespace

// Returns the inside of a literal string; the caller writes the parentheses around it. Escaping
// works on the WinAnsi codes, since an unescaped parenthesis or backslash in the text could end
// the string early or change what follows.
std::string PdfText(std::string_view utf8) {
  std::string text;
  for (const char code : WinAnsi(utf8)) {
    if (code == '(' || code == ')' || code == '\\') text.push_back('\\');
    text.push_back(code);
  }
  return text;
}

// Measures the same codes PdfText writes, before escaping, so the added backslashes take no width.
// "Hi" in regular at 10 points is 722 + 222 = 944 thousandths, 9.44 points.
double PdfTextWidth(std::string_view utf8, PdfFont font, double points) {
  int thousandths = 0;
  for (const char code : WinAnsi(utf8)) thousandths += Advance(static_cast<unsigned char>(code), font);
  return thousandths * points / 1000.0;
}

// Fixed notation, because PDF numbers allow no exponent. The point stops the stripping of zeros,
// so 100.0000 becomes 100 and not 1, and 42.5200 becomes 42.52.
std::string PdfNumber(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.4f", value);
  std::string number(digits);
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  // A tiny negative value such as -0.00001 rounds to -0.0000 and is stripped to "-0".
  return number == "-0" ? "0" : number;
}

std::string PdfFontOperator(PdfFont font, double points) {
  return "/F" + std::to_string(static_cast<int>(font) + 1) + " " + PdfNumber(points) + " Tf";
}

// Builds the file in one string, noting where each object starts for the cross-reference table. A
// document with no sheet gets an empty one, which stays in `sheets_`.
std::string PdfFile::Finish(std::string_view title) {
  if (sheets_.empty()) NewSheet();
  // 1 the catalogue, 2 the sheets, 3 the information, 4 to 6 the fonts, then each
  // sheet and its content.
  constexpr int FirstSheet = 7;
  // The four bytes above 0x7F in the comment tell tools that the file is binary, so that they
  // don't convert its line ends and spoil the offsets.
  std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  // An object's number is its place in the order of calls, while references are written as fixed
  // numbers. Moving or adding a call means changing those references and FirstSheet.
  const auto object = [&](const std::string& body) {
    offsets.push_back(file.size());
    file += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  // Sheet k is object 7 + 2k and its content 8 + 2k: two sheets are 7 and 9, with contents 8 and
  // 10.
  for (std::size_t k = 0; k < sheets_.size(); ++k) kids += std::to_string(FirstSheet + 2 * k) + " 0 R ";
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(sheets_.size()) + " >>");
  object("<< /Title " + Utf16Hex(title) + " /Creator (Vemo) >>");
  for (const char* name : FontNames) {
    object(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + name + " /Encoding /WinAnsiEncoding >>");
  }
  for (std::size_t k = 0; k < sheets_.size(); ++k) {
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + PdfNumber(width_) + " " + PdfNumber(height_) +
           "] /Resources << /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R >> >> /Contents " +
           std::to_string(FirstSheet + 2 * k + 1) + " 0 R >>");
    // Length counts the content alone, without the line end put before endstream.
    object("<< /Length " + std::to_string(sheets_[k].size()) + " >>\nstream\n" + sheets_[k] + "\nendstream");
  }
  // Taken before "xref" is appended, since startxref must give the offset of that word.
  const std::size_t table = file.size();
  // Entry 0 heads the list of free objects, hence one entry more than there are objects, here and
  // in the trailer's Size.
  file += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    // Each entry must be exactly 20 bytes, the space before the line end included, because readers
    // reach an entry by multiplying its number.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    file += entry;
  }
  file += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
          std::to_string(table) + "\n%%EOF\n";
  return file;
}

}  // namespace vemo::web
