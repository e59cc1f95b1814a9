// Message box styles mapped to QMessageBox icons and buttons.
#include "platform/qt/message_box.h"

#include <QLabel>
#include <QMessageBox>

#include "platform/platform.h"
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

// What the icon shows, for a screen reader; none without an icon.
QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Question: return QStringLiteral("question");
    case QMessageBox::Warning: return QStringLiteral("avertissement");
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Critical: return QStringLiteral("erreur");
    default: return {};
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

}  // namespace

int RunMessageBox(QWidget* owner, std::string_view text, std::string_view title,
                  std::uint32_t style) {
  const ButtonSet set = ButtonsOf(style);
  QMessageBox box(IconOf(style), ToQString(title), ToQString(text), set.buttons, owner);
  box.setTextFormat(Qt::PlainText);
  // Qt's box names its icon's label thus, and gives it no accessible name.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    icon->setAccessibleName(IconName(box.icon()));
  }
  box.setEscapeButton(set.escape);
  box.setDefaultButton((style & MB_DEFBUTTON2) != 0 ? set.second : set.first);
  return AnswerOf(box.exec());
}

}  // namespace vemo::qt
