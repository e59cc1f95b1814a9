// What the frame window delivers to the main client window's behaviour: the messages
// of its window procedure (commands, menu opening, pointer, paint, close).
#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace vemo {

class PresentationSpace;

// What a painted text of the client is, for assistive technology.
enum class ReadableRole { Parameter, StatusLine, HelpBar };

// A text the client paints, whole (as before its word wrap), UTF-8.
struct ReadableText {
  ReadableRole role;
  std::string text;
  bool operator==(const ReadableText&) const = default;
};

// How the client's panel scrolls, in the program's pixels: in a client too low for it,
// it rises above its place by up to `range`, which brings its last line into view above
// the children.
struct PanelScroll {
  std::int32_t range = 0;   // 0: the panel fits and never scrolls
  std::int32_t rise = 0;    // how far it stands above its place now, 0..range
  // The rise that shows its status lines: its last line in view, or, in a room too low
  // for the status lines, the first of them at the top.
  std::int32_t newest = 0;
  std::int32_t page = 1;    // the height of the room it scrolls in
  std::int32_t line = 1;    // the height of one of its lines
};

class ClientEvents {
 public:
  virtual ~ClientEvents() = default;
  virtual void Command(int id) = 0;
  virtual bool ItemEnabled(int id) const = 0;
  virtual void MouseMove(int x, int y) = 0;  // client coordinates, y up
  virtual void Paint(PresentationSpace& ps, const Rect& update) = 0;
  // Where the child created at `area` lies in a client whose whole pixels are `width`
  // wide, as the platform places it now; a layout that never reflows leaves it there.
  virtual Rect ChildArea(const Rect& area, std::int32_t /*width*/) { return area; }
  // The height the client needs above its children to show what must stay in view.
  virtual std::int32_t LeastPanelHeight() const { return 0; }
  // The panel's scroll in a client of `width` x `height` pixels whose characters take
  // `box`, its lines wrapped `margin` pixels short of the right edge (where a scroll bar
  // stands), which the next paints keep; a panel that never scrolls answers a range of 0.
  virtual PanelScroll LayOutPanel(const CharBox& /*box*/, std::int32_t /*width*/, std::int32_t /*height*/,
                                  std::int32_t /*margin*/) {
    return {};
  }
  // Stands the panel `back` pixels back from the rise that shows its status lines (0 there,
  // less than 0 further on); the next paint keeps it within the range.
  virtual void ScrollPanel(std::int32_t /*back*/) {}
  virtual void Close() = 0;
  // The texts the next paint draws, from the top: the parameter lines, the four status
  // lines, then the help bar (empty while no button is under the pointer).
  virtual std::vector<ReadableText> ReadableTexts() = 0;
  // Where each of ReadableTexts is painted, in the same order, in a client of `window`
  // pixels whose texts are laid out in `box`. Apart from the texts, so that a client
  // resized or zoomed places them anew without announcing them again.
  virtual std::vector<Rect> TextAreas(const Rect& window, CharBox box) = 0;
};

}  // namespace vemo
