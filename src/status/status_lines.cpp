// The status panel's store and its one update operation.
#include "status/status_lines.h"

#include <cstring>

#include "platform/platform.h"

namespace vemo {
namespace {

// Length of the longest prefix of `text` that fits `capacity` bytes and ends on a
// UTF-8 character boundary.
std::size_t FittingLength(std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) return text.size();
  std::size_t n = capacity;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

void StatusPanel::SetStatusLines(StatusText line1, StatusText line2, StatusText line3,
                                 StatusText line4) {
  const StatusText* texts[4] = {&line1, &line2, &line3, &line4};
  for (int k = 0; k < 4; ++k) {
    if (!texts[k]->given) continue;
    const std::size_t n = FittingLength(texts[k]->text, LineCapacity);
    std::memmove(Lines[k].data(), texts[k]->text.data(), n);
    Lines[k][n] = '\0';
    Lengths[k] = n;
  }
  ClientWindow->InvalidateClient();
}

}  // namespace vemo
