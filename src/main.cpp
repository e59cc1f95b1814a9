// Vemo's entry point: the Qt platform, the program's state and the main window's
// behaviour, then the message loop.
#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <string_view>

#include "app/client_window.h"
#include "app/program.h"
#include "app/window_commands.h"
#include "platform/files.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_platform.h"

namespace {

constexpr std::string_view StartTitle = "Vemo v2.2s pour OS/2 - [aucun thème chargé]";

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const vemo::qt::ApplicationSetup setup(application);
  vemo::qt::QtPlatform platform(StartTitle, vemo::MainMenu, vemo::Accelerators);
  // The zoom and the colours chosen in an earlier run; a desktop asking for larger text
  // starts at its zoom until the user chooses one.
  QSettings settings(QStringLiteral("vemo"), QStringLiteral("vemo"));
  vemo::qt::AppearanceControl& appearance = platform.Appearances();
  appearance.Set(vemo::qt::StoredAppearance(settings, vemo::qt::ZoomOfFontSize(setup.DesktopFontPoints())));
  appearance.KeepIn(settings);
  vemo::Program program(platform, vemo::SystemFiles());
  vemo::qt::QtProgressWindow progress(platform.Frame());
  program.progress_window = &progress;
  vemo::ClientWindowProc window(program);
  platform.SetClientEvents(window);
  // Without its tables the program has said why; it ends here, as a failure.
  if (!window.Create()) return EXIT_FAILURE;
  platform.ShowMainWindow();
  QApplication::exec();
  return 0;
}
