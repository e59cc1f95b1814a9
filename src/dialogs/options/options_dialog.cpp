// The options dialog's procedure.
#include "dialogs/options/options_dialog.h"

#include <array>
#include <cstdint>
#include <utility>

#include "dialogs/templates.h"
#include "platform/platform.h"

namespace vemo {
namespace {

// Each check box with the option it shows, in the dialog's order.
std::array<std::pair<int, std::int32_t*>, 4> Boxes(Options& options) {
  // These pointers lead into the caller's Options, so a write through one changes the option
  // itself.
  return {{{ConfirmLearningBox, &options.ConfirmLearning},
           {EpsilonDividedBox, &options.EpsilonDivided},
           {CreateBackupsBox, &options.CreateBackups},
           {SymbolsReadOnlyBox, &options.SymbolsReadOnly}}};
}

}  // namespace

void OptionsDlgProc::Init(DialogWindow& dialog) {
  for (const auto& [box, option] : Boxes(options_)) dialog.SetChecked(box, *option != 0);
}

void OptionsDlgProc::Command(DialogWindow& dialog, int id) {
  if (id == DID_OK) {
    // The binding is const but the option it points to is not; each one is stored as exactly 0 or
    // 1.
    for (const auto& [box, option] : Boxes(options_)) *option = dialog.IsChecked(box) ? 1 : 0;
    dialog.Dismiss(1);
  } else if (id == DID_CANCEL) {
    // Nothing to undo: a ticked box reaches its option only on OK.
    dialog.Dismiss(1);
  }
}

void ShowOptions(Platform& platform, Options& options) {
  // The procedure refers to the caller's options, so no result has to be read back.
  OptionsDlgProc procedure(options);
  platform.RunDialog(OptionsDialog, procedure);
}

}  // namespace vemo
