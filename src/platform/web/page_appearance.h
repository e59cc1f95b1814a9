// The windows' zoom and high contrast in the page: kept in the browser's storage between
// visits, given to the page's elements, and changed by the page's own zoom keys.
#pragma once

#include <optional>

#include <string>

#include "platform/appearance.h"
#include "platform/web/canvas_presentation_space.h"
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
// A presentation space over a window's canvas, drawn sharp at the zoom in force; a
// picture's canvas keeps the program's own pixels whatever the zoom.
CanvasPresentationSpace ZoomedCanvas(std::string canvas, std::int32_t width, std::int32_t height, bool high_contrast);

}  // namespace vemo::web

