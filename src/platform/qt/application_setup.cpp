// French translations, locale, the application font and the style that zooms Qt's parts.
#include "platform/qt/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "platform/qt/appearance_control.h"
#include "platform/qt/zoom_style.h"

namespace vemo::qt {

ApplicationSetup::ApplicationSetup(QGuiApplication& application)
    : desktop_font_points_(QGuiApplication::font().pointSizeF()) {
  // Lets the desktop match the windows with the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(VEMO_APP_ID));
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  translations_loaded_ =
      translator_.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (translations_loaded_) QCoreApplication::installTranslator(&translator_);
  // DejaVu Sans holds every character of code page 850.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(ProgramFontPoints);
  application.setFont(font);
  // A picture module's application has no widgets to zoom.
  if (auto* widgets = qobject_cast<QApplication*>(&application)) InstallZoomStyle(*widgets);
}

ApplicationSetup::~ApplicationSetup() {
  if (translations_loaded_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace vemo::qt
