// Dialog 901: the program options, in two groups.
#include "dialogs/options/options_items.h"
#include "dialogs/templates.h"

namespace vemo {
namespace {

// Lays out the check boxes in two framed groups above the OK button, with positions counted up
// from the bottom edge. The lower group spans 40 to 80 and the upper 90 to 130, so a box belongs
// to a group only by its position.
constexpr DialogItem OptionsItems[] = {
    {ItemClass::PushButton, DID_OK, "~OK", 97, 11, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::GroupBox, 101, "Réseau", 12, 90, 218, 40, 0},
    {ItemClass::CheckBox, ConfirmLearningBox, "Confirmer l'apprentissage", 20, 111, 153, 10, ItemTabStop},
    {ItemClass::CheckBox, EpsilonDividedBox, "Epsilon /10", 20, 95, 206, 10, ItemTabStop},
    {ItemClass::GroupBox, 104, "Thème", 12, 40, 218, 40, 0},
    {ItemClass::CheckBox, CreateBackupsBox, "Créer les versions .BAK", 20, 60, 205, 10, ItemTabStop},
    {ItemClass::CheckBox, SymbolsReadOnlyBox, "Table des symboles en lecture seule", 20, 45, 205, 10, ItemTabStop},
};

}  // namespace

// The upper group's top at 130 must stay below the height, 141.
const DialogTemplate OptionsDialog = {
    901, "Options", 93, 75, 246, 141, FrameTitleBar | FrameSysMenu, CheckedItems(OptionsItems)};

}  // namespace vemo
