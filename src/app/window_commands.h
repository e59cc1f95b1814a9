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
#include "app/program.h"
#include "dialogs/about/about_dialog.h"
#include "dialogs/component_editor/component_editor_dialog.h"
#include "dialogs/cycle/cycle_dialog.h"
#include "dialogs/description/description_dialog.h"
#include "dialogs/help/help.h"
#include "dialogs/personalisation/personalisation_dialog.h"
#include "platform/menu.h"
#include "platform/platform.h"
#include "resources/ids.h"

namespace vemo {

// The pull-downs of the menu bar, in order; None for a command sent only by its key.
enum class Menu { Program, Theme, Network, None };

inline constexpr std::array<std::string_view, 3> PullDownTitles = {"~Programme", "~Thème", "~Réseau"};

// What follows a command: the status panel repainted, or nothing (the command has
// repainted, or left in view, what it meant to).
enum class After { Repaint, Nothing };

// A row names its fields; those with a default may be left out. While a learning run
// holds the network no command runs and every item is disabled.
struct WindowCommand {
  int id;
  Menu menu;
  bool separated = false;      // a separator comes before the item in its pull-down
  std::string_view text = {};  // the item's text, "~" before its mnemonic; none for Menu::None
  std::optional<VirtualKey> key = {};
  bool needs_theme = false;    // its item stays disabled until the first theme-loading command
  After after;
  void (*handler)(ClientWindowProc&);
};

struct WindowCommands {
  using W = ClientWindowProc;

  // In the menu's order; the accelerators follow the same order.
  static constexpr std::array<WindowCommand, 19> Rows{{
      {.id = CmdAbout, .menu = Menu::Program, .text = "~Informations Système", .after = After::Repaint,
       .handler = [](W& w) { ShowAbout(w.program_.platform); }},
      {.id = CmdPersonalise, .menu = Menu::Program, .text = "~Personnaliser", .after = After::Repaint,
       .handler = [](W& w) { ShowPersonalisation(w.program_.platform, w.program_.window.BackgroundColourIndex); }},
      {.id = CmdHelp, .menu = Menu::Program, .separated = true, .text = "~Aide", .key = VirtualKey::F1,
       .after = After::Repaint, .handler = [](W& w) {
         OpenHelp(w.program_.platform, w.program_.help);
         ShowHelpContents(w.program_.platform, w.program_.help);
       }},
      {.id = CmdQuit, .menu = Menu::Program, .separated = true, .text = "~Quitter Alt+F4", .key = VirtualKey::F3,
       .after = After::Nothing, .handler = [](W& w) { w.program_.platform.PostClose(); }},
      {.id = CmdNewTheme, .menu = Menu::Theme, .text = "~Nouveau", .after = After::Nothing,
       .handler = [](W& w) { w.NewThemeCommand(); }},
      {.id = CmdDescription, .menu = Menu::Theme, .separated = true, .text = "~Descriptif", .needs_theme = true,
       .after = After::Repaint,
       .handler = [](W& w) { EditDescription(w.program_.platform, w.program_.files, w.program_.theme); }},
      {.id = CmdLoadTheme, .menu = Menu::Theme, .text = "~Charger F5", .key = VirtualKey::F5,
       .after = After::Nothing, .handler = [](W& w) { w.LoadThemeCommand(); }},
      // F6 has a key and nothing else: no part of the program takes it.
      {.id = CmdF6, .menu = Menu::None, .key = VirtualKey::F6, .after = After::Nothing, .handler = [](W&) {}},
      {.id = CmdEditSymbols, .menu = Menu::Theme, .separated = true, .text = "Editer ~symboles",
       .needs_theme = true, .after = After::Repaint, .handler = [](W& w) { w.EditComponent(EditSymbols); }},
      {.id = CmdEditLists, .menu = Menu::Theme, .text = "Editer ~listes d'apprentissage", .needs_theme = true,
       .after = After::Repaint, .handler = [](W& w) { w.EditComponent(EditLists); }},
      {.id = CmdEditExamples, .menu = Menu::Theme, .text = "Editer ~exemples", .needs_theme = true,
       .after = After::Repaint, .handler = [](W& w) { w.EditComponent(EditExamples); }},
      {.id = CmdResetNetwork, .menu = Menu::Network, .text = "~Remise à zéro", .after = After::Nothing,
       .handler = [](W& w) { w.ResetNetworkCommand(); }},
      {.id = CmdLearn, .menu = Menu::Network, .separated = true, .text = "~Apprentissage F9",
       .key = VirtualKey::F9, .needs_theme = true, .after = After::Repaint,
       .handler = [](W& w) { w.LearnCommand(); }},
      {.id = CmdStimulate, .menu = Menu::Network, .text = "~Stimuler F10", .key = VirtualKey::F10,
       .needs_theme = true, .after = After::Repaint, .handler = [](W& w) { w.StimulateCommand(); }},
      // F12 beyond the documented keys, so that the keyboard alone reaches every command;
      // the item's text stays as documented.
      {.id = CmdDemonstrate, .menu = Menu::Network, .text = "~Exemples de démonstrations",
       .key = VirtualKey::F12, .needs_theme = true, .after = After::Repaint,
       .handler = [](W& w) { w.DemonstrateCommand(); }},
      {.id = CmdExamineCycles, .menu = Menu::Network, .text = "~Examens des cycles F11", .key = VirtualKey::F11,
       .needs_theme = true, .after = After::Repaint, .handler = [](W& w) {
         Program& p = w.program_;
         ExamineCycles(p.platform, p.files, p.cycles, p.status, p.theme.ThemePath);
       }},
      // The options repaint the status panel themselves, before Epsilon follows them.
      {.id = CmdOptions, .menu = Menu::Network, .separated = true, .text = "~Options", .after = After::Nothing,
       .handler = [](W& w) { w.OptionsCommand(); }},
      // The network view, after the documented items.
      {.id = CmdNetworkView, .menu = Menu::Network, .separated = true, .text = "~Voir le réseau F7",
       .key = VirtualKey::F7, .after = After::Nothing, .handler = [](W& w) { w.program_.view.Show(); }},
      // A learning run the user steps through in the view.
      {.id = CmdLearnStepwise, .menu = Menu::Network, .text = "Apprendre ~pas à pas F8", .key = VirtualKey::F8,
       .needs_theme = true, .after = After::Repaint, .handler = [](W& w) { w.LearnStepwiseCommand(); }},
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
    constexpr std::size_t count =
        std::ranges::count_if(Rows, [](const WindowCommand& row) { return row.key.has_value(); });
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
// Counted rather than found: under the sanitizers a pointer into the table is no constant.
static_assert(std::ranges::all_of(ButtonCommands,
                                  [](int id) { return std::ranges::count(WindowCommands::Rows, id, &WindowCommand::id) == 1; }),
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
