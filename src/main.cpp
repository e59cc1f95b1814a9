// Vemo's entry point: its command line, the Qt platform, the program's state and the
// main window's behaviour, then the message loop.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/client_window.h"
#include "app/command_line_theme.h"
#include "app/program.h"
#include "app/settings_note.h"
#include "app/theme_folder_notes.h"
#include "app/window_commands.h"
#include "dialogs/choose_theme/choose_theme.h"
#include "platform/files.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/missing_display.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/qt_platform.h"

namespace {

constexpr std::string_view StartTitle = "Vemo v2.2s pour OS/2 - [aucun thème chargé]";
// A command that cannot be carried out as given: a usage error, or no display to open on.
constexpr int ExitUsage = 2;

constexpr std::string_view NoDisplay =
    "vemo : aucun écran n'a été trouvé (la variable DISPLAY ou WAYLAND_DISPLAY est-elle définie ?)";

constexpr std::string_view Usage =
    "Usage :\n"
    "  vemo [THEME]\n"
    "  vemo --help | -h\n"
    "  vemo --version\n";

constexpr std::string_view Help =
    "vemo ouvre la fenêtre de Vemo, un petit réseau de neurones qui apprend des\n"
    "associations entre les symboles d'un thème.\n"
    "\n"
    "THEME, s'il est donné, est chargé au démarrage comme par Thème > Charger :\n"
    "c'est le nom de base du thème (le fichier descriptif, sans extension), ou l'un\n"
    "de ses fichiers THEME.SYM, THEME.LST ou THEME.EXP. Un nom seul que le dossier\n"
    "courant n'a pas est cherché aussi dans votre dossier de thèmes (Documents/Vemo),\n"
    "et la fenêtre dit où. Un thème qui ne peut être chargé le dit dans la fenêtre,\n"
    "comme après Charger.\n"
    "\n"
    "  --help, -h  affiche cette aide.\n"
    "  --version   affiche la version de Vemo.\n"
    "  --          la suite est THEME, même s'il commence par un tiret.\n"
    "\n"
    "Code de sortie : 0 quand la fenêtre est fermée, 2 si la commande est mal\n"
    "formée ou si aucun écran n'a été trouvé.\n";

int UsageError(std::string_view reason) {
  std::cerr << reason << '\n' << Usage;
  return ExitUsage;
}

// What the command line asks for: a theme to open, or nothing; or an exit code when it
// has already been answered (help, version, a usage error).
struct Request {
  std::optional<std::string> theme;
  std::optional<int> exit_code;
  std::string typed = {};  // THEME as typed
};

Request ParseCommandLine(int argc, char* argv[]) {
  Request request;
  bool options_ended = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (!options_ended && (arg == "--help" || arg == "-h")) {
      std::cout << Help << '\n' << Usage;
      return {{}, EXIT_SUCCESS};
    }
    if (!options_ended && arg == "--version") {
      std::cout << "vemo " << VEMO_VERSION << '\n';
      return {{}, EXIT_SUCCESS};
    }
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && arg.starts_with('-')) {
      return {{}, UsageError("option inconnue : " + std::string(arg))};
    } else if (arg.empty()) {
      return {{}, UsageError("nom de thème vide")};
    } else if (request.theme) {
      return {{}, UsageError("un seul thème à la fois")};
    } else {
      // A full name, as the file dialog gives it.
      request.theme = vemo::ThemeOfFile(std::filesystem::absolute(arg).lexically_normal().string());
      request.typed = arg;
    }
  }
  return request;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that help and version need no display.
  const Request request = ParseCommandLine(argc, argv);
  if (request.exit_code) return *request.exit_code;
  // The command line is the program's own: Qt is given none of it.
  int qt_argc = 1;
  std::optional<QApplication> application;
  {
    const vemo::qt::MissingDisplayExit without_display(NoDisplay, ExitUsage);
    application.emplace(qt_argc, argv);
  }
  const vemo::qt::ApplicationSetup setup(*application);
  vemo::qt::QtPlatform platform(StartTitle, vemo::MainMenu, vemo::Accelerators);
  // The zoom and the colours chosen in an earlier run; a desktop asking for larger text
  // starts at its zoom until the user chooses one.
  vemo::qt::UserSettings& settings = platform.Settings();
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
  vemo::CopySamplesAtStart(program);
  // Said once, now if the file is already known to be unusable, else at the first write
  // that fails.
  settings.OnFault([&program](const std::string& why) { vemo::NoteSettingsNotKept(program, why); });
  platform.ShowMainWindow();
  if (request.theme) vemo::OpenCommandLineTheme(window, program, request.typed, *request.theme);
  QApplication::exec();
  return 0;
}
