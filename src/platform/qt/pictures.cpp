// PNG pictures over a QImage, and the offscreen application vemo-batch makes them in.
#include "platform/qt/pictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "platform/qt/application_setup.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/template_dialog.h"

namespace vemo::qt {

bool RenderPngPicture(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                      std::string& png) {
  if (width <= 0 || height <= 0) return false;
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;  // too large for the memory at hand
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(QGuiApplication::font());
    const QPalette palette = QGuiApplication::palette();
    PainterPresentationSpace ps(painter, width, height, palette);
    paint(ps);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
  png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

CharBox PictureTextBox() { return DefaultCharBox(PanelFont(QGuiApplication::font())); }

Rect DialogClientPixels(const DialogTemplate& dialog) {
  const QSize size = DialogClientSize(dialog, QGuiApplication::font());
  return {0, 0, size.width(), size.height()};
}

OffscreenPictures::OffscreenPictures() = default;

OffscreenPictures::~OffscreenPictures() {
  setup_.reset();
  application_.reset();
}

namespace {

// vemo-batch's errors are its own: Qt's notes about the session it runs in stay out.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fputs(qPrintable(message + u'\n'), stderr);
}

}  // namespace

void OffscreenPictures::Start() {
  if (application_ != nullptr) return;
  qInstallMessageHandler(QuietMessages);
  // vemo-batch never opens a window: no display is needed, nor used when there is one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  setup_ = std::make_unique<ApplicationSetup>(*application_);
}

bool OffscreenPictures::RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                                  std::string& png) {
  Start();
  return RenderPngPicture(width, height, paint, png);
}

CharBox OffscreenPictures::PictureCharBox() {
  Start();
  return PictureTextBox();
}

Rect OffscreenPictures::DialogClientSize(const DialogTemplate& dialog) {
  Start();
  return DialogClientPixels(dialog);
}

bool OffscreenPictures::RenderPdf(const PrintedDocument& document, std::string& pdf) {
  Start();
  return RenderPdfDocument(document, pdf);
}

}  // namespace vemo::qt
