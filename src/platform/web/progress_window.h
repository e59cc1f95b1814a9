// The progress window of the page: the work learns in slices between two looks, while
// the page paints, shows the progress and takes the stop.
#pragma once

#include "platform/progress_window.h"

namespace vemo::web {

class WebPlatform;

class WebProgressWindow final : public ProgressWindow {
 public:
  explicit WebProgressWindow(WebPlatform& platform) : platform_(platform) {}
  void WaitFor(ProgressWork& work, std::chrono::milliseconds delay, std::string_view title,
               std::string_view stop_label) override;
  bool WorkOnThreads() const override { return false; }

 private:
  WebPlatform& platform_;
};

}  // namespace vemo::web
