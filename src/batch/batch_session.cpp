// The commands of vemo-batch over the program's own engine.
#include "batch/batch_session.h"

#include "app/demonstration.h"
#include "app/stimulation_command.h"
#include "platform/files.h"
#include "stats/statistics_file.h"

namespace vemo {

BatchSession::BatchSession(std::ostream& out, std::ostream& errors)
    : out_(out), errors_(errors), platform_(out) {
  ClearCycleTable(cycles_);
  status_.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
}

bool BatchSession::Load(const std::string& theme_path, bool epsilon_divided) {
  if (!theme_.AllocateTables()) {
    errors_ << "mémoire insuffisante\n";
    return false;
  }
  if (!LoadTheme(theme_, status_, theme_path)) {
    errors_ << status_.Line(2) << '\n';
    return false;
  }
  theme_path_ = theme_path;
  theme_.ThemePath = theme_path;
  status_.SetStatusLines(" ", " ", " ", " ");
  net_->Epsilon = epsilon_divided ? DividedEpsilon : StartEpsilon;
  return true;
}

void BatchSession::PrintStatusLines() {
  for (int k = 1; k <= 4; ++k) out_ << status_.Line(k) << '\n';
}

int BatchSession::Learn() {
  RunLearning(engine_);
  PrintStatusLines();
  out_ << "Cycles effectués : " << net_->CycleNumber << '\n'
       << "Exemples testés : " << net_->ExamplesTested << '\n'
       << "Exemples reconnus : " << net_->ExamplesRecalled << '\n';
  if (const auto error = WriteStatisticsFile(SystemFiles(), cycles_, theme_path_)) {
    errors_ << *error << '\n';
    return ExitFailure;
  }
  return ExitSuccess;
}

int BatchSession::Demonstrate() {
  RunLearning(engine_);
  RunDemonstration(platform_, theme_, *net_);
  return ExitSuccess;
}

int BatchSession::Stimulate(const std::string& list) {
  RunLearning(engine_);
  net_->LearningMode = 0;
  StimulationState state;
  platform_.DialogAnswers[DescriptorListItem] = list;
  const StimulationContext stimulation{platform_, status_, theme_, *net_, state};
  if (EnterStimulus(stimulation) == 1) Generalise(stimulation);
  status_.Repaint();
  PrintStatusLines();
  return ExitSuccess;
}

}  // namespace vemo
