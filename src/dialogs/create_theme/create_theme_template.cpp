// Dialog 903: the name and the description of a new theme.
#include "dialogs/create_theme/create_theme_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

// Lays out the dialog as a table, which the template below wraps with its title, place and frame.
// Positions count up from the bottom edge, so the buttons at 5 lie lowest and the name's group at
// 125 highest. The two editable items take their ids from create_theme_items.h.
constexpr DialogItem CreateThemeItems[] = {
    {ItemClass::Text, 101,
     "Donnez le nom du thème, éventuellement précédé d'un chemin mais suivit par un \".\", "
     "par exemple C:\\VEMOPRO\\THEME.",
     15, 155, 195, 23, TextCentre | TextWordBreak},
    {ItemClass::EntryField, NameField, ".", 22, 142, 186, 8, ItemTabStop | EntryMargin | EntryAutoScroll},
    {ItemClass::GroupBox, 103, "infos systèmes, oblogatoires", 10, 125, 210, 60, 0},
    {ItemClass::Text, 104,
     "Vous pouvez préciser à l'utilisateur du thème l'intérêt de celui ci en donnant une "
     "rapide description",
     15, 85, 190, 28, TextCentre | TextWordBreak},
    {ItemClass::MultiLineEdit, DescriptionField, "", 25, 40, 185, 45,
     ItemTabStop | EditWordWrap | EditBorder | EditVScroll | EditHScroll},
    {ItemClass::GroupBox, 106, "infos facultatives", 10, 30, 210, 90, 0},
    {ItemClass::PushButton, DID_OK, "OK", 35, 5, 60, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, DID_CANCEL, "Annuler", 115, 5, 55, 14, ItemTabStop},
};

}  // namespace

// The upper group ends at 125 + 60 = 185, within the height of 194; an item moved higher needs a
// taller dialog.
const DialogTemplate CreateThemeDialog = {
    903, "Création d'un thème", 115, 15, 230, 194, FrameTitleBar | FrameSysMenu, CheckedItems(CreateThemeItems)};

}  // namespace vemo
