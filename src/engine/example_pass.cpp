// The evaluation pass after each learning cycle, and the demonstration pass through
// message boxes. Neither changes a weight.
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/example_encoding.h"
#include "engine/learning_rule.h"
#include "platform/platform.h"
#include "status/status_lines.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

constexpr std::string_view TableEnd = "FIN";

bool Recalled(const NetworkState& net, int size) {
  for (int i = 1; i <= size; ++i) {
    if (net.Outputs[i] != net.Targets[i]) return false;
  }
  return true;
}

void CollectRecall(NetworkState& net, const ThemeStore& theme, int size) {
  net.RecallText.Clear();
  // At most MaxNeurons names of 24 characters, each after a space: always fits.
  for (int i = 1; i <= size; ++i) {
    if (net.Outputs[i] == ActiveValue) net.RecallText.Append({" ", theme.SymbolName(i)});
  }
}

}  // namespace

void RunExamplePass(Engine& engine) {
  NetworkState& net = engine.net;
  const int size = NetworkSize(engine.theme);
  net.ExamplesRecalled = 0;
  net.ExamplesTested = 0;
  net.CurrentToken.Clear();
  while (net.CurrentToken.View() != TableEnd) {
    ClearInputs(net, size);
    ClearOutputs(net, size);
    ClearTargets(net, size);
    DecodeExample(net, engine.theme);
    if (net.CurrentToken.View() == TableEnd) break;
    ++net.ExamplesTested;
    if (net.LearningMode == 1) {
      engine.status.Repaint();
      Propagate(net, size);
      if (Recalled(net, size)) ++net.ExamplesRecalled;
      continue;
    }
    Propagate(net, size);
    CollectRecall(net, engine.theme, size);
    // Title and text are kept whole: the message box shows them in full.
    std::string title = "exemple " + std::to_string(net.ExamplesTested) + " : ";
    title += net.ExampleText.View();
    std::string text = "Généralisation ";
    text += net.RecallText.View();
    const int answer = engine.platform.MessageBox(text, title, MessageBoxId,
                                                  MB_MOVEABLE | MB_INFORMATION | MB_OKCANCEL);
    if (answer == MBID_CANCEL) return;
  }
}

}  // namespace vemo
