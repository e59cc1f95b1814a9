// Dialog 904: the list of background colours; on the OK button's row, the zoom and the
// high-contrast choice.
#include "dialogs/personalisation/personalisation_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem PersonalisationItems[] = {
    {ItemClass::PushButton, DID_OK, "OK", 90, 8, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::ListBox, ColourListBox, "", 30, 25, 165, 40, ItemTabStop},
    {ItemClass::Text, 30, "Sélectez dans la liste ci-dessous une couleur de fond", 30, 70, 165, 18,
     TextWordBreak},
    // Its first line where the zoom alone stands; a second below when the screen caps it.
    {ItemClass::Text, ZoomText, "", 8, 2, 78, 18, 0},
    {ItemClass::CheckBox, HighContrastBox, "~contraste élevé", 136, 8, 80, 14, ItemTabStop},
};

}  // namespace

const DialogTemplate PersonalisationDialog = {
    904, "Personnalisation", 135, 100, 220, 100, FrameTitleBar | FrameSysMenu, CheckedItems(PersonalisationItems)};

}  // namespace vemo
