// The page's progress window: an HTML dialog with the run's line, its bar and its stop,
// shown once the work has taken longer than its delay.
#include "platform/web/progress_window.h"

#include <string>

#include "platform/web/page.h"
#include "platform/web/web_platform.h"

namespace vemo::web {
namespace {

// How long each slice of the work runs before the page gets the hand back: short
// enough for a page that answers at once, long enough that yielding costs little.
constexpr std::chrono::milliseconds Slice{40};

}  // namespace

void WebProgressWindow::WaitFor(ProgressWork& work, std::chrono::milliseconds delay, std::string_view title,
                                std::string_view stop_label) {
  const auto start = std::chrono::steady_clock::now();
  bool shown = false;
  platform_.SetCommandsClosed(true);
  while (!work.WaitFinished(Slice)) {
    if (!shown && std::chrono::steady_clock::now() - start >= delay) {
      vemo_progress_show(std::string(title).c_str(), std::string(stop_label).c_str());
      shown = true;
    }
    if (shown) {
      const ProgressReport report = work.Progress();
      vemo_progress_update(report.text.c_str(), report.value, report.maximum);
    }
    platform_.InvalidateClient();
    // What the user did meanwhile: only the stop is taken, the main window's commands
    // being closed while the work runs.
    for (EventKind kind = platform_.Breathe(); kind != EventKind::None; kind = PollEvent()) {
      if (kind == EventKind::DialogCommand && shown) work.RequestStop();
    }
  }
  if (shown) vemo_progress_hide();
  platform_.SetCommandsClosed(false);
}

}  // namespace vemo::web
