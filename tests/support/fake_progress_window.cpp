// The fake progress window's wait and record.
#include "support/fake_progress_window.h"

namespace vemo::test {

// Gives the work wait_delay to finish unseen; only when it has not does it record the window as
// shown and look at the progress, at least once, until a poll finds the work finished.
void FakeProgressWindow::WaitFor(ProgressWork& work, std::chrono::milliseconds wait_delay,
                                 std::string_view window_title, std::string_view stop) {
  ++waits;
  delay = wait_delay;
  if (work.WaitFinished(wait_delay)) return;
  ++shown;
  title = std::string(window_title);
  stop_label = std::string(stop);
  do {
    if (before_look) before_look();
    reports.push_back(work.Progress());
    if (on_progress) on_progress(work, reports.back());
  } while (!work.WaitFinished(poll_interval));
}

}  // namespace vemo::test
