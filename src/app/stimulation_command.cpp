// The stimulation command: prompt, the descriptor-list dialog (100), reports and
// generalisation, over the engine's parse.
#include "app/stimulation_command.h"

#include <vector>

#include "dialogs/templates.h"
#include "engine/network_resets.h"
#include "engine/stimulation.h"
#include "platform/platform.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

void AskDescriptorList(Platform& platform, StimulationState& state) {
  state.DescriptorListConfirmed = 0;
  DescriptorListDlgProc procedure(state);
  platform.RunDialog(DescriptorListDialog, procedure);
}

// The prompt on the status lines, and the inputs and outputs cleared, as a stimulation starts.
void ShowPrompt(const StimulationContext& c) {
  const int size = NetworkSize(c.theme);
  const std::string allowed = AllowedDescriptors(c.theme);
  c.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_DARKRED);
  c.status.SetStatusLines(
      "Saisie et exécution de votre propre programme",
      "Entrez votre exemple sous forme d'une liste de descripteurs séparés",
      "par des points virgules. par exemple      /2;/3;        Les descripteurs doivent être choisis parmi",
      allowed);
  ClearInputs(c.net, size);
  ClearOutputs(c.net, size);
}

// The line above " inconnu. Il va être ignoré" once the generalisation has taken the
// report's lines 2 and 3: "symbole « x »", or "symboles « x », « y », chacun", so that
// the two lines read as one sentence naming every descriptor ignored.
std::string UnknownDescriptorsNamed(const std::vector<std::string>& unknown) {
  std::string line = unknown.size() == 1 ? "symbole " : "symboles ";
  for (std::size_t k = 0; k < unknown.size(); ++k) line += (k == 0 ? "« " : ", « ") + unknown[k] + " »";
  return unknown.size() == 1 ? line : line + ", chacun";
}

// The list confirmed: its inputs set, or why it is refused.
int ApplyList(const StimulationContext& c, std::string_view example) {
  c.status.Repaint();
  const DescriptorParse parse = ParseDescriptorList(c.theme, example);
  c.state.UnknownDescriptors = parse.Unknown;
  if (!parse.WellFormed) {
    c.status.SetStatusLines(NoLine, "il manque un point virgule à la fin", NoLine, NoLine);
    return 0;
  }
  ApplyDescriptors(c.net, parse);
  // Each report replaces the one before: only the last stays.
  if (!parse.Unknown.empty()) {
    c.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
    c.status.SetStatusLines(NoLine, "symbole ", parse.Unknown.back(), " inconnu. Il va être ignoré");
  }
  return 1;
}

}  // namespace

int EnterStimulus(const StimulationContext& c) {
  ShowPrompt(c);
  AskDescriptorList(c.platform, c.state);
  if (c.state.DescriptorListConfirmed == 0) return 0;
  return ApplyList(c, c.state.DescriptorListText);
}

int StimulusFromList(const StimulationContext& c, std::string_view list) {
  ShowPrompt(c);
  return ApplyList(c, list);
}

void Generalise(const StimulationContext& c) {
  GeneraliseInputs(c.net, c.theme);
  c.status.SetColours(CLR_NEUTRAL, CLR_DARKGREEN, CLR_NEUTRAL, CLR_NEUTRAL);
  // Line 4 keeps " inconnu. Il va être ignoré" after a list with unknown descriptors:
  // line 3, blank otherwise, names them before it.
  const std::vector<std::string>& unknown = c.state.UnknownDescriptors;
  c.status.SetStatusLines("Généralisation des résultats : ", c.net.RecallText.View(),
                          unknown.empty() ? std::string(" ") : UnknownDescriptorsNamed(unknown), NoLine);
}

}  // namespace vemo
