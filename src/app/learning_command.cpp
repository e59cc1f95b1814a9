// The learning command's run and its report on the status lines.
#include "app/learning_command.h"

#include <optional>
#include <string_view>
#include <system_error>

#include "app/program.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// An unlearnt example is a warning: the run went on without it.
constexpr Colour WarningColour = CLR_DARKRED;
// No space after the colon: the tokens appended to it bring their own leading space.
constexpr std::string_view TextLead = "Texte de l'exemple :";
// Plain ASCII, so its size in bytes is also its number of characters; ExampleLine subtracts it
// from a character count.
constexpr std::string_view CutMark = " ...";

std::string Reason(const UnlearntExample& example) {
  // The cases that break share the sentence after the switch, which blames the propagation bound.
  switch (example.Reason) {
    case LearnOutcome::NothingRecognised:
      return "il ne contient aucun symbole du thème.";
    case LearnOutcome::TooManySymbols:
      return "ses " + std::to_string(example.Symbols) +
             " symboles sont trop nombreux pour sa place dans les listes (" +
             std::to_string(example.Limit) + " au plus).";
    case LearnOutcome::PropagationBound:
    case LearnOutcome::Converged:
    case LearnOutcome::Stopped:  // an example stopped is no unlearnt one
      break;
  }
  return "il n'a pas convergé en " + std::to_string(MaxPropagations) + " propagations.";
}

// TextLead and the example's tokens, cut after a whole token when the line would not
// fit; an example without tokens says so.
std::string ExampleLine(std::string_view tokens) {
  std::string line(TextLead);
  if (tokens.empty()) return line.append(" (vide)");
  // Counted in characters, not bytes, as accented letters take two bytes in UTF-8.
  const std::size_t room = FittingLineCharacters - Utf8CharacterCount(TextLead);
  if (Utf8CharacterCount(tokens) <= room) return line.append(tokens);
  // With room for 20, " chien chat oiseau poisson" (26 characters) is first cut to 16, " chien
  // chat oise", then at its last space to " chien chat", and the mark is added. A first token too
  // long by itself has its only space at 0 and is cut inside, or nothing of it would be shown.
  std::string_view kept = Utf8Prefix(tokens, room - CutMark.size());
  // Each token follows a space: the cut falls before the token it would split.
  if (const std::size_t space = kept.rfind(' '); space != std::string_view::npos && space > 0) {
    kept = kept.substr(0, space);
  }
  return line.append(kept).append(CutMark);
}

// The progress the run reports into, fresh, as each run starts it.
LearningProgress& Restarted(LearningProgress& progress) {
  progress.Cycle = 0;
  progress.Example = 0;
  progress.Examples = 0;
  // A stop asked of the previous run would otherwise still be standing when the next one starts.
  progress.StopRequested = false;
  return progress;
}

}  // namespace

void ShowLearningOutcome(StatusPanel& status, const LearningOutcome& outcome) {
  const std::string first =
      outcome.Interrupted ? "Apprentissage interrompu au cycle " + std::to_string(outcome.StopCycle) +
                                ", exemple " + std::to_string(outcome.StopExample) + "."
                          : std::string("Apprentissage terminé.");
  status.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  // All four lines are written first, so the later calls replace only the lines they have
  // something for.
  status.SetStatusLines(first, " ", " ", " ");
  if (outcome.Unlearnt > 0) {
    const UnlearntExample& example = outcome.FirstUnlearnt;
    std::string line2 = "L'exemple n° " + std::to_string(example.Position) + " n'a pas pu être appris : " +
                        Reason(example);
    if (outcome.Unlearnt > 1) {
      // The total includes the example already described, hence the test for more than one.
      line2 += " En tout, " + std::to_string(outcome.Unlearnt) + " exemples n'ont pas pu être appris.";
    }
    status.ColourOf(2) = WarningColour;
    status.ColourOf(3) = WarningColour;
    status.SetStatusLines(NoLine, line2, ExampleLine(example.Text.View()), NoLine);
  }
  if (outcome.Unrecorded > 0) {
    // A cycle cut short was not evaluated.
    status.SetStatusLines(NoLine, NoLine, NoLine,
                          "Seuls les " + std::to_string(MaxExamples) +
                              " premiers exemples sont enregistrés dans le tableau des cycles ; les " +
                              std::to_string(outcome.Unrecorded) + " suivants ont été appris " +
                              (outcome.Interrupted ? "" : "et évalués ") + "sans être enregistrés.");
  }
}

ProgressReport LearningProgressReport(const LearningProgress& progress) {
  // The counters are read one by one while the run may be advancing, so they can belong to
  // slightly different moments; that is enough for a display.
  const int cycle = progress.Cycle.load(std::memory_order_relaxed);
  const int example = progress.Example.load(std::memory_order_relaxed);
  const int examples = progress.Examples.load(std::memory_order_relaxed);
  // The position counts examples over all cycles: with 40 examples, cycle 3 and example 5 give 2 *
  // 40 + 5 = 85 out of MaxCycles * 40. Before the first cycle it is 0, where the formula would go
  // negative.
  return {"Cycle " + std::to_string(cycle) + " sur " + std::to_string(MaxCycles) + ", exemple " +
              std::to_string(example) + " sur " + std::to_string(examples),
          cycle < 1 ? 0 : (cycle - 1) * examples + example, MaxCycles * examples};
}

LearningWorker::LearningWorker(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                               LearningProgress& progress)
    : progress_(Restarted(progress)) {
  // The counters were reset in the initialiser above, before the thread exists. The lambda holds
  // references, so the tables and the progress must outlive the run. The async policy demands a
  // real thread and throws std::system_error when there is none, which RunLearningCommand catches.
  result_ = std::async(std::launch::async, [&theme, &net, &cycles, &progress] {
    return RunLearning(theme, net, cycles, &progress);
  });
}

LearningWorker::~LearningWorker() {
  // The thread works on the caller's tables, so they must not be released before it ends. After
  // Finish the future is no longer valid and there is nothing to wait for.
  if (result_.valid()) result_.wait();
}

bool LearningWorker::WaitFinished(std::chrono::milliseconds timeout) {
  return result_.wait_for(timeout) == std::future_status::ready;
}

ProgressReport LearningWorker::Progress() const { return LearningProgressReport(progress_); }

void LearningWorker::RequestStop() { progress_.StopRequested = true; }

// Blocks until the run ends and rethrows what it threw. get() empties the future, so this can be
// called only once, and WaitFinished not after it.
LearningOutcome LearningWorker::Finish() { return result_.get(); }

LearningSlices::LearningSlices(ThemeStore& theme, NetworkState& net, CycleTable& cycles,
                               LearningProgress& progress)
    : progress_(progress), run_(theme, net, cycles, &Restarted(progress)) {}

bool LearningSlices::WaitFinished(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // One example is run before the clock is looked at, so even a zero timeout moves the run
  // forward; the wait can overrun by the length of one example.
  while (!run_.Advance(RunPiece::Example)) {
    if (std::chrono::steady_clock::now() >= end) return false;
  }
  return true;
}

ProgressReport LearningSlices::Progress() const { return LearningProgressReport(progress_); }

void LearningSlices::RequestStop() { progress_.StopRequested = true; }

LearningOutcome LearningSlices::Finish() {
  // Carries through whatever the slices left undone, so the outcome is that of an ended run.
  run_.Advance(RunPiece::Whole);
  return run_.Outcome();
}

LearningOutcome RunLearningCommand(Program& program) {
  LearningState& state = program.learning;
  const auto run_here = [&program] {
    const LearningOutcome outcome = RunLearning(program.theme, program.network, program.cycles);
    ShowLearningOutcome(program.status, outcome);
    return outcome;
  };
  // Without a progress window the run is made in one go on this thread, with no progress and no
  // way to stop it.
  if (program.progress_window == nullptr) return run_here();
  LearningOutcome outcome;
  {
    // Exactly one of the two is filled. The inner block destroys it before the view is released
    // below, so no run is left using the network by then.
    std::optional<LearningWorker> worker;
    std::optional<LearningSlices> slices;
    // Held before the run starts, because from then on the network may be changing on another
    // thread.
    program.view.Hold(true);
    if (program.progress_window->WorkOnThreads()) {
      try {
        worker.emplace(program.theme, program.network, program.cycles, state.progress);
      } catch (const std::system_error&) {
        // No thread to be had: the run keeps the window until it ends, as a short one does.
        program.view.Hold(false);
        return run_here();
      }
    } else {
      slices.emplace(program.theme, program.network, program.cycles, state.progress);
    }
    // The cast gives both branches the common base type, so the wait below is the same for a
    // thread and for slices.
    ProgressWork& work = worker ? static_cast<ProgressWork&>(*worker) : *slices;
    state.Running = true;
    // The lines of the command before would read as this run's.
    program.status.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
    program.status.SetStatusLines(LearningUnderWay, " ", " ", " ");
    program.progress_window->WaitFor(work, ProgressDelay, LearningTitle, StopLabel);
    outcome = worker ? worker->Finish() : slices->Finish();
  }
  state.Running = false;
  program.view.Hold(false);
  ShowLearningOutcome(program.status, outcome);
  return outcome;
}

}  // namespace vemo
