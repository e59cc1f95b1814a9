// The items of the component file editor (dialog 900) that its procedure shows and
// reads: the component file's text, and the note saying why it is read-only.
#pragma once

namespace vemo {

inline constexpr int EditorControl = 768;
inline constexpr int EditorReadOnlyNote = 769;

}  // namespace vemo
