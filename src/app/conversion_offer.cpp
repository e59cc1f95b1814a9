// The window's question before loading a theme that another editor wrote.
#include "app/conversion_offer.h"

#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/platform.h"
#include "report/theme_load_report.h"
#include "theme/edit_text.h"
#include "theme/theme_conversion.h"

namespace vemo {
namespace {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// "A" or "A, B et C".
std::string Enumerated(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The first name is tested before the last, so a lone name gets no " et ". Three names are
    // preceded in turn by nothing, ", " and " et ".
    text += (k == 0 ? "" : k + 1 == names.size() ? " et " : ", ") + names[k];
  }
  return text;
}

// Which files were converted and where their originals are, on the status lines.
void ShowConverted(Program& p, const ThemeConversion& conversion) {
  std::vector<std::string> converted;
  std::vector<std::string> originals;
  ReplacementsMet replaced(PlainReplacementCount);
  for (const ThemeConversion::Component& component : conversion.Components) {
    converted.push_back(component.Name);
    originals.push_back(BaseName(component.Original));
    for (std::size_t k = 0; k < PlainReplacementCount; ++k) {
      // One component where a replacement was made is enough: the phrase speaks for the whole
      // theme.
      replaced[k] = replaced[k] || component.Converted.Replaced[k];
    }
  }
  const bool one = converted.size() == 1;
  const std::string phrase = ReplacementPhrase(replaced);
  p.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines(
      "Thème converti en page de code 850, aux lignes terminées par CR LF, puis chargé.",
      (one ? "Fichier converti : " : "Fichiers convertis : ") + Enumerated(converted),
      (one ? "Original gardé tel quel à côté : " : "Originaux gardés tels quels à côté : ") +
          Enumerated(originals),
      phrase.empty() ? std::string(" ") : "Remplacés : " + phrase + ".");
}

}  // namespace

OfferedLoad LoadThemeOfferingConversion(Program& p) {
  const std::string& path = p.theme.ThemePath;
  // Loads without a ForeignTheme, so the load gives its ordinary verdict on the files as they
  // stand and no second offer arises.
  const auto loaded = [&p, &path] {
    return LoadTheme(p.theme, p.status, path, p.files) ? OfferedLoad::Loaded : OfferedLoad::Refused;
  };
  ForeignTheme foreign;
  if (LoadTheme(p.theme, p.status, path, p.files, &foreign)) return OfferedLoad::Loaded;
  // Nothing foreign was noted, so the refusal has another cause and the status lines of that load
  // are left in place.
  if (!foreign.Any()) return OfferedLoad::Refused;
  ThemeConversion conversion = PrepareThemeConversion(p.files, path);
  // Refusals decided here, and not by the load, go through this so that they share the same
  // opening and closing texts.
  const auto refuse = [&p](const std::string& why, const std::string& detail) {
    p.status.ShowFault("Le thème n'a pas été chargé :", why, detail, ThemeKeptText(p.theme));
    return OfferedLoad::Refused;
  };
  // A file that cannot be read now is the loader's to report, as any other.
  if (!conversion.ReadFailure.empty() || conversion.Components.empty()) return loaded();
  // Tested before the question, so that the user is not asked to agree to a conversion that cannot
  // be done.
  if (!conversion.Convertible()) {
    ShowThemeError(p.platform, UnconvertibleReport(conversion));
    return refuse(UnconvertibleReason(conversion), "Rien n'a été converti ; le message dit où.");
  }
  if (p.platform.MessageBox(ConversionQuestion(conversion), "Vemo", MessageBoxId,
                            MB_YESNO | MB_QUERY | MB_MOVEABLE) != MBID_YES) {
    return loaded();
  }
  // What was read when the question was asked is what a conversion may replace: a file
  // saved meanwhile keeps what was saved.
  if (const std::optional<ConversionFailure> failure = WriteThemeConversion(p.files, conversion)) {
    // A non-empty Changed means that files were saved while the question was open, and the user is
    // told to load again; any other failure is told by its Reason.
    if (!failure->Changed.empty()) {
      const bool one = failure->Changed.size() == 1;
      return refuse((one ? "le fichier " : "les fichiers ") + Enumerated(failure->Changed) +
                        (one ? " a changé" : " ont changé") + " pendant la question.",
                    "Rien n'a été converti ; chargez le thème à nouveau pour le voir tel qu'il est.");
    }
    ShowThemeError(p.platform, "La conversion a échoué : " + failure->Reason + ".");
    return refuse("sa conversion a échoué.", failure->Reason);
  }
  // The converted files are read back by an ordinary load. ShowConverted comes after it because it
  // sets all four lines, which must outlast what the load writes.
  if (!LoadTheme(p.theme, p.status, path, p.files)) return OfferedLoad::Refused;
  ShowConverted(p, conversion);
  return OfferedLoad::Converted;
}

}  // namespace vemo
