// The main window's menu bar and its function-key accelerators (resource 512).
#include "resources/menu.h"

#include <array>

namespace vemo {
namespace {

constexpr std::array<MenuItem, 6> ProgramItems{{
    {256, "~Informations Système"},
    {257, "~Personnaliser"},
    {0, ""},
    {271, "~Aide"},
    {0, ""},
    {258, "~Quitter Alt+F4"},
}};

constexpr std::array<MenuItem, 8> ThemeItems{{
    {268, "~Nouveau"},
    {0, ""},
    {273, "~Descriptif"},
    {259, "~Charger F5"},
    {0, ""},
    {260, "Editer ~symboles"},
    {261, "Editer ~listes d'apprentissage"},
    {262, "Editer ~exemples"},
}};

constexpr std::array<MenuItem, 10> NetworkItems{{
    {270, "~Remise à zéro"},
    {0, ""},
    {264, "~Apprentissage F9"},
    {265, "~Stimuler F10"},
    {272, "~Exemples de démonstrations"},
    {269, "~Examens des cycles F11"},
    {0, ""},
    {266, "~Options"},
    {0, ""},
    {280, "~Voir le réseau F7"},  // the network view, after the documented items
}};

constexpr std::array<PullDown, 3> PullDowns{{
    {"~Programme", ProgramItems},
    {"~Thème", ThemeItems},
    {"~Réseau", NetworkItems},
}};

// F6 sends 263, which no part of the program takes; F7, the last, opens the network view.
constexpr std::array<Accelerator, 8> Keys{{
    {VirtualKey::F1, 271},
    {VirtualKey::F3, 258},
    {VirtualKey::F5, 259},
    {VirtualKey::F6, 263},
    {VirtualKey::F9, 264},
    {VirtualKey::F10, 265},
    {VirtualKey::F11, 269},
    {VirtualKey::F7, 280},
}};

}  // namespace

const std::span<const PullDown> MainMenu{PullDowns};
const std::span<const Accelerator> Accelerators{Keys};

}  // namespace vemo
