// The commands of vemo-batch over the program's own engine.
#include "batch/batch_session.h"

#include <algorithm>
#include <optional>
#include <span>
#include <system_error>

#include "app/demonstration.h"
#include "app/learning_command.h"
#include "app/stimulation_command.h"
#include "app/unknown_symbol_report.h"
#include "engine/network_state.h"
#include "engine/unknown_token.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "resources/templates.h"
#include "stats/cycle_chart.h"
#include "stats/statistics_file.h"
#include "status/visible_text.h"
#include "theme/load_theme.h"
#include "view/exports.h"
#include "view/hinton_diagram.h"
#include "view/list_examples.h"
#include "view/neuron_table.h"

namespace vemo {

BatchSession::BatchSession(std::ostream& out, std::ostream& errors, Pictures& pictures,
                           bool show_progress)
    : out_(out), errors_(errors), show_progress_(show_progress), pictures_(pictures), platform_(out) {
  ClearCycleTable(cycles_);
  status_.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
}

bool BatchSession::Load(const std::string& theme_path, bool epsilon_divided) {
  if (!theme_.AllocateTables()) {
    errors_ << "mémoire insuffisante\n";
    return false;
  }
  if (!LoadTheme(theme_, status_, theme_path)) {
    // The reason, and the file it concerns; what stays in memory means nothing here.
    ReportStatusLines(2, 3);
    return false;
  }
  theme_path_ = theme_path;
  theme_.ThemePath = theme_path;
  // The same check as the window's after a load: a warning, the run goes on.
  if (const auto unknown = FirstUnknownToken(theme_)) {
    ShowUnknownSymbol(status_, theme_path, *unknown);
    ReportStatusLines(1, 4);
  }
  status_.SetStatusLines(" ", " ", " ", " ");
  net_->Epsilon = epsilon_divided ? DividedEpsilon : StartEpsilon;
  return true;
}

void BatchSession::LearnLists() {
  LearningProgress progress;
  std::optional<LearningWorker> worker;
  if (show_progress_) {
    try {
      worker.emplace(theme_, *net_, cycles_, progress);
    } catch (const std::system_error&) {
      // No thread to be had: the run goes on without its progress line.
    }
  }
  if (!worker) {
    ShowLearningOutcome(status_, RunLearning(theme_, *net_, cycles_));
    return;
  }
  // A long run rewrites one line of progress in place until it ends, then wipes it.
  std::size_t shown = 0;
  if (!worker->WaitFinished(ProgressDelay)) {
    do {
      const std::string text = std::string(LearningTitle) + ". " + worker->Progress().text;
      errors_ << '\r' << text << std::string(shown > text.size() ? shown - text.size() : 0, ' ') << std::flush;
      shown = std::max(shown, text.size());
    } while (!worker->WaitFinished(TerminalProgressInterval));
    errors_ << '\r' << std::string(shown, ' ') << '\r' << std::flush;
  }
  ShowLearningOutcome(status_, worker->Finish());
}

void BatchSession::PrintStatusLines() {
  for (int k = 1; k <= 4; ++k) out_ << status_.Line(k) << '\n';
}

void BatchSession::ReportStatusLines(int first, int last) {
  for (int k = first; k <= last; ++k) {
    if (status_.Line(k) != " ") errors_ << status_.Line(k) << '\n';
  }
}

void BatchSession::LearnReportingProblems() {
  LearnLists();
  // Lines 2 to 4 hold the examples that could not be learnt or recorded, if any.
  ReportStatusLines(2, 4);
}

int BatchSession::Learn() {
  LearnLists();
  PrintStatusLines();
  out_ << "Cycles effectués : " << net_->CycleNumber << '\n'
       << "Exemples testés : " << net_->ExamplesTested << '\n'
       << "Exemples reconnus : " << net_->ExamplesRecalled << '\n';
  if (const auto error = WriteStatisticsFile(SystemFiles(), cycles_, theme_path_)) {
    errors_ << VisibleText(StatisticsFileName(theme_path_)) << " : " << *error << '\n';
    return ExitFailure;
  }
  return ExitSuccess;
}

int BatchSession::Demonstrate() {
  LearnReportingProblems();
  RunDemonstration(platform_, theme_, *net_);
  return ExitSuccess;
}

bool BatchSession::StimulateWith(const std::string& list) {
  net_->LearningMode = 0;
  StimulationState state;
  platform_.DialogAnswers[DescriptorListItem] = list;
  const StimulationContext stimulation{platform_, status_, theme_, *net_, state};
  if (EnterStimulus(stimulation) != 1) {
    errors_ << status_.Line(2) << '\n';
    if (Utf8CharacterCount(list) > DescriptorListCharacters) {
      errors_ << "La liste a été coupée à ses " << DescriptorListCharacters
              << " premiers caractères, comme dans la boîte de dialogue.\n";
    }
    return false;
  }
  Generalise(stimulation);
  status_.Repaint();
  return true;
}

int BatchSession::Stimulate(const std::string& list) {
  LearnReportingProblems();
  if (!StimulateWith(list)) return ExitFailure;
  PrintStatusLines();
  return ExitSuccess;
}

int BatchSession::Weights() {
  LearnReportingProblems();
  out_ << WeightsCsv(theme_, *net_, NetworkSize(theme_));
  return ExitSuccess;
}

int BatchSession::Neurons(const std::string& list) {
  LearnReportingProblems();
  if (!StimulateWith(list)) return ExitFailure;
  out_ << NeuronsCsv(NeuronRows(theme_, *net_, net_->Inputs, NetworkSize(theme_)));
  return ExitSuccess;
}

int BatchSession::Cycles() {
  LearnReportingProblems();
  // Once learnt, the network itself decodes the lists again for their texts.
  out_ << CyclesCsv(cycles_, ExampleTexts(theme_, ListsTable, *net_));
  return ExitSuccess;
}

int BatchSession::SavePicture(const std::string& file, const Rect& size,
                              const std::function<void(PresentationSpace&)>& paint) {
  std::string png;
  if (!pictures_.RenderPng(size.right, size.top, paint, png)) {
    errors_ << VisibleText(file) << " : l'image n'a pas pu être dessinée\n";
    return ExitFailure;
  }
  if (const auto error = ReplaceFile(SystemFiles(), file, std::span<const char>(png.data(), png.size()))) {
    errors_ << VisibleText(file) << " : " << *error << '\n';
    return ExitFailure;
  }
  return ExitSuccess;
}

int BatchSession::Chart(const std::string& file) {
  LearnReportingProblems();
  // As large as the window's chart dialog, which never gets smaller than the chart.
  Rect area = pictures_.DialogClientSize(CycleDialog);
  area.right = std::max(area.right, ChartClientSize.width);
  area.top = std::max(area.top, ChartClientSize.height);
  return SavePicture(file, area,
                     [this](PresentationSpace& ps) { DrawCycleChart(ps, cycles_); });
}

int BatchSession::Diagram(const std::string& file) {
  LearnReportingProblems();
  const int size = NetworkSize(theme_);
  return SavePicture(file, NaturalDiagramSize(pictures_.PictureCharBox(), size, LongestName(theme_, size)),
                     [this, size](PresentationSpace& ps) { DrawHintonDiagram(ps, theme_, *net_, size); });
}

}  // namespace vemo
