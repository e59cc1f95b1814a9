// The browser's platform, over the page's elements (vemo_page.js) through page.h:
// - the main window: its title, the menu bar and the push buttons as HTML buttons, the
//   accelerators, the client painted on a canvas, its texts mirrored for screen readers;
// - message boxes and dialogs built from their templates as HTML dialogs, modal: they
//   block the program in an event loop that awaits the page (Asyncify);
// - the open-file and save-file dialogs over the page's file system, whose user folder
//   (the documents folder, as on the desktop) is kept in IndexedDB after each event;
// - the sample themes, bundled with the page, and the record of those offered.
// - help: the bundled help library in a window beside the main one.
// - the progress window (progress_window.h), the run learning in slices between its looks.
// - the network view beside the main window: its table, its diagram (and its weights as
//   a table for screen readers), its buttons, and the bar of a stepped run (view_steps.h).
// - pictures drawn on a hidden canvas as PNG, documents by our own PDF writer.
// - zoom and high contrast (page_appearance.h).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/client_events.h"
#include "platform/menu.h"
#include "platform/platform.h"
#include "platform/web/page.h"

namespace vemo::web {

// Where the page keeps the user's files, as the desktop's home.
inline constexpr std::string_view HomeFolder = "/home/web_user";
// Where the page's bundled data (sample themes, help) lies.
inline constexpr std::string_view DataFolder = "/usr/share/vemo";

class WebPlatform final : public Platform {
 public:
  WebPlatform(std::string_view title, std::span<const PullDown> menu, std::span<const Accelerator> accelerators);

  // The client window's behaviour, which receives the main window's events.
  void SetClientEvents(ClientEvents& events);
  // Runs the main window's event loop until PostQuit.
  void Run();

  int MessageBox(std::string_view text, std::string_view title, int window_id, std::uint32_t style) override;
  void RunDialog(const DialogTemplate& dialog, DialogProc& procedure) override;
  std::optional<std::string> ChooseFile(std::string_view title, std::string_view mask) override;
  std::optional<std::string> ChooseSaveFile(std::string_view title, std::string_view suggested,
                                            std::string_view filters, int& filter) override;
  void ShowNetworkView(NetworkViewProc& view) override;
  void UpdateNetworkView() override;
  bool RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                 std::string& png) override;
  CharBox PictureCharBox() override;
  Rect DialogClientSize(const DialogTemplate& dialog) override;
  bool RenderPdf(const PrintedDocument& document, std::string& pdf) override;
  void InvalidateClient() override { dirty_ = true; }
  void InvalidateRect(const Rect&) override { dirty_ = true; }
  bool CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) override;
  void SetWindowTitle(std::string_view title) override;
  void SetCommandsClosed(bool closed) override;
  void SetPointer(Pointer pointer) override;
  void PostClose() override { close_requested_ = true; }
  void PostQuit() override { quit_ = true; }
  // One help instance at a time, 1, over the help library bundled in DataFolder.
  int CreateHelpInstance(std::string_view library, std::string_view window_title) override;
  bool AssociateHelpInstance(int instance) override { return instance == HelpInstance && !help_.empty(); }
  int ShowHelpContents(int instance) override;
  void DestroyHelpInstance(int instance) override;
  std::string SampleFolder() override { return std::string(DataFolder); }
  std::string UserThemeFolder() override;
  std::vector<std::string> OfferedSamples() override;
  void SetOfferedSamples(const std::vector<std::string>& names) override;
  Appearance CurrentAppearance() const override { return appearance_; }
  // Kept in the page, which is redrawn with it.
  void SetAppearance(const Appearance& appearance) override;

  // Paints the client when a repaint was asked for, then awaits the page's next event.
  EventKind Pump();
  // Paints the client when a repaint was asked for, lets the page run once, and returns
  // the first of the user's events meanwhile (None when there was none).
  EventKind Breathe();

 private:
  void PaintClient();
  // After each event of the main window: the menu items enabled as the client says, and
  // what the event wrote kept in IndexedDB.
  void AfterEvent();

  static constexpr int HelpInstance = 1;

  std::span<const PullDown> menu_;
  std::string help_;        // the help library's HTML; empty without an instance
  std::string help_title_;
  ClientEvents* events_ = nullptr;
  NetworkViewProc* view_ = nullptr;  // the network view's procedure while it is open
  int chosen_row_ = -1;              // the neuron chosen in the view's table, -1 for none
  Appearance appearance_;
  bool dirty_ = true;
  bool quit_ = false;
  bool close_requested_ = false;
  bool commands_closed_ = false;
};

}  // namespace vemo::web
