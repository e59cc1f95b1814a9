// The windows' zoom and high contrast in the page: kept in the browser's storage between
// visits, given to the page's elements, and changed by the page's own zoom keys.
#pragma once

#include <optional>

#include "platform/appearance.h"
#include "platform/web/page.h"

namespace vemo::web {

// What the page kept; the windows' own size and colours the first time.
Appearance StoredAppearance();
// Keeps `appearance` and draws the page's elements with it: the controls' fonts and the
// canvases zoomed, the colours of high contrast.
void ApplyAppearance(const Appearance& appearance);
// The appearance a zoom key (EventKind::ZoomKey) asks for after `current`; none for
// another event.
std::optional<Appearance> ZoomKeyAppearance(EventKind kind, const Appearance& current);

}  // namespace vemo::web

extern "C" {
// Gives the canvas `canvas` (an element id) `width` x `height` of the program's pixels,
// its backing store at the zoom in force so that the page draws it sharp.
void vemo_fit_canvas(const char* canvas, int width, int height);
}
