// A printed document laid out on A4 sheets (printed_pages.h) and written as PDF by Qt's
// own writer, measured in its dots.
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/printed_pages.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

constexpr int Resolution = 300;  // dots per inch of the sheet's coordinates
constexpr double MarginMillimetres = 15.0;
// A picture's pixel is a screen's, 1/96 inch; it is painted at up to three times its size.
constexpr double ScreenDpi = 96.0;
constexpr int LargestPictureScale = 3;

QFont PrintFont(PrintedFace face) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(PrintedFacePoints(face));
  font.setBold(PrintedFaceBold(face));
  // No ligatures: the PDF's text reads back letter for letter ("fi", not "ﬁ").
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// Lengths in the writer's whole dots, texts as its painter wraps them.
class WriterMeasures final : public PrintedMeasures {
 public:
  explicit WriterMeasures(QPdfWriter& writer) : writer_(writer) {}

  double Width() const override { return writer_.width(); }
  double Height() const override { return writer_.height(); }
  double Points(double points) const override { return static_cast<double>(std::lround(points * Resolution / 72.0)); }
  double Placed(double length) const override { return static_cast<int>(length); }
  double Pixel() const override { return Resolution / ScreenDpi; }
  double TextWidth(std::string_view text, PrintedFace face) const override {
    return QFontMetrics(PrintFont(face), &writer_).horizontalAdvance(ToQString(text));
  }
  double LineHeight(PrintedFace face) const override { return QFontMetrics(PrintFont(face), &writer_).lineSpacing(); }
  double TextHeight(std::string_view text, PrintedFace face, double width) const override {
    return QFontMetrics(PrintFont(face), &writer_)
        .boundingRect(QRect(0, 0, static_cast<int>(width), writer_.height()), Qt::TextWordWrap, ToQString(text))
        .height();
  }
  // Broken at word boundaries as the painter's word wrap breaks them.
  std::vector<std::string> Lines(std::string_view text, PrintedFace face, double width) const override {
    std::vector<std::string> lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : ToQString(text).split(QLatin1Char('\n'))) {
      QTextLayout layout(paragraph, PrintFont(face), &writer_);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(ToUtf8(paragraph.mid(line.textStart(), line.textLength())));
      }
      layout.endLayout();
    }
    return lines;
  }

 private:
  QPdfWriter& writer_;
};

QRect ToRect(const PrintedBox& box) {
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width), static_cast<int>(box.height)};
}

// Drawn at up to three times its size, as a zoom draws it, so that the sheet's dots show
// its lines and texts sharp.
void DrawPicture(QPainter& painter, const PrintedItem& item) {
  const PrintedBlock& block = *item.picture;
  const int times = std::clamp(static_cast<int>(std::ceil(item.scale)), 1, LargestPictureScale);
  QImage image(block.width * times, block.height * times, QImage::Format_RGB32);
  if (image.isNull()) return;
  image.fill(Qt::white);
  {
    QPainter picture(&image);
    picture.setFont(QGuiApplication::font());
    picture.scale(times, times);
    PainterPresentationSpace ps(picture, block.width, block.height, QGuiApplication::palette());
    block.paint(ps);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(ToRect(item.box), image);
}

void Draw(QPainter& painter, const PrintedItem& item, int rule) {
  switch (item.kind) {
    case PrintedItem::Kind::Text:
      painter.setFont(PrintFont(item.face));
      painter.setPen(Qt::black);
      painter.drawText(ToRect(item.box), Qt::TextWordWrap, ToQString(item.text));
      break;
    case PrintedItem::Kind::Row:
      painter.setFont(PrintFont(item.face));
      painter.setPen(QPen(Qt::black, rule));
      for (const PrintedCell& cell : item.cells) {
        painter.drawRect(ToRect(cell.frame));
        if (cell.text) painter.drawText(ToRect(cell.inside), Qt::TextWordWrap, ToQString(*cell.text));
      }
      break;
    case PrintedItem::Kind::Picture: DrawPicture(painter, item); break;
  }
}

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
    const WriterMeasures measures(writer);
    const std::vector<PrintedSheet> sheets = PrintedPages(document, measures);
    const int rule = static_cast<int>(measures.Points(PrintedRulePoints));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      if (k > 0) writer.newPage();
      for (const PrintedItem& item : sheets[k].items) Draw(painter, item, rule);
    }
    painter.end();
  }
  pdf.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return !pdf.empty();
}

}  // namespace vemo::qt
