// Dialog 901 "Options": the four program options as check boxes.
#pragma once

#include "dialogs/options/options.h"
#include "dialogs/options/options_items.h"
#include "platform/dialog.h"

namespace vemo {

class Platform;

class OptionsDlgProc final : public DialogProc {
 public:
  explicit OptionsDlgProc(Options& options) : options_(options) {}
  // Shows the current options.
  void Init(DialogWindow& dialog) override;
  // OK takes the boxes; Escape (2) closes and keeps every option.
  void Command(DialogWindow& dialog, int id) override;

 private:
  Options& options_;
};

// The command "Options" (266). Setting Epsilon from the options afterwards is the caller's step.
void ShowOptions(Platform& platform, Options& options);

}  // namespace vemo
