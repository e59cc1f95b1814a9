// Message boxes printed, dialogs answered from their script.
#include "batch/console_platform.h"

namespace vemo {

int ConsolePlatform::MessageBox(std::string_view text, std::string_view title, int, std::uint32_t) {
  out_ << title << '\n' << text << '\n';
  return MBID_OK;
}

void ConsolePlatform::RunDialog(const DialogTemplate& dialog, DialogProc& procedure) {
  MemoryDialog running(dialog);
  procedure.Init(running);
  for (const auto& [id, text] : DialogAnswers) running.SetItemText(id, text);
  DialogAnswers.clear();
  procedure.Command(running, DID_OK);
  if (!running.dismissed()) procedure.Command(running, DID_CANCEL);
}

}  // namespace vemo
