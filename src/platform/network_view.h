// The non-modal network view window, as the program sees it: what it shows comes from
// a procedure the program implements; the platform only lays it out and sends commands.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace vemo {

class PresentationSpace;

inline constexpr std::string_view NetworkViewTitle = "Réseau de neurones";

// A push button of the view window: the command it sends the procedure, and its label
// (its access key after "~").
struct ViewButton {
  int command;
  std::string_view label;
};

enum class Alignment { Left, Right };

// A table of texts: a summary line above it, the column titles, and the rows.
struct TextTable {
  std::string summary;
  std::vector<std::string> headers;
  std::vector<Alignment> alignments;  // one for each of the headers
  std::vector<std::vector<std::string>> rows;
};

class NetworkViewProc {
 public:
  virtual ~NetworkViewProc() = default;

  // The neurons as they stood at the last propagation.
  virtual TextTable Neurons() const = 0;
  // The diagram's size in pixels for a viewport of `viewport`: the viewport itself, or
  // larger when its squares would be too small to read (the window then scrolls).
  virtual Rect DiagramSize(const Rect& viewport, CharBox box) const = 0;
  // Paints the weight diagram over the whole of ps.WindowRect().
  virtual void PaintDiagram(PresentationSpace& ps) const = 0;
  // The text for the pointer at `at` over a diagram of `window` pixels; empty off the squares.
  virtual std::string DiagramTip(const Rect& window, CharBox box, Point at) const = 0;
  // The buttons the window shows under its table, in order.
  virtual std::span<const ViewButton> Buttons() const = 0;
  // The command of one of those buttons.
  virtual void Command(int id) = 0;
  // Whether the View* commands can run now; the window's buttons are enabled by it.
  virtual bool ExportsOpen() const = 0;
  // Where the last export went, for a line of its own: "Poids exportés dans /…"; empty
  // before the first export and after one that failed.
  virtual std::string ExportNote() const = 0;
};

}  // namespace vemo
