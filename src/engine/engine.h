// The network engine's commands: learning run, evaluation and demonstration pass,
// stimulation, and the check for tokens that name no symbol.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/cycle_table.h"
#include "engine/network_state.h"

namespace vemo {

class ThemeStore;
class StatusPanel;
class Platform;

// What the engine works on; each command takes what it needs from here.
struct Engine {
  ThemeStore& theme;
  NetworkState& net;
  CycleTable& cycles;
  StatusPanel& status;
  Platform& platform;
};

// A whole learning run on the lists table: up to MaxCycles cycles, each recorded in
// the CycleTable and followed by an evaluation. Ends with "Apprentissage terminé."
// and, on lines 2 to 4, the examples that could not be learnt or recorded.
void RunLearning(Engine& engine);

// CycleTable[CycleNumber][ExampleIndex] := PropagationCount, when that cell exists.
void RecordPropagations(const NetworkState& net, CycleTable& cycles);

// Runs every example of the selected table once through the network. LearningMode 1:
// counts the recalled examples. LearningMode 0: shows each example's generalisation
// in a message box; Cancel stops.
void RunExamplePass(Engine& engine);

}  // namespace vemo
