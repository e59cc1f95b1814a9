// The items of the About dialog (909, "A propos de Vemo") named outside its template:
// the picture and the coprocessor line; and what the picture shows, for a screen reader.
#pragma once

#include <string_view>

namespace vemo {

inline constexpr int AboutPictureItem = 991;
inline constexpr std::string_view AboutPictureDescription = "dessin d'un réseau de sept neurones reliés entre eux";
inline constexpr int CoprocessorItem = 990;

}  // namespace vemo
