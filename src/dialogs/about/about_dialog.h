// Dialog 909 "A propos de Vemo", with the line telling whether the processor
// computes in floating point.
#pragma once

#include <string>

#include "dialogs/about/about_items.h"
#include "platform/dialog.h"

namespace vemo {

class Platform;

// Whether the processor has floating-point hardware.
bool QueryCoprocessor();
// "coprocesseur disponible : oui" or "... : non".
std::string CoprocessorText(bool available);

class AboutDlgProc final : public DialogProc {
 public:
  explicit AboutDlgProc(bool coprocessor_available) : coprocessor_(coprocessor_available) {}
  // Sets the coprocessor line.
  void Init(DialogWindow& dialog) override;
  // Only OK closes the dialog.
  void Command(DialogWindow& dialog, int id) override;

 private:
  bool coprocessor_;
};

// The command "Informations Système" (256).
void ShowAbout(Platform& platform);

}  // namespace vemo
