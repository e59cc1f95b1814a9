// The platform without a screen, for vemo-batch and the fuzz targets: windows, drawing
// and help do nothing, and dialogs run over item texts held in memory.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"

namespace vemo {

// A running dialog with no widgets: its items' texts and check marks, from the template.
class MemoryDialog final : public DialogWindow {
 public:
  explicit MemoryDialog(const DialogTemplate& dialog) {
    for (const DialogItem& item : dialog.items) texts_[item.id] = std::string(item.text);
  }
  std::string ItemText(int id) const override {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetItemText(int id, std::string_view text) override { texts_[id] = std::string(text); }
  void SetTitle(std::string_view) override {}
  bool IsChecked(int id) const override {
    const auto it = checked_.find(id);
    return it != checked_.end() && it->second;
  }
  void SetChecked(int id, bool checked) override { checked_[id] = checked; }
  void InsertListItem(int, std::string_view) override {}
  int ListSelection(int) const override { return -1; }
  void SetReadOnly(int, bool) override {}
  void Dismiss(int) override { dismissed_ = true; }
  bool dismissed() const { return dismissed_; }

 private:
  std::map<int, std::string> texts_;
  std::map<int, bool> checked_;
  bool dismissed_ = false;
};

// Message boxes and dialogs are the derived platform's; everything else does nothing.
// No help library is available, no picture can be made, and no theme folder is known.
class NullPlatform : public Platform {
 public:
  std::optional<std::string> ChooseFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view, std::string_view, int&) override {
    return std::nullopt;
  }
  void ShowNetworkView(NetworkViewProc&) override {}
  void UpdateNetworkView() override {}
  bool RenderPng(int, int, const std::function<void(PresentationSpace&)>&, std::string&) override {
    return false;
  }
  CharBox PictureCharBox() override { return {}; }
  Rect DialogClientSize(const DialogTemplate&) override { return {}; }
  bool RenderPdf(const PrintedDocument&, std::string&) override { return false; }
  void InvalidateClient() override {}
  void InvalidateRect(const Rect&) override {}
  bool CreatePushButton(int, std::string_view, std::string_view, const Rect&) override { return true; }
  void SetWindowTitle(std::string_view) override {}
  void SetCommandsClosed(bool) override {}
  void SetPointer(Pointer) override {}
  void PostClose() override {}
  void PostQuit() override {}
  int CreateHelpInstance(std::string_view, std::string_view) override { return 0; }
  bool AssociateHelpInstance(int) override { return false; }
  int ShowHelpContents(int) override { return 1; }
  void DestroyHelpInstance(int) override {}
  std::string SampleFolder() override { return {}; }
  std::string UserThemeFolder() override { return {}; }
  std::vector<std::string> OfferedSamples() override { return {}; }
  void SetOfferedSamples(const std::vector<std::string>&) override {}
  Appearance CurrentAppearance() const override { return appearance_; }
  void SetAppearance(const Appearance& appearance) override { appearance_ = appearance; }

 private:
  Appearance appearance_;
};

}  // namespace vemo
