// The item of the stimulation's descriptor-list dialog (100) that its procedure reads:
// the list of descriptors.
#pragma once

namespace vemo {

inline constexpr int DescriptorListItem = 101;

}  // namespace vemo
