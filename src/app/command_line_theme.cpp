// Finding the theme the command line names.
#include "app/command_line_theme.h"

#include "app/client_window.h"
#include "app/program.h"
#include "dialogs/choose_theme/choose_theme.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "theme/load_theme.h"

namespace vemo {
namespace {

// Whether some file of the theme `path` exists, its description or its symbols file.
bool ThemeExists(Files& files, const std::string& path) {
  FileStatus status;
  return files.Status(path, status) == 0 || files.Status(path + ComponentExtensions[0], status) == 0;
}

// Takes the text before the last slash: "/home/t/bois" gives "/home/t". A path without a slash
// comes back whole, since rfind then returns npos.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// A blank line is one space, the form the commands write; anything else counts as something the
// load had to say.
bool StatusBlank(const Program& p) {
  for (int k = 1; k <= 4; ++k) {
    if (p.status.Line(k) != " ") return false;
  }
  return true;
}

}  // namespace

void OpenCommandLineTheme(ClientWindowProc& window, Program& p, const std::string& typed, const std::string& here) {
  const std::string own = p.platform.UserThemeFolder();
  const bool elsewhere = typed.find('/') == std::string::npos && !own.empty() && own != FolderOf(here) &&
                         !ThemeExists(p.files, here);
  const std::string there = ThemeOfFile(own + "/" + typed);
  // When neither folder has the theme, `here` is loaded all the same, so that the load writes its
  // own refusal first; only the third line is then replaced.
  if (!elsewhere || !ThemeExists(p.files, there)) {
    window.OpenTheme(here);
    if (!elsewhere) return;
    const std::string name = ThemeOfFile(typed);
    p.status.SetStatusLines(NoLine, NoLine,
                            "Le thème " + name + " n'est ni dans le dossier courant (" + FolderOf(here) +
                                ") ni dans votre dossier de thèmes (" + own + ").",
                            NoLine);
    return;
  }
  window.OpenTheme(there);
  // A failed load puts the previous path back, so a ThemePath other than `there` means a refusal,
  // whose lines must stay. So must whatever a successful load wrote.
  if (p.theme.ThemePath != there || !StatusBlank(p)) return;
  p.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines("Thème pris dans votre dossier de thèmes : " + there,
                          "Le dossier courant (" + FolderOf(here) + ") n'en a pas.", " ", " ");
}

}  // namespace vemo
