// The window-system services the program uses, as one interface.
// The Qt backend (platform/qt) implements it for real; tests/support has a scripted fake.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/appearance.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/network_view.h"
#include "platform/printed_document.h"
#include "platform/theme_folders.h"

namespace vemo {

// Message box styles, by value: a style is one button set | one icon | MB_MOVEABLE, and
// MB_DEFBUTTON2 where the second button, not the first, answers Enter.
inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_OKCANCEL = 0x0001;
inline constexpr std::uint32_t MB_YESNO = 0x0004;
inline constexpr std::uint32_t MB_CANCEL = 0x0006;
inline constexpr std::uint32_t MB_QUERY = 0x0010;
inline constexpr std::uint32_t MB_WARNING = 0x0020;
inline constexpr std::uint32_t MB_INFORMATION = 0x0030;
inline constexpr std::uint32_t MB_ERROR = 0x0040;
inline constexpr std::uint32_t MB_DEFBUTTON2 = 0x0100;
inline constexpr std::uint32_t MB_MOVEABLE = 0x4000;
inline constexpr std::uint32_t MB_BUTTON_MASK = 0x000F;
inline constexpr std::uint32_t MB_ICON_MASK = 0x00F0;

// Message box answers.
inline constexpr int MBID_OK = 1;
inline constexpr int MBID_CANCEL = 2;
inline constexpr int MBID_YES = 6;
inline constexpr int MBID_NO = 7;

// Window ids of message boxes: 1 for the quit confirmation, 1000 for all others.
inline constexpr int QuitBoxId = 1;
inline constexpr int MessageBoxId = 1000;

enum class Pointer { Arrow, Wait };

class PresentationSpace;

// Pictures drawn through a presentation space, as PNG bytes, and documents as PDF.
class Pictures {
 public:
  virtual ~Pictures() = default;
  // Paints a `width` x `height` picture with `paint` and encodes it as PNG into `png`.
  // False when pictures cannot be made here.
  virtual bool RenderPng(int width, int height, const std::function<void(PresentationSpace&)>& paint,
                         std::string& png) = 0;
  // The character box the pictures' text is drawn with, to lay a picture out beforehand.
  virtual CharBox PictureCharBox() = 0;
  // The pixel size of the client of a dialog built from `dialog`, left and bottom 0.
  virtual Rect DialogClientSize(const DialogTemplate& dialog) = 0;
  // Lays `document` out on A4 sheets and writes it as PDF into `pdf`. False when no
  // document can be made here.
  virtual bool RenderPdf(const PrintedDocument& document, std::string& pdf) = 0;
};

class Platform : public Pictures, public ThemeFolders {
 public:

  // Modal message box owned by the main window. Texts are UTF-8. Returns an MBID_ value.
  virtual int MessageBox(std::string_view text, std::string_view title, int window_id,
                         std::uint32_t style) = 0;

  // Runs a dialog modally: the procedure's Init, then its Command for each button
  // (and 2 for Escape), until it calls Dismiss.
  virtual void RunDialog(const DialogTemplate& dialog, DialogProc& procedure) = 0;

  // The open-file dialog. Returns the chosen full file name, or nothing on cancel.
  // mask "*." lists only names without extension (a theme's description), and NAME.SYM
  // where no NAME exists (a theme whose description was never written).
  virtual std::optional<std::string> ChooseFile(std::string_view title, std::string_view mask) = 0;
  // The save-file dialog, starting on `suggested` (a file name); `filters` are name
  // filters such as "Fichiers CSV (*.csv)", several separated by ";;", of which the user
  // chooses one; `filter` is the one offered first (0-based) and, on return, the one
  // chosen. Returns the chosen full name, or nothing.
  virtual std::optional<std::string> ChooseSaveFile(std::string_view title, std::string_view suggested,
                                                    std::string_view filters, int& filter) = 0;

  // The network view window beside the main window, non-modal: shown (or raised) with
  // `view` as its procedure, which must outlive it; brought up to date from it while open.
  virtual void ShowNetworkView(NetworkViewProc& view) = 0;
  virtual void UpdateNetworkView() = 0;

  // Deferred repaint requests for the main client window; painting happens later.
  virtual void InvalidateClient() = 0;
  virtual void InvalidateRect(const Rect& area) = 0;

  // A push button on the main client window; pressing it sends command `id` to the
  // client window procedure; `help` says what it does, for assistive technology.
  // Returns false when the button could not be created.
  virtual bool CreatePushButton(int id, std::string_view label, std::string_view help, const Rect& area) = 0;

  virtual void SetWindowTitle(std::string_view title) = 0;
  // Closed, the main window's menu bar, accelerators and push buttons show disabled and
  // take no command, as behind the progress window; a request to close it still reaches
  // the client window, and the network view's own controls stay as they are. Opened,
  // what was enabled before is enabled again.
  virtual void SetCommandsClosed(bool closed) = 0;
  virtual void SetPointer(Pointer pointer) = 0;

  // Posts a close request (the confirmation follows) or ends the message loop.
  virtual void PostClose() = 0;
  virtual void PostQuit() = 0;

  // Help: a help instance shows the help library's contents in a help window.
  // CreateHelpInstance returns 0 when the library cannot be loaded;
  // ShowHelpContents returns 0 on success, an error code otherwise.
  virtual int CreateHelpInstance(std::string_view library, std::string_view window_title) = 0;
  virtual bool AssociateHelpInstance(int instance) = 0;
  virtual int ShowHelpContents(int instance) = 0;
  virtual void DestroyHelpInstance(int instance) = 0;

  // The windows' zoom and colours, as the user last chose them; setting them redraws
  // every window and keeps them for the next run.
  virtual Appearance CurrentAppearance() const = 0;
  virtual void SetAppearance(const Appearance& appearance) = 0;
};

}  // namespace vemo
