// The Qt backend's services, each over the frame window or the application.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>

#include "platform/client_events.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/help_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/resource_files.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/theme_file_dialog.h"
#include "platform/qt/user_folders.h"
#include "platform/qt/widget_contrast.h"

namespace vemo::qt {

// Error code of ShowHelpContents for an instance that does not exist.
constexpr int HelpInstanceUnknown = 1;

// The frame is a widget, so a QApplication must exist before this object is made. One handler
// serves each change of zoom or contrast: it reads both again from appearance_ and hands them on
// together. The frame is the connection's context, so the handler goes when the frame does.
QtPlatform::QtPlatform(std::string_view title, std::span<const PullDown> menu,
                       std::span<const Accelerator> accelerators)
    : frame_(std::make_unique<MainFrame>(menu, accelerators)) {
  frame_->setWindowTitle(ToQString(title));
  appearance_.AddZoomKeys(*frame_);
  QObject::connect(&appearance_, &AppearanceControl::Changed, frame_.get(), [this] {
    const Contrast contrast = appearance_.HighContrast() ? Contrast::High : Contrast::Standard;
    ApplyWidgetContrast(contrast);
    frame_->SetAppearance(appearance_.Factor(*frame_), contrast);
  });
}

// Override cursors are stacked in the application, not in this object, so a wait pointer still set
// here would outlast it.
QtPlatform::~QtPlatform() {
  if (wait_pointer_) QApplication::restoreOverrideCursor();
}

// Only the address is kept, here for the push buttons and PostClose and once more in the frame, so
// `events` has to live as long as either can call it.
void QtPlatform::SetClientEvents(ClientEvents& events) {
  events_ = &events;
  frame_->SetEvents(&events);
}

void QtPlatform::ShowMainWindow() {
  frame_->show();
  frame_->Place();
  // The frame, not the client area, takes the place and size: again once it is known.
  WhenFramed(*frame_, [frame = frame_.get()] { frame->Place(); });
  frame_->raise();
  frame_->activateWindow();
}

int QtPlatform::MessageBox(std::string_view text, std::string_view title, int /*window_id*/,
                           std::uint32_t style) {
  const int answer = RunMessageBox(frame_.get(), text, title, style, appearance_.Factor(*frame_));
  ReactivateFrame();
  return answer;
}

void QtPlatform::RunDialog(const DialogTemplate& dialog, DialogProc& procedure) {
  TemplateDialog running(dialog, procedure, frame_.get());
  running.FollowAppearance(appearance_);
  running.Run();
  ReactivateFrame();
}

// An empty result means nothing was chosen, and the remembered folder then stays as it was. The
// keyboard goes back to the frame either way.
std::optional<std::string> QtPlatform::ChooseFile(std::string_view title, std::string_view mask) {
  const std::optional<QString> chosen =
      ChooseFileName(frame_.get(), ToQString(title), ToQString(mask), ThemeDialogFolder(settings_), appearance_.Factor(*frame_));
  ReactivateFrame();
  if (!chosen) return std::nullopt;
  RememberThemeFolder(settings_, *chosen);
  return ToUtf8(*chosen);
}

std::string QtPlatform::SampleFolder() { return ToUtf8(FindDataFolder()); }

std::string QtPlatform::UserThemeFolder() { return ToUtf8(UserThemeFolderPath()); }

std::vector<std::string> QtPlatform::OfferedSamples() {
  std::vector<std::string> names;
  for (const QString& name : OfferedSampleNames(settings_)) names.push_back(ToUtf8(name));
  return names;
}

void QtPlatform::SetOfferedSamples(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << ToQString(name);
  SetOfferedSampleNames(settings_, list);
}

std::optional<std::string> QtPlatform::ChooseSaveFile(std::string_view title, std::string_view suggested,
                                                      std::string_view filters, int& filter) {
  // The dialog belongs to the network view while that is showing, otherwise to the frame, and
  // takes its zoom factor from the same window. The cast gives both branches one pointer type.
  QWidget* owner = view_ != nullptr && view_->isVisible() ? static_cast<QWidget*>(view_.get()) : frame_.get();
  const std::optional<QString> chosen = ChooseSaveFileName(owner, ToQString(title), ToQString(suggested),
                                                           ToQString(filters), filter, appearance_.Factor(*owner));
  if (!chosen) return std::nullopt;
  return ToUtf8(*chosen);
}

// The window is made on the first call and kept, so `view` is taken from that call only; later
// calls fill and raise the same window.
void QtPlatform::ShowNetworkView(NetworkViewProc& view) {
  const bool first = view_ == nullptr;
  if (first) {
    view_ = std::make_unique<NetworkViewWindow>(view, frame_.get());
    view_->FollowAppearance(appearance_);
  }
  // Filled first: the table's width is part of the least room the view needs. Placed at
  // each opening, at the zoom in force.
  view_->Refresh();
  // A view that is already open stays where the user has put it.
  if (!view_->isVisible()) view_->PlaceBeside(*frame_);
  view_->show();
  view_->raise();
  view_->activateWindow();
}

// A hidden view is skipped, since ShowNetworkView fills it again before showing it.
void QtPlatform::UpdateNetworkView() {
  if (view_ != nullptr && view_->isVisible()) view_->Refresh();
}

bool QtPlatform::RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                           std::string& png) {
  return RenderPngPicture(width, height, paint, png);
}

CharBox QtPlatform::PictureCharBox() { return PictureTextBox(); }

Rect QtPlatform::DialogClientSize(const DialogTemplate& dialog) { return DialogClientPixels(dialog); }

bool QtPlatform::RenderPdf(const PrintedDocument& document, std::string& pdf) { return RenderPdfDocument(document, pdf); }

void QtPlatform::ReactivateFrame() {
  if (frame_->isVisible()) frame_->activateWindow();
}

void QtPlatform::InvalidateClient() {
  // The whole client is asked for when the panel's texts change: it shows the newest.
  frame_->Client().FollowNewest();
  frame_->Client().update();
  frame_->Client().AnnounceTexts();
}

// Unlike InvalidateClient, this repaints one area, converted to the widget's coordinates, and does
// not call FollowNewest.
void QtPlatform::InvalidateRect(const Rect& area) {
  ClientWidget& client = frame_->Client();
  client.update(client.ToQt(area));
  client.AnnounceTexts();
}

// The client widget is the button's parent and deletes it. The click looks up events_ when it
// happens, so buttons may be made before SetClientEvents; until then a click does nothing.
bool QtPlatform::CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) {
  ClientWidget& client = frame_->Client();
  auto* button = new QPushButton(ToQString(label), &client);
  button->setAccessibleDescription(ToQString(help));
  QObject::connect(button, &QPushButton::clicked, &client, [this, id] {
    if (events_ != nullptr) events_->Command(id);
  });
  client.AddChild(button, area);
  return true;
}

void QtPlatform::SetWindowTitle(std::string_view title) { frame_->setWindowTitle(ToQString(title)); }

// The guard in closed_ is the state: commands are closed while it exists. Calls are not counted,
// so after true, true, a single false opens them again.
void QtPlatform::SetCommandsClosed(bool closed) {
  if (!closed) {
    closed_.reset();
  } else if (!closed_) {
    closed_.emplace(*frame_);
  }
}

// wait_pointer_ keeps at most one wait cursor of this object on the application's stack. Without
// it, Wait, Wait, Arrow would push two and pop one, leaving the wait pointer up.
void QtPlatform::SetPointer(Pointer pointer) {
  if (pointer == Pointer::Wait && !wait_pointer_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    wait_pointer_ = true;
  } else if (pointer == Pointer::Arrow && wait_pointer_) {
    QApplication::restoreOverrideCursor();
    wait_pointer_ = false;
  }
}

// Queued, so the caller returns before Close runs from the event loop. The call is dropped if the
// frame is destroyed first.
void QtPlatform::PostClose() {
  QMetaObject::invokeMethod(
      frame_.get(), [this] { if (events_ != nullptr) events_->Close(); }, Qt::QueuedConnection);
}

void QtPlatform::PostQuit() {
  // exit, not quit: quit would first ask every window to close, and the frame's close
  // is the confirmation request.
  QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Returns 0 when the library does not load, which uses up no number. Otherwise numbers count
// upwards and are not given out again after DestroyHelpInstance.
int QtPlatform::CreateHelpInstance(std::string_view library, std::string_view window_title) {
  auto instance = std::make_unique<HelpInstance>(FindHelpLibrary(ToQString(library)),
                                                 ToQString(window_title));
  if (!instance->IsLoaded()) return 0;
  instance->FollowAppearance(appearance_);
  const int id = next_help_instance_++;
  help_[id] = std::move(instance);
  return id;
}

// Only tells whether the instance exists; nothing is recorded.
bool QtPlatform::AssociateHelpInstance(int instance) { return Help(instance) != nullptr; }

// Here 0 means success, the reverse of CreateHelpInstance.
int QtPlatform::ShowHelpContents(int instance) {
  HelpInstance* help = Help(instance);
  if (help == nullptr) return HelpInstanceUnknown;
  help->ShowContents(frame_.get());
  return 0;
}

void QtPlatform::DestroyHelpInstance(int instance) { help_.erase(instance); }

// Uses find because operator[] would add an empty entry for an unknown number. The map keeps
// ownership, so the pointer is good until DestroyHelpInstance.
HelpInstance* QtPlatform::Help(int instance) const {
  const auto it = help_.find(instance);
  return it == help_.end() ? nullptr : it->second.get();
}

}  // namespace vemo::qt
