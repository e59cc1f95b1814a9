// Message box styles mapped to QMessageBox icons and buttons.
#include "platform/qt/message_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

// Only the icon bits of the style count here, whatever its button bits hold; a style with none of
// the listed icons gives a box without one.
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

// The box's result is the pressed standard button as an int; OK takes the default branch.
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

// A box at a zoom. A box is a window of its own, which takes no font from its owner. One
// that its zoom makes larger than the screen's free area (a long text wraps within a width
// Qt bounds) is drawn at the largest zoom step below that fits: what it says stays whole.
class ZoomedBox final : public QMessageBox {
 public:
  ZoomedBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* owner,
            double zoom)
      : QMessageBox(icon, title, text, buttons, owner),
        icon_(icon),
        base_(font()),
        percent_(static_cast<int>(std::lround(zoom * DefaultZoom))) {
    if (percent_ != DefaultZoom) Zoom();
  }

 protected:
  // The box takes its size only once shown.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // A desktop that scales every window lets the box go down to the windows' own size
    // in the screen's pixels, never below.
    const int least = static_cast<int>(std::floor(LeastFactor(*this) * DefaultZoom));
    bool zoomed = percent_ != DefaultZoom;
    while (percent_ > least && WithinFreeArea(*this, size()) != size()) {
      percent_ = percent_ > DefaultZoom ? ZoomedOut(percent_) : least;
      zoomed = true;
      Zoom();
      QEvent layout(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(this, &layout);
    }
    if (!zoomed) return;
    KeepInFreeArea(*this);
    WhenFramed(*this, [this] { KeepInFreeArea(*this); });
  }

 private:
  void Zoom() {
    const double factor = percent_ / static_cast<double>(DefaultZoom);
    setFont(ZoomedFont(base_, factor));
    // The icon is drawn at the size its font gives when set, hence after the font.
    setIcon(icon_);
    ZoomIcon(*this, factor);
  }

  Icon icon_;
  QFont base_;
  int percent_;
};

}  // namespace

int RunMessageBox(QWidget* owner, std::string_view text, std::string_view title,
                  std::uint32_t style, double zoom) {
  const ButtonSet set = ButtonsOf(style);
  ZoomedBox box(IconOf(style), ToQString(title), ToQString(text), set.buttons, owner, zoom);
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
