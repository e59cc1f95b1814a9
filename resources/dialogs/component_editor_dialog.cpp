// Dialog 900: the editor of a component file; its title is set when it opens.
#include "resources/templates.h"

namespace vemo {
namespace {

constexpr DialogItem Items[] = {
    {ItemClass::MultiLineEdit, 768, "FIN", 12, 27, 250, 173,
     ItemTabStop | EditWordWrap | EditBorder | EditVScroll | EditHScroll},
    {ItemClass::PushButton, 1, "~Sauver", 90, 7, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, 2, "~Annuler", 180, 7, 40, 14, ItemTabStop},
};

}  // namespace

const DialogTemplate ComponentEditorDialog = {
    900, "Edition", 50, 18, 275, 208, FrameTitleBar | FrameSysMenu, Items};

}  // namespace vemo
