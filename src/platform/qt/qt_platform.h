// The Qt 6 Widgets backend of the Platform interface. It implements:
//  - the frame window: title, the menu bar and accelerators it is given, icon,
//    placement 640 x 400 at x 0, 100 pixels above the screen's bottom, close requests;
//  - the client window: painting through a presentation space in the program's
//    coordinates (y up, CLR_ colours), pointer tracking, push buttons;
//  - message boxes (QMessageBox, French buttons through Qt's translations);
//  - modal dialogs built from templates (template_dialog.h);
//  - the open-file dialog (Qt's own, names without extension for the mask "*."), in the
//    folder of the last theme chosen, remembered between runs;
//  - the theme folders: the data folder's samples, "Vemo" in the documents folder;
//  - the wait and arrow pointers, repaint requests, close and quit requests, the main
//    window's commands closed and opened;
//  - help instances showing the HTML help library in a text browser;
//  - the save-file dialog (Qt's own, its type of file chosen among the filters given),
//    the network view window beside the frame, PNG pictures over a QImage, and printed
//    documents as PDF through QPdfWriter;
//  - the windows' zoom and high-contrast colours, which every window follows;
//  - what is remembered between runs, in the user's settings file.
#pragma once

#include <QPointer>
#include <map>
#include <memory>

#include "platform/platform.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/closed_commands.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/user_settings.h"

namespace vemo {
class ClientEvents;
}

namespace vemo::qt {

class HelpInstance;
class NetworkViewWindow;

class QtPlatform final : public Platform {
 public:
  // Builds the frame window, hidden, with `title`, `menu` and `accelerators` (which must
  // outlive it; none by default). A QApplication must exist.
  explicit QtPlatform(std::string_view title, std::span<const PullDown> menu = {},
                      std::span<const Accelerator> accelerators = {});
  ~QtPlatform() override;
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  // Connects the client window's behaviour; it must outlive this object's windows.
  void SetClientEvents(ClientEvents& events);
  // Places, shows and activates the frame window.
  void ShowMainWindow();
  MainFrame& Frame() { return *frame_; }
  // What every window is drawn with; main sets where it is kept between runs.
  AppearanceControl& Appearances() { return appearance_; }
  // What is remembered between runs, from the user's settings file.
  UserSettings& Settings() { return settings_; }

  int MessageBox(std::string_view text, std::string_view title, int window_id,
                 std::uint32_t style) override;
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
  void InvalidateClient() override;
  void InvalidateRect(const Rect& area) override;
  bool CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) override;
  void SetWindowTitle(std::string_view title) override;
  void SetCommandsClosed(bool closed) override;
  void SetPointer(Pointer pointer) override;
  void PostClose() override;
  void PostQuit() override;
  int CreateHelpInstance(std::string_view library, std::string_view window_title) override;
  bool AssociateHelpInstance(int instance) override;
  int ShowHelpContents(int instance) override;
  void DestroyHelpInstance(int instance) override;
  std::string SampleFolder() override;
  std::string UserThemeFolder() override;
  std::vector<std::string> OfferedSamples() override;
  void SetOfferedSamples(const std::vector<std::string>& names) override;
  Appearance CurrentAppearance() const override { return appearance_.Current(); }
  void SetAppearance(const Appearance& appearance) override { appearance_.Set(appearance); }

  // The help instance `instance`, or null; for tests.
  HelpInstance* Help(int instance) const;
  // The network view window once opened, or null; for tests.
  NetworkViewWindow* NetworkView() const { return view_.get(); }

 private:
  // Gives the keyboard back to the frame after a modal window: without a window
  // manager (Xvfb) nobody else would, and the function keys would go nowhere.
  void ReactivateFrame();

  // Declared first: the windows and the appearance that follow it go before it.
  UserSettings settings_{UserSettings::DefaultPath()};
  AppearanceControl appearance_;
  std::unique_ptr<MainFrame> frame_;
  ClientEvents* events_ = nullptr;
  bool wait_pointer_ = false;
  // Declared after the frame: the help windows, its children, go first.
  std::map<int, std::unique_ptr<HelpInstance>> help_;
  int next_help_instance_ = 1;
  std::unique_ptr<NetworkViewWindow> view_;
  // While the program has closed the main window's commands.
  std::optional<ClosedCommands> closed_;
};

}  // namespace vemo::qt
