// Drawing the main window: the status panel on its background, the red separator,
// the pale band behind the button row and the help bar with the hovered button's text;
// and the same texts for assistive technology.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/client_events.h"
#include "platform/geometry.h"
#include "platform/utf8.h"

namespace vemo {

struct Program;
class PresentationSpace;

inline constexpr std::int32_t HelpBarTop = 19;      // the help bar covers y 0..18
inline constexpr std::int32_t ButtonBandTop = 65;   // the pale band covers y 0..64
inline constexpr std::int32_t SeparatorY = 66;
inline constexpr std::int32_t BandWidth = 640;      // the layout's fixed width
inline constexpr Point HelpTextAt = {3, 5};

// Entry 0 is "no button"; entries 1..8 belong to buttons 0..7 of the row.
inline constexpr std::array<std::string_view, 9> ButtonHelpTexts = {
    "",
    "charge un thème en mémoire : symboles, listes et exemples",
    "déclenche les cycles d'apprentissages à partir des données en mémoire",
    "stimule le réseau à partir de vos propres données et généralise",
    "tracé des cycles d'apprentissage : pour chaque exemple, le nombre de propagations",
    "accès au fichiers des symboles du thème courant. ne modifie pas ceux en mémoire",
    "accès au fichier des listes d'apprentissage du thème courant. ne modifie pas celles "
    "chargées",
    "aide générale sur Vemo",
    "quitte le logiciel",
};

// The help texts are drawn whole on one line of the band's fixed width: their characters
// are as wide as the longest text allows.
constexpr std::size_t LongestHelpText() {
  std::size_t longest = 0;
  for (const std::string_view text : ButtonHelpTexts) longest = std::max(longest, Utf8CharacterCount(text));
  return longest;
}
inline constexpr std::int32_t HelpCharWidth =
    (BandWidth - HelpTextAt.x) / static_cast<std::int32_t>(LongestHelpText());

// The paint of the client window. After a pointer movement (HelpBarOnly) a paint
// whose update area lies within the help bar redraws the help bar alone; any other
// paint redraws everything, so a full repaint request is never half served.
void PaintMainWindow(Program& program, PresentationSpace& ps, const Rect& update);

// How the status panel scrolls in `client` with characters of `box`, as the next paint
// lays it out: the buttons' last layout, the panel's margin and how far it was scrolled back.
PanelScroll MainPanelScroll(Program& program, const CharBox& box, const Rect& client);

// What PaintMainWindow draws as text, line by line, for assistive technology.
std::vector<ReadableText> MainWindowTexts(Program& program);

// Where PaintMainWindow draws each of MainWindowTexts in a client `window` whose texts are
// laid out in `box`, in the same order and at the panel's scroll: the area a line's
// characters cover, wrapped lines together, above the band (empty when scrolled under
// it), and the whole help bar, empty or not.
std::vector<Rect> MainWindowTextAreas(Program& program, const Rect& window, CharBox box);

}  // namespace vemo
