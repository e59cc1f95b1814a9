// The items of the About dialog (909, "A propos de Vemo") named outside its template:
// the picture and the coprocessor line.
#pragma once

namespace vemo {

inline constexpr int AboutPictureItem = 991;
inline constexpr int CoprocessorItem = 990;

}  // namespace vemo
