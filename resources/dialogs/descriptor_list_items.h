// Dialog 100's item that its procedure reads: the list of descriptors.
#pragma once

namespace vemo {

inline constexpr int DescriptorListItem = 101;

}  // namespace vemo
