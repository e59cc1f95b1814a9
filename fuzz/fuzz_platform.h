// A platform for the fuzz targets: no screen, message boxes answered OK, and every
// dialog answered by typing one text into one item and pressing OK.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vemo::fuzz {

class AnsweringDialog final : public DialogWindow {
 public:
  std::string ItemText(int id) const override {
    const auto item = texts_.find(id);
    return item == texts_.end() ? std::string() : item->second;
  }
  void SetItemText(int id, std::string_view text) override { texts_[id] = std::string(text); }
  void SetTitle(std::string_view) override {}
  bool IsChecked(int) const override { return false; }
  void SetChecked(int, bool) override {}
  void InsertListItem(int, std::string_view) override {}
  int ListSelection(int) const override { return -1; }
  void SetReadOnly(int, bool) override {}
  void Dismiss(int) override { dismissed = true; }

  bool dismissed = false;

 private:
  std::map<int, std::string> texts_;
};

class FuzzPlatform final : public Platform {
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

  int MessageBox(std::string_view text, std::string_view, int, std::uint32_t) override {
    ++message_boxes;
    last_message = std::string(text);
    return MBID_OK;
  }
  void RunDialog(const DialogTemplate&, DialogProc& procedure) override {
    ++dialogs_run;
    AnsweringDialog dialog;
    procedure.Init(dialog);
    shown = dialog.ItemText(shown_item);
    if (dialog.dismissed) return;
    if (item != 0) dialog.SetItemText(item, answer);
    procedure.Command(dialog, DID_OK);
  }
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
};

}  // namespace vemo::fuzz
