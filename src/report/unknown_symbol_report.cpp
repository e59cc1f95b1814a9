// The report of a token of the lists or examples that names no symbol.
#include "report/unknown_symbol_report.h"

#include <string>

#include "engine/unknown_token.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"

namespace vemo {

void ShowUnknownSymbol(StatusPanel& status, std::string_view theme_path, const UnknownToken& unknown) {
  const std::string symbol = "Symbole « " + unknown.Token + " » illégal.";
  std::string place = "ligne " + std::to_string(unknown.Line) + " de ";
  place += theme_path;
  place += unknown.Table == ListsTable ? ".LST" : ".EXP";
  place += " : cet élément n'allume aucune entrée du réseau.";
  // A line feed inside a token: the file's lines end with LF alone, read as one line.
  const std::string advice =
      unknown.Token.find('\n') != std::string::npos
          ? std::string("Ses lignes se terminent par LF seul : enregistrez-le avec des fins de ligne CR LF "
                        "(format DOS).")
      : unknown.Count > 1 ? "En tout, " + std::to_string(unknown.Count) +
                                " éléments ne nomment aucun symbole ; majuscules, accents et espaces comptent."
                          : std::string("Majuscules, accents et espaces comptent.");
  status.SetColours(CLR_NEUTRAL, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL);
  status.SetStatusLines("Thème chargé, mais un élément ne nomme aucun symbole :", symbol, place, advice);
}

}  // namespace vemo
