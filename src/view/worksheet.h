// The worksheet of a theme for a lesson, as a document to print: the theme's symbols and
// examples and a cycle table to fill in by hand, then an answers page with the cycle
// table, the chart and the weight diagram, all drawn to stay legible on a black-and-white
// photocopy.
#pragma once

#include <string>
#include <vector>

#include "engine/cycle_table.h"
#include "engine/network_state.h"
#include "platform/geometry.h"
#include "platform/printed_document.h"

namespace vemo {

class ThemeStore;

// The lists' examples, each named by its symbols (`example_texts`), the cycles as
// `cycles` recorded them and the weights of `net`. The pictures' painters read `theme`,
// `cycles` and `net`, which must stay as they are until the document is rendered;
// `box` is the pictures' character box, to lay the diagram out.
PrintedDocument Worksheet(const ThemeStore& theme, const CycleTable& cycles, const NetworkState& net,
                          const std::vector<std::string>& example_texts, CharBox box);

}  // namespace vemo
