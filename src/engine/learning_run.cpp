// The learning run: up to ten cycles over the lists, each example learnt and its
// propagations recorded, each cycle followed by an evaluation. Allocates nothing.
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "engine/example_encoding.h"
#include "engine/example_pass.h"
#include "engine/learning_rule.h"
#include "platform/utf8.h"
#include "status/status_lines.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

// A status line built in place, cut at a character boundary when full.
class LineText {
 public:
  LineText& operator<<(std::string_view text) {
    if (full_) return *this;
    const std::size_t n = Utf8FittingLength(text, bytes_.size() - size_);
    if (n < text.size()) full_ = true;
    std::memcpy(bytes_.data() + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  LineText& operator<<(long long number) {
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), number).ptr;
    return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.begin()));
  }
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, StatusPanel::LineCapacity> bytes_;
  std::size_t size_ = 0;
  bool full_ = false;
};

// The examples of the last cycle that could not be learnt, and those beyond the
// CycleTable's columns.
struct RunProblems {
  int Unlearnt = 0;
  int FirstPosition = 0;  // 1-based position in the lists
  LearnOutcome FirstOutcome = LearnOutcome::Converged;
  int FirstSymbols = 0;
  int FirstLimit = 0;  // the most symbols an example at that position can have
  EngineText FirstText;
  int Unrecorded = 0;

  void StartCycle() {
    Unlearnt = 0;
    Unrecorded = 0;
  }

  void Note(LearnOutcome outcome, const NetworkState& net, int size) {
    if (net.ExampleIndex >= MaxExamples) ++Unrecorded;
    if (outcome == LearnOutcome::Converged) return;
    if (Unlearnt++ > 0) return;
    FirstPosition = net.ExampleIndex + 1;
    FirstOutcome = outcome;
    FirstSymbols = 0;
    for (int j = 1; j <= size; ++j) FirstSymbols += net.Inputs[j] != InactiveValue ? 1 : 0;
    FirstLimit = 2 * (net.ExampleIndex + static_cast<int>(RateOffset)) - 1;
    FirstText.Assign(net.ExampleText.View());
  }

  void Report(StatusPanel& status) const {
    if (Unlearnt > 0) {
      LineText line2;
      line2 << "L'exemple n° " << FirstPosition << " n'a pas pu être appris :" << FirstText.View();
      LineText line3;
      switch (FirstOutcome) {
        case LearnOutcome::NothingRecognised:
          line3 << "il ne contient aucun symbole du thème.";
          break;
        case LearnOutcome::TooManySymbols:
          line3 << "ses " << FirstSymbols << " symboles sont trop nombreux pour sa place dans les listes ("
                << FirstLimit << " au plus).";
          break;
        case LearnOutcome::PropagationBound:
        case LearnOutcome::Converged:
          line3 << "il n'a pas convergé en " << MaxPropagations << " propagations.";
          break;
      }
      if (Unlearnt > 1) line3 << " En tout, " << Unlearnt << " exemples n'ont pas pu être appris.";
      status.SetStatusLines(NoLine, line2.View(), line3.View(), NoLine);
    }
    if (Unrecorded > 0) {
      LineText line4;
      line4 << "Seuls les " << MaxExamples << " premiers exemples sont enregistrés dans le tableau des cycles ; les "
            << Unrecorded << " suivants ont été appris et évalués sans être enregistrés.";
      status.SetStatusLines(NoLine, NoLine, NoLine, line4.View());
    }
  }
};

}  // namespace

void RecordPropagations(const NetworkState& net, CycleTable& cycles) {
  if (net.CycleNumber < 1 || net.CycleNumber > MaxCycles) return;
  if (net.ExampleIndex < 0 || net.ExampleIndex >= MaxExamples) return;
  cycles.Cell(net.CycleNumber, net.ExampleIndex) = net.PropagationCount;
}

void RunLearning(Engine& engine) {
  NetworkState& net = engine.net;
  ThemeStore& theme = engine.theme;
  const int size = NetworkSize(theme);

  engine.status.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  engine.status.SetStatusLines("Apprentissage terminé.", " ", " ", " ");
  net.LearningMode = 1;
  net.CycleNumber = 0;
  net.ExamplesTested = 0;
  net.ExamplesRecalled = 0;
  InitWeights(net, size, size);

  RunProblems problems;
  const auto all_recalled = [&net] {
    return net.ExamplesTested != 0 && net.ExamplesRecalled == net.ExamplesTested;
  };
  while (net.CycleNumber < MaxCycles && !all_recalled()) {
    net.ExampleIndex = 0;
    theme.SelectTable(ListsTable);
    ++net.CycleNumber;
    engine.status.Repaint();
    net.CurrentToken.Clear();
    problems.StartCycle();
    while (net.CurrentToken.View() != TableEnd) {
      ClearInputs(net, size);
      ClearOutputs(net, size);
      ClearTargets(net, size);
      DecodeExample(net, theme);
      engine.status.SetStatusLines(NoLine, NoLine, NoLine, " ");
      if (net.CurrentToken.View() != TableEnd) {
        engine.status.Repaint();
        const LearnOutcome outcome = LearnExample(net, size);
        RecordPropagations(net, engine.cycles);
        problems.Note(outcome, net, size);
      }
      ++net.ExampleIndex;
    }
    theme.SelectTable(ListsTable);
    RunExamplePass(theme, net);
  }
  problems.Report(engine.status);
}

}  // namespace vemo
