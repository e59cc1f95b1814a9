// The report of an example that "FIN" closes instead of "*".
#include "report/unclosed_example_report.h"

#include <string>

#include "engine/unclosed_example.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// "l'exemple 3 de T.LST (lignes 7 à 8) n'est pas appris."
std::string Dropped(std::string_view theme_path, const UnclosedExample& example) {
  std::string text = "l'exemple " + std::to_string(example.Number) + " de ";
  text += theme_path;
  text += example.Table == ListsTable ? ".LST" : ".EXP";
  text += example.FirstLine == example.LastLine
              ? " (ligne " + std::to_string(example.FirstLine) + ")"
              : " (lignes " + std::to_string(example.FirstLine) + " à " + std::to_string(example.LastLine) + ")";
  text += example.Table == ListsTable ? " n'est pas appris." : " n'est pas montré en démonstration.";
  return text;
}

}  // namespace

// `unclosed` must not be empty, since front() is read unconditionally; beyond two entries, only
// the first and last would be named.
void ShowUnclosedExamples(StatusPanel& status, std::string_view theme_path,
                          const std::vector<UnclosedExample>& unclosed) {
  const bool both = unclosed.size() > 1;
  const std::string advice = "Ajoutez une ligne « * » avant FIN : chaque exemple, le dernier aussi, se termine par « * ».";
  status.SetColours(CLR_NEUTRAL, CLR_RED, both ? CLR_RED : CLR_NEUTRAL, CLR_NEUTRAL);
  // StatusText merely views the strings Dropped returns; they live until this call ends, by which
  // time the panel has copied them.
  status.SetStatusLines(both ? "Thème chargé, mais FIN termine deux exemples au lieu d'une ligne « * » :"
                             : "Thème chargé, mais FIN termine un exemple au lieu d'une ligne « * » :",
                        Dropped(theme_path, unclosed.front()), both ? Dropped(theme_path, unclosed.back()) : advice,
                        both ? advice : " ");
}

}  // namespace vemo
