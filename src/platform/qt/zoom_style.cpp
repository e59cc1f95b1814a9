// The pixel metrics a zoom scales, and the scale a widget's font gives.
#include "platform/qt/zoom_style.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt/appearance_control.h"

namespace vemo::qt {
namespace {

// The sizes drawn beside text or holding it: the rest (frames, layout margins) is left
// to the windows' own layout.
bool ScalesWithText(QStyle::PixelMetric metric) {
  switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_ButtonIconSize:
    case QStyle::PM_ListViewIconSize:
    case QStyle::PM_IconViewIconSize:
    case QStyle::PM_ToolBarIconSize:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_HeaderMarkSize: return true;
    default: return false;
  }
}

// How many times the program's font `widget` draws its text in; never below 1, so that a
// widget of the program's size, or of a smaller font, keeps the style's own sizes.
double ZoomOf(const QWidget* widget) {
  if (widget == nullptr) return 1.0;
  const double points = widget->font().pointSizeF();
  return points > 0 ? std::max(1.0, points / ProgramFontPoints) : 1.0;
}

}  // namespace

ZoomStyle::ZoomStyle(QStyle* base) : QProxyStyle(base) {}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int size = QProxyStyle::pixelMetric(metric, option, widget);
  const double zoom = ZoomOf(widget);
  if (zoom == 1.0 || !ScalesWithText(metric)) return size;
  return static_cast<int>(std::lround(size * zoom));
}

void InstallZoomStyle(QApplication& application) {
  if (qobject_cast<ZoomStyle*>(QApplication::style()) != nullptr) return;
  application.setStyle(new ZoomStyle(QApplication::style()));
}

}  // namespace vemo::qt
