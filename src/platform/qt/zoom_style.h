// Qt's own small parts (check and radio boxes, scroll bars, the icons of message boxes and
// of the file dialog) drawn at the zoom of the text beside them: about sizes only.
#pragma once

#include <QProxyStyle>

class QApplication;

namespace vemo::qt {

// A proxy of the application's style whose small parts grow with the font of the widget
// they belong to: a widget whose font is twice the program's gets them twice as large, one
// at the program's font (or smaller) exactly as the style draws them.
class ZoomStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  // Takes over `base`, which it draws with.
  explicit ZoomStyle(QStyle* base);

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// Puts a ZoomStyle over `application`'s style, once: zoomed windows need nothing more.
void InstallZoomStyle(QApplication& application);

}  // namespace vemo::qt
