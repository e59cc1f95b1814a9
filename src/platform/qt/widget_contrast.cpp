// The high-contrast palette and the style that draws control borders over the desktop's.
#include "platform/qt/widget_contrast.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace vemo::qt {
namespace {

const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);
const QColor PaleArea(235, 235, 235);
// Disabled texts and grid lines: 8.7:1 on the pale area, still apart from black.
const QColor Greyed(64, 64, 64);
const QColor DarkBlue(0, 0, 128);

// Draws like `base` in standard contrast. In high contrast the borders of check boxes,
// entries, frames and buttons are black (the desktop's are a shade of the window, under
// 2:1), and the focus frame is two pixels of black or white, whichever stands out from
// what it surrounds (the desktop's is a pale tint of the highlight).
class ContrastStyle final : public QProxyStyle {
 public:
  explicit ContrastStyle(QStyle* base) : QProxyStyle(base) {}

  bool high = false;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (high && element == PE_FrameFocusRect) {
      if ((option->state & State_KeyboardFocusChange) != 0) DrawFocusFrame(*option, *painter);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!high) return;
    switch (element) {
      case PE_IndicatorCheckBox:
      case PE_FrameLineEdit:
      case PE_Frame:
      case PE_FrameGroupBox: Outline(option->rect, *painter); break;
      case PE_PanelButtonCommand: Outline(option->rect.adjusted(0, 1, 0, 0), *painter); break;
      default: break;
    }
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (high && element == CE_ProgressBarGroove) Outline(option->rect, *painter);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (!high || control != CC_Slider) return;
    for (const SubControl part : {SC_SliderGroove, SC_SliderHandle}) {
      Outline(subControlRect(control, option, part, widget), *painter);
    }
  }

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (high && hint == SH_Table_GridLineColor) return static_cast<int>(Greyed.rgba());
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

 private:
  static void Outline(const QRect& area, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Ink, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
  }

  static void DrawFocusFrame(const QStyleOption& option, QPainter& painter) {
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
    const QColor around = focus != nullptr && focus->backgroundColor.isValid()
                              ? focus->backgroundColor
                              : option.palette.color(QPalette::Window);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ContrastRatio(Ink, around) >= ContrastRatio(Paper, around) ? Ink : Paper, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter.restore();
  }
};

}  // namespace

QPalette HighContrastPalette() {
  QPalette palette;
  const auto both = [&palette](QPalette::ColorRole role, const QColor& colour) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, colour);
  };
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Light, QPalette::BrightText,
                                         QPalette::HighlightedText}) {
    both(role, Paper);
  }
  for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Midlight, QPalette::AlternateBase}) {
    both(role, PaleArea);
  }
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::Dark, QPalette::Shadow, QPalette::ToolTipText}) {
    both(role, Ink);
  }
  both(QPalette::ToolTipBase, QColor(255, 255, 190));
  both(QPalette::Mid, Greyed);
  both(QPalette::PlaceholderText, Greyed);
  both(QPalette::Highlight, DarkBlue);
  both(QPalette::Link, DarkBlue);
  both(QPalette::LinkVisited, QColor(90, 0, 90));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, Greyed);
  }
  return palette;
}

void ApplyWidgetContrast(Contrast contrast) {
  static QPointer<ContrastStyle> style;
  static std::optional<QPalette> desktop;
  if (contrast == Contrast::High && style == nullptr) {
    desktop = QApplication::palette();
    // A style of the same kind as the application's: the application deletes its own.
    style = new ContrastStyle(QStyleFactory::create(QApplication::style()->name()));
    QApplication::setStyle(style);
  }
  if (style == nullptr) return;
  style->high = contrast == Contrast::High;
  QApplication::setPalette(contrast == Contrast::High ? HighContrastPalette() : *desktop);
  // The application passes its palette on to its widgets only once its event loop runs:
  // the windows open take it now, each inheriting it again.
  for (QWidget* window : QApplication::topLevelWidgets()) window->setPalette(QPalette());
}

}  // namespace vemo::qt
