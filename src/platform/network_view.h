// The non-modal network view window, as the program sees it: what it shows comes from
// a procedure the program implements; the platform only lays it out and sends commands.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/network_graph.h"
#include "platform/readable_table.h"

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

// The check box of a row's cell: none, unticked or ticked.
enum class Tick { None, Off, On };

// A table of texts: a summary line above it, the column titles, and the rows.
struct TextTable {
  std::string summary;
  std::vector<std::string> headers;
  std::vector<Alignment> alignments;  // one for each of the headers
  std::vector<std::vector<std::string>> rows;
  // The column whose cells carry the rows' check boxes beside their text; -1 for none.
  int tick_column = -1;
  std::vector<Tick> ticks;  // one for each row when there is a tick column
  // What the window keeps room for, so that it stands still as the texts change: for each
  // of the headers, the widest texts its cells commonly hold (none: the cells themselves);
  // a summary as long as the longest expected (empty: the summary itself).
  std::vector<std::vector<std::string>> room;
  std::string summary_room;
};

class NetworkViewProc {
 public:
  virtual ~NetworkViewProc() = default;

  // The neurons as they stood at the last propagation.
  virtual TextTable Neurons() const = 0;
  // The diagram's size in pixels for a viewport of `viewport`: the viewport itself, or
  // larger when its squares would be too small to read (the window then scrolls).
  virtual Rect DiagramSize(const Rect& viewport, CharBox box) const = 0;
  // Paints the weight diagram over the whole of ps.WindowRect(); with `high_contrast`,
  // in a design whose every square and line stands out from a white ground.
  virtual void PaintDiagram(PresentationSpace& ps, bool high_contrast) const = 0;
  // The diagram's legend: its height in a strip `width` pixels wide, and its painting over
  // the whole of ps.WindowRect(), in the diagram's design.
  virtual std::int32_t DiagramLegendHeight(std::int32_t width, CharBox box) const = 0;
  virtual void PaintDiagramLegend(PresentationSpace& ps, bool high_contrast) const = 0;
  // The cycle chart of the examples named by their symbols: as a table, its size with its
  // texts in `box`, and its painting over the whole of ps.WindowRect().
  virtual std::unique_ptr<ReadableTable> CyclesTable() const = 0;
  virtual Rect CyclesSize(CharBox box) const = 0;
  virtual void PaintCycles(PresentationSpace& ps) const = 0;
  // The text for the pointer at `at` over a diagram of `window` pixels; empty off the squares.
  virtual std::string DiagramTip(const Rect& window, CharBox box, Point at) const = 0;
  // The graph of the network beside the diagram with the weights of `signs`, as it
  // stands at the call; no neuron where the theme is too large for one, or while the
  // diagram shows none.
  virtual NetworkGraph Graph(LinkSigns /*signs*/) const { return {}; }
  // The diagram's weights as a table, as they stand at the call: a row per neuron, a
  // column per input; no row while the diagram shows none.
  virtual std::unique_ptr<ReadableTable> DiagramTable() const = 0;
  // The buttons the window shows under its table, in order.
  virtual std::span<const ViewButton> Buttons() const = 0;
  // The command of one of those buttons.
  virtual void Command(int id) = 0;
  // The window was closed: a run stepped in it stops as "Arrêter" stops it, since its
  // controls went with the window.
  virtual void Closed() = 0;
  // Whether the command of button `id` can run now; the window's buttons are enabled by it.
  virtual bool ButtonOpen(int id) const = 0;
  // The user ticked (`on`) or cleared the check box of row `row`, counted from 0.
  virtual void TickRow(int row, bool on) = 0;
  // Where the last export went, for a line of its own: "Poids exportés dans /…"; empty
  // before the first export and after one that failed.
  virtual std::string ExportNote() const = 0;

  // A learning run stepped in the view: while Stepping(), the window shows the bar of
  // StepButtons (their commands go to Command; their labels may change, as "Lecture"
  // becomes "Pause"), the speed control and the error plot, and Space sends the first
  // button's command, one propagation.
  virtual bool Stepping() const = 0;
  virtual std::span<const ViewButton> StepButtons() const = 0;
  // While it plays, the milliseconds from one PlayTick to the next; none when paused.
  virtual std::optional<int> PlayInterval() const = 0;
  virtual void PlayTick() = 0;
  // The speed control: levels 0..SpeedLevels()-1, from the slowest to the machine's full speed.
  virtual int SpeedLevels() const = 0;
  virtual int Speed() const = 0;
  virtual void SetSpeed(int level) = 0;
  virtual std::string SpeedText() const = 0;
  // The choice of a pause at the end of each example while it plays.
  virtual bool PausesAfterExamples() const = 0;
  virtual void SetPauseAfterExamples(bool on) = 0;
  // Paints the plot of the example's summed error over the whole of ps.WindowRect().
  virtual void PaintErrorPlot(PresentationSpace& ps) const = 0;
  // While Stepping(), the arithmetic of row `row`'s neuron (from 0) at the propagation
  // shown, line by line; one line saying why when it has none.
  virtual std::vector<std::string> StepExplanation(int row) const = 0;
};

}  // namespace vemo
