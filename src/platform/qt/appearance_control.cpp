// Zoom steps from the keys, the settings' keys, and the fonts of a zoom.
#include "platform/qt/appearance_control.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt/user_settings.h"

namespace vemo::qt {
namespace {

// Turns the user's zoom and contrast choices into stored settings and scaling factors. Key presses
// go through SetZoom to Set, which bounds the zoom, stores what changed and emits Changed; Factor
// then gives each window its scale for the current zoom.
const QString ZoomKey = QStringLiteral("affichage/zoom");
const QString HighContrastKey = QStringLiteral("affichage/contraste_eleve");

}  // namespace

// A font of ProgramFontPoints gives DefaultZoom, and one twice as large gives double that, before
// bounding.
int ZoomOfFontSize(double points) {
  return BoundedZoom(static_cast<int>(std::lround(points / ProgramFontPoints * DefaultZoom)));
}

QFont ZoomedFont(const QFont& font, double factor) {
  QFont zoomed = font;
  // Qt reports a pixel size of -1 for a font sized in points, so each font is scaled in the unit
  // it was set in.
  if (font.pixelSize() > 0) {
    zoomed.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
  } else {
    zoomed.setPointSizeF(font.pointSizeF() * factor);
  }
  return zoomed;
}

double DesktopScale(const QWidget& window) { return window.devicePixelRatioF(); }

// At a desktop scale of 2 this is 0.5; at 1 or below it stays 1.
double LeastFactor(const QWidget& window) { return std::min(1.0, 1.0 / DesktopScale(window)); }

Appearance StoredAppearance(const UserSettings& settings, int desktop_zoom) {
  // A zoom is stored only once the user chose one: until then the desktop's font decides.
  return {.zoom_percent = BoundedZoom(settings.Value(ZoomKey, desktop_zoom).toInt()),
          .high_contrast = settings.Value(HighContrastKey, false).toBool()};
}

void AppearanceControl::Set(const Appearance& appearance) {
  const Appearance next{BoundedZoom(appearance.zoom_percent), appearance.high_contrast};
  if (next == current_) return;
  if (settings_ != nullptr) {
    // Each key is written only if its value changed: storing the zoom on a mere contrast switch
    // would stop the desktop's font from deciding it.
    if (next.zoom_percent != current_.zoom_percent) settings_->SetValue(ZoomKey, next.zoom_percent);
    if (next.high_contrast != current_.high_contrast) settings_->SetValue(HighContrastKey, next.high_contrast);
  }
  // Updated before the signal, so that slots reading the appearance get the new one.
  current_ = next;
  Q_EMIT Changed();
}

double AppearanceControl::Factor(const QWidget& window) const {
  const double factor = current_.zoom_percent / 100.0;
  // The desktop already enlarges the window by this scale, so at 2 the factor is capped at half of
  // LargestZoom.
  const double scale = DesktopScale(window);
  // At the desktop's own scale the factor stays exactly the zoom's.
  return scale > 1.0 ? std::min(factor, LargestZoom / 100.0 / scale) : factor;
}

void AppearanceControl::SetZoom(int percent) { Set({percent, current_.high_contrast}); }

void AppearanceControl::AddZoomKeys(QWidget& window) {
  const auto add = [&](const QKeySequence& key, auto step) {
    auto* shortcut = new QShortcut(key, &window);
    // The step is captured by copy because it outlives this call, and the zoom is read at each
    // press.
    connect(shortcut, &QShortcut::activated, this, [this, step] { SetZoom(step(current_.zoom_percent)); });
  };
  const auto in = [](int percent) { return ZoomedIn(percent); };
  add(QKeySequence::ZoomIn, in);
  add(QKeySequence(Qt::CTRL | Qt::Key_Equal), in);
  add(QKeySequence::ZoomOut, [](int percent) { return ZoomedOut(percent); });
  add(QKeySequence(Qt::CTRL | Qt::Key_0), [](int) { return DefaultZoom; });
}

}  // namespace vemo::qt
