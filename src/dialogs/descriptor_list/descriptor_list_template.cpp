// Dialog 100: the user's own example, a list of descriptors.
#include "dialogs/descriptor_list/descriptor_list_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem DescriptorListItems[] = {
    {ItemClass::MultiLineEdit, DescriptorListItem, ";", 11, 50, 224, 24, ItemTabStop | EditWordWrap | EditBorder | EditVScroll},
    {ItemClass::PushButton, DID_OK, "~OK", 13, 12, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, DID_CANCEL, "~Annuler", 81, 11, 40, 14, ItemTabStop},
};

}  // namespace

const DialogTemplate DescriptorListDialog = {
    100, "Donnez votre liste", 88, 44, 248, 84,
    // Beside the main window: the panel lists the descriptors to choose from.
    FrameTitleBar | FrameSysMenu | FrameMinButton | FrameMaxButton | FrameBesideOwner, CheckedItems(DescriptorListItems)};

}  // namespace vemo
