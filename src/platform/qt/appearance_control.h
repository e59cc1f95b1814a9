// The windows' appearance (zoom and high contrast) as one object the windows follow:
// the zoom keys change it, every window redraws when it changes, and the settings keep
// it between runs.
#pragma once

#include <QFont>
#include <QObject>

#include "platform/appearance.h"

class QWidget;

namespace vemo::qt {

class UserSettings;

// The point size of the program's own font, which the windows' layout is made for.
inline constexpr double ProgramFontPoints = 10.0;

// The zoom at which the program's font has `points` points: 15 points, 150 %.
int ZoomOfFontSize(double points);
// `font` drawn `factor` times larger, its size set explicitly: given to a child or a
// painter of a zoomed widget, it keeps that size instead of taking the widget's.
QFont ZoomedFont(const QFont& font, double factor);

// The scale the desktop draws `window` at before any zoom of the program's: its screen's
// device pixel ratio, which QT_SCALE_FACTOR, QT_FONT_DPI and Xft.dpi set; 1 where none does.
double DesktopScale(const QWidget& window);
// The least zoom factor a window too large for its screen may be drawn at: the windows' own
// size in the screen's pixels, and never below 1 where the desktop does not scale them.
double LeastFactor(const QWidget& window);

// What `settings` kept; the zoom of the desktop's font (`desktop_zoom`) while the user
// never chose one.
Appearance StoredAppearance(const UserSettings& settings, int desktop_zoom);

class AppearanceControl final : public QObject {
  Q_OBJECT

 public:
  const Appearance& Current() const { return current_; }
  // The zoom as a scale factor of `window`'s pixels: 1 is the windows' own size. With the
  // desktop's scale it never passes the largest zoom, which is then the one in force.
  double Factor(const QWidget& window) const;
  bool HighContrast() const { return current_.high_contrast; }

  // Takes `appearance`, its zoom bounded; Changed follows when it differs, and what
  // differs is written to the settings given to KeepIn.
  void Set(const Appearance& appearance);
  // From now on each change is kept in `settings`, which must outlive this object.
  void KeepIn(UserSettings& settings) { settings_ = &settings; }
  // Ctrl+plus (Ctrl+= too), Ctrl+minus and Ctrl+0 anywhere in `window` zoom in, out and
  // back to the windows' own size.
  void AddZoomKeys(QWidget& window);

 Q_SIGNALS:
  void Changed();

 private:
  void SetZoom(int percent);

  Appearance current_;
  UserSettings* settings_ = nullptr;
};

}  // namespace vemo::qt
