// Modal dialogs: a template held as data, and a dialog procedure that the platform drives.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/readable_table.h"

namespace vemo {

class PresentationSpace;

enum class ItemClass {
  PushButton,
  CheckBox,       // an automatic check box
  GroupBox,       // a framed group title
  Text,           // static text
  EntryField,     // single-line entry
  MultiLineEdit,  // multi-line entry
  ListBox,        // single-selection list
  Bitmap,         // a picture; the item's text names its resource
  FrameLine,      // a rectangle drawn in the foreground colour
};

// Item style bits (only those the program's templates use).
inline constexpr std::uint32_t ItemTabStop = 1u << 0;
inline constexpr std::uint32_t ItemDefault = 1u << 1;    // the default push button (Enter)
inline constexpr std::uint32_t TextCentre = 1u << 2;
inline constexpr std::uint32_t TextWordBreak = 1u << 3;
inline constexpr std::uint32_t EditWordWrap = 1u << 4;
inline constexpr std::uint32_t EditBorder = 1u << 5;
inline constexpr std::uint32_t EditVScroll = 1u << 6;
inline constexpr std::uint32_t EditHScroll = 1u << 7;
inline constexpr std::uint32_t EntryMargin = 1u << 8;
inline constexpr std::uint32_t EntryAutoScroll = 1u << 9;

// Frame flags of a dialog's frame.
inline constexpr std::uint32_t FrameTitleBar = 1u << 0;
inline constexpr std::uint32_t FrameSysMenu = 1u << 1;
inline constexpr std::uint32_t FrameMinButton = 1u << 2;
inline constexpr std::uint32_t FrameMaxButton = 1u << 3;
// Opens beside its owner window instead of at the template's position, so that what
// the owner shows (a prompt to answer) stays in view.
inline constexpr std::uint32_t FrameBesideOwner = 1u << 4;

// One control. Position and size in dialog units, origin at the dialog's bottom-left.
// "~" in a text marks the mnemonic letter.
struct DialogItem {
  ItemClass kind;
  int id;
  std::string_view text;
  int x, y, cx, cy;
  std::uint32_t style;
};

struct DialogTemplate {
  int id;
  std::string_view title;
  int x, y, cx, cy;  // dialog units, relative to the desktop's bottom-left
  std::uint32_t frame_flags;
  std::span<const DialogItem> items;
};

// What a dialog procedure may do with its running dialog. Texts are UTF-8; a picture's
// text is what it shows, said by a screen reader, and setting it leaves the picture.
class DialogWindow {
 public:
  virtual ~DialogWindow() = default;
  virtual std::string ItemText(int id) const = 0;
  virtual void SetItemText(int id, std::string_view text) = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual bool IsChecked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  virtual void InsertListItem(int id, std::string_view text) = 0;  // appended at the end
  virtual int ListSelection(int id) const = 0;                     // -1 when none is selected
  virtual void SetReadOnly(int id, bool read_only) = 0;            // entry fields and editors
  virtual void Dismiss(int result) = 0;
  // The zoom, in percent, the dialog is drawn at: the one asked for unless the screen is
  // too small for it; 0 where dialogs have no zoom.
  virtual int ZoomInForce() const { return 0; }
  // The scale the desktop draws the dialog at before its zoom (its dots per inch, a scale
  // factor of its own): 1 where it sets none.
  virtual double DesktopScale() const { return 1.0; }
};

// The procedure behind a dialog. Command receives button ids, and 2 for Escape.
class DialogProc {
 public:
  virtual ~DialogProc() = default;
  virtual void Init(DialogWindow& /*dialog*/) {}
  virtual void Command(DialogWindow& dialog, int id) = 0;
  // Procedures that draw their own dialog client answer true and paint through `ps`.
  virtual bool Paint(DialogWindow& /*dialog*/, PresentationSpace& /*ps*/) { return false; }
  // The least client size that drawing in fixed pixels needs: the dialog is never
  // smaller, whatever its template's size comes to in the font's dialog units.
  virtual PixelSize LeastClientSize() const { return {}; }
  // What the procedure paints, as a table for assistive technology, read afresh at each
  // call; none for a dialog of controls only.
  virtual std::unique_ptr<ReadableTable> PaintedTable() const { return nullptr; }
};

// Command ids every dialog shares.
inline constexpr int DID_OK = 1;
inline constexpr int DID_CANCEL = 2;

}  // namespace vemo
