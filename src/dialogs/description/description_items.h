// The items of the description editor (dialog 905) that its procedure shows and reads:
// the description's text, and the note saying why it is read-only.
#pragma once

namespace vemo {

inline constexpr int DescriptionControl = 950;
inline constexpr int DescriptionReadOnlyNote = 951;

}  // namespace vemo
