// The stimulation command: the prompt on the status lines, the descriptor-list dialog
// (100) for the user's list of descriptors, the reports, and the generalisation shown
// on the status lines.
#pragma once

#include <string_view>

#include "dialogs/descriptor_list/descriptor_list_dialog.h"

namespace vemo {

class Platform;
class StatusPanel;
class ThemeStore;
struct NetworkState;

// What the stimulation works on.
struct StimulationContext {
  Platform& platform;
  StatusPanel& status;
  ThemeStore& theme;
  NetworkState& net;
  StimulationState& state;
};

// Shows the prompt, asks for the list and sets the inputs it names; the last unknown
// descriptor is reported. Returns 1 when a confirmed list ending with ";" was parsed,
// 0 otherwise (then the status lines say why, or keep the prompt after a cancel).
int EnterStimulus(const StimulationContext& context);
// EnterStimulus over `list` as if the dialog had returned it, without the dialog and
// without its cut to 199 characters; DescriptorListText keeps the dialog's last text.
int StimulusFromList(const StimulationContext& context, std::string_view list);
// One propagation over the current inputs; the symbols switched on go to the status
// lines, and line 3 names the last list's unknown descriptors, if any.
void Generalise(const StimulationContext& context);

}  // namespace vemo
