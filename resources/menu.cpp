// The main window's menu bar and its function-key accelerators (resource 512).
#include "resources/menu.h"

#include <array>

#include "app/command_ids.h"

namespace vemo {
namespace {

// Holds the menu bar and the function keys as constant tables that pair command ids with labels or
// keys. The pull-downs gather the item arrays, and two spans at the end expose the results outside
// the unnamed namespace. Rows with id 0 and no text separate groups and carry no command.
constexpr std::array<MenuItem, 6> ProgramItems{{
    {CmdAbout, "~Informations Système"},
    {CmdPersonalise, "~Personnaliser"},
    {0, ""},
    {CmdHelp, "~Aide"},
    {0, ""},
    {CmdQuit, "~Quitter Alt+F4"},
}};

constexpr std::array<MenuItem, 8> ThemeItems{{
    {CmdNewTheme, "~Nouveau"},
    {0, ""},
    {CmdDescription, "~Descriptif"},
    {CmdLoadTheme, "~Charger F5"},
    {0, ""},
    {CmdEditSymbols, "Editer ~symboles"},
    {CmdEditLists, "Editer ~listes d'apprentissage"},
    {CmdEditExamples, "Editer ~exemples"},
}};

// A key named in a label is only text; the binding is the row in Keys, so change both together.
constexpr std::array<MenuItem, 10> NetworkItems{{
    {CmdResetNetwork, "~Remise à zéro"},
    {0, ""},
    {CmdLearn, "~Apprentissage F9"},
    {CmdStimulate, "~Stimuler F10"},
    {CmdDemonstrate, "~Exemples de démonstrations"},
    {CmdExamineCycles, "~Examens des cycles F11"},
    {0, ""},
    {CmdOptions, "~Options"},
    {0, ""},
    {CmdNetworkView, "~Voir le réseau F7"},  // the network view, after the documented items
}};

// Array sizes are written out: an extra row fails to compile, but a missing one leaves a default
// row at the end.
constexpr std::array<PullDown, 3> PullDowns{{
    {"~Programme", ProgramItems},
    {"~Thème", ThemeItems},
    {"~Réseau", NetworkItems},
}};

// F7, the last, opens the network view.
constexpr std::array<Accelerator, 8> Keys{{
    {VirtualKey::F1, CmdHelp},
    {VirtualKey::F3, CmdQuit},
    {VirtualKey::F5, CmdLoadTheme},
    {VirtualKey::F6, CmdF6},
    {VirtualKey::F9, CmdLearn},
    {VirtualKey::F10, CmdStimulate},
    {VirtualKey::F11, CmdExamineCycles},
    {VirtualKey::F7, CmdNetworkView},
}};

}  // namespace

// The span refers to PullDowns without copying it, which holds because that array has static
// storage.
const std::span<const PullDown> MainMenu{PullDowns};
const std::span<const Accelerator> Accelerators{Keys};

}  // namespace vemo
