// The window's question before loading a theme that another editor wrote.
#include "app/conversion_offer.h"

#include <optional>
#include <string>

#include "app/program.h"
#include "platform/platform.h"
#include "theme/edit_text.h"
#include "theme/load_theme.h"
#include "theme/theme_conversion.h"

namespace vemo {

bool LoadThemeOfferingConversion(Program& p) {
  const std::string& path = p.theme.ThemePath;
  ForeignTheme foreign;
  if (LoadTheme(p.theme, p.status, path, p.files, &foreign)) return true;
  if (!foreign.Any()) return false;
  const ThemeConversion conversion = PrepareThemeConversion(p.files, path);
  const auto refuse = [&p](const std::string& why, const std::string& detail) {
    p.status.ShowFault("Le thème n'a pas été chargé :", why, detail, ThemeKeptText(p.theme));
    return false;
  };
  // A file that cannot be read now is the loader's to report, as any other.
  if (!conversion.ReadFailure.empty() || conversion.Components.empty()) {
    return LoadTheme(p.theme, p.status, path, p.files);
  }
  if (!conversion.Convertible()) {
    ShowThemeError(p.platform, UnconvertibleReport(conversion));
    return refuse(UnconvertibleReason(conversion), "Rien n'a été converti ; le message dit où.");
  }
  if (p.platform.MessageBox(ConversionQuestion(conversion), "Vemo", MessageBoxId,
                            MB_YESNO | MB_QUERY | MB_MOVEABLE) == MBID_YES) {
    if (const std::optional<std::string> failure =
            WriteThemeConversion(p.files, conversion, p.options.CreateBackups != 0)) {
      ShowThemeError(p.platform, "La conversion a échoué : " + *failure + ".");
      return refuse("sa conversion a échoué.", *failure);
    }
  }
  return LoadTheme(p.theme, p.status, path, p.files);
}

}  // namespace vemo
