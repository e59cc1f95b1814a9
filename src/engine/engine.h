// The learning run over the engine's state, and the recording of its propagations.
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

}  // namespace vemo
