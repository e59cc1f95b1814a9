// The commands of vemo-batch over the program's own engine.
#include "batch/batch_session.h"

#include <algorithm>
#include <optional>
#include <span>
#include <system_error>

#include "app/demonstration.h"
#include "app/learning_command.h"
#include "app/stimulation_command.h"
#include "dialogs/templates.h"
#include "engine/network_state.h"
#include "engine/stimulation.h"
#include "engine/unclosed_example.h"
#include "engine/unknown_token.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "report/theme_load_report.h"
#include "report/unclosed_example_report.h"
#include "report/unknown_symbol_report.h"
#include "stats/cycle_chart.h"
#include "stats/statistics_file.h"
#include "status/visible_text.h"
#include "theme/load_theme.h"
#include "theme/theme_conversion.h"
#include "view/exports.h"
#include "view/hinton_diagram.h"
#include "view/learning_step.h"
#include "view/list_examples.h"
#include "view/neuron_table.h"
#include "view/worksheet.h"

namespace vemo {

// Runs the batch commands on one theme, network and cycle table that the session holds, with
// results going to out_ and complaints to errors_. Load comes before any command that learns, as
// it fills the theme and its path and sets Epsilon; Convert works from a path alone. The learning
// commands go through LearnLists and then read what it left in the network and the cycle table,
// except Trace, which drives a LearningRun piece by piece. Engine reports pass through status_,
// whose lines are then copied to a stream. Each command returns the exit code of the process.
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
  // A file another editor wrote is read as it is, as the format says, and the way to
  // convert it is named.
  ForeignTheme foreign;
  // The second attempt is made only when the first fails after noting something foreign, and it
  // leaves out the `foreign` argument. The notes of the first attempt stay in `foreign`, so the
  // conversion can be suggested whichever attempt succeeds, or if both fail.
  const bool loaded = LoadTheme(theme_, status_, theme_path, SystemFiles(), &foreign) ||
                      (foreign.Any() && LoadTheme(theme_, status_, theme_path));
  if (!loaded) {
    // The reason, and the file it concerns; what stays in memory means nothing here.
    ReportStatusLines(2, 3);
    if (foreign.Any()) SuggestConversion(theme_path, foreign, false);
    return false;
  }
  if (foreign.Any()) SuggestConversion(theme_path, foreign, true);
  theme_path_ = theme_path;
  theme_.ThemePath = theme_path;
  // The same check as the window's after a load: a warning, the run goes on.
  if (const auto unknown = FirstUnknownToken(theme_)) {
    ShowUnknownSymbol(status_, theme_path, *unknown);
    ReportStatusLines(1, 4);
  }
  if (const std::vector<UnclosedExample> unclosed = UnclosedExamples(theme_); !unclosed.empty()) {
    ShowUnclosedExamples(status_, theme_path, unclosed);
    ReportStatusLines(1, 4);
  }
  // A line of one space is what ReportStatusLines takes as empty, so the warnings of the load,
  // already printed, do not come out again after learning.
  status_.SetStatusLines(" ", " ", " ", " ");
  net_->Epsilon = epsilon_divided ? DividedEpsilon : StartEpsilon;
  return true;
}

// `loaded` changes only the end of each component's line: a theme that failed to load must not be
// said to be read as it is.
void BatchSession::SuggestConversion(const std::string& theme_path, const ForeignTheme& foreign,
                                     bool loaded) {
  for (int t = 0; t < 3; ++t) {
    if (foreign.Components[t].Any()) {
      errors_ << theme_path << ComponentExtensions[t] << " est " << ForeignDescription(foreign.Components[t])
              << (loaded ? " ; il est lu tel quel, en page de code 850.\n" : ".\n");
    }
  }
  errors_ << "Pour convertir le thème en page de code 850, aux lignes terminées par CR LF : vemo-batch convert "
          << theme_path << '\n';
}

// Everything that can refuse the conversion, a failed read, nothing to convert or text that does
// not fit, is tested before WriteThemeConversion is called.
int BatchSession::Convert(const std::string& theme_path) {
  Files& files = SystemFiles();
  ThemeConversion conversion = PrepareThemeConversion(files, theme_path);
  if (!conversion.ReadFailure.empty()) {
    errors_ << "Rien n'a été converti : " << conversion.ReadFailure << ".\n";
    return ExitFailure;
  }
  if (conversion.Components.empty()) {
    out_ << "Rien à convertir : aucun fichier de " << theme_path
         << " n'est écrit en UTF-8 ni aux lignes terminées autrement que par CR LF.\n";
    return ExitSuccess;
  }
  if (!conversion.Convertible()) {
    errors_ << UnconvertibleReport(conversion) << '\n';
    return ExitFailure;
  }
  // Two kinds of failure: files that changed since they were read are named one by one; with none
  // of those, Reason tells what went wrong.
  if (const std::optional<ConversionFailure> failure = WriteThemeConversion(files, conversion)) {
    for (const std::string& changed : failure->Changed) {
      errors_ << "Rien n'a été converti : le fichier " << changed << " a changé depuis sa lecture.\n";
    }
    if (failure->Changed.empty()) errors_ << "La conversion a échoué : " << failure->Reason << ".\n";
    return ExitFailure;
  }
  // Gathers the replacements of all components, so that a character replaced in two files is
  // explained once, after the last file.
  ReplacementsMet replaced(PlainReplacementCount);
  for (const ThemeConversion::Component& component : conversion.Components) {
    out_ << component.Name << " : converti en page de code 850, aux lignes terminées par CR LF (il était "
         << ForeignDescription(component.Found) << ") ; l'original est gardé tel quel dans "
         << component.Original << ".\n";
    for (const std::string& note : ConversionNotes(component.Converted)) out_ << "  " << note << '\n';
    for (std::size_t k = 0; k < PlainReplacementCount; ++k) {
      replaced[k] = replaced[k] || component.Converted.Replaced[k];
    }
  }
  if (const std::string phrase = ReplacementPhrase(replaced); !phrase.empty()) {
    out_ << "Remplacés : " << phrase << ".\n";
  }
  return ExitSuccess;
}

void BatchSession::LearnLists() {
  // Declared before the worker that is handed it, so it is destroyed after the worker.
  LearningProgress progress;
  std::optional<LearningWorker> worker;
  if (show_progress_) {
    try {
      worker.emplace(theme_, *net_, cycles_, progress);
    } catch (const std::system_error&) {
      // No thread to be had: the run goes on without its progress line.
    }
  }
  // Reached without a worker either because no progress was asked for or because emplace threw,
  // which leaves the optional empty. The run then takes place on the calling thread.
  if (!worker) {
    ShowLearningOutcome(status_, RunLearning(theme_, *net_, cycles_));
    return;
  }
  // A long run rewrites one line of progress in place until it ends, then wipes it.
  std::size_t shown = 0;
  // The first wait lets a short run end without printing any progress.
  if (!worker->WaitFinished(ProgressDelay)) {
    do {
      const std::string text = std::string(LearningTitle) + ". " + worker->Progress().text;
      // Spaces cover what a longer earlier text left: with 40 characters shown and a new text of
      // 37, three are added. The comparison comes first because the unsigned difference would wrap
      // below zero.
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

// The results are printed before the statistics file is written, so a failed write still leaves
// them on the output and shows in the exit code.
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

// Goes through the dialog's own path by preparing its answer, so the list meets the same cut and
// the same parse as in the window. On false the reason is already on errors_, and the callers
// print no result.
bool BatchSession::StimulateWith(const std::string& list) {
  net_->LearningMode = 0;
  StimulationState state;
  platform_.DialogAnswers[DescriptorListItem] = list;
  const StimulationContext stimulation{platform_, status_, theme_, *net_, state};
  if (EnterStimulus(stimulation) != 1) {
    // As the window shows a refusal: the prompt, the reason, and the descriptors allowed.
    for (int k = 1; k <= 4; ++k) errors_ << status_.Line(k) << '\n';
    // Counted in characters, not bytes: "é" takes two bytes in UTF-8 but counts as one. The cut
    // can remove the closing ";" and so be the cause of the refusal.
    if (Utf8CharacterCount(list) > DescriptorListCharacters) {
      errors_ << "La liste a été coupée à ses " << DescriptorListCharacters
              << " premiers caractères, comme dans la boîte de dialogue.\n";
    }
    return false;
  }
  // The panel keeps the report of the last unknown descriptor only: every one is named here.
  const DescriptorParse parse = ParseDescriptorList(theme_, state.DescriptorListText);
  for (const std::string& unknown : parse.Unknown) {
    errors_ << "symbole « " << VisibleText(unknown) << " » inconnu : il a été ignoré.\n";
  }
  if (!parse.Unknown.empty()) {
    const std::string allowed = AllowedDescriptors(theme_);
    if (allowed.empty()) {
      errors_ << "Le thème n'a aucun symbole à stimuler.\n";
    } else {
      errors_ << "Les descripteurs doivent être choisis parmi " << VisibleText(allowed)
              << " (majuscules, accents et espaces comptent).\n";
    }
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

int BatchSession::Weights(CsvForm form) {
  LearnReportingProblems();
  out_ << WeightsCsv(theme_, *net_, NetworkSize(theme_), form);
  return ExitSuccess;
}

// The table is read from the inputs StimulateWith has just set, so the stimulation has to come
// between learning and NeuronRows.
int BatchSession::Neurons(const std::string& list, CsvForm form) {
  LearnReportingProblems();
  if (!StimulateWith(list)) return ExitFailure;
  out_ << NeuronsCsv(NeuronRows(theme_, *net_, net_->Inputs, NetworkSize(theme_)), form);
  return ExitSuccess;
}

int BatchSession::Cycles(CsvForm form) {
  LearnReportingProblems();
  // Once learnt, the network itself decodes the lists again for their texts.
  out_ << CyclesCsv(cycles_, ExampleTexts(theme_, ListsTable, *net_), form);
  return ExitSuccess;
}

// A `cycle` or `example` of 0 selects all of them. Each loop turn advances the run by one
// propagation and prints the one held from the turn before, because its weight changes show only
// then.
int BatchSession::Trace(int cycle, int example, CsvForm form) {
  const int size = NetworkSize(theme_);
  LearningRun run(theme_, *net_, cycles_);
  // Tested before the header is printed, so a wrong number leaves the output empty.
  if (example > run.Examples()) {
    errors_ << "valeur incorrecte pour --example : " << example << " ; les listes de " << VisibleText(theme_path_)
            << " ont " << run.Examples() << " exemple" << (run.Examples() > 1 ? "s" : "") << '\n';
    return ExitUsage;
  }
  const auto before = std::make_unique<WeightRowsCopy>();
  // A propagation is printed once the next piece shows what its update did.
  std::array<NeuronStep, MaxNeurons + 1> shown{};
  std::optional<PropagationPlace> pending;
  std::uintmax_t written = 0;
  const auto print = [this, &written](const std::string& text) {
    out_ << text;
    written += text.size();
  };
  print(TraceCsvHeader(form));
  while (!run.Ended()) {
    // Once a write is refused nothing more reaches the output: learning on is no use.
    if (!out_) return ExitFailure;
    // Read before Advance moves the run on. When the run was paused, the weights are copied first,
    // and the difference after Advance is the change printed; otherwise the change is printed as
    // 0.
    const bool resumes = run.Paused();
    if (resumes) *before = net_->WeightRows;
    run.Advance(RunPiece::Propagation);
    if (pending) {
      for (int i = 1; i <= size; ++i) {
        print(TraceCsvRecord(theme_, *pending, i, shown[i], resumes ? WeightChange(*net_, *before, size, i) : 0.0f,
                             form));
      }
      pending.reset();
    }
    // A piece that ends the run makes no propagation.
    if (run.Ended() || (cycle != 0 && net_->CycleNumber > cycle)) break;
    // This comes after the loop's exit test, which itself follows the printing: with cycle 2, the
    // first propagation of cycle 3 prints the last one held from cycle 2, then ends the loop.
    if ((cycle == 0 || net_->CycleNumber == cycle) && (example == 0 || run.Example() == example)) {
      pending = PropagationPlace{net_->CycleNumber, run.Example(), net_->PropagationCount};
      // Neurons are numbered from 1, hence the extra element of `shown`. The values are copied
      // now, as the next Advance works on the same network.
      for (int i = 1; i <= size; ++i) shown[i] = NeuronAfterPropagation(*net_, i);
    }
  }
  ShowLearningOutcome(status_, run.Outcome());
  ReportStatusLines(2, 4);
  // Adding half a million before dividing rounds to the nearest megabyte: 2,600,000 bytes give 3,
  // and 1,499,999 give 1.
  if (written > LargeTraceBytes) {
    errors_ << "La trace fait " << written << " octets (" << (written + 500'000) / 1'000'000
            << " Mo) ; --cycle C ou --example K n'en écrivent qu'une partie.\n";
  }
  // True only when learning ended too early: asking for cycle 50 of a run that stopped at 12
  // fails, with nothing but the header written.
  if (cycle > net_->CycleNumber) {
    errors_ << "Le cycle " << cycle << " n'a pas eu lieu : l'apprentissage s'est terminé au cycle " << net_->CycleNumber
            << ".\n";
    return ExitFailure;
  }
  return ExitSuccess;
}

// The picture is rendered whole in memory before ReplaceFile is called, so a drawing that fails
// never touches the file. The right and top of `size` serve as width and height.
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

int BatchSession::Chart(const std::string& file, bool black_and_white) {
  LearnReportingProblems();
  // As large as the window's chart dialog, which never gets smaller than the chart.
  Rect area = pictures_.DialogClientSize(CycleDialog);
  // Each side is enlarged on its own: a dialog of 500 by 300 with a chart of 640 by 200 gives 640
  // by 300.
  area.right = std::max(area.right, ChartClientSize.width);
  area.top = std::max(area.top, ChartClientSize.height);
  return SavePicture(file, area,
                     [this, black_and_white](PresentationSpace& ps) {
                       DrawCycleChart(ps, cycles_, black_and_white ? ChartStyle::BlackAndWhite : ChartStyle::Colour);
                     });
}

int BatchSession::Diagram(const std::string& file, bool black_and_white) {
  LearnReportingProblems();
  const int size = NetworkSize(theme_);
  // The size follows from the number of neurons and the longest name, so it is computed for each
  // theme rather than fixed as the chart's is.
  return SavePicture(file, NaturalDiagramSize(pictures_.PictureCharBox(), size, LongestName(theme_, size)),
                     [this, size, black_and_white](PresentationSpace& ps) {
                       DrawHintonDiagram(ps, theme_, *net_, size, nullptr,
                                         black_and_white ? DiagramStyle::HighContrast : DiagramStyle::Standard);
                     });
}

int BatchSession::Worksheet(const std::string& file) {
  LearnReportingProblems();
  // Once learnt, the network itself decodes the lists again for their texts, as Cycles does.
  const std::vector<std::string> examples = ExampleTexts(theme_, ListsTable, *net_);
  std::string pdf;
  // The qualified name is needed: inside this method plain Worksheet means the method itself, not
  // the namespace's function or type that lays out the sheet.
  if (!pictures_.RenderPdf(vemo::Worksheet(theme_, cycles_, *net_, examples, pictures_.PictureCharBox()), pdf)) {
    errors_ << VisibleText(file) << " : la fiche n'a pas pu être mise en page\n";
    return ExitFailure;
  }
  if (const auto error = ReplaceFile(SystemFiles(), file, std::span<const char>(pdf.data(), pdf.size()))) {
    errors_ << VisibleText(file) << " : " << *error << '\n';
    return ExitFailure;
  }
  return ExitSuccess;
}

}  // namespace vemo
