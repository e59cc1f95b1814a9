// The About dialog (909): the framed picture, the credit, the coprocessor line and OK.
// A picture item's text is the file name of its image in resources/images/.
#include "dialogs/about/about_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem AboutItems[] = {
    {ItemClass::PushButton, DID_OK, "OK", 75, 5, 80, 14, ItemTabStop | ItemDefault},
    {ItemClass::Bitmap, AboutPictureItem, "about.png", 55, 95, 21, 16, 0},
    {ItemClass::FrameLine, 103, "", 20, 85, 195, 110, 0},
    {ItemClass::Text, 101,
     "Vemo réseau de neurones. modèle rétropropagation  © 2026 l'équipe Vemo", 55, 19, 125, 66,
     TextCentre | TextWordBreak},
    // Filled in by the dialog's initialisation; sits inside the frame, under the picture.
    {ItemClass::Text, CoprocessorItem, "", 25, 86, 185, 8, TextCentre},
};

}  // namespace

const DialogTemplate AboutDialog = {
    909, "A propos de Vemo", 115, 15, 230, 200, FrameTitleBar | FrameSysMenu, CheckedItems(AboutItems)};

}  // namespace vemo
