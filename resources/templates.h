// The dialog templates, held as data (resources/dialogs/*.cpp); each dialog's
// procedure lives in the layer that owns it.
#pragma once

#include <span>

#include "platform/dialog.h"
#include "resources/ids.h"

namespace vemo {

extern const DialogTemplate DescriptorListDialog;   // 100 "Donnez votre liste"
extern const DialogTemplate ComponentEditorDialog;  // 900 "Edition" (symbols, lists, examples)
extern const DialogTemplate OptionsDialog;          // 901 "Options"
extern const DialogTemplate CycleDialog;            // 902 "Examen des cycles"
extern const DialogTemplate CreateThemeDialog;      // 903 "Création d'un thème"
extern const DialogTemplate PersonalisationDialog;  // 904 "Personnalisation"
extern const DialogTemplate DescriptionDialog;      // 905 "Edition du descriptif"
extern const DialogTemplate AboutDialog;            // 909 "A propos de Vemo"

// A template's items, as its DialogTemplate holds them, once the compiler has checked
// them against the numbering in resources/ids.h: no two items of the dialog with one id,
// and no item with a command's id. A template that breaks either does not compile.
template <std::size_t N>
consteval std::span<const DialogItem> CheckedItems(const DialogItem (&items)[N]) {
  std::array<int, N> ids{};
  for (std::size_t i = 0; i < N; ++i) {
    if (IsCommand(items[i].id)) throw "a dialog item takes a command's id";
    ids[i] = items[i].id;
  }
  if (!AllDistinct(ids)) throw "two items of one dialog share an id";
  return items;
}

}  // namespace vemo
