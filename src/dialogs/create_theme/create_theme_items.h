// The items of the new-theme dialog (903) that its procedure reads: the theme's name
// and its description.
#pragma once

namespace vemo {

inline constexpr int NameField = 930;
inline constexpr int DescriptionField = 931;

}  // namespace vemo
