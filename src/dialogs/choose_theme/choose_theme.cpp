// Designating a theme through the platform's open-file dialog.
#include "dialogs/choose_theme/choose_theme.h"

#include "platform/platform.h"
#include "status/status_panel.h"
#include "theme/load_theme.h"
#include "theme/theme_path.h"
#include "theme/theme_store.h"

namespace vemo {

ThemeChoice ChooseTheme(Platform& platform, ThemeStore& store, StatusPanel& status) {
  const std::optional<std::string> chosen = platform.ChooseFile("Chargement d'un thème", "*.");
  ThemeChoice choice = ThemeChoice::Cancelled;
  if (chosen) {
    if (const std::optional<std::string> refusal = ThemePathRefusal(*chosen)) {
      status.ShowFault("Nom de thème refusé :", *refusal,
                       "Choisissez un thème dont le nom complet est plus court.",
                       ThemeKeptText(store));
      choice = ThemeChoice::Refused;
    } else {
      store.ThemePath = *chosen;
      choice = ThemeChoice::Chosen;
    }
  }
  status.Repaint();
  return choice;
}

std::string ThemeOfFile(std::string path) {
  for (std::string_view extension : ComponentExtensions) {
    // A bare extension (".SYM") names no theme: it stays as it is, and fails to load.
    if (path.size() > extension.size() && path.ends_with(extension)) {
      path.resize(path.size() - extension.size());
      break;
    }
  }
  return path;
}

}  // namespace vemo
