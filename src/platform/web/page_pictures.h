// Pictures drawn on a hidden canvas of the page and read back as PNG, and the tables a
// screen reader reads beside the canvases whose pixels are all they show.
#pragma once

#include <functional>
#include <string>

#include "platform/presentation_space.h"
#include "platform/readable_table.h"

namespace vemo::web {

// Paints a `width` x `height` picture on a white ground with `paint` and encodes it as
// PNG into `png`; false when the browser makes no picture of that size.
bool RenderPagePng(int width, int height, const std::function<void(PresentationSpace&)>& paint, std::string& png);

// Puts `table` as an HTML table, seen by screen readers only, just after the canvas
// `canvas` (an element id), in place of the one put there before.
void MirrorTable(const std::string& canvas, const ReadableTable& table);

}  // namespace vemo::web
