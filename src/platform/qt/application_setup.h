// What the program sets on its application before any window: French texts for
// Qt's own buttons and dialogs, the French locale, a font that has the accents, and a
// style whose check boxes, scroll bars and icons follow each window's zoom.
#pragma once

#include <QTranslator>

class QGuiApplication;

namespace vemo::qt {

// Installs Qt's French translations ("qtbase_fr") for the application's lifetime;
// keep the object alive as long as the application.
class ApplicationSetup {
 public:
  explicit ApplicationSetup(QGuiApplication& application);
  ~ApplicationSetup();
  ApplicationSetup(const ApplicationSetup&) = delete;
  ApplicationSetup& operator=(const ApplicationSetup&) = delete;

  bool TranslationsLoaded() const { return translations_loaded_; }
  // The point size of the application's font as the desktop gave it, before the
  // program's own font replaced it.
  double DesktopFontPoints() const { return desktop_font_points_; }

 private:
  QTranslator translator_;
  bool translations_loaded_ = false;
  double desktop_font_points_;
};

}  // namespace vemo::qt
