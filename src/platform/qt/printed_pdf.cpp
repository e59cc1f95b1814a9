// A printed document laid out on A4 sheets and written as PDF by Qt's own writer.
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

constexpr int Resolution = 300;  // dots per inch of the sheet's coordinates
constexpr double MarginMillimetres = 15.0;
constexpr double HeadingPoints = 14.0;
constexpr double TextPoints = 10.0;
constexpr double TablePoints = 9.0;
// A picture's pixel is a screen's, 1/96 inch, and never printed larger than that.
constexpr double ScreenDpi = 96.0;
constexpr int LargestPictureScale = 3;
// The room between blocks and inside a cell, in points.
constexpr double GapPoints = 6.0;
constexpr double PaddingPoints = 2.5;
// A box to write a count in by hand is at least this wide.
constexpr double HandwritingPoints = 34.0;

QFont PrintFont(double points, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  // No ligatures: the PDF's text reads back letter for letter ("fi", not "ﬁ").
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Lays the blocks out down the sheets of one writer.
class SheetLayout {
 public:
  SheetLayout(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

  void Page(const PrintedPage& page, bool first) {
    if (!first) NewSheet();
    for (auto block = page.blocks.begin(); block != page.blocks.end(); ++block) {
      // A section, from its heading to the next, starts a new sheet rather than leave its
      // heading apart from what follows it, unless it is longer than a sheet anyway.
      if (block->kind == PrintedBlock::Kind::Heading) {
        int section = 0;
        for (auto part = block; part != page.blocks.end(); ++part) {
          if (part != block && part->kind == PrintedBlock::Kind::Heading) break;
          section += Measure(*part) + Points(GapPoints);
        }
        if (section <= Height()) Room(section);
      }
      Block(*block);
      y_ += Points(GapPoints);
    }
  }

 private:
  void Block(const PrintedBlock& block) {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading: Words(block.text, PrintFont(HeadingPoints, true)); break;
      case PrintedBlock::Kind::Text: Words(block.text, PrintFont(TextPoints)); break;
      case PrintedBlock::Kind::Table: Table(block); break;
      case PrintedBlock::Kind::Picture: Picture(block); break;
    }
  }

  // The height `block` takes on a sheet of its own.
  int Measure(const PrintedBlock& block) const {
    switch (block.kind) {
      case PrintedBlock::Kind::Heading: return WordsHeight(block.text, PrintFont(HeadingPoints, true));
      case PrintedBlock::Kind::Text: return WordsHeight(block.text, PrintFont(TextPoints));
      case PrintedBlock::Kind::Table: {
        const QFont font = PrintFont(TablePoints);
        const QFont bold = PrintFont(TablePoints, true);
        const std::vector<int> widths = ColumnWidths(block, font, bold);
        int height = RowHeight(block.headers, widths, bold, 1);
        for (const auto& row : block.rows) height += RowHeight(row, widths, font, block.row_lines);
        return height;
      }
      case PrintedBlock::Kind::Picture: return static_cast<int>(block.height * PictureScale(block));
    }
    return 0;
  }
  int WordsHeight(const std::string& text, const QFont& font) const {
    return QFontMetrics(font, &writer_).boundingRect(QRect(0, 0, Width(), Height()), Qt::TextWordWrap, ToQString(text))
        .height();
  }
  // Printed at a screen's size where the sheet holds it, smaller where it does not.
  double PictureScale(const PrintedBlock& block) const {
    const double scale = std::min(Resolution / ScreenDpi, static_cast<double>(Width()) / block.width);
    return std::min(scale, static_cast<double>(Height()) / block.height);
  }

  int Width() const { return writer_.width(); }
  int Height() const { return writer_.height(); }
  int Points(double points) const { return static_cast<int>(std::lround(points * Resolution / 72.0)); }
  void NewSheet() {
    writer_.newPage();
    y_ = 0;
  }
  // Moves to a new sheet unless `height` still fits on this one, or the sheet is fresh.
  void Room(int height) {
    if (y_ > 0 && y_ + height > Height()) NewSheet();
  }

  void Words(const std::string& text, const QFont& font) {
    const int height = WordsHeight(text, font);
    Room(height);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(QRect(0, y_, Width(), height), Qt::TextWordWrap, ToQString(text));
    y_ += height;
  }

  // Each column as wide as its widest text, a box to fill in as wide as handwriting needs;
  // where they are wider than the sheet, the widest gives up the difference, and where
  // narrower, the columns of boxes share what is left.
  std::vector<int> ColumnWidths(const PrintedBlock& block, const QFont& font, const QFont& bold) const {
    // A point more than the text: the painter's metrics may round otherwise than these.
    const int padding = 2 * Points(PaddingPoints) + Points(1);
    std::vector<int> widths;
    std::vector<bool> blank;
    for (std::size_t c = 0; c < block.headers.size(); ++c) {
      int width = QFontMetrics(bold, &writer_).horizontalAdvance(ToQString(block.headers[c]));
      bool empty = true;
      for (const auto& row : block.rows) {
        if (c >= row.size() || row[c].empty()) continue;
        empty = false;
        width = std::max(width, QFontMetrics(font, &writer_).horizontalAdvance(ToQString(row[c])));
      }
      blank.push_back(empty && !block.rows.empty());
      widths.push_back(blank.back() ? std::max(width + padding, Points(HandwritingPoints)) : width + padding);
    }
    int total = std::accumulate(widths.begin(), widths.end(), 0);
    if (total > Width()) {
      auto widest = std::ranges::max_element(widths);
      *widest = std::max(Width() / 4, *widest - (total - Width()));
      // Still too wide: every column narrower alike, their texts wrapping.
      total = std::accumulate(widths.begin(), widths.end(), 0);
      if (total > Width()) {
        for (int& width : widths) width = static_cast<int>(static_cast<std::int64_t>(width) * Width() / total);
      }
    } else if (const auto boxes = std::ranges::count(blank, true); boxes > 0) {
      for (std::size_t c = 0; c < widths.size(); ++c) {
        if (blank[c]) widths[c] += static_cast<int>((Width() - total) / boxes);
      }
    }
    return widths;
  }

  int RowHeight(const std::vector<std::string>& cells, const std::vector<int>& widths, const QFont& font,
                int least_lines) const {
    const QFontMetrics metrics(font, &writer_);
    int height = metrics.lineSpacing() * least_lines;
    for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
      const QRect area =
          metrics.boundingRect(QRect(0, 0, widths[c] - 2 * Points(PaddingPoints), Height()), Qt::TextWordWrap,
                               ToQString(cells[c]));
      height = std::max(height, area.height());
    }
    return height + 2 * Points(PaddingPoints);
  }

  void Row(const std::vector<std::string>& cells, const std::vector<int>& widths, const QFont& font, int height) {
    painter_.setFont(font);
    painter_.setPen(QPen(Qt::black, Points(0.6)));
    int x = 0;
    const int padding = Points(PaddingPoints);
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const QRect cell(x, y_, widths[c], height);
      painter_.drawRect(cell);
      if (c < cells.size()) {
        painter_.drawText(cell.adjusted(padding, padding, -padding, -padding), Qt::TextWordWrap, ToQString(cells[c]));
      }
      x += widths[c];
    }
    y_ += height;
  }

  void Table(const PrintedBlock& block) {
    const QFont font = PrintFont(TablePoints);
    const QFont bold = PrintFont(TablePoints, true);
    const std::vector<int> widths = ColumnWidths(block, font, bold);
    const int header_height = RowHeight(block.headers, widths, bold, 1);
    bool header_shown = false;
    for (const auto& row : block.rows) {
      const int height = RowHeight(row, widths, font, block.row_lines);
      if (y_ > 0 && y_ + height > Height()) {
        NewSheet();
        header_shown = false;
      }
      if (!header_shown) {
        Room(header_height + height);
        Row(block.headers, widths, bold, header_height);
        header_shown = true;
      }
      Row(row, widths, font, height);
    }
    if (!header_shown) Row(block.headers, widths, bold, header_height);
  }

  void Picture(const PrintedBlock& block) {
    if (block.width <= 0 || block.height <= 0 || !block.paint) return;
    double scale = PictureScale(block);
    const int height = static_cast<int>(block.height * scale);
    Room(height);
    if (y_ + height > Height()) scale = static_cast<double>(Height() - y_) / block.height;
    // Drawn at up to three times its size, as a zoom draws it, so that the sheet's dots
    // show its lines and texts sharp.
    const int times = std::clamp(static_cast<int>(std::ceil(scale)), 1, LargestPictureScale);
    QImage image(block.width * times, block.height * times, QImage::Format_RGB32);
    if (image.isNull()) return;
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setFont(QGuiApplication::font());
      painter.scale(times, times);
      PainterPresentationSpace ps(painter, block.width, block.height, QGuiApplication::palette());
      block.paint(ps);
    }
    const QRect target(0, y_, static_cast<int>(block.width * scale), static_cast<int>(block.height * scale));
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawImage(target, image);
    y_ += target.height();
  }

  QPdfWriter& writer_;
  QPainter& painter_;
  int y_ = 0;
};

}  // namespace

bool RenderPdfDocument(const PrintedDocument& document, std::string& pdf) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setTitle(ToQString(document.title));
    writer.setCreator(QStringLiteral("Vemo"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres,
                                               MarginMillimetres),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    SheetLayout layout(writer, painter);
    for (std::size_t k = 0; k < document.pages.size(); ++k) layout.Page(document.pages[k], k == 0);
    painter.end();
  }
  pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return !pdf.empty();
}

}  // namespace vemo::qt
