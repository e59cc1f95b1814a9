// What the program sets on its application before any window: French texts for
// Qt's own buttons and dialogs, the French locale, and a font that has the accents.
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

 private:
  QTranslator translator_;
  bool translations_loaded_ = false;
};

}  // namespace vemo::qt
