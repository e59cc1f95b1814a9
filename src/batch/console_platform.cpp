// Message boxes printed, dialogs answered from their script.
#include "batch/console_platform.h"

namespace vemo {
namespace {

// A running dialog without a screen: item texts and check marks in memory.
class ConsoleDialog final : public DialogWindow {
 public:
  explicit ConsoleDialog(const DialogTemplate& dialog) {
    for (const DialogItem& item : dialog.items) texts_[item.id] = std::string(item.text);
  }
  std::string ItemText(int id) const override {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetItemText(int id, std::string_view text) override { texts_[id] = std::string(text); }
  void SetTitle(std::string_view) override {}
  bool IsChecked(int id) const override { return checked_.count(id) != 0 && checked_.at(id); }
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

}  // namespace

int ConsolePlatform::MessageBox(std::string_view text, std::string_view title, int, std::uint32_t) {
  out_ << title << '\n' << text << '\n';
  return MBID_OK;
}

void ConsolePlatform::RunDialog(const DialogTemplate& dialog, DialogProc& procedure) {
  ConsoleDialog running(dialog);
  procedure.Init(running);
  for (const auto& [id, text] : DialogAnswers) running.SetItemText(id, text);
  DialogAnswers.clear();
  procedure.Command(running, DID_OK);
  if (!running.dismissed()) procedure.Command(running, DID_CANCEL);
}

}  // namespace vemo
