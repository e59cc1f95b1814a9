// The commands of the main window, one row each: the menu bar, the accelerators, which
// items are enabled and the client's dispatch all come from this table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "app/button_row.h"
#include "app/client_window.h"
#include "platform/menu.h"
#include "resources/ids.h"

namespace vemo {

// The pull-downs of the menu bar, in order; None for a command sent only by its key.
enum class Menu { Program, Theme, Network, None };

inline constexpr std::array<std::string_view, 3> PullDownTitles = {"~Programme", "~Thème", "~Réseau"};

// What follows a command: the status panel repainted, or nothing (the command has
// repainted, or left in view, what it meant to).
enum class After { Repaint, Nothing };

struct WindowCommand {
  int id;
  Menu menu;
  bool separated;          // a separator comes before the item in its pull-down
  std::string_view text;   // the item's text, "~" before its mnemonic; none for Menu::None
  std::optional<VirtualKey> key;
  bool needs_theme;        // its item stays disabled until the first theme-loading command
  bool during_run;         // it runs while a learning run holds the network
  After after;
  void (ClientWindowProc::*handler)();
};

struct WindowCommands {
  using W = ClientWindowProc;
  static constexpr std::optional<VirtualKey> NoKey{};

  // In the menu's order; the accelerators follow the same order.
  static constexpr std::array<WindowCommand, 18> Rows{{
      // id                menu           sep    text                               key               theme  run    after           handler
      {CmdAbout,         Menu::Program, false, "~Informations Système",            NoKey,            false, false, After::Repaint, &W::About},
      {CmdPersonalise,   Menu::Program, false, "~Personnaliser",                   NoKey,            false, false, After::Repaint, &W::Personalise},
      {CmdHelp,          Menu::Program, true,  "~Aide",                            VirtualKey::F1,   false, false, After::Repaint, &W::Help},
      {CmdQuit,          Menu::Program, true,  "~Quitter Alt+F4",                  VirtualKey::F3,   false, false, After::Nothing, &W::Quit},
      {CmdNewTheme,      Menu::Theme,   false, "~Nouveau",                         NoKey,            false, false, After::Nothing, &W::NewThemeCommand},
      {CmdDescription,   Menu::Theme,   true,  "~Descriptif",                      NoKey,            true,  false, After::Repaint, &W::Description},
      {CmdLoadTheme,     Menu::Theme,   false, "~Charger F5",                      VirtualKey::F5,   false, false, After::Nothing, &W::LoadThemeCommand},
      {CmdF6,            Menu::None,    false, "",                                 VirtualKey::F6,   false, false, After::Nothing, &W::Ignore},
      {CmdEditSymbols,   Menu::Theme,   true,  "Editer ~symboles",                 NoKey,            true,  false, After::Repaint, &W::EditSymbolsCommand},
      {CmdEditLists,     Menu::Theme,   false, "Editer ~listes d'apprentissage",   NoKey,            true,  false, After::Repaint, &W::EditListsCommand},
      {CmdEditExamples,  Menu::Theme,   false, "Editer ~exemples",                 NoKey,            true,  false, After::Repaint, &W::EditExamplesCommand},
      {CmdResetNetwork,  Menu::Network, false, "~Remise à zéro",                   NoKey,            false, false, After::Nothing, &W::ResetNetworkCommand},
      {CmdLearn,         Menu::Network, true,  "~Apprentissage F9",                VirtualKey::F9,   true,  false, After::Repaint, &W::LearnCommand},
      {CmdStimulate,     Menu::Network, false, "~Stimuler F10",                    VirtualKey::F10,  true,  false, After::Repaint, &W::Stimulate},
      {CmdDemonstrate,   Menu::Network, false, "~Exemples de démonstrations",      NoKey,            true,  false, After::Repaint, &W::Demonstrate},
      {CmdExamineCycles, Menu::Network, false, "~Examens des cycles F11",          VirtualKey::F11,  true,  false, After::Repaint, &W::ExamineCyclesCommand},
      {CmdOptions,       Menu::Network, true,  "~Options",                         NoKey,            false, false, After::Nothing, &W::OptionsCommand},
      // The network view, after the documented items.
      {CmdNetworkView,   Menu::Network, true,  "~Voir le réseau F7",               VirtualKey::F7,   false, false, After::Nothing, &W::ShowNetworkView},
  }};

  // The row of command `id`, or null when no row has it.
  static constexpr const WindowCommand* Find(int id) {
    const auto row = std::ranges::find(Rows, id, &WindowCommand::id);
    return row == Rows.end() ? nullptr : &*row;
  }

  // The items of pull-down `menu`, separators included.
  template <Menu M>
  static constexpr auto Items() {
    constexpr std::size_t count = [] {
      std::size_t n = 0;
      for (const WindowCommand& row : Rows) {
        if (row.menu == M) n += row.separated ? 2 : 1;
      }
      return n;
    }();
    std::array<MenuItem, count> items{};
    std::size_t k = 0;
    for (const WindowCommand& row : Rows) {
      if (row.menu != M) continue;
      if (row.separated) items[k++] = {0, ""};
      items[k++] = {row.id, row.text};
    }
    return items;
  }

  static constexpr auto Keys() {
    constexpr std::size_t count = std::ranges::count_if(Rows, [](const WindowCommand& row) { return row.key.has_value(); });
    std::array<Accelerator, count> keys{};
    std::size_t k = 0;
    for (const WindowCommand& row : Rows) {
      if (row.key) keys[k++] = {*row.key, row.id};
    }
    return keys;
  }

  // Whether `rows` answer every command of the window exactly once, each with a handler,
  // and each row reaches the user: through a pull-down with a text, or through a key.
  static constexpr bool Complete(std::span<const WindowCommand> rows) {
    for (const int id : WindowCommandIds) {
      if (std::ranges::count(rows, id, &WindowCommand::id) != 1) return false;
    }
    for (const WindowCommand& row : rows) {
      if (row.handler == nullptr) return false;
      if (std::ranges::find(WindowCommandIds, row.id) == WindowCommandIds.end()) return false;
      if (row.menu == Menu::None ? !row.key : row.text.empty()) return false;
      if (row.menu == Menu::None && row.needs_theme) return false;  // only an item can be disabled
    }
    return true;
  }
};
static_assert(WindowCommands::Complete(WindowCommands::Rows),
              "a window command without its one row, or a row without a handler");
static_assert(std::ranges::all_of(ButtonCommands, [](int id) { return WindowCommands::Find(id) != nullptr; }),
              "a button runs a command the table does not have");

template <Menu M>
inline constexpr auto PullDownItems = WindowCommands::Items<M>();

inline constexpr std::array<PullDown, 3> MainMenu{{
    {PullDownTitles[0], PullDownItems<Menu::Program>},
    {PullDownTitles[1], PullDownItems<Menu::Theme>},
    {PullDownTitles[2], PullDownItems<Menu::Network>},
}};

inline constexpr auto Accelerators = WindowCommands::Keys();

}  // namespace vemo
