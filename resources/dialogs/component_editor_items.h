// Dialog 900's item that its procedure shows and reads: the component file's text.
#pragma once

namespace vemo {

inline constexpr int EditorControl = 768;

}  // namespace vemo
