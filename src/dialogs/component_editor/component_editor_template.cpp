// Dialog 900: the editor of a component file; its title is set when it opens.
#include "dialogs/component_editor/component_editor_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem ComponentEditorItems[] = {
    {ItemClass::MultiLineEdit, EditorControl, "FIN", 12, 27, 250, 173,
     ItemTabStop | EditWordWrap | EditBorder | EditVScroll | EditHScroll},
    {ItemClass::PushButton, DID_OK, "~Sauver", 90, 7, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, DID_CANCEL, "~Annuler", 180, 7, 40, 14, ItemTabStop},
    // Says why the editor is read-only; empty otherwise.
    {ItemClass::Text, EditorReadOnlyNote, "", 12, 200, 250, 8, 0},
};

}  // namespace

const DialogTemplate ComponentEditorDialog = {
    900, "Edition", 50, 18, 275, 208, FrameTitleBar | FrameSysMenu, CheckedItems(ComponentEditorItems)};

}  // namespace vemo
