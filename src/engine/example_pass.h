// The evaluation pass after each learning cycle, and the demonstration pass that hands
// each example's generalisation to whoever shows it. Neither changes a weight.
#pragma once

#include <functional>
#include <string_view>

namespace vemo {

class ThemeStore;
struct NetworkState;

// One demonstration example as the pass leaves it; the views live until the next example.
struct DemonstrationExample {
  int Number;                     // ExamplesTested: 1 for the first example shown
  std::string_view ExampleText;   // ExampleText: each token after a blank
  std::string_view RecallText;    // RecallText: each symbol switched on after a blank
};
// Called once for each demonstration example; false stops the pass there.
using DemonstrationView = std::function<bool(const DemonstrationExample&)>;

// Runs every example of the selected table once through the network. LearningMode 1:
// counts the recalled examples in ExamplesRecalled. LearningMode 0: collects each
// example's generalisation and hands it to `show` (none: the pass just goes on).
void RunExamplePass(ThemeStore& theme, NetworkState& net, const DemonstrationView& show = {});

}  // namespace vemo
