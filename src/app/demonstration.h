// The demonstration command: each example of the examples table and the symbols the
// network switches on, one message box at a time.
#pragma once

namespace vemo {

class Platform;
class ThemeStore;
struct NetworkState;

// LearningMode 0, the examples table, then the pass: the box of example n is titled
// "exemple n : " and the example, its text is "Généralisation " and the symbols on.
// Cancel stops the pass.
void RunDemonstration(Platform& platform, ThemeStore& theme, NetworkState& net);

}  // namespace vemo
