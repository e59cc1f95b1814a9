// The dialog templates, held as data (dialogs/NAME/NAME_template.cpp); each dialog's
// procedure lives in the layer that owns it.
#pragma once

#include <cstddef>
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

// Whether `items` fit the numbering of resources/ids.h: no two with one id, and none
// with a command's id.
constexpr bool ItemIdsFit(std::span<const DialogItem> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (IsCommand(items[i].id)) return false;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].id == items[j].id) return false;
    }
  }
  return true;
}

// A template's items, as its DialogTemplate holds them, once the compiler has checked
// that they fit the numbering: a template whose items do not fails to compile.
template <std::size_t N>
consteval std::span<const DialogItem> CheckedItems(const DialogItem (&items)[N]) {
  if (!ItemIdsFit(items)) throw "a dialog item shares its id with another item or a command";
  return items;
}

}  // namespace vemo
