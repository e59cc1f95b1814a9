// The dialog templates, held as data (resources/dialogs/*.cpp); each dialog's
// procedure lives in the layer that owns it.
#pragma once

#include "platform/dialog.h"

namespace vemo {

extern const DialogTemplate DescriptorListDialog;   // 100 "Donnez votre liste"
extern const DialogTemplate ComponentEditorDialog;  // 900 "Edition" (symbols, lists, examples)
extern const DialogTemplate OptionsDialog;          // 901 "Options"
extern const DialogTemplate CycleDialog;            // 902 "Examen des cycles"
extern const DialogTemplate CreateThemeDialog;      // 903 "Création d'un thème"
extern const DialogTemplate PersonalisationDialog;  // 904 "Personnalisation"
extern const DialogTemplate DescriptionDialog;      // 905 "Edition du descriptif"
extern const DialogTemplate AboutDialog;            // 909 "A propos de Vemo"

}  // namespace vemo
