// A platform for the fuzz targets: no screen, message boxes answered OK (or as told), and
// every dialog answered by typing one text into one item and pressing OK.
#pragma once

#include <string>
#include <string_view>

#include "platform/null_platform.h"

namespace vemo::fuzz {

class FuzzPlatform final : public NullPlatform {
 public:
  // What the next dialog receives: `answer` typed into item `item` (none when 0), then
  // OK. The text item `shown_item` showed after Init is kept in `shown`.
  int item = 0;
  std::string answer;
  int shown_item = 0;
  std::string shown;
  int dialogs_run = 0;
  int message_boxes = 0;
  std::string last_message;
  int message_box_answer = MBID_OK;

  int MessageBox(std::string_view text, std::string_view, int, std::uint32_t) override {
    ++message_boxes;
    last_message = std::string(text);
    return message_box_answer;
  }
  void RunDialog(const DialogTemplate& dialog_template, DialogProc& procedure) override {
    ++dialogs_run;
    MemoryDialog dialog(dialog_template);
    procedure.Init(dialog);
    shown = dialog.ItemText(shown_item);
    if (dialog.dismissed()) return;
    if (item != 0) dialog.SetItemText(item, answer);
    procedure.Command(dialog, DID_OK);
  }
};

}  // namespace vemo::fuzz
