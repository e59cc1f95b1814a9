// The fake platform: scripted answers for message boxes, dialogs and the file dialog,
// and a record of every request, so that behaviour is tested without a screen.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/recording_presentation_space.h"

namespace vemo::test {

struct ShownMessageBox {
  std::string text;
  std::string title;
  int window_id;
  std::uint32_t style;
};

class FakeDialog;

// One scripted run of a dialog: the actions receive the dialog after its Init, and
// typically end by pressing a button ("set item 101 to '/2;/3;', press 1").
struct DialogScript {
  int expected_id;
  std::function<void(FakeDialog&)> actions;
};

// A running dialog over its template's items. Asking for an item the template lacks,
// or for one of another kind (checking a push button), fails the running test: a
// procedure and its template cannot drift apart unnoticed.
class FakeDialog final : public DialogWindow {
 public:
  FakeDialog(const DialogTemplate& dialog, DialogProc& procedure);

  // What a user does.
  // A read-only control takes no typing.
  void Type(int id, std::string_view text) {
    Item& item = Editable(id);
    if (!item.read_only) item.text = std::string(text);
  }
  void Check(int id, bool checked) { Find(id, {ItemClass::CheckBox}).checked = checked; }
  void Select(int id, int index) { Find(id, {ItemClass::ListBox}).selection = index; }
  void Press(int id);  // a push button; sends its command unless already dismissed
  void Escape();       // sends 2 (DID_CANCEL), which every dialog receives
  // Paints the dialog client (width × height pixels) into `ps`; true when the procedure painted.
  bool PaintInto(RecordingPresentationSpace& ps);

  bool dismissed() const { return dismissed_; }
  int result() const { return result_; }
  const std::string& title() const { return title_; }
  const std::vector<std::string>& ListItems(int id) const { return Find(id, {ItemClass::ListBox}).list; }
  bool ReadOnly(int id) const { return Editable(id).read_only; }

  // DialogWindow
  std::string ItemText(int id) const override { return Find(id).text; }
  void SetItemText(int id, std::string_view text) override { Find(id).text = std::string(text); }
  void SetTitle(std::string_view title) override { title_ = std::string(title); }
  bool IsChecked(int id) const override { return Find(id, {ItemClass::CheckBox}).checked; }
  void SetChecked(int id, bool checked) override { Find(id, {ItemClass::CheckBox}).checked = checked; }
  void InsertListItem(int id, std::string_view text) override {
    Find(id, {ItemClass::ListBox}).list.emplace_back(text);
  }
  int ListSelection(int id) const override { return Find(id, {ItemClass::ListBox}).selection; }
  void SetReadOnly(int id, bool read_only) override { Editable(id).read_only = read_only; }
  void Dismiss(int result) override {
    dismissed_ = true;
    result_ = result;
  }

 private:
  struct Item {
    ItemClass kind = ItemClass::Text;
    std::string text;
    bool checked = false;
    int selection = -1;
    bool read_only = false;
    std::vector<std::string> list;
  };
  // The template's item `id`, of one of `kinds` (any kind when empty). On a mismatch the
  // test fails and a scratch item stands in, so that the procedure runs on.
  Item& Find(int id, std::initializer_list<ItemClass> kinds = {}) const;
  Item& Editable(int id) const { return Find(id, {ItemClass::EntryField, ItemClass::MultiLineEdit}); }

  const DialogTemplate& template_;
  DialogProc& procedure_;
  mutable std::map<int, Item> items_;
  mutable Item scratch_;
  std::string title_;
  bool dismissed_ = false;
  int result_ = 0;
};

class FakePlatform final : public Platform {
 public:
  // Scripts, consumed in order. A request with no script left fails the running test.
  std::deque<int> message_box_answers;
  int default_message_box_answer = MBID_OK;  // used when the queue above is empty
  // Called with each message box while it is shown, before it is answered.
  std::function<void(const ShownMessageBox&)> while_message_box_shown;
  std::deque<DialogScript> dialog_scripts;
  std::deque<std::optional<std::string>> file_choices;
  std::deque<std::optional<std::string>> save_choices;  // answers of the save-file dialog
  // The filters chosen in them, from 0; where none is left, the one offered first stays.
  std::deque<int> save_filters;
  bool pictures_available = true;                       // false: RenderPng fails
  int help_instance_result = 1;  // 0: the help library cannot be loaded
  bool help_association_result = true;
  int help_contents_result = 0;
  // The theme folders, empty unless a test names them; the offered samples' record.
  std::string sample_folder;
  std::string user_theme_folder;
  std::vector<std::string> offered_samples;
  Appearance appearance;  // what the windows are drawn with; the dialogs set it

  // The record.
  std::vector<ShownMessageBox> message_boxes;
  std::vector<int> dialogs_run;       // template ids, in order
  std::vector<std::string> file_dialog_titles;
  std::vector<std::string> save_dialogs;  // "title|suggested|filter"
  NetworkViewProc* network_view = nullptr;  // the procedure of the shown view, or null
  int network_view_shows = 0;
  int network_view_updates = 0;
  // Each picture is painted into one of these; its PNG bytes are "PNG width x height".
  std::vector<RecordingPresentationSpace> pictures;
  // Each document's texts, a block's text or its cells one a line, its pictures painted
  // into `pictures`; its PDF bytes are "PDF" and those texts.
  std::vector<std::string> documents;
  int client_invalidations = 0;
  std::vector<Rect> invalidated_rects;
  struct Button {
    int id;
    std::string label;
    std::string help;
    Rect area;
  };
  std::vector<Button> buttons;
  std::vector<std::string> titles;
  bool commands_closed = false;
  std::vector<Pointer> pointers;
  int close_requests = 0;
  int quit_requests = 0;
  std::vector<std::string> help_calls;  // "create vemo22.hlp|title", "associate 1", ...

  int MessageBox(std::string_view text, std::string_view title, int window_id,
                 std::uint32_t style) override;
  void RunDialog(const DialogTemplate& dialog, DialogProc& procedure) override;
  std::optional<std::string> ChooseFile(std::string_view title, std::string_view mask) override;
  std::optional<std::string> ChooseSaveFile(std::string_view title, std::string_view suggested,
                                            std::string_view filters, int& filter) override;
  void ShowNetworkView(NetworkViewProc& view) override {
    network_view = &view;
    ++network_view_shows;
  }
  void UpdateNetworkView() override { ++network_view_updates; }
  bool RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                 std::string& png) override;
  CharBox PictureCharBox() override { return {12, 16}; }
  // Two pixels per dialog unit.
  Rect DialogClientSize(const DialogTemplate& dialog) override { return {0, 0, 2 * dialog.cx, 2 * dialog.cy}; }
  bool RenderPdf(const PrintedDocument& document, std::string& pdf) override;
  void InvalidateClient() override { ++client_invalidations; }
  void InvalidateRect(const Rect& area) override { invalidated_rects.push_back(area); }
  bool CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) override {
    buttons.push_back({id, std::string(label), std::string(help), area});
    return true;
  }
  void SetWindowTitle(std::string_view title) override { titles.emplace_back(title); }
  void SetCommandsClosed(bool closed) override { commands_closed = closed; }
  void SetPointer(Pointer pointer) override { pointers.push_back(pointer); }
  void PostClose() override { ++close_requests; }
  void PostQuit() override { ++quit_requests; }
  int CreateHelpInstance(std::string_view library, std::string_view window_title) override;
  bool AssociateHelpInstance(int instance) override;
  int ShowHelpContents(int instance) override;
  void DestroyHelpInstance(int instance) override;
  std::string SampleFolder() override { return sample_folder; }
  std::string UserThemeFolder() override { return user_theme_folder; }
  std::vector<std::string> OfferedSamples() override { return offered_samples; }
  void SetOfferedSamples(const std::vector<std::string>& names) override { offered_samples = names; }
  Appearance CurrentAppearance() const override { return appearance; }
  void SetAppearance(const Appearance& chosen) override { appearance = chosen; }

 private:
  int next_help_instance_ = 1;
};

}  // namespace vemo::test
