// The document's blocks down A4 sheets: headings and texts wrapped at the sheet's width,
// tables framed cell by cell and carried over with their headers, pictures scaled.
#include "platform/web/pdf_document.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/utf8.h"
#include "platform/web/pdf_file.h"
#include "platform/web/pdf_presentation_space.h"

namespace vemo::web {
namespace {

// In points, as the desktop's writer lays them out.
constexpr double SheetWidth = 595.28;   // A4
constexpr double SheetHeight = 841.89;
constexpr double Margin = 42.52;        // 15 mm
constexpr double Width = SheetWidth - 2 * Margin;
constexpr double Height = SheetHeight - 2 * Margin;
constexpr double HeadingPoints = 14.0;
constexpr double TextPoints = 10.0;
constexpr double TablePoints = 9.0;
constexpr double Gap = 6.0;
constexpr double Padding = 2.5;
constexpr double Handwriting = 34.0;
constexpr double RuleWidth = 0.6;
// A line of text is 1.2 of its size high, its baseline 0.9 of its size under its top.
constexpr double LineSpacing = 1.2;
constexpr double BaselineDrop = 0.9;
// A picture's pixel is a screen's, 1/96 inch, and never printed larger than that.
constexpr double PointsPerPixel = 72.0 / 96.0;

struct Face {
  PdfFont font;
  double points;
  double Line() const { return points * LineSpacing; }
  double Width(std::string_view text) const { return PdfTextWidth(text, font, points); }
};

constexpr Face HeadingFace{PdfFont::Bold, HeadingPoints};
constexpr Face TextFace{PdfFont::Regular, TextPoints};
constexpr Face CellFace{PdfFont::Regular, TablePoints};
constexpr Face HeaderFace{PdfFont::Bold, TablePoints};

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

class SheetLayout {
 public:
  SheetLayout(PdfFile& file, CharBox box) : file_(file), box_(box) { file_.NewSheet(); }

  void Page(const PrintedPage& page, bool first) {
    if (!first) NewSheet();
    for (auto block = page.blocks.begin(); block != page.blocks.end(); ++block) {
      // A section, from its heading to the next, starts a new sheet rather than leave its
      // heading apart from what follows it, unless it is longer than a sheet anyway.
      if (block->kind == PrintedBlock::Kind::Heading) {
        double section = 0;
        for (auto part = block; part != page.blocks.end(); ++part) {
          if (part != block && part->kind == PrintedBlock::Kind::Heading) break;
          section += Measure(*part) + Gap;
        }
        if (section <= Height) Room(section);
      }
      Block(*block);
      y_ += Gap;
    }
  }

 private:
  void Block(const PrintedBlock& block) {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading: Words(block.text, HeadingFace); break;
      case PrintedBlock::Kind::Text: Words(block.text, TextFace); break;
      case PrintedBlock::Kind::Table: Table(block); break;
      case PrintedBlock::Kind::Picture: Picture(block); break;
    }
  }

  double Measure(const PrintedBlock& block) const {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading: return Wrapped(block.text, HeadingFace, Width).size() * HeadingFace.Line();
      case PrintedBlock::Kind::Text: return Wrapped(block.text, TextFace, Width).size() * TextFace.Line();
      case PrintedBlock::Kind::Table: {
        const std::vector<double> widths = ColumnWidths(block);
        double height = RowHeight(block.headers, widths, HeaderFace, 1);
        for (const auto& row : block.rows) height += RowHeight(row, widths, CellFace, block.row_lines);
        return height;
      }
      case PrintedBlock::Kind::Picture: return block.height * PictureScale(block);
    }
    return 0;
  }

  static double PictureScale(const PrintedBlock& block) {
    if (block.width <= 0 || block.height <= 0) return 0;
    return std::min({PointsPerPixel, Width / block.width, Height / block.height});
  }

  void NewSheet() {
    file_.NewSheet();
    y_ = 0;
  }
  // Moves to a new sheet unless `height` still fits on this one, or the sheet is fresh.
  void Room(double height) {
    if (y_ > 0 && y_ + height > Height) NewSheet();
  }

  // `line` with its top `top` points under the top margin, its left `left` right of the
  // left margin.
  void Line(std::string_view line, const Face& face, double left, double top) {
    file_.Content() += "0 g BT " + PdfFontOperator(face.font, face.points) + " " + PdfNumber(Margin + left) + " " +
                       PdfNumber(SheetHeight - Margin - top - face.points * BaselineDrop) + " Td (" + PdfText(line) +
                       ") Tj ET\n";
  }

  void Words(const std::string& text, const Face& face) {
    const std::vector<std::string> lines = Wrapped(text, face, Width);
    Room(lines.size() * face.Line());
    for (const std::string& line : lines) {
      Room(face.Line());
      Line(line, face, 0, y_);
      y_ += face.Line();
    }
  }

  // Each column as wide as its widest text, a box to fill in as wide as handwriting needs;
  // where they are wider than the sheet, the widest gives up the difference, and where
  // narrower, the columns of boxes share what is left.
  static std::vector<double> ColumnWidths(const PrintedBlock& block) {
    std::vector<double> widths;
    std::vector<bool> blank;
    for (std::size_t c = 0; c < block.headers.size(); ++c) {
      double width = HeaderFace.Width(block.headers[c]);
      bool empty = true;
      for (const auto& row : block.rows) {
        if (c >= row.size() || row[c].empty()) continue;
        empty = false;
        width = std::max(width, CellFace.Width(row[c]));
      }
      blank.push_back(empty && !block.rows.empty());
      // A point more than the text, for the rounding of a reader's own metrics.
      width += 2 * Padding + 1;
      widths.push_back(blank.back() ? std::max(width, Handwriting) : width);
    }
    double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total > Width) {
      auto widest = std::max_element(widths.begin(), widths.end());
      *widest = std::max(Width / 4, *widest - (total - Width));
      // Still too wide: every column narrower alike, their texts wrapping.
      total = std::accumulate(widths.begin(), widths.end(), 0.0);
      if (total > Width) {
        for (double& width : widths) width = width * Width / total;
      }
    } else if (const auto boxes = std::count(blank.begin(), blank.end(), true); boxes > 0) {
      for (std::size_t c = 0; c < widths.size(); ++c) {
        if (blank[c]) widths[c] += (Width - total) / static_cast<double>(boxes);
      }
    }
    return widths;
  }

  static double RowHeight(const std::vector<std::string>& cells, const std::vector<double>& widths, const Face& face,
                          int least_lines) {
    std::size_t lines = static_cast<std::size_t>(std::max(least_lines, 1));
    for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
      lines = std::max(lines, Wrapped(cells[c], face, widths[c] - 2 * Padding).size());
    }
    return lines * face.Line() + 2 * Padding;
  }

  void Row(const std::vector<std::string>& cells, const std::vector<double>& widths, const Face& face, double height) {
    std::string& content = file_.Content();
    content += "0 G " + PdfNumber(RuleWidth) + " w\n";
    double x = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      content += PdfNumber(Margin + x) + " " + PdfNumber(SheetHeight - Margin - y_ - height) + " " +
                 PdfNumber(widths[c]) + " " + PdfNumber(height) + " re S\n";
      if (c < cells.size()) {
        double top = y_ + Padding;
        for (const std::string& line : Wrapped(cells[c], face, widths[c] - 2 * Padding)) {
          Line(line, face, x + Padding, top);
          top += face.Line();
        }
      }
      x += widths[c];
    }
    y_ += height;
  }

  void Table(const PrintedBlock& block) {
    const std::vector<double> widths = ColumnWidths(block);
    const double header_height = RowHeight(block.headers, widths, HeaderFace, 1);
    bool header_shown = false;
    for (const auto& row : block.rows) {
      const double height = RowHeight(row, widths, CellFace, block.row_lines);
      if (y_ > 0 && y_ + height > Height) {
        NewSheet();
        header_shown = false;
      }
      if (!header_shown) {
        Room(header_height + height);
        Row(block.headers, widths, HeaderFace, header_height);
        header_shown = true;
      }
      Row(row, widths, CellFace, height);
    }
    if (!header_shown) Row(block.headers, widths, HeaderFace, header_height);
  }

  void Picture(const PrintedBlock& block) {
    if (block.width <= 0 || block.height <= 0 || !block.paint) return;
    double scale = PictureScale(block);
    Room(block.height * scale);
    if (y_ + block.height * scale > Height) scale = (Height - y_) / block.height;
    const double height = block.height * scale;
    std::string& content = file_.Content();
    content += "q " + PdfNumber(scale) + " 0 0 " + PdfNumber(scale) + " " + PdfNumber(Margin) + " " +
               PdfNumber(SheetHeight - Margin - y_ - height) + " cm\n";
    {
      PdfPresentationSpace ps(content, block.width, block.height, box_);
      block.paint(ps);
    }
    content += "Q\n";
    y_ += height;
  }

  PdfFile& file_;
  CharBox box_;
  double y_ = 0;  // points under the top margin
};

}  // namespace

bool RenderPdfDocument(const PrintedDocument& document, CharBox picture_box, std::string& pdf) {
  PdfFile file(SheetWidth, SheetHeight);
  SheetLayout layout(file, picture_box);
  for (std::size_t k = 0; k < document.pages.size(); ++k) layout.Page(document.pages[k], k == 0);
  pdf = file.Finish(document.title);
  return true;
}

}  // namespace vemo::web
