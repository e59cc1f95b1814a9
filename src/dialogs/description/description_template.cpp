// Dialog 905: the editor of a theme's description.
#include "dialogs/description/description_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem DescriptionItems[] = {
    {ItemClass::MultiLineEdit, DescriptionControl, "", 15, 30, 240, 140,
     ItemTabStop | EditWordWrap | EditBorder | EditVScroll | EditHScroll},
    {ItemClass::PushButton, DID_OK, "Sauver", 45, 10, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, DID_CANCEL, "Annuler", 165, 10, 40, 14, ItemTabStop},
    // Says why the editor is read-only; empty otherwise.
    {ItemClass::Text, DescriptionReadOnlyNote, "", 15, 172, 240, 8, 0},
};

}  // namespace

const DialogTemplate DescriptionDialog = {
    905, "Edition du descriptif", 110, 25, 270, 184, FrameTitleBar | FrameSysMenu, CheckedItems(DescriptionItems)};

}  // namespace vemo
