// A PDF file of our own making: sheets of text in the standard fonts (WinAnsi, so that
// French letters print), lines, rectangles and fills, written out uncompressed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo::web {

// The standard fonts every PDF reader holds, none embedded.
enum class PdfFont { Regular, Bold, Mono };  // Helvetica, Helvetica-Bold, Courier

// `utf8` as a PDF string's body in WinAnsi, its delimiters escaped; '?' for a character
// the encoding lacks.
std::string PdfText(std::string_view utf8);
// The width of `utf8` in `font` at `points`, in points.
double PdfTextWidth(std::string_view utf8, PdfFont font, double points);
// A number as an operator's operand: four decimals at most, none where they are zeros.
std::string PdfNumber(double value);
// The operand that selects `font` at `points`, as "/F1 10 Tf".
std::string PdfFontOperator(PdfFont font, double points);

class PdfFile {
 public:
  // Sheets of `width` x `height` points.
  PdfFile(double width, double height) : width_(width), height_(height) {}
  // Starts a sheet, whose drawing operators Content() then takes.
  void NewSheet() { sheets_.emplace_back(); }
  std::string& Content() { return sheets_.back(); }
  // The whole file, titled `title`; a file of one blank sheet when none was started.
  std::string Finish(std::string_view title);

 private:
  double width_;
  double height_;
  std::vector<std::string> sheets_;
};

}  // namespace vemo::web
