// Decoding an example of the selected token table, and the names the outputs switch on.
#include "engine/example_encoding.h"

#include <string_view>

#include "engine/network_resets.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// Ends an ExampleText that had to leave tokens out; room for it is always kept.
constexpr std::string_view CutMark = " ...";

}  // namespace

void CollectRecall(NetworkState& net, const ThemeStore& theme, int size) {
  net.RecallText.Clear();
  // At most MaxNeurons names of 24 characters, each after a space: always fits.
  for (int i = 1; i <= Bounded(size); ++i) {
    if (net.Outputs[i] == ActiveValue) net.RecallText.Append({" ", theme.SymbolName(i)});
  }
}

void DecodeExample(NetworkState& net, ThemeStore& theme) {
  const int size = NetworkSize(theme);
  net.CurrentToken.Clear();
  net.ExampleText.Clear();
  bool cut = false;
  do {
    const std::string_view token = theme.NextToken();
    net.CurrentToken.Assign(token);
    if (token != ExampleEnd && !cut &&
        !net.ExampleText.Append({" ", token}, CutMark.size())) {
      cut = net.ExampleText.Append(CutMark);
    }
    // The first symbol of that name, if it is one of the network's.
    const int k = theme.FindSymbol(token);
    if (k >= 1 && k <= size) {
      net.Inputs[k] = ActiveValue;
      net.Targets[k] = ActiveValue;
    }
  } while (net.CurrentToken.View() != ExampleEnd && net.CurrentToken.View() != TableEnd);
}

bool NextExample(NetworkState& net, ThemeStore& theme, int size) {
  ClearInputs(net, size);
  ClearOutputs(net, size);
  ClearTargets(net, size);
  DecodeExample(net, theme);
  return net.CurrentToken.View() != TableEnd;
}

}  // namespace vemo
