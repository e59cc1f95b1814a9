// The network view: the procedure behind the window "Réseau de neurones", which shows
// the neurons at the last propagation and the weight diagram, follows the commands
// that change them, stimulates with the inputs ticked in its table, and exports the
// weights, the neurons and the diagram, the cycle table and a worksheet for a lesson.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cycle_table.h"
#include "engine/learning_run.h"
#include "engine/network_state.h"
#include "platform/network_view.h"
#include "view/csv.h"
#include "view/learning_step.h"

namespace vemo {

class Files;
class Platform;
class ThemeStore;

// A learning run stepped in the view, lent to it while it lasts: the commands of the
// bar go to it, and what the view shows beside the network comes from it.
class SteppedRun {
 public:
  virtual ~SteppedRun() = default;
  // One of the bar's ViewStep* commands.
  virtual void StepCommand(int id) = 0;
  virtual bool Playing() const = 0;
  virtual std::optional<int> PlayInterval() const = 0;
  virtual void PlayTick() = 0;
  virtual int SpeedLevels() const = 0;
  virtual int Speed() const = 0;
  virtual void SetSpeed(int level) = 0;
  virtual std::string SpeedText() const = 0;
  // Where the run stands: cycle, example and its text, propagation.
  virtual std::string Place() const = 0;
  // The weights before the last step, to outline those it changed.
  virtual const WeightRowsCopy& Before() const = 0;
  // The example's summed error after each of its propagations so far.
  virtual std::span<const double> Errors() const = 0;
};

// What the view's "Stimuler" runs: the program's stimulation command.
class ListStimulation {
 public:
  virtual ~ListStimulation() = default;
  // Whether the stimulation command would run now.
  virtual bool StimulationOpen() const = 0;
  // The stimulation with `list`, as if it had been typed in the descriptor-list dialog.
  virtual void StimulateList(const std::string& list) = 0;
};

class NetworkView final : public NetworkViewProc {
 public:
  // All five are lent for the view's whole life.
  NetworkView(Platform& platform, Files& files, ThemeStore& theme, const NetworkState& net, const CycleTable& cycles);
  ~NetworkView() override;
  NetworkView(const NetworkView&) = delete;
  NetworkView& operator=(const NetworkView&) = delete;

  // Opens the window, or brings it forward.
  void Show();
  // What "Stimuler" runs, lent until it is replaced; none (null) keeps the button closed.
  void SetStimulation(ListStimulation* stimulation) { stimulation_ = stimulation; }

  // What changed, told by the commands; the window, when open, is brought up to date.
  // The inputs just propagated by a stimulation with `list`:
  void FollowStimulation(std::string_view list);
  // The example of the demonstration box about to be shown:
  void FollowDemonstration();
  // After a learning run: the last example of the lists, as its final evaluation
  // propagated it, over the weights learnt; after a run stopped, the example it stopped
  // at instead, since the cut cycle was never evaluated.
  void FollowLearning(const LearningOutcome& outcome);
  // After a reset, a load or a new theme: nothing propagated since.
  void FollowReset();
  // While a learning run's thread owns the network (`held`), the view reads nothing of
  // it: the table shows no neuron, the diagram says why it is blank, the exports are closed.
  void Hold(bool held);
  // While `run` (null: none) is stepped, the view shows it and its bar.
  void FollowSteps(SteppedRun* run);

  // NetworkViewProc
  TextTable Neurons() const override;
  Rect DiagramSize(const Rect& viewport, CharBox box) const override;
  void PaintDiagram(PresentationSpace& ps, bool high_contrast) const override;
  std::string DiagramTip(const Rect& window, CharBox box, Point at) const override;
  std::unique_ptr<ReadableTable> DiagramTable() const override;
  std::span<const ViewButton> Buttons() const override;
  void Command(int id) override;
  bool Stepping() const override { return stepped_ != nullptr; }
  std::span<const ViewButton> StepButtons() const override;
  std::optional<int> PlayInterval() const override;
  void PlayTick() override;
  int SpeedLevels() const override;
  int Speed() const override;
  void SetSpeed(int level) override;
  std::string SpeedText() const override;
  void PaintErrorPlot(PresentationSpace& ps) const override;
  bool ButtonOpen(int id) const override;
  void Closed() override;
  void TickRow(int row, bool on) override;
  std::string ExportNote() const override { return export_note_; }

  // The CSV texts and the picture the exports save.
  std::string WeightsText(CsvForm form) const;
  std::string NeuronsText(CsvForm form) const;
  // The cycle table as `vemo-batch cycles` prints it, the examples named by their symbols.
  std::string CyclesText(CsvForm form) const;
  // The list "Stimuler" gives the stimulation: the names of the rows ticked, in their
  // order, each closed by ";"; ";" alone, the dialog's preset, when none is.
  std::string TickedList() const;

 private:
  int Size() const;
  void Follow(const NetworkState::Vector& inputs, std::string origin);
  std::optional<std::string> ChoosePath(std::string_view title, std::string_view suffix, std::string_view filter);
  // The path of a CSV export and the form chosen with it, offered first next time.
  std::optional<std::string> ChooseCsvPath(std::string_view title, std::string_view suffix);
  void ExportCsv(int id);
  void ExportWorksheet(const std::string& path);
  // Saves through the one safe routine; a success is noted as `done` and the path, a
  // failure shown as `failure`, the path and why.
  void Save(const std::string& path, const std::string& bytes, std::string_view failure, std::string_view done);
  void SetExportNote(std::string note);
  void ExportDiagram(const std::string& path);
  // The diagram as a PNG picture on its own, or nothing when no picture can be made.
  std::optional<std::string> DiagramPicture();

  Platform& platform_;
  Files& files_;
  ThemeStore& theme_;
  const NetworkState& net_;
  const CycleTable& cycles_;
  CsvForm csv_form_ = CsvForm::Rfc4180;  // the form of the last CSV export
  // The inputs of the last propagation, and what it was; none since a reset or a load.
  NetworkState::Vector inputs_{};
  bool propagated_ = false;
  bool held_ = false;
  SteppedRun* stepped_ = nullptr;
  std::array<ViewButton, 6> step_bar_;  // the bar's buttons with their labels now
  std::string origin_;
  std::string export_note_;
  // The boxes of the input column, 1..Size(): the inputs shown until the user ticks. Only
  // a row a typed list can switch on has one (see DescriptorReaches): never "FIN".
  std::array<bool, MaxNeurons + 1> ticks_{};
  ListStimulation* stimulation_ = nullptr;
  // For decoding the lists without touching the network shown.
  std::unique_ptr<NetworkState> scratch_;
};

}  // namespace vemo
