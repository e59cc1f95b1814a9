// The document's blocks down the sheets, in the backend's unit: headings and texts across
// the sheet's width, tables row by row, pictures scaled to fit.
#include "platform/printed_pages.h"

#include <algorithm>
#include <numeric>

namespace vemo {
namespace {

// In points: the room between blocks and inside a cell, and the least width of a box to
// write a count in by hand.
constexpr double GapPoints = 6.0;
constexpr double PaddingPoints = 2.5;
constexpr double HandwritingPoints = 34.0;

PrintedFace FaceOf(const PrintedBlock& block) {
  return block.kind == PrintedBlock::Kind::Heading ? PrintedFace::Heading : PrintedFace::Text;
}

class SheetLayout {
 public:
  explicit SheetLayout(const PrintedMeasures& measures) : m_(measures), sheets_(1) {}

  void Page(const PrintedPage& page, bool first) {
    if (!first) NewSheet();
    for (auto block = page.blocks.begin(); block != page.blocks.end(); ++block) {
      // A section, from its heading to the next, starts a new sheet rather than leave its
      // heading apart from what follows it; one longer than a sheet starts where its
      // heading and the beginning of what follows fit together.
      if (block->kind == PrintedBlock::Kind::Heading) {
        double section = 0;
        auto part = block;
        for (; part != page.blocks.end(); ++part) {
          if (part != block && part->kind == PrintedBlock::Kind::Heading) break;
          section += Measure(*part) + Gap();
        }
        if (section <= m_.Height()) {
          Room(section);
        } else if (const auto next = block + 1; next != part) {
          Room(Measure(*block) + Gap() + Beginning(*next));
        }
      }
      Block(*block);
      y_ += Gap();
    }
  }

  std::vector<PrintedSheet> Sheets() && { return std::move(sheets_); }

 private:
  double Gap() const { return m_.Points(GapPoints); }
  double Padding() const { return m_.Points(PaddingPoints); }

  void Block(const PrintedBlock& block) {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading:
      case PrintedBlock::Kind::Text: Words(block.text, FaceOf(block)); break;
      case PrintedBlock::Kind::Table: Table(block); break;
      case PrintedBlock::Kind::Picture: Picture(block); break;
    }
  }

  // The height `block` takes on a sheet of its own.
  double Measure(const PrintedBlock& block) const {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading:
      case PrintedBlock::Kind::Text: return m_.TextHeight(block.text, FaceOf(block), m_.Width());
      case PrintedBlock::Kind::Table: {
        const std::vector<double> widths = ColumnWidths(block);
        double height = RowHeight(block.headers, widths, PrintedFace::Header, 1);
        for (const auto& row : block.rows) height += RowHeight(row, widths, PrintedFace::Cell, block.row_lines);
        return height;
      }
      case PrintedBlock::Kind::Picture: return m_.Placed(block.height * PictureScale(block));
    }
    return 0;
  }

  // The height of what of `block` must stand under a heading: a text that a sheet holds
  // whole, else its first line; a table's headers and first row; a picture.
  double Beginning(const PrintedBlock& block) const {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading:
      case PrintedBlock::Kind::Text: {
        const double whole = Measure(block);
        if (whole <= m_.Height()) return whole;
        const std::vector<std::string> lines = m_.Lines(block.text, FaceOf(block), m_.Width());
        return lines.empty() ? 0 : m_.TextHeight(lines.front(), FaceOf(block), m_.Width());
      }
      case PrintedBlock::Kind::Table: {
        const std::vector<double> widths = ColumnWidths(block);
        double height = RowHeight(block.headers, widths, PrintedFace::Header, 1);
        if (!block.rows.empty()) height += RowHeight(block.rows.front(), widths, PrintedFace::Cell, block.row_lines);
        return height;
      }
      case PrintedBlock::Kind::Picture: return Measure(block);
    }
    return 0;
  }

  // Printed at a screen's size where the sheet holds it, smaller where it does not.
  double PictureScale(const PrintedBlock& block) const {
    if (block.width <= 0 || block.height <= 0) return 0;
    return std::min({m_.Pixel(), m_.Width() / block.width, m_.Height() / block.height});
  }

  void NewSheet() {
    sheets_.emplace_back();
    y_ = 0;
  }
  // Moves to a new sheet unless `height` still fits on this one, or the sheet is fresh.
  void Room(double height) {
    if (y_ > 0 && y_ + height > m_.Height()) NewSheet();
  }
  void Place(PrintedItem item) { sheets_.back().items.push_back(std::move(item)); }

  void PlaceText(std::string text, PrintedFace face, double height) {
    Place({.kind = PrintedItem::Kind::Text, .face = face, .box = {0, y_, m_.Width(), height}, .text = std::move(text)});
    y_ += height;
  }

  // A text a sheet holds goes whole where it fits, else on the next sheet; a longer one
  // starts where it is and goes on over the next sheets, as many lines on each as it holds.
  void Words(const std::string& text, PrintedFace face) {
    const double height = m_.TextHeight(text, face, m_.Width());
    if (height <= m_.Height()) {
      Room(height);
      PlaceText(text, face, height);
      return;
    }
    std::string piece;
    int lines = 0;
    const auto place = [&] {
      if (lines == 0) return;
      const double piece_height = m_.TextHeight(piece, face, m_.Width());
      PlaceText(std::move(piece), face, piece_height);
      lines = 0;
    };
    for (const std::string& line : m_.Lines(text, face, m_.Width())) {
      std::string longer = lines == 0 ? line : piece + "\n" + line;
      if ((lines > 0 || y_ > 0) && y_ + m_.TextHeight(longer, face, m_.Width()) > m_.Height()) {
        place();
        NewSheet();
        longer = line;
      }
      piece = std::move(longer);
      ++lines;
    }
    place();
  }

  // Each column as wide as its widest text, a box to fill in as wide as handwriting needs;
  // where they are wider than the sheet, the widest gives up the difference, and where
  // narrower, the columns of boxes share what is left.
  std::vector<double> ColumnWidths(const PrintedBlock& block) const {
    // A point more than the text, for a painter's or a reader's metrics that round otherwise.
    const double padding = 2 * Padding() + m_.Points(1);
    const double sheet = m_.Width();
    std::vector<double> widths;
    std::vector<bool> blank;
    for (std::size_t c = 0; c < block.headers.size(); ++c) {
      double width = m_.TextWidth(block.headers[c], PrintedFace::Header);
      bool empty = true;
      for (const auto& row : block.rows) {
        if (c >= row.size() || row[c].empty()) continue;
        empty = false;
        width = std::max(width, m_.TextWidth(row[c], PrintedFace::Cell));
      }
      blank.push_back(empty && !block.rows.empty());
      widths.push_back(blank.back() ? std::max(width + padding, m_.Points(HandwritingPoints)) : width + padding);
    }
    double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total > sheet) {
      auto widest = std::max_element(widths.begin(), widths.end());
      *widest = std::max(m_.Placed(sheet / 4), *widest - (total - sheet));
      // Still too wide: every column narrower alike, their texts wrapping.
      total = std::accumulate(widths.begin(), widths.end(), 0.0);
      if (total > sheet) {
        for (double& width : widths) width = m_.Placed(width * sheet / total);
      }
    } else if (const auto boxes = std::count(blank.begin(), blank.end(), true); boxes > 0) {
      for (std::size_t c = 0; c < widths.size(); ++c) {
        if (blank[c]) widths[c] += m_.Placed((sheet - total) / static_cast<double>(boxes));
      }
    }
    return widths;
  }

  double RowHeight(const std::vector<std::string>& cells, const std::vector<double>& widths, PrintedFace face,
                   int least_lines) const {
    double height = m_.LineHeight(face) * std::max(least_lines, 1);
    for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
      height = std::max(height, m_.TextHeight(cells[c], face, widths[c] - 2 * Padding()));
    }
    return height + 2 * Padding();
  }

  void Row(const std::vector<std::string>& cells, const std::vector<double>& widths, PrintedFace face, double height) {
    PrintedItem row{.kind = PrintedItem::Kind::Row, .face = face};
    double x = 0;
    const double padding = Padding();
    for (std::size_t c = 0; c < widths.size(); ++c) {
      PrintedCell cell{.frame = {x, y_, widths[c], height},
                       .inside = {x + padding, y_ + padding, widths[c] - 2 * padding, height - 2 * padding}};
      if (c < cells.size()) cell.text = cells[c];
      row.cells.push_back(std::move(cell));
      x += widths[c];
    }
    row.box = {0, y_, x, height};
    Place(std::move(row));
    y_ += height;
  }

  void Table(const PrintedBlock& block) {
    const std::vector<double> widths = ColumnWidths(block);
    const double header_height = RowHeight(block.headers, widths, PrintedFace::Header, 1);
    bool header_shown = false;
    for (const auto& row : block.rows) {
      const double height = RowHeight(row, widths, PrintedFace::Cell, block.row_lines);
      if (y_ > 0 && y_ + height > m_.Height()) {
        NewSheet();
        header_shown = false;
      }
      if (!header_shown) {
        Room(header_height + height);
        Row(block.headers, widths, PrintedFace::Header, header_height);
        header_shown = true;
      }
      Row(row, widths, PrintedFace::Cell, height);
    }
    if (!header_shown) Row(block.headers, widths, PrintedFace::Header, header_height);
  }

  // A picture goes to the next sheet where it does not fit under what is there, and is
  // made smaller where a sheet of its own does not hold it whole either.
  void Picture(const PrintedBlock& block) {
    if (block.width <= 0 || block.height <= 0 || !block.paint) return;
    double scale = PictureScale(block);
    const double height = m_.Placed(block.height * scale);
    Room(height);
    if (y_ + height > m_.Height()) scale = (m_.Height() - y_) / block.height;
    const PrintedBox box{0, y_, m_.Placed(block.width * scale), m_.Placed(block.height * scale)};
    Place({.kind = PrintedItem::Kind::Picture, .box = box, .picture = &block, .scale = scale});
    y_ += box.height;
  }

  const PrintedMeasures& m_;
  std::vector<PrintedSheet> sheets_;
  double y_ = 0;
};

}  // namespace

std::vector<PrintedSheet> PrintedPages(const PrintedDocument& document, const PrintedMeasures& measures) {
  SheetLayout layout(measures);
  for (std::size_t k = 0; k < document.pages.size(); ++k) layout.Page(document.pages[k], k == 0);
  return std::move(layout).Sheets();
}

}  // namespace vemo
