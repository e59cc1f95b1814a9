// French names of the characters a text from a word processor holds that a theme file
// cannot, so that a message names each by code point and name, the invisible ones too.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// "U+202F espace fine insécable", "U+2192 flèche vers la droite « → »" (a visible
// character shown too), "caractère U+1F431" for one the table does not name.
std::string CharacterName(char32_t cp);

// `text` between « », or the name of the single invisible character it is, so that no
// message shows an empty « ».
std::string QuotedOrNamed(std::string_view text);

}  // namespace vemo
