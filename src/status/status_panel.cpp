// The status panel's store and its one update operation.
#include "status/status_panel.h"

#include <cstring>

#include "platform/platform.h"
#include "status/visible_text.h"

namespace vemo {

void StatusPanel::SetStatusLines(StatusText line1, StatusText line2, StatusText line3,
                                 StatusText line4) {
  const StatusText* texts[4] = {&line1, &line2, &line3, &line4};
  for (int k = 0; k < 4; ++k) {
    if (!texts[k]->given) continue;
    // Through a copy: a text may be one of the lines themselves.
    std::array<char, LineCapacity> visible;
    const std::size_t n = WriteVisibleText(texts[k]->text, visible.data(), LineCapacity);
    std::memcpy(Lines[k].data(), visible.data(), n);
    Lines[k][n] = '\0';
    Lengths[k] = n;
  }
  ClientWindow->InvalidateClient();
}

}  // namespace vemo
