// The status lines of a refused load.
#include "report/theme_load_report.h"

#include "status/status_panel.h"

namespace vemo {
namespace {

void ShowLoadRefusal(StatusPanel& status, const ThemeStore& store, const ThemeLoad& load) {
  status.ShowFault("Le thème n'a pas été chargé :", load.Reason, load.Hint.empty() ? " " : load.Hint,
                   ThemeKeptText(store));
}

}  // namespace

bool LoadTheme(ThemeStore& store, StatusPanel& status, const std::string& path, Files& files,
               ForeignTheme* foreign) {
  // Four arguments without a panel select the other overload, so this is no recursion.
  const ThemeLoad load = LoadTheme(store, path, files, foreign);
  // Loaded false with an empty Reason shows nothing here; the caller still gets false and can tell
  // the cases apart only through `foreign`.
  if (!load.Loaded && !load.Reason.empty()) ShowLoadRefusal(status, store, load);
  return load.Loaded;
}

}  // namespace vemo
