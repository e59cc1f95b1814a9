// The demonstration command: each example of the examples table and the symbols the
// network switches on, one message box at a time.
#pragma once

#include <functional>

namespace vemo {

class Platform;
class ThemeStore;
struct NetworkState;

// LearningMode 0, the examples table, then the pass: the box of example n is titled
// "exemple n : " and the example, its text is "Généralisation " and the symbols on.
// Cancel stops the pass. `before_box` is told as each box is about to open, the network
// then holding that example's propagation.
void RunDemonstration(Platform& platform, ThemeStore& theme, NetworkState& net,
                      const std::function<void()>& before_box = {});

}  // namespace vemo
