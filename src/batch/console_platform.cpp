// Message boxes printed, dialogs answered from their script.
#include "batch/console_platform.h"

#include "status/visible_text.h"

namespace vemo {

int ConsolePlatform::MessageBox(std::string_view text, std::string_view title, int, std::uint32_t) {
  // Theme texts are shown as in a report: no control character reaches the terminal.
  out_ << VisibleText(title) << '\n' << VisibleText(text) << '\n';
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
