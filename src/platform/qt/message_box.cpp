// Message box styles mapped to QMessageBox icons and buttons.
#include "platform/qt/message_box.h"

#include <QLabel>
#include <QMessageBox>

#include "platform/platform.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

QMessageBox::Icon IconOf(std::uint32_t style) {
  switch (style & MB_ICON_MASK) {
    case MB_QUERY: return QMessageBox::Question;
    case MB_WARNING: return QMessageBox::Warning;
    case MB_INFORMATION: return QMessageBox::Information;
    case MB_ERROR: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton first;   // the default button
  QMessageBox::StandardButton second;  // the default button under MB_DEFBUTTON2
  QMessageBox::StandardButton escape;  // also the answer of the close box
};

ButtonSet ButtonsOf(std::uint32_t style) {
  switch (style & MB_BUTTON_MASK) {
    case MB_OKCANCEL:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No, QMessageBox::No};
    case MB_CANCEL:
      return {QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel};
    default: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
  }
}

int AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return MBID_YES;
    case QMessageBox::No: return MBID_NO;
    case QMessageBox::Cancel: return MBID_CANCEL;
    default: return MBID_OK;
  }
}

// The style's message box icons come at one size only, which QMessageBox never enlarges:
// the picture is scaled on the box's icon label itself, so that the box keeps its kind
// of icon (setIconPixmap would make it a box without one).
void ZoomIcon(QMessageBox& box, double zoom) {
  auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (picture == nullptr || picture->pixmap().isNull()) return;
  const QPixmap icon = picture->pixmap();
  picture->setPixmap(icon.scaled(icon.size() * zoom, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

int RunMessageBox(QWidget* owner, std::string_view text, std::string_view title,
                  std::uint32_t style, double zoom) {
  const ButtonSet set = ButtonsOf(style);
  QMessageBox box(QMessageBox::NoIcon, ToQString(title), ToQString(text), set.buttons, owner);
  // A box is a window of its own, which takes no font from its owner. The icon is drawn
  // at the size its font gives when set, hence after the font.
  if (zoom != 1.0) box.setFont(ZoomedFont(box.font(), zoom));
  box.setIcon(IconOf(style));
  if (zoom != 1.0) ZoomIcon(box, zoom);
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(set.escape);
  box.setDefaultButton((style & MB_DEFBUTTON2) != 0 ? set.second : set.first);
  return AnswerOf(box.exec());
}

}  // namespace vemo::qt
