// The document's sheets (printed_pages.h) measured in points and drawn as PDF operators:
// texts in the standard fonts, tables' rules, pictures as vector drawings.
#include "platform/web/pdf_document.h"

#include <algorithm>
#include <vector>

#include "platform/printed_pages.h"
#include "platform/utf8.h"
#include "platform/web/pdf_file.h"
#include "platform/web/pdf_presentation_space.h"

namespace vemo::web {
namespace {

// In points, as the desktop's writer lays them out.
constexpr double SheetWidth = 595.28;   // A4
constexpr double SheetHeight = 841.89;
constexpr double Margin = 42.52;        // 15 mm
// A line of text is 1.2 of its size high, its baseline 0.9 of its size under its top.
constexpr double LineSpacing = 1.2;
constexpr double BaselineDrop = 0.9;
// A picture's pixel is a screen's, 1/96 inch.
constexpr double PointsPerPixel = 72.0 / 96.0;

struct Face {
  PdfFont font;
  double points;
  double Line() const { return points * LineSpacing; }
  double Width(std::string_view text) const { return PdfTextWidth(text, font, points); }
};

Face FaceOf(PrintedFace face) {
  return {PrintedFaceBold(face) ? PdfFont::Bold : PdfFont::Regular, PrintedFacePoints(face)};
}

// `text`'s lines within `width`: a line end starts a new one, words wrap at spaces, and a
// word wider than the line is cut between its characters.
std::vector<std::string> Wrapped(std::string_view text, const Face& face, double width) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string line;
    std::size_t at = from;
    while (at < end) {
      const std::size_t space = std::min(text.find(' ', at), end);
      const std::string_view word = text.substr(at, space - at);
      const std::string tried = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (face.Width(tried) <= width || line.empty()) {
        line = tried;
      } else {
        lines.push_back(line);
        line = std::string(word);
      }
      // A word alone still too wide: as many characters as fit, at least one, the rest on.
      while (face.Width(line) > width && Utf8CharacterCount(line) > 1) {
        std::size_t first = 1;
        while (first < line.size() && IsUtf8Continuation(line[first])) ++first;
        std::size_t cut = line.size();
        while (cut > first && face.Width(line.substr(0, cut)) > width) {
          do --cut; while (cut > first && IsUtf8Continuation(line[cut]));
        }
        lines.push_back(line.substr(0, cut));
        line.erase(0, cut);
      }
      at = space + 1;
    }
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

// Lengths in points, texts wrapped as Wrapped() does.
class PointMeasures final : public PrintedMeasures {
 public:
  double Width() const override { return SheetWidth - 2 * Margin; }
  double Height() const override { return SheetHeight - 2 * Margin; }
  double Points(double points) const override { return points; }
  double Placed(double length) const override { return length; }
  double Pixel() const override { return PointsPerPixel; }
  double TextWidth(std::string_view text, PrintedFace face) const override { return FaceOf(face).Width(text); }
  double LineHeight(PrintedFace face) const override { return FaceOf(face).Line(); }
  double TextHeight(std::string_view text, PrintedFace face, double width) const override {
    return static_cast<double>(Lines(text, face, width).size()) * LineHeight(face);
  }
  std::vector<std::string> Lines(std::string_view text, PrintedFace face, double width) const override {
    return Wrapped(text, FaceOf(face), width);
  }
};

// Draws the items of one sheet into its content.
class SheetDrawing {
 public:
  SheetDrawing(std::string& content, CharBox box) : content_(content), box_(box) {}

  void Item(const PrintedItem& item) {
    switch (item.kind) {
      case PrintedItem::Kind::Text: Words(item.text, FaceOf(item.face), item.box); break;
      case PrintedItem::Kind::Row: Row(item); break;
      case PrintedItem::Kind::Picture: Picture(item); break;
    }
  }

 private:
  // `line` with its top `top` points under the top margin, its left `left` right of the
  // left margin.
  void Line(std::string_view line, const Face& face, double left, double top) {
    content_ += "0 g BT " + PdfFontOperator(face.font, face.points) + " " + PdfNumber(Margin + left) + " " +
                PdfNumber(SheetHeight - Margin - top - face.points * BaselineDrop) + " Td (" + PdfText(line) +
                ") Tj ET\n";
  }

  void Words(std::string_view text, const Face& face, const PrintedBox& box) {
    double top = box.y;
    for (const std::string& line : Wrapped(text, face, box.width)) {
      Line(line, face, box.x, top);
      top += face.Line();
    }
  }

  void Row(const PrintedItem& row) {
    content_ += "0 G " + PdfNumber(PrintedRulePoints) + " w\n";
    for (const PrintedCell& cell : row.cells) {
      const PrintedBox& frame = cell.frame;
      content_ += PdfNumber(Margin + frame.x) + " " + PdfNumber(SheetHeight - Margin - frame.y - frame.height) + " " +
                  PdfNumber(frame.width) + " " + PdfNumber(frame.height) + " re S\n";
      if (cell.text) Words(*cell.text, FaceOf(row.face), cell.inside);
    }
  }

  void Picture(const PrintedItem& item) {
    const PrintedBox& box = item.box;
    content_ += "q " + PdfNumber(item.scale) + " 0 0 " + PdfNumber(item.scale) + " " + PdfNumber(Margin + box.x) +
                " " + PdfNumber(SheetHeight - Margin - box.y - box.height) + " cm\n";
    {
      PdfPresentationSpace ps(content_, item.picture->width, item.picture->height, box_);
      item.picture->paint(ps);
    }
    content_ += "Q\n";
  }

  std::string& content_;
  CharBox box_;
};

}  // namespace

bool RenderPdfDocument(const PrintedDocument& document, CharBox picture_box, std::string& pdf) {
  PdfFile file(SheetWidth, SheetHeight);
  for (const PrintedSheet& sheet : PrintedPages(document, PointMeasures())) {
    file.NewSheet();
    SheetDrawing drawing(file.Content(), picture_box);
    for (const PrintedItem& item : sheet.items) drawing.Item(item);
  }
  pdf = file.Finish(document.title);
  return true;
}

}  // namespace vemo::web
