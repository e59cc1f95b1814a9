// Designating a theme through the platform's open-file dialog.
#include "theme/choose_theme.h"

#include "platform/platform.h"
#include "status/status_panel.h"
#include "theme/theme_path.h"
#include "theme/theme_store.h"

namespace vemo {

// Stores the chosen name in ThemePath only once ThemePathRefusal has found nothing against it. A
// refusal goes to the status lines with its reason. Every outcome, cancelling included, reaches
// the same repaint, and the returned value tells the caller which one it was.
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

}  // namespace vemo
