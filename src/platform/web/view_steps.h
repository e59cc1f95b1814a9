// The network view's bar of a stepped run in the page: its buttons, speed, pause choice,
// play timer and error plot, and the explanation of the neuron chosen in the table.
#pragma once

#include "platform/network_view.h"
#include "platform/web/page.h"

namespace vemo::web {

// Brings the bar up to date with `view`, after the view's window was filled (between
// vemo_view_begin and vemo_view_end); hidden, with its timer stopped, while nothing is
// stepped. `row` is the neuron chosen in the table, -1 for none.
void ShowSteps(const NetworkViewProc& view, int row);
// Whether `kind` is one of the bar's events; if so, `view` has been told it, and `row`
// follows the neuron chosen.
bool StepEvent(NetworkViewProc& view, EventKind kind, int& row);

}  // namespace vemo::web
