// The evaluation pass after each learning cycle, and the demonstration pass, which
// calls back for each example. Neither changes a weight.
#include "engine/example_pass.h"

#include "engine/example_encoding.h"
#include "engine/learning_rule.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

bool Recalled(const NetworkState& net, int size) {
  for (int i = 1; i <= size; ++i) {
    if (net.Outputs[i] != net.Targets[i]) return false;
  }
  return true;
}

}  // namespace

void RunExamplePass(ThemeStore& theme, NetworkState& net, const DemonstrationView& show) {
  const int size = NetworkSize(theme);
  net.ExamplesRecalled = 0;
  net.ExamplesTested = 0;
  while (NextExample(net, theme, size)) {
    ++net.ExamplesTested;
    Propagate(net, size);
    if (net.LearningMode == 1) {
      if (Recalled(net, size)) ++net.ExamplesRecalled;
      continue;
    }
    CollectRecall(net, theme, size);
    if (show && !show({net.ExamplesTested, net.ExampleText.View(), net.RecallText.View()})) return;
  }
}

}  // namespace vemo
