// Stimulation: the user's own list of descriptors (dialog 100) switched on as inputs,
// and the generalisation the network answers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "platform/dialog.h"

namespace vemo {

inline constexpr int DescriptorListItem = 101;
inline constexpr std::size_t DescriptorListCharacters = 199;

struct StimulationState {
  std::string DescriptorListText;  // UTF-8, at most 199 characters; kept between stimulations
  std::int32_t DescriptorListConfirmed = 0;
};

// Dialog 100's procedure: OK copies item 101 (cut to 199 characters) and confirms.
class DescriptorListDlgProc final : public DialogProc {
 public:
  explicit DescriptorListDlgProc(StimulationState& state) : state_(state) {}
  void Command(DialogWindow& dialog, int id) override;

 private:
  StimulationState& state_;
};

// Shows the prompt, asks for the list and sets the inputs it names. Returns 1 when a
// confirmed list ending with ";" was parsed, 0 otherwise.
int EnterStimulus(Engine& engine, StimulationState& state);
// One propagation over the current inputs; the symbols switched on go to the status lines.
void Generalise(Engine& engine);

}  // namespace vemo
