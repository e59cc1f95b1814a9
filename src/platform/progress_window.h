// The progress window of long work: the work runs on its own thread, the main thread
// waits in this service, which keeps the main window painting but taking no command.
// The Qt backend implements it for real; tests/support has a scripted fake.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vemo {

// Where the work stands: a line of text and a bar at `value` out of `maximum`.
struct ProgressReport {
  std::string text;
  int value = 0;
  int maximum = 0;
};

// Work running on another thread, as the main thread sees it. Every call is made on
// the main thread and reads or writes only what the work shares for that (atomics).
// Work handed to a window without threads (see WorkOnThreads) runs in WaitFinished
// itself, on the main thread.
class ProgressWork {
 public:
  virtual ~ProgressWork() = default;
  // Blocks until the work has ended or `timeout` has passed; true once it has ended.
  virtual bool WaitFinished(std::chrono::milliseconds timeout) = 0;
  virtual ProgressReport Progress() const = 0;
  // Asks the work to stop soon; it then ends by itself.
  virtual void RequestStop() = 0;
};

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  // Returns once `work` has ended. When it has not within `delay`, shows a window
  // titled `title` with its progress and a button `stop_label` (Escape does the same)
  // until it ends, and asks for a repaint of the main window at each look at the
  // progress. Meanwhile the main window paints but takes no command; a request to
  // close it still reaches the client window.
  virtual void WaitFor(ProgressWork& work, std::chrono::milliseconds delay, std::string_view title,
                       std::string_view stop_label) = 0;
  // Whether the work it waits for may run on a thread of its own. A platform with a
  // single thread (the browser's) answers false and gets work that advances during each
  // WaitFinished for about the time given, so that the window lives between two waits.
  virtual bool WorkOnThreads() const { return true; }
};

}  // namespace vemo
