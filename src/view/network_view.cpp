// The network view's procedure: following the commands, the window's contents, exports.
#include "view/network_view.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "engine/network_state.h"
#include "engine/stimulation.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/presentation_space.h"
#include "resources/ids.h"
#include "status/visible_text.h"
#include "theme/theme_store.h"
#include "view/exports.h"
#include "view/hinton_diagram.h"
#include "view/list_examples.h"
#include "view/neuron_table.h"
#include "view/worksheet.h"

namespace vemo {
namespace {

// The CSV exports' filters, in the order of the forms they choose.
constexpr std::string_view CsvFilters =
    "Fichiers CSV (*.csv);;Fichiers CSV pour tableur en français : points-virgules, virgules décimales (*.csv)";
// ChooseCsvPath turns a form into its index here and an index back into a form, so a new form
// needs its filter at the same position in CsvFilters.
constexpr std::array CsvForms = {CsvForm::Rfc4180, CsvForm::Spreadsheet};
constexpr std::string_view PngFilter = "Images PNG (*.png)";
constexpr std::string_view PdfFilter = "Documents PDF (*.pdf)";
constexpr ViewButton ViewButtons[] = {
    {ViewStimulate, "S~timuler"},
    {ViewExportWeights, "Exporter les ~poids (CSV)…"},
    {ViewExportNeurons, "Exporter les ~neurones (CSV)…"},
    {ViewExportDiagram, "Exporter le ~diagramme (PNG)…"},
    {ViewExportCycles, "Exporter les c~ycles (CSV)…"},
    {ViewExportWorksheet, "Exporter la fic~he (PDF)…"},
};
// The bar at rest. Each view copies it into step_bar_, where the play label may change, while
// Command searches this constant to tell the step commands from the others.
constexpr std::array<ViewButton, 6> StepBar = {{
    {ViewStepPropagation, "Propagation ~suivante"},
    {ViewStepExample, "~Exemple suivant"},
    {ViewStepCycle, "~Cycle suivant"},
    {ViewStepPlay, "~Lecture"},
    {ViewStepToEnd, "~Jusqu'à la fin"},
    {ViewStepStop, "~Arrêter"},
}};
constexpr std::string_view PauseLabel = "Pa~use";
constexpr Colour PlotBackground = CLR_WHITE;
constexpr Colour PlotAxes = CLR_DARKGRAY;
constexpr Colour PlotLine = CLR_BLUE;
constexpr Colour PlotText = CLR_BLACK;
constexpr std::int32_t PlotMargin = 4;
constexpr std::string_view PlotTitle = "erreur de l'exemple";
constexpr std::string_view HeldText = "apprentissage en cours : le réseau sera montré à la fin";

}  // namespace

// scratch_ is a network of the view's own, into which examples are decoded without disturbing
// net_. The other members are references, so what they refer to must outlive the view.
NetworkView::NetworkView(Platform& platform, Files& files, ThemeStore& theme, const NetworkState& net,
                         const CycleTable& cycles)
    : platform_(platform), files_(files), theme_(theme), net_(net), cycles_(cycles),
      scratch_(std::make_unique<NetworkState>()) {
  // Filled at once, so that StepButtons has its labels before any stepped run is followed.
  std::ranges::copy(StepBar, step_bar_.begin());
}

NetworkView::~NetworkView() = default;

int NetworkView::Size() const { return NetworkSize(theme_); }

void NetworkView::Show() { platform_.ShowNetworkView(*this); }

// The common end of the Follow methods that have a pattern to show: it stores the pattern, derives
// the ticks from it and asks for the refresh last, once every field agrees.
void NetworkView::Follow(const NetworkState::Vector& inputs, std::string origin) {
  inputs_ = inputs;
  // Cleared over the whole array first, so that no tick of a larger earlier theme remains past the
  // present size.
  ticks_ = {};
  for (int k = 1; k <= Size(); ++k) {
    // A tick needs both an active input and a symbol the descriptor reaches; TickRow and Neurons
    // apply the same condition, so no tick is set on a row that shows none.
    ticks_[static_cast<std::size_t>(k)] = inputs[k] == ActiveValue && DescriptorReaches(theme_, k);
  }
  propagated_ = true;
  origin_ = std::move(origin);
  platform_.UpdateNetworkView();
}

void NetworkView::FollowStimulation(std::string_view list) {
  Follow(net_.Inputs, "stimulation « " + std::string(list) + " »");
}

void NetworkView::FollowDemonstration() {
  // No space after the colon: ExampleText brings its own leading space.
  Follow(net_.Inputs, "démonstration, exemple " + std::to_string(net_.ExamplesTested) + " :" +
                          std::string(net_.ExampleText.View()));
}

// The pattern is decoded again from the lists into scratch_, not taken from net_.Inputs. An
// interrupted run shows the example it stopped at, a finished one the last example of the table.
void NetworkView::FollowLearning(const LearningOutcome& outcome) {
  // Position 0 keeps every example in turn: the last one stays.
  const int wanted = outcome.Interrupted ? outcome.StopExample : 0;
  int position = 0;
  bool found = false;
  NetworkState::Vector inputs{};
  std::string text;
  ForEachExample(theme_, ListsTable, *scratch_, [&](const NetworkState& example) {
    // The increment comes first, so that skipped examples are counted too. With 3 wanted,
    // positions 1 and 2 return, 3 is kept and 4 returns; with 0 wanted none returns, and each
    // example overwrites the one before.
    if (++position != wanted && wanted != 0) return;
    found = true;
    inputs = example.Inputs;
    text = example.ExampleText.View();
  });
  // Reached when the table yields no example or ends before the position wanted; the view then
  // goes back to showing no propagation.
  if (!found) {
    FollowReset();
    return;
  }
  Follow(inputs, outcome.Interrupted ? "apprentissage interrompu, exemple " + std::to_string(wanted) + " :" + text
                                     : "apprentissage, dernier exemple évalué :" + text);
}

void NetworkView::FollowReset() {
  inputs_ = {};
  ticks_ = {};
  propagated_ = false;
  origin_.clear();
  platform_.UpdateNetworkView();
}

// Attaches the view to a stepped run, or detaches it when given null. The pointer is kept but not
// owned, so the run must stay alive until another call replaces it. Calling again with the same
// run refreshes its inputs and the play label.
void NetworkView::FollowSteps(SteppedRun* run) {
  stepped_ = run;
  // Starting again from the constant bar turns a pause label back into the play label once the run
  // no longer plays.
  std::ranges::copy(StepBar, step_bar_.begin());
  if (run != nullptr && run->Playing()) std::ranges::find(step_bar_, ViewStepPlay, &ViewButton::command)->label = PauseLabel;
  // Detaching leaves inputs_ as the last call with a run set them. The ticks and origin_ are not
  // touched here; during the run Neurons writes the run's place where origin_ would stand.
  if (run != nullptr) {
    inputs_ = net_.Inputs;
    propagated_ = true;
  }
  platform_.UpdateNetworkView();
}

std::span<const ViewButton> NetworkView::StepButtons() const { return step_bar_; }

// Without a run there is no interval. This and the speed methods below answer with neutral values
// then, one level at speed 0, so callers need not ask whether a run exists.
std::optional<int> NetworkView::PlayInterval() const {
  return stepped_ != nullptr ? stepped_->PlayInterval() : std::nullopt;
}

void NetworkView::PlayTick() {
  if (stepped_ != nullptr) stepped_->PlayTick();
}

int NetworkView::SpeedLevels() const { return stepped_ != nullptr ? stepped_->SpeedLevels() : 1; }

int NetworkView::Speed() const { return stepped_ != nullptr ? stepped_->Speed() : 0; }

void NetworkView::SetSpeed(int level) {
  if (stepped_ != nullptr) stepped_->SetSpeed(level);
}

std::string NetworkView::SpeedText() const { return stepped_ != nullptr ? stepped_->SpeedText() : std::string(); }

// Draws the title, then the axes, then the curve scaled to the largest finite error. Without a run
// the span is empty, and the title and axes still appear.
void NetworkView::PaintErrorPlot(PresentationSpace& ps) const {
  const Rect window = ps.WindowRect();
  ps.FillRect(window, PlotBackground);
  const CharBox box = ps.QueryDefCharBox();
  const std::span<const double> errors = stepped_ != nullptr ? stepped_->Errors() : std::span<const double>();
  // The last error beside the title, above the curve: within the plot, the curve may pass
  // anywhere.
  std::string title(PlotTitle);
  if (!errors.empty()) title += " : " + FourDecimals(errors.back());
  ps.SetColor(PlotText);
  ps.CharStringAt({PlotMargin, window.top - PlotMargin - box.height}, title);
  // With y upwards, the title's height and two margins come off the top. A window 200 wide and 100
  // high with 16-pixel text leaves x from 4 to 196 and y from 4 to 76.
  const Rect area{PlotMargin, PlotMargin, window.right - PlotMargin, window.top - 2 * PlotMargin - box.height};
  ps.SetColor(PlotAxes);
  ps.SetCurrentPosition({area.left, area.top});
  ps.Line({area.left, area.bottom});
  ps.Line({area.right, area.bottom});
  // Beyond this point there is at least one error, which errors.size() - 1 and point(0) below rely
  // on.
  if (errors.empty() || area.right - area.left < 2 || area.top - area.bottom < 2) return;
  double most = 0.0;
  // Infinite and NaN errors count as 0 here, so that one of them cannot spoil the scale of the
  // others.
  for (const double e : errors) most = std::max(most, std::isfinite(e) ? e : 0.0);
  // When every finite error is 0 the divisor becomes 1, which puts the curve on the lower axis
  // instead of dividing by zero.
  if (most <= 0.0) most = 1.0;
  // Errors 4, 2, 1 fall at 0, 1/2 and 1 of the width and at 1, 1/2 and 1/4 of the height; in the
  // area from (4, 4) to (196, 76) that gives (4, 76), (100, 40) and (196, 22). A non-finite error
  // is put at the top, and a lone one at the left, where the division would be 0/0.
  const auto point = [&](std::size_t k) {
    const double x = errors.size() == 1 ? 0.0 : static_cast<double>(k) / static_cast<double>(errors.size() - 1);
    const double y = std::isfinite(errors[k]) ? errors[k] / most : 1.0;
    return Point{area.left + static_cast<std::int32_t>(x * (area.right - area.left)),
                 area.bottom + static_cast<std::int32_t>(y * (area.top - area.bottom))};
  };
  ps.SetColor(PlotLine);
  ps.SetCurrentPosition(point(0));
  for (std::size_t k = 1; k < errors.size(); ++k) ps.Line(point(k));
  // A lone point shows as a short mark.
  if (errors.size() == 1) ps.Line({point(0).x + 2, point(0).y});
}

void NetworkView::Hold(bool held) {
  held_ = held;
  platform_.UpdateNetworkView();
}

TextTable NetworkView::Neurons() const {
  // Returned before net_ is read, as the learning may be writing it meanwhile.
  if (held_) return NeuronTextTable({}, std::string(HeldText));
  auto rows = NeuronRows(theme_, net_, inputs_, Size());
  // Neurons count from 1 and rows from 0, hence k - 1. A row the descriptor does not reach keeps
  // the tick value NeuronRows gave it.
  for (int k = 1; k <= Size(); ++k) {
    if (!DescriptorReaches(theme_, k)) continue;
    rows[static_cast<std::size_t>(k - 1)].tick = ticks_[static_cast<std::size_t>(k)] ? Tick::On : Tick::Off;
  }
  // The order of the tests decides the line shown: no theme comes before no propagation, and a
  // stepped run's place before the origin of an earlier pattern.
  if (Size() == 0) return NeuronTextTable(rows, "aucun thème chargé");
  if (!propagated_) return NeuronTextTable(rows, "aucune propagation depuis le chargement ou la remise à zéro");
  if (stepped_ != nullptr) return NeuronTextTable(rows, stepped_->Place() + " — " + ActivationSummary(rows), true);
  return NeuronTextTable(rows, origin_ + " — " + ActivationSummary(rows));
}

Rect NetworkView::DiagramSize(const Rect& viewport, CharBox box) const {
  return DiagramExtent(viewport, box, Size(), LongestName(theme_, Size()));
}

void NetworkView::PaintDiagram(PresentationSpace& ps, bool high_contrast) const {
  if (!held_) {
    // The earlier weights exist only during a stepped run; otherwise the null pointer leaves every
    // square without a change outline.
    DrawHintonDiagram(ps, theme_, net_, Size(), stepped_ != nullptr ? &stepped_->Before() : nullptr,
                      high_contrast ? DiagramStyle::HighContrast : DiagramStyle::Standard);
    return;
  }
  DrawBlankDiagram(ps, HeldText);
}

std::string NetworkView::DiagramTip(const Rect& window, CharBox box, Point at) const {
  if (held_) return {};
  return DiagramTipText(theme_, net_, Size(), window, box, at);
}

// The table keeps references to the theme and network but takes its size now, so it must be asked
// for again when the theme changes or the hold begins or ends.
std::unique_ptr<ReadableTable> NetworkView::DiagramTable() const {
  // While held, the network belongs to the learning thread: nothing is read of it.
  return std::make_unique<WeightTable>(theme_, net_, held_ ? 0 : Size());
}

std::string NetworkView::WeightsText(CsvForm form) const { return WeightsCsv(theme_, net_, Size(), form); }

std::string NetworkView::NeuronsText(CsvForm form) const {
  return NeuronsCsv(NeuronRows(theme_, net_, inputs_, Size()), form);
}

// The examples are decoded anew from the lists into scratch_, which also moves the theme's token
// cursor, although the method is const.
std::string NetworkView::CyclesText(CsvForm form) const {
  return CyclesCsv(cycles_, ExampleTexts(theme_, ListsTable, *scratch_), form);
}

std::span<const ViewButton> NetworkView::Buttons() const { return ViewButtons; }

// Command asks this again before acting, so a command arriving by another way than its button
// meets the same refusal.
bool NetworkView::ButtonOpen(int id) const {
  // Closed during a run, stepped or not: no other command runs meanwhile.
  if (held_ || stepped_ != nullptr) return false;
  // Open when F10 would run: the stimulation with a list typed is refused no less.
  if (id == ViewStimulate) return stimulation_ != nullptr && stimulation_->StimulationOpen();
  return true;
}

void NetworkView::TickRow(int row, bool on) {
  const int k = row + 1;
  // Row -1 gives k = 0 and is refused, as is a row past the last symbol. Ticking changes only the
  // list to stimulate with, not inputs_ or the pattern shown.
  if (held_ || k < 1 || k > Size() || !DescriptorReaches(theme_, k)) return;
  ticks_[static_cast<std::size_t>(k)] = on;
}

std::string NetworkView::TickedList() const {
  std::string list;
  for (int k = 1; k <= Size(); ++k) {
    // Each name is followed by its separator, the last one included: A and C ticked give "A;C;".
    // With nothing ticked the result is a lone ";", never an empty text.
    if (ticks_[static_cast<std::size_t>(k)]) list.append(theme_.SymbolName(k)).append(";");
  }
  return list.empty() ? std::string(";") : list;
}

void NetworkView::Closed() {
  // Sent straight to the run and not through Command, which would drop it while the view is held.
  if (stepped_ != nullptr) stepped_->StepCommand(ViewStepStop);
}

void NetworkView::Command(int id) {
  if (held_) return;  // closed until the run ends, as the buttons show
  // Step commands are sorted out before ButtonOpen is asked, since it answers no to everything
  // while a stepped run exists. Without a run they do nothing.
  if (std::ranges::find(StepBar, id, &ViewButton::command) != StepBar.end()) {
    if (stepped_ != nullptr) stepped_->StepCommand(id);
    return;
  }
  if (id == ViewStimulate) {
    // ButtonOpen also makes sure that stimulation_ is not null before it is used here.
    if (ButtonOpen(id)) stimulation_->StimulateList(TickedList());
    return;
  }
  if (!ButtonOpen(id)) return;
  // Only the exports get this far; a stimulation without a theme is left to StimulationOpen.
  if (Size() == 0) {
    platform_.MessageBox("Aucun thème n'est chargé : il n'y a rien à exporter.", NetworkViewTitle, MessageBoxId,
                         MB_MOVEABLE | MB_INFORMATION | MB_OK);
    return;
  }
  switch (id) {
    case ViewExportWeights:
    case ViewExportNeurons:
    case ViewExportCycles:
      ExportCsv(id);
      break;
    case ViewExportDiagram:
      if (const auto path = ChoosePath("Exporter le diagramme", "-diagramme.png", PngFilter)) ExportDiagram(*path);
      break;
    case ViewExportWorksheet:
      if (const auto path = ChoosePath("Exporter la fiche d'exercices", "-fiche.pdf", PdfFilter)) {
        ExportWorksheet(*path);
      }
      break;
    default:
      break;
  }
}

void NetworkView::ExportCsv(int id) {
  struct CsvExport {
    int id;
    std::string_view title, suffix, failure, done;
    // The member that forms the text is called only after a path is chosen, so a cancelled export
    // builds nothing.
    std::string (NetworkView::*text)(CsvForm) const;
  };
  static constexpr CsvExport Exports[] = {
      {ViewExportWeights, "Exporter les poids", "-poids.csv", "Les poids n'ont pas pu être enregistrés",
       "Poids exportés", &NetworkView::WeightsText},
      {ViewExportNeurons, "Exporter les neurones", "-neurones.csv", "Les neurones n'ont pas pu être enregistrés",
       "Neurones exportés", &NetworkView::NeuronsText},
      {ViewExportCycles, "Exporter les cycles", "-cycles.csv", "Les cycles n'ont pas pu être enregistrés",
       "Cycles exportés", &NetworkView::CyclesText},
  };
  // The result of the search is used unchecked: the id must be one of the three above, which are
  // the ones Command sends here. A new CSV export needs both its case there and its row here.
  const CsvExport& chosen = *std::ranges::find(Exports, id, &CsvExport::id);
  if (const auto path = ChooseCsvPath(chosen.title, chosen.suffix)) {
    // csv_form_ must be read after ChooseCsvPath, which may just have changed it to the form of
    // the filter chosen.
    Save(*path, (this->*chosen.text)(csv_form_), chosen.failure, chosen.done);
  }
}

std::optional<std::string> NetworkView::ChooseCsvPath(std::string_view title, std::string_view suffix) {
  // The dialog opens on the filter of the form used last; the same variable is read after the call
  // to learn which filter was chosen.
  int filter = static_cast<int>(std::ranges::find(CsvForms, csv_form_) - CsvForms.begin());
  std::optional<std::string> path =
      platform_.ChooseSaveFile(title, theme_.ThemePath + std::string(suffix), CsvFilters, filter);
  // The form is remembered only when a path came back, so leaving the dialog keeps the earlier
  // one. An index outside the table is ignored; index 1 selects the spreadsheet form.
  if (path && filter >= 0 && filter < static_cast<int>(CsvForms.size())) {
    csv_form_ = CsvForms[static_cast<std::size_t>(filter)];
  }
  return path;
}

void NetworkView::ExportWorksheet(const std::string& path) {
  const PrintedDocument document =
      Worksheet(theme_, cycles_, net_, ExampleTexts(theme_, ListsTable, *scratch_), platform_.PictureCharBox());
  std::string pdf;
  // The document is rendered wholly in memory first, so a failure here leaves the file at the path
  // untouched.
  if (!platform_.RenderPdf(document, pdf)) {
    SetExportNote({});
    platform_.MessageBox("La fiche d'exercices n'a pas pu être mise en page : rien n'a été enregistré.",
                         NetworkViewTitle, MessageBoxId, MB_MOVEABLE | MB_ERROR | MB_OK);
    return;
  }
  Save(path, pdf, "La fiche d'exercices n'a pas pu être enregistrée", "Fiche d'exercices exportée");
}

std::optional<std::string> NetworkView::ChoosePath(std::string_view title, std::string_view suffix,
                                                   std::string_view filter) {
  // There is a single filter, so the index left here after the call is not looked at.
  int first = 0;
  return platform_.ChooseSaveFile(title, theme_.ThemePath + std::string(suffix), filter, first);
}

void NetworkView::Save(const std::string& path, const std::string& bytes, std::string_view failure,
                       std::string_view done) {
  // The length is passed explicitly because PNG and PDF bytes may contain zeros. A value returned
  // is the error's text; none means the file was written.
  if (const auto error = ReplaceFile(files_, path, std::span<const char>(bytes.data(), bytes.size()))) {
    // The note of an earlier export is cleared, so that it does not stand as the result of this
    // one.
    SetExportNote({});
    platform_.MessageBox(std::string(failure) + " dans " + path + " : " + *error, NetworkViewTitle, MessageBoxId,
                         MB_MOVEABLE | MB_ERROR | MB_OK);
    return;
  }
  // On a line of its own: a line break in the name would start another.
  SetExportNote(std::string(done) + " dans " + VisibleText(path));
}

void NetworkView::SetExportNote(std::string note) {
  export_note_ = std::move(note);
  platform_.UpdateNetworkView();
}

// Renders at the diagram's natural size, whatever the window's, and in the standard style even
// when the window shows high contrast. No value means the rendering failed.
std::optional<std::string> NetworkView::DiagramPicture() {
  const CharBox box = platform_.PictureCharBox();
  const Rect size = NaturalDiagramSize(box, Size(), LongestName(theme_, Size()));
  std::string png;
  if (!platform_.RenderPng(size.right, size.top, [this](PresentationSpace& ps) { PaintDiagram(ps, false); }, png)) {
    return std::nullopt;
  }
  return png;
}

void NetworkView::ExportDiagram(const std::string& path) {
  const std::optional<std::string> png = DiagramPicture();
  if (!png) {
    SetExportNote({});
    platform_.MessageBox("Le diagramme n'a pas pu être dessiné en image : rien n'a été enregistré.", NetworkViewTitle,
                         MessageBoxId, MB_MOVEABLE | MB_ERROR | MB_OK);
    return;
  }
  Save(path, *png, "Le diagramme n'a pas pu être enregistré", "Diagramme exporté");
}

}  // namespace vemo
