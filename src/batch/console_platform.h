// The platform of vemo-batch: message boxes are printed and answered OK, a dialog is
// answered from its script (item texts, then OK), drawing and windows do nothing.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "platform/null_platform.h"

namespace vemo {

class ConsolePlatform final : public NullPlatform {
 public:
  explicit ConsolePlatform(std::ostream& out) : out_(out) {}

  // The texts the next dialog's items receive before OK is pressed.
  std::map<int, std::string> DialogAnswers;

  // Prints the title, then the text, one line each; answers OK.
  int MessageBox(std::string_view text, std::string_view title, int window_id,
                 std::uint32_t style) override;
  void RunDialog(const DialogTemplate& dialog, DialogProc& procedure) override;

 private:
  std::ostream& out_;
};

}  // namespace vemo
