// Stimulation: the prompt, dialog 100, the parse of the user's descriptors, and the
// generalisation the network answers.
#include "engine/stimulation.h"

#include <string>
#include <string_view>

#include "engine/example_encoding.h"
#include "engine/learning_rule.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "resources/templates.h"
#include "status/status_lines.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

constexpr std::string_view TableEnd = "FIN";

// Every symbol before "FIN", each followed by ";".
std::string AllowedDescriptors(ThemeStore& theme) {
  std::string allowed;
  theme.SelectTable(SymbolsTable);
  for (std::string_view token = theme.NextToken(); token != TableEnd; token = theme.NextToken()) {
    allowed += token;
    allowed += ';';
  }
  return std::string(Utf8Prefix(allowed, EngineTextCharacters));
}

void AskDescriptorList(Platform& platform, StimulationState& state) {
  state.DescriptorListConfirmed = 0;
  DescriptorListDlgProc procedure(state);
  platform.RunDialog(DescriptorListDialog, procedure);
}

// The position of `descriptor` in the symbols table, or 0 when the scan meets "FIN"
// first. An empty descriptor equals the empty token the scan starts from: position 0
// without a report.
struct Lookup {
  bool recognised;
  int position;
};
Lookup FindDescriptor(ThemeStore& theme, std::string_view descriptor) {
  theme.SelectTable(SymbolsTable);
  std::string_view token;
  int j = 0;
  while (token != descriptor && token != TableEnd) {
    token = theme.NextToken();
    ++j;
  }
  return {token != TableEnd, j};
}

}  // namespace

void DescriptorListDlgProc::Command(DialogWindow& dialog, int id) {
  if (id == DID_OK) {
    state_.DescriptorListText =
        std::string(Utf8Prefix(dialog.ItemText(DescriptorListItem), DescriptorListCharacters));
    state_.DescriptorListConfirmed = 1;
    dialog.Dismiss(1);
  } else if (id == DID_CANCEL) {
    dialog.Dismiss(1);
  }
}

int EnterStimulus(Engine& engine, StimulationState& state) {
  NetworkState& net = engine.net;
  StatusPanel& status = engine.status;
  const int size = NetworkSize(engine.theme);

  const std::string allowed = AllowedDescriptors(engine.theme);
  status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_DARKRED);
  status.SetStatusLines(
      "Saisie et exécution de votre propre programme",
      "Entrez votre exemple sous forme d'une liste de descripteurs séparés",
      "par des points virgules. par exemple      /2;/3;        Les descripteurs doivent être choisis parmi",
      allowed);
  ClearInputs(net, size);
  ClearOutputs(net, size);

  AskDescriptorList(engine.platform, state);
  if (state.DescriptorListConfirmed == 0) return 0;

  const std::string example = state.DescriptorListText;
  status.Repaint();
  if (example.empty() || example.back() != ';') {
    status.SetStatusLines(NoLine, "il manque un point virgule à la fin", NoLine, NoLine);
    return 0;
  }

  std::size_t read = 0;
  while (read < example.size()) {
    const std::size_t end = example.find(';', read);  // the text ends with ";"
    const std::string_view descriptor = std::string_view(example).substr(read, end - read);
    read = end + 1;
    const Lookup found = FindDescriptor(engine.theme, descriptor);
    if (found.recognised) {
      if (found.position >= 1 && found.position <= size) net.Inputs[found.position] = ActiveValue;
    } else {
      status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
      status.SetStatusLines(NoLine, "symbole ", descriptor, " inconnu. Il va être ignoré");
    }
  }
  return 1;
}

void Generalise(Engine& engine) {
  NetworkState& net = engine.net;
  const int size = NetworkSize(engine.theme);
  Propagate(net, size);
  net.RecallText.Clear();
  for (int i = 1; i <= size; ++i) {
    if (net.Outputs[i] == ActiveValue) net.RecallText.Append({" ", engine.theme.SymbolName(i)});
  }
  engine.status.SetColours(CLR_NEUTRAL, CLR_DARKGREEN, CLR_NEUTRAL, CLR_NEUTRAL);
  engine.status.SetStatusLines("Généralisation des résultats : ", net.RecallText.View(), " ", NoLine);
}

}  // namespace vemo
