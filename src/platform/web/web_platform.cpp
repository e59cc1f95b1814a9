// The browser's platform: the main window's elements, its event loop, message boxes,
// file choosers over the page's file system, and the record of the samples offered.
#include "platform/web/web_platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/web/canvas_presentation_space.h"
#include "platform/web/page_appearance.h"
#include "platform/web/page_pictures.h"
#include "platform/web/pdf_document.h"
#include "platform/web/template_dialog.h"
#include "platform/web/view_steps.h"

namespace vemo::web {
namespace {

// The client's width, the desktop's; its height is the canvas's (index.html), the
// desktop's 400-pixel frame less its menu bar.
constexpr std::int32_t ClientWidth = 640;

// OfferedSamples and SetOfferedSamples share this key; a changed key would no longer find the
// records already stored in browsers.
constexpr const char* OfferedKey = "vemo.echantillons-proposes";
// The room the network view gives its diagram, which may ask for more.
constexpr Rect ViewDiagramRoom = {0, 0, 360, 360};

// The break goes between lines, none after the last: "a" and "b" give "a\nb", the form
// OfferedSamples splits again. No lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// Whether the file name `name` fits `mask`: "*." takes the names without an extension,
// "*.EXT" those ending so, anything else every name.
bool Fits(std::string_view name, std::string_view mask) {
  // Tested first, because the next test would also accept this mask and then look for names that
  // end in a dot.
  if (mask == "*.") return name.find('.') == std::string_view::npos;
  // Dropping the star leaves the dot and the extension, so "*.TXT" takes "A.TXT" but not "ATXT".
  // Letter case counts.
  if (mask.starts_with("*.")) return name.ends_with(mask.substr(1));
  return true;
}

// The dialog that lists the files of a folder and returns the one chosen.
constexpr int FileListId = 10;
// Links the entry field in ChooseSaveFile's template to the procedure that reads it, so both must
// use the same number.
constexpr int FileNameId = 11;

// The list is filled in the order of names_ and the page's selection is used as an index into it,
// so the names must not be reordered once Init has run. Chosen stays empty unless OK closed the
// dialog.
class FileListProc final : public DialogProc {
 public:
  explicit FileListProc(std::vector<std::string> names) : names_(std::move(names)) {}
  void Init(DialogWindow& dialog) override {
    for (const std::string& name : names_) dialog.InsertListItem(FileListId, name);
  }
  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_OK) {
      const int chosen = dialog.ListSelection(FileListId);
      if (chosen < 0) return;  // nothing chosen yet: the dialog stays
      chosen_ = names_[static_cast<std::size_t>(chosen)];
    }
    // An id other than OK arrives here with chosen_ still empty, which the caller takes as a
    // cancel.
    dialog.Dismiss(id);
  }
  const std::optional<std::string>& Chosen() const { return chosen_; }

 private:
  std::vector<std::string> names_;
  std::optional<std::string> chosen_;
};

// The dialog that asks for a file name, starting on a suggested one.
class FileNameProc final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_OK) {
      std::string name = dialog.ItemText(FileNameId);
      // A slash would turn the name into a path, and the caller joins it to its folder. A refused
      // name leaves the dialog open for another try.
      if (name.empty() || name.find('/') != std::string::npos) return;
      chosen_ = std::move(name);
    }
    dialog.Dismiss(id);
  }
  const std::optional<std::string>& Chosen() const { return chosen_; }

 private:
  std::optional<std::string> chosen_;
};

}  // namespace

// The menu is kept as a span, not copied, and AfterEvent walks it after each event: its storage
// must outlive the platform. The accelerators are read only here.
WebPlatform::WebPlatform(std::string_view title, std::span<const PullDown> menu,
                         std::span<const Accelerator> accelerators)
    : menu_(menu), appearance_(StoredAppearance()) {
  ApplyAppearance(appearance_);
  SetWindowTitle(title);
  vemo_set_user_folder(UserThemeFolder().c_str());
  for (const PullDown& pull_down : menu) {
    vemo_add_pull_down(std::string(pull_down.text).c_str());
    for (const MenuItem& item : pull_down.items) vemo_add_menu_item(item.id, std::string(item.text).c_str());
  }
  for (const Accelerator& accelerator : accelerators) {
    vemo_add_accelerator(static_cast<int>(accelerator.key), accelerator.command);
  }
}

// Keeps a pointer, so `events` must outlive its use here. Call this before Run, whose Close,
// Command and MouseMove branches use the pointer without a test.
void WebPlatform::SetClientEvents(ClientEvents& events) {
  events_ = &events;
  events.LayOutPanel(PageCharBox(), ClientWidth, vemo_canvas_height(), 0);
}

void WebPlatform::Run() {
  // Sets the menu items' state before the first event, which would otherwise be awaited with the
  // items as they were created.
  AfterEvent();
  while (!quit_) {
    // PostClose only raises a flag, so Close is called from this loop, after the handler that
    // asked for it has returned. It need not quit: the loop goes on until PostQuit has been
    // called.
    if (close_requested_) {
      close_requested_ = false;
      events_->Close();
    } else {
      switch (const EventKind kind = Pump()) {
        case EventKind::Command:
          events_->Command(EventField("id"));
          // A command may have changed what the network view shows, so the view is filled again;
          // without an open view this does nothing.
          UpdateNetworkView();
          break;
        case EventKind::MouseMove: events_->MouseMove(EventField("x"), EventField("y")); break;
        case EventKind::ViewCommand:
          if (view_ != nullptr) view_->Command(EventField("id"));
          UpdateNetworkView();
          break;
        case EventKind::ViewTick:
          if (view_ != nullptr) view_->TickRow(EventField("row"), EventField("on") != 0);
          UpdateNetworkView();
          break;
        case EventKind::ViewClosed:
          // Gone first: a stepped run the close stops shows its end in no window.
          if (NetworkViewProc* closed = std::exchange(view_, nullptr)) closed->Closed();
          break;
        default:
          // A modal window's event arrives only while it runs.
          if (view_ != nullptr && StepEvent(*view_, kind, chosen_row_) && kind != EventKind::ViewRowChosen) {
            // A chosen row is left out above since StepEvent has already renewed the explanation,
            // and a refill would rebuild the table that has the focus.
            UpdateNetworkView();
          } else if (const std::optional<Appearance> zoomed = ZoomKeyAppearance(kind, appearance_)) {
            SetAppearance(*zoomed);
          }
          break;
      }
    }
    AfterEvent();
  }
  // The loop can end with a repaint still pending, so the client is painted once more before the
  // page is told that the program has ended.
  PaintClient();
  vemo_end_page();
}

// Painting comes before the wait: a change made by the last handler would otherwise stay unseen
// until the user did something. Modal loops wait through here too, which keeps the main window
// painted behind them.
EventKind WebPlatform::Pump() {
  if (dirty_) PaintClient();
  return NextEvent();
}

// Yield must come between the painting and the poll: it gives the browser its turn to show the
// canvas and queue events. Unlike Pump this does not wait for an event, so WebProgressWindow can
// go back to its work.
EventKind WebPlatform::Breathe() {
  if (dirty_) PaintClient();
  Yield();
  return PollEvent();
}

void WebPlatform::PaintClient() {
  // Cleared before painting, so that a repaint requested while the client paints is kept for the
  // next turn.
  dirty_ = false;
  if (events_ == nullptr) return;
  const std::int32_t height = vemo_canvas_height();
  CanvasPresentationSpace ps = ZoomedCanvas("vemo-canvas", ClientWidth, height, appearance_.high_contrast);
  events_->Paint(ps, ps.WindowRect());
  std::vector<std::string> parameters, status, help;
  for (const ReadableText& text : events_->ReadableTexts()) {
    // Roles other than parameter and status line fall to the help bar. The three texts are set
    // even when empty, which removes what an earlier painting left.
    auto& lines = text.role == ReadableRole::Parameter ? parameters : text.role == ReadableRole::StatusLine ? status : help;
    lines.push_back(text.text);
  }
  vemo_set_readable("vemo-parameters", Joined(parameters).c_str());
  vemo_set_readable("vemo-status", Joined(status).c_str());
  vemo_set_readable("vemo-help-bar", Joined(help).c_str());
}

void WebPlatform::AfterEvent() {
  // While the commands are closed, as during a progress window, the items' state is left alone.
  // The files are still persisted below.
  if (events_ != nullptr && !commands_closed_) {
    for (const PullDown& pull_down : menu_) {
      for (const MenuItem& item : pull_down.items) {
        // Items with id 0 carry no command, so the client is not asked about them.
        if (item.id != 0) vemo_set_item_enabled(item.id, events_->ItemEnabled(item.id) ? 1 : 0);
      }
    }
  }
  vemo_persist();
}

// Keeps a pointer to `view`, which must stay alive until its Closed is called or another view
// takes its place.
void WebPlatform::ShowNetworkView(NetworkViewProc& view) {
  view_ = &view;
  UpdateNetworkView();
}

// Refills the whole window from the procedure rather than changing parts of it, so that any caller
// can use it after any change. With no view open it returns at once, which spares the callers a
// test.
void WebPlatform::UpdateNetworkView() {
  if (view_ == nullptr) return;
  const TextTable neurons = view_->Neurons();
  const Rect diagram = view_->DiagramSize(ViewDiagramRoom, PageCharBox());
  const std::int32_t width = diagram.right - diagram.left;
  // The program's y runs upwards, so the height is top less bottom: a diagram that keeps to the
  // room offered is 360 - 0 = 360 high.
  const std::int32_t height = diagram.top - diagram.bottom;
  vemo_view_begin(neurons.summary.c_str(), width, height, view_->ExportNote().c_str(), neurons.tick_column);
  for (std::size_t k = 0; k < neurons.headers.size(); ++k) {
    // Headers and alignments are parallel lists; there must be an alignment for each header.
    vemo_view_header(neurons.headers[k].c_str(), neurons.alignments[k] == Alignment::Right ? 1 : 0);
  }
  for (std::size_t r = 0; r < neurons.rows.size(); ++r) {
    // `ticks` is read only when the table has a tick column, and must then hold one entry per row.
    const Tick tick = neurons.tick_column >= 0 ? neurons.ticks[r] : Tick::None;
    // Three states for the page: -1 for a row without a tick box, 1 for a ticked one, 0 for one
    // not ticked.
    vemo_view_row(tick == Tick::None ? -1 : tick == Tick::On ? 1 : 0);
    for (const std::string& cell : neurons.rows[r]) vemo_view_cell(cell.c_str());
  }
  const auto buttons = [this](std::span<const ViewButton> row) {
    for (const ViewButton& button : row) {
      vemo_view_button(button.command, std::string(button.label).c_str(), view_->ButtonOpen(button.command) ? 1 : 0);
    }
  };
  buttons(view_->Buttons());
  CanvasPresentationSpace ps = ZoomedCanvas("vemo-view-diagram", width, height, appearance_.high_contrast);
  view_->PaintDiagram(ps, appearance_.high_contrast);
  MirrorTable("vemo-view-diagram", *view_->DiagramTable());
  ShowSteps(*view_, chosen_row_);
  vemo_view_end();
}

void WebPlatform::SetAppearance(const Appearance& appearance) {
  // The zoom is bounded before it is kept or applied, so appearance_ and the page hold the same
  // value.
  appearance_ = {BoundedZoom(appearance.zoom_percent), appearance.high_contrast};
  ApplyAppearance(appearance_);
  dirty_ = true;
  // The flag above covers the main canvas alone, which the next Pump or Breathe repaints; the
  // network view has no such flag and is refilled now.
  UpdateNetworkView();
}

// Splits `style` into its button and icon groups and whether the second button is the default. The
// window id is not used.
int WebPlatform::MessageBox(std::string_view text, std::string_view title, int, std::uint32_t style) {
  vemo_message_box(std::string(text).c_str(), std::string(title).c_str(), static_cast<int>(style & MB_BUTTON_MASK),
                   static_cast<int>(style & MB_ICON_MASK), (style & MB_DEFBUTTON2) != 0 ? 1 : 0);
  // Events other than the answer are dropped, which makes the box modal for the program. The id is
  // read right after the loop, while the answer is still the current event.
  while (Pump() != EventKind::Answer) {
  }
  return EventField("id");
}

void WebPlatform::RunDialog(const DialogTemplate& dialog, DialogProc& procedure) {
  RunTemplateDialog(*this, dialog, procedure);
}

std::optional<std::string> WebPlatform::ChooseFile(std::string_view title, std::string_view mask) {
  const std::string folder = UserThemeFolder();
  std::vector<std::string> names;
  std::error_code error;
  // With an error code a folder that cannot be opened yields no entries instead of an exception,
  // so the dialog opens with an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && Fits(name, mask)) names.push_back(name);
  }
  // The file system gives its entries in no set order. Sorting compares character codes, so
  // capitals come before small letters, and it must precede the move into the procedure.
  std::sort(names.begin(), names.end());
  const std::string heading = "Fichiers de " + folder + " :";
  const DialogItem items[] = {
      {ItemClass::Text, 3, heading, 4, 86, 192, 8, 0},
      {ItemClass::ListBox, FileListId, "", 4, 24, 192, 60, ItemTabStop},
      {ItemClass::PushButton, DID_OK, "OK", 40, 4, 50, 14, ItemTabStop | ItemDefault},
      {ItemClass::PushButton, DID_CANCEL, "Annuler", 110, 4, 50, 14, ItemTabStop},
  };
  // In dialog units: the buttons take 4 to 18, the list 24 to 84 and the heading 86 to 94 of the
  // 98 high. A taller list needs the heading and this height moved with it.
  const DialogTemplate dialog{0, title, 0, 0, 200, 98, FrameTitleBar, items};
  FileListProc procedure(std::move(names));
  RunDialog(dialog, procedure);
  if (!procedure.Chosen()) return std::nullopt;
  return folder + "/" + *procedure.Chosen();
}

// Only picks a path; nothing is written here. The filters are not used, and the caller's filter
// index stays as it was.
std::optional<std::string> WebPlatform::ChooseSaveFile(std::string_view title, std::string_view suggested,
                                                       std::string_view, int&) {
  const std::filesystem::path path(suggested);
  // A suggested "/a/b.txt" gives the folder "/a" and the name "b.txt"; a bare "b.txt" falls back
  // to the user's folder. The dialog lets the user change the name but not the folder.
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : UserThemeFolder();
  const std::string heading = "Nom du fichier dans " + folder + " :";
  const std::string name = path.filename().string();
  const DialogItem items[] = {
      {ItemClass::Text, 3, heading, 4, 46, 192, 8, 0},
      {ItemClass::EntryField, FileNameId, name, 4, 30, 192, 12, ItemTabStop | EntryMargin},
      {ItemClass::PushButton, DID_OK, "OK", 40, 4, 50, 14, ItemTabStop | ItemDefault},
      {ItemClass::PushButton, DID_CANCEL, "Annuler", 110, 4, 50, 14, ItemTabStop},
  };
  const DialogTemplate dialog{0, title, 0, 0, 200, 58, FrameTitleBar, items};
  FileNameProc procedure;
  RunDialog(dialog, procedure);
  if (!procedure.Chosen()) return std::nullopt;
  return folder + "/" + *procedure.Chosen();
}

int WebPlatform::CreateHelpInstance(std::string_view library, std::string_view window_title) {
  std::ifstream file(std::string(DataFolder) + "/" + std::string(library), std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string html((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) html.clear();
  // Zero means failure. An earlier instance's text and title are untouched, as they are replaced
  // only once the new text has been read.
  if (html.empty()) return 0;
  help_ = std::move(html);
  help_title_ = window_title;
  return HelpInstance;
}

// Returns 0 for success and 1 for failure, the reverse of CreateHelpInstance, where 0 is the
// failure.
int WebPlatform::ShowHelpContents(int instance) {
  if (!AssociateHelpInstance(instance)) return 1;
  vemo_show_help(help_title_.c_str(), help_.c_str());
  return 0;
}

void WebPlatform::DestroyHelpInstance(int instance) {
  if (instance != HelpInstance) return;
  vemo_close_help();
  // The empty text is what marks the instance as gone: AssociateHelpInstance then refuses the id.
  help_.clear();
}

bool WebPlatform::RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                            std::string& png) {
  return RenderPagePng(width, height, paint, png);
}

bool WebPlatform::RenderPdf(const PrintedDocument& document, std::string& pdf) {
  return RenderPdfDocument(document, PageCharBox(), pdf);
}

CharBox WebPlatform::PictureCharBox() { return PageCharBox(); }

Rect WebPlatform::DialogClientSize(const DialogTemplate& dialog) {
  // No least size is given, so this is what the template's units alone come to; a procedure with a
  // larger LeastClientSize gets a larger dialog when it runs.
  const PixelSize size = DialogPixels(dialog);
  return {0, 0, size.width, size.height};
}

bool WebPlatform::CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) {
  // The client may move the button to fit its width; before SetClientEvents there is no client to
  // ask, and the area is used as given.
  const Rect placed = events_ != nullptr ? events_->ChildArea(area, ClientWidth) : area;
  vemo_add_push_button(id, std::string(label).c_str(), std::string(help).c_str(), placed.left, placed.bottom,
                       placed.right, placed.top);
  return true;
}

void WebPlatform::SetWindowTitle(std::string_view title) { vemo_set_title(std::string(title).c_str()); }

void WebPlatform::SetCommandsClosed(bool closed) {
  // The flag stops AfterEvent from setting single items while the page holds them closed. After
  // reopening, the next AfterEvent asks the client for their state again.
  commands_closed_ = closed;
  vemo_set_commands_closed(closed ? 1 : 0);
}

void WebPlatform::SetPointer(Pointer pointer) { vemo_set_pointer_wait(pointer == Pointer::Wait ? 1 : 0); }

std::string WebPlatform::UserThemeFolder() { return std::string(HomeFolder) + "/Documents/Vemo"; }

std::vector<std::string> WebPlatform::OfferedSamples() {
  const int length = vemo_stored(OfferedKey);
  std::vector<std::string> names;
  // A negative length means that nothing was ever stored, which gives the same empty list as a
  // stored empty text.
  if (length < 0) return names;
  const std::string text = TakeText(length);
  std::size_t from = 0;
  while (from < text.size()) {
    // The last name has no break after it: find then returns npos, and min brings it back to the
    // text's size. For "a\nb" the ends are 1 and 3, and `from` goes 0, 2, 4, which stops the loop.
    const std::size_t end = std::min(text.find('\n', from), text.size());
    names.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return names;
}

// Replaces the whole record, so `names` must also hold the samples offered before. A name must not
// contain a line break, since that is what separates them.
void WebPlatform::SetOfferedSamples(const std::vector<std::string>& names) {
  vemo_store(OfferedKey, Joined(names).c_str());
}

}  // namespace vemo::web
