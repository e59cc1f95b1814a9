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
#include "app/dialogs/about_dialog.h"
#include "app/dialogs/help.h"
#include "app/dialogs/personalisation_dialog.h"
#include "app/program.h"
#include "stats/cycle_dialog.h"
#include "theme/component_editors.h"
#include "theme/description_editor.h"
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

struct WindowCommand {
  int id;
  Menu menu;
  bool separated;          // a separator comes before the item in its pull-down
  std::string_view text;   // the item's text, "~" before its mnemonic; none for Menu::None
  std::optional<VirtualKey> key;
  bool needs_theme;        // its item stays disabled until the first theme-loading command
  bool during_run;         // it runs while a learning run holds the network
  After after;
  void (*handler)(ClientWindowProc&);
};

struct WindowCommands {
  using W = ClientWindowProc;
  static constexpr std::optional<VirtualKey> NoKey{};

  // In the menu's order; the accelerators follow the same order. Each row: id, pull-down,
  // separator before it, text, key, needs a theme, runs during a learning run, what
  // follows it, and its handler.
  static constexpr std::array<WindowCommand, 20> Rows{{
      {CmdAbout, Menu::Program, false, "~Informations Système", NoKey, false, false, After::Repaint,
       [](W& w) { ShowAbout(w.program_.platform); }},
      {CmdPersonalise, Menu::Program, false, "~Personnaliser", NoKey, false, false, After::Repaint,
       [](W& w) { ShowPersonalisation(w.program_.platform, w.program_.window.BackgroundColourIndex); }},
      {CmdHelp, Menu::Program, true, "~Aide", VirtualKey::F1, false, false, After::Repaint,
       [](W& w) {
         OpenHelp(w.program_.platform, w.program_.help);
         ShowHelpContents(w.program_.platform, w.program_.help);
       }},
      {CmdQuit, Menu::Program, true, "~Quitter Alt+F4", VirtualKey::F3, false, false, After::Nothing,
       [](W& w) { w.program_.platform.PostClose(); }},
      {CmdNewTheme, Menu::Theme, false, "~Nouveau", NoKey, false, false, After::Nothing,
       [](W& w) { w.NewThemeCommand(); }},
      {CmdDescription, Menu::Theme, true, "~Descriptif", NoKey, true, false, After::Repaint,
       [](W& w) { EditDescription(w.program_.platform, w.program_.files, w.program_.theme); }},
      {CmdLoadTheme, Menu::Theme, false, "~Charger F5", VirtualKey::F5, false, false, After::Nothing,
       [](W& w) { w.LoadThemeCommand(); }},
      // F6 has a key and nothing else: no part of the program takes it.
      {CmdF6, Menu::None, false, "", VirtualKey::F6, false, false, After::Nothing, [](W&) {}},
      {CmdEditSymbols, Menu::Theme, true, "Editer ~symboles", NoKey, true, false, After::Repaint,
       [](W& w) { w.EditComponent(EditSymbols); }},
      {CmdEditLists, Menu::Theme, false, "Editer ~listes d'apprentissage", NoKey, true, false, After::Repaint,
       [](W& w) { w.EditComponent(EditLists); }},
      {CmdEditExamples, Menu::Theme, false, "Editer ~exemples", NoKey, true, false, After::Repaint,
       [](W& w) { w.EditComponent(EditExamples); }},
      {CmdResetNetwork, Menu::Network, false, "~Remise à zéro", NoKey, false, false, After::Nothing,
       [](W& w) { w.ResetNetworkCommand(); }},
      {CmdLearn, Menu::Network, true, "~Apprentissage F9", VirtualKey::F9, true, false, After::Repaint,
       [](W& w) { w.LearnCommand(); }},
      {CmdStimulate, Menu::Network, false, "~Stimuler F10", VirtualKey::F10, true, false, After::Repaint,
       [](W& w) { w.StimulateCommand(); }},
      // F12 beyond the documented keys, so that the keyboard alone reaches every command;
      // the item's text stays as documented.
      {CmdDemonstrate, Menu::Network, false, "~Exemples de démonstrations", VirtualKey::F12, true, false,
       After::Repaint,
       [](W& w) { w.DemonstrateCommand(); }},
      {CmdExamineCycles, Menu::Network, false, "~Examens des cycles F11", VirtualKey::F11, true, false,
       After::Repaint,
       [](W& w) {
         Program& p = w.program_;
         ExamineCycles(p.platform, p.files, p.cycles, p.status, p.theme.ThemePath);
       }},
      // The options repaint the status panel themselves, before Epsilon follows them.
      {CmdOptions, Menu::Network, true, "~Options", NoKey, false, false, After::Nothing,
       [](W& w) { w.OptionsCommand(); }},
      // The network view, after the documented items.
      {CmdNetworkView, Menu::Network, true, "~Voir le réseau F7", VirtualKey::F7, false, false, After::Nothing,
       [](W& w) { w.program_.view.Show(); }},
      // A learning run the user steps through in the view.
      {CmdLearnStepwise, Menu::Network, false, "Apprendre ~pas à pas F8", VirtualKey::F8, true, false,
       After::Repaint,
       [](W& w) { w.LearnStepwiseCommand(); }},
      // A stimulation whose answer the class predicts first.
      {CmdPredictStimulate, Menu::Network, false, "Pré~dire puis stimuler", NoKey, true, false, After::Repaint,
       [](W& w) { w.PredictStimulateCommand(); }},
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
