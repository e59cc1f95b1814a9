// Designating a theme through the platform's open-file dialog.
#include "dialogs/choose_theme/choose_theme.h"

#include <cerrno>

#include "platform/platform.h"
#include "status/status_panel.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/load_theme.h"
#include "theme/theme_path.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// A theme written by hand, its three components and no description: Oui creates the
// description empty, as a new theme's with no text, never over a file; Non leaves it.
void OfferDescription(Platform& platform, Files& files, const std::string& theme) {
  FileStatus status;
  if (files.Status(theme, status) != ENOENT) return;
  const std::string name = theme.substr(theme.rfind('/') + 1);
  const std::string question =
      "Le thème " + theme + " n'a pas de fichier de description : c'est le fichier " + name +
      ", sans extension, que la fenêtre de chargement montre.\nLe créer, avec une description vide ? "
      "(Oui : « Descriptif » la remplira ensuite ; Non : le thème est chargé sans description.)";
  if (platform.MessageBox(question, "Vemo", MessageBoxId, MB_YESNO | MB_QUERY | MB_MOVEABLE) != MBID_YES) return;
  if (const int error = CreateExclusively(files, theme, DescriptionHeader(0))) {
    ShowThemeError(platform, "La description " + theme + " n'a pas pu être créée : " + FileErrorText(error) +
                                 ". Le thème est chargé sans elle.");
  }
}

}  // namespace

ThemeChoice ChooseTheme(Platform& platform, ThemeStore& store, StatusPanel& status, Files& files) {
  std::optional<std::string> chosen = platform.ChooseFile("Chargement d'un thème", "*.");
  ThemeChoice choice = ThemeChoice::Cancelled;
  const bool component = chosen && ThemeOfFile(*chosen) != *chosen;
  if (component) chosen = ThemeOfFile(*chosen);
  if (chosen) {
    if (const std::optional<std::string> refusal = ThemePathRefusal(*chosen)) {
      status.ShowFault("Nom de thème refusé :", *refusal,
                       "Choisissez un thème dont le nom complet est plus court.",
                       ThemeKeptText(store));
      choice = ThemeChoice::Refused;
    } else {
      if (component) OfferDescription(platform, files, *chosen);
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
