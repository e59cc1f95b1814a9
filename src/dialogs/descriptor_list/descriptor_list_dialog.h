// The stimulation's descriptor-list dialog (100): the list of descriptors the user types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/descriptor_list/descriptor_list_items.h"
#include "platform/dialog.h"

namespace vemo {

inline constexpr std::size_t DescriptorListCharacters = 199;

struct StimulationState {
  std::string DescriptorListText;  // UTF-8, at most 199 characters; kept between stimulations
  std::int32_t DescriptorListConfirmed = 0;
  std::vector<std::string> UnknownDescriptors;  // the last list's, as typed, for Generalise
};

// The descriptor-list dialog's procedure: OK copies item 101 (cut to 199 characters)
// and confirms.
class DescriptorListDlgProc final : public DialogProc {
 public:
  explicit DescriptorListDlgProc(StimulationState& state) : state_(state) {}
  void Command(DialogWindow& dialog, int id) override;

 private:
  StimulationState& state_;
};

}  // namespace vemo
