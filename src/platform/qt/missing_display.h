// The program's own answer when Qt finds no display to open its windows on.
#pragma once

#include <string_view>

namespace vemo::qt {

// While it lives (around the construction of the QApplication), Qt's failure to start any
// platform plugin, which is a display missing, ends the program with `message` on stderr
// and `exit_code` instead of Qt's English text and an abort; the messages Qt gave before
// it follow `message`, as they say why. Otherwise the messages Qt gives meanwhile come
// out when it ends, as they would have. `message` must outlive it; one at a time.
class MissingDisplayExit {
 public:
  MissingDisplayExit(std::string_view message, int exit_code);
  ~MissingDisplayExit();
  MissingDisplayExit(const MissingDisplayExit&) = delete;
  MissingDisplayExit& operator=(const MissingDisplayExit&) = delete;
};

}  // namespace vemo::qt
