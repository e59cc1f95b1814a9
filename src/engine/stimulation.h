// Stimulation, as the engine computes it: a list of descriptors turned into the inputs
// it names, and the generalisation the network answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/network_state.h"

namespace vemo {

class ThemeStore;

// Every symbol before "FIN", each followed by ";", cut to EngineTextCharacters.
std::string AllowedDescriptors(ThemeStore& theme);

// What a descriptor list names. Moves the cursor of the symbols table.
struct DescriptorParse {
  bool WellFormed = false;           // not empty and ending with ";": the list was read
  std::vector<int> Inputs;           // positions of the recognised symbols, in list order
  std::vector<std::string> Unknown;  // descriptors naming no symbol ("FIN" too), in order
};
// Each descriptor runs up to the next ";" with its blanks and line breaks, and names the
// first symbol equal byte for byte to it written as a conversion writes it (’ as ', œ as
// oe, e and a separate accent as é: FoldedAsConverted); Unknown keeps it as typed. An
// empty descriptor names nothing and is not unknown. Blanks and line ends after the last
// ";" are no descriptor; a list that is empty or does not then end with ";" is not read.
DescriptorParse ParseDescriptorList(ThemeStore& theme, std::string_view list);

// Whether the list that names symbol k alone ("name;") switches on input k: its name is
// not empty, holds no ";", is not "FIN", and no symbol before k has it.
bool DescriptorReaches(const ThemeStore& theme, int k);

// Switches on the inputs the parse names (the others keep their value).
void ApplyDescriptors(NetworkState& net, const DescriptorParse& parse);

// One propagation over the current inputs; RecallText receives the names of the
// symbols switched on, each after a blank.
void GeneraliseInputs(NetworkState& net, ThemeStore& theme);

}  // namespace vemo
