// The cycle examination dialog (902): the cycle chart, drawn by its procedure, and an OK button.
#include "dialogs/templates.h"

namespace vemo {
namespace {

constexpr DialogItem CycleItems[] = {
    {ItemClass::PushButton, DID_OK, "~OK", 180, 5, 40, 14, ItemTabStop | ItemDefault},
};

}  // namespace

const DialogTemplate CycleDialog = {
    902, "Examen des cycles", 29, 13, 402, 220, FrameTitleBar | FrameSysMenu, CheckedItems(CycleItems)};

}  // namespace vemo
