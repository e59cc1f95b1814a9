// The platform of vemo-batch: message boxes are printed and answered OK, a dialog is
// answered from its script (item texts, then OK), drawing and windows do nothing.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "platform/platform.h"

namespace vemo {

class ConsolePlatform final : public Platform {
 public:
  explicit ConsolePlatform(std::ostream& out) : out_(out) {}

  // The texts the next dialog's items receive before OK is pressed.
  std::map<int, std::string> DialogAnswers;

  // Prints the title, then the text, one line each; answers OK.
  int MessageBox(std::string_view text, std::string_view title, int window_id,
                 std::uint32_t style) override;
  void RunDialog(const DialogTemplate& dialog, DialogProc& procedure) override;
  std::optional<std::string> ChooseFile(std::string_view, std::string_view) override { return std::nullopt; }
  void InvalidateClient() override {}
  void InvalidateRect(const Rect&) override {}
  bool CreatePushButton(int, std::string_view, const Rect&) override { return true; }
  void SetWindowTitle(std::string_view) override {}
  void SetPointer(Pointer) override {}
  void PostClose() override {}
  void PostQuit() override {}
  int CreateHelpInstance(std::string_view, std::string_view) override { return 0; }
  bool AssociateHelpInstance(int) override { return false; }
  int ShowHelpContents(int) override { return 1; }
  void DestroyHelpInstance(int) override {}

 private:
  std::ostream& out_;
};

}  // namespace vemo
