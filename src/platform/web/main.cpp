// Vemo's entry point in the browser: the page's platform, the program's state and the
// main window's behaviour, then the event loop, which awaits the page.
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

#include "app/client_window.h"
#include "app/program.h"
#include "app/theme_folder_notes.h"
#include "app/window_commands.h"
#include "platform/web/page_files.h"
#include "platform/web/progress_window.h"
#include "platform/web/web_platform.h"

namespace {

constexpr std::string_view StartTitle = "Vemo v2.2s pour OS/2 - [aucun thème chargé]";

}  // namespace

int main() {
  // The umask a desktop session starts with: emscripten's C library starts at 0777,
  // which would give every new file a mode of 0.
  ::umask(022);
  vemo::web::WebPlatform platform(StartTitle, vemo::MainMenu, vemo::Accelerators);
  vemo::Program program(platform, vemo::web::PageFiles());
  vemo::web::WebProgressWindow progress(platform);
  program.progress_window = &progress;
  vemo::ClientWindowProc window(program);
  platform.SetClientEvents(window);
  // Without its tables the program has said why; it ends here, as a failure.
  if (!window.Create()) return EXIT_FAILURE;
  vemo::CopySamplesAtStart(program);
  platform.Run();
  return 0;
}
