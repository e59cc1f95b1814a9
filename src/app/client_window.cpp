// The main client window: initial state, every command, menu enabling, pointer
// tracking over the button row, paint and the confirmed close.
#include "app/client_window.h"

#include <optional>
#include <string>
#include <utility>

#include "app/button_row.h"
#include "app/confirm_quit.h"
#include "app/conversion_offer.h"
#include "app/demonstration.h"
#include "app/learning_command.h"
#include "app/main_layout.h"
#include "app/main_window_paint.h"
#include "dialogs/prediction/prediction_dialog.h"
#include "app/program.h"
#include "app/stimulation_command.h"
#include "app/theme_folder_notes.h"
#include "app/window_commands.h"
#include "app/window_title.h"
#include "dialogs/choose_theme/choose_theme.h"
#include "dialogs/component_editor/component_editor_dialog.h"
#include "dialogs/create_theme/create_theme_dialog.h"
#include "dialogs/help/help.h"
#include "dialogs/options/options_dialog.h"
#include "engine/unclosed_example.h"
#include "engine/unknown_token.h"
#include "platform/platform.h"
#include "report/unclosed_example_report.h"
#include "report/unknown_symbol_report.h"
#include "theme/edit_text.h"
#include "theme/load_theme.h"

namespace vemo {
namespace {

void ResetCounters(NetworkState& net) {
  net.CycleNumber = 0;
  net.ExamplesTested = 0;
  net.ExamplesRecalled = 0;
  net.PropagationCount = 0;
  net.ExampleIndex = 0;
}

void Blanks(StatusPanel& status) { status.SetStatusLines(" ", " ", " ", " "); }

EditorFlags EditorFlagsOf(const Options& options) {
  return {.CreateBackups = options.CreateBackups != 0, .SymbolsReadOnly = options.SymbolsReadOnly != 0};
}

}  // namespace

ClientWindowProc::ClientWindowProc(Program& program) : program_(program) { program_.view.SetStimulation(this); }

ClientWindowProc::~ClientWindowProc() { program_.view.SetStimulation(nullptr); }

bool ClientWindowProc::Create() {
  Program& p = program_;
  p.window.HelpBarOnly = 0;
  p.status.ClientWindow = &p.platform;
  p.options.EpsilonDivided = 0;
  p.window.ThemeLoaded = 0;
  p.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.window.BackgroundColourIndex = 0;
  for (int i = 0; i < ButtonCount; ++i) CreateCommandButton(p.platform, i, FirstButtonId + i);
  p.window.HoverIndex = 0;
  p.theme.ThemePath.clear();
  ClearCycleTable(p.cycles);
  const bool allocated = p.theme.AllocateTables();
  if (!allocated) {
    // The program cannot work without its tables: say why, then end.
    p.platform.MessageBox("mémoire insuffisante", "Vemo", MessageBoxId,
                          MB_MOVEABLE | MB_ERROR | MB_OK);
    p.platform.PostQuit();
  }
  p.network.Epsilon = StartEpsilon;
  ResetCounters(p.network);
  return allocated;
}

void ClientWindowProc::Command(int id) {
  Program& p = program_;
  // A button runs the command of its menu item or key.
  if (id >= FirstButtonId && id < FirstButtonId + ButtonCount) id = ButtonCommands[id - FirstButtonId];
  const WindowCommand* command = WindowCommands::Find(id);
  if (command == nullptr) return;  // the menu, the keys and the buttons send only the table's ids
  // The worker owns the network until the run ends: nothing else may start meanwhile.
  if (p.learning.Running) return;
  command->handler(*this);
  if (command->after == After::Repaint) p.status.Repaint();
}

void ClientWindowProc::EditComponent(void (*edit)(Platform&, Files&, const ThemeStore&, const EditorFlags&)) {
  Program& p = program_;
  edit(p.platform, p.files, p.theme, EditorFlagsOf(p.options));
}

void ClientWindowProc::StimulateCommand() { Stimulate(nullptr); }

void ClientWindowProc::PredictStimulateCommand() { Stimulate(nullptr, true); }

void ClientWindowProc::Stimulate(const std::string* list, bool predict) {
  Program& p = program_;
  p.network.LearningMode = 0;
  if (p.theme.ThemePath.empty() || p.theme.NeuronCount < 1) return;
  const StimulationContext stimulation{p.platform, p.status, p.theme, p.network, p.stimulation};
  const int entered = list != nullptr ? StimulusFromList(stimulation, *list) : EnterStimulus(stimulation);
  if (entered == 1) {
    const std::optional<Prediction> prediction =
        predict ? AskPrediction(p.platform, p.theme, p.network) : std::nullopt;
    Generalise(stimulation);
    p.view.FollowStimulation(list != nullptr ? *list : p.stimulation.DescriptorListText);
    if (prediction) ShowAnswer(p.platform, ComparePrediction(p.theme, p.network, *prediction));
  }
}

bool ClientWindowProc::StimulationOpen() const {
  const Program& p = program_;
  return ItemEnabled(CmdStimulate) && !p.theme.ThemePath.empty() && p.theme.NeuronCount >= 1;
}

void ClientWindowProc::StimulateList(const std::string& list) {
  if (!StimulationOpen()) return;
  Stimulate(&list);
  program_.status.Repaint();  // as the command's row asks after F10
}

void ClientWindowProc::PredictThenStimulate(const std::string& list) {
  if (!StimulationOpen()) return;
  Stimulate(&list, true);
  program_.status.Repaint();
}

void ClientWindowProc::DemonstrateCommand() {
  Program& p = program_;
  p.network.LearningMode = 0;
  if (p.theme.NeuronCount >= 1) {
    RunDemonstration(p.platform, p.theme, p.network, [&p] { p.view.FollowDemonstration(); });
  }
}

void ClientWindowProc::OptionsCommand() {
  Program& p = program_;
  ShowOptions(p.platform, p.options);
  p.status.Repaint();
  p.network.Epsilon = p.options.EpsilonDivided ? DividedEpsilon : StartEpsilon;
}

void ClientWindowProc::LoadThemeCommand() {
  Program& p = program_;
  const std::string previous = p.theme.ThemePath;
  // A refused name keeps its message in view instead of reloading the previous theme.
  if (ChooseTheme(p.platform, p.theme, p.status, p.files) == ThemeChoice::Refused) return;
  LoadDesignatedTheme(previous);
}

void ClientWindowProc::OpenTheme(const std::string& path) {
  const std::string previous = program_.theme.ThemePath;
  program_.theme.ThemePath = path;
  LoadDesignatedTheme(previous);
}

void ClientWindowProc::LoadDesignatedTheme(const std::string& previous) {
  Program& p = program_;
  // Tested on ThemePath, not on the dialog's answer: cancelling with a theme
  // designated reloads that theme.
  if (p.theme.ThemePath.empty()) {
    p.status.Repaint();
    return;
  }
  std::vector<std::string> unrestorable;
  std::vector<std::string> copies;
  for (const char* extension : ComponentExtensions) {
    const std::string file = p.theme.ThemePath + extension;
    if (const auto copy = OfferInterruptedSave(p.platform, p.files, file)) {
      unrestorable.push_back(file);
      copies.push_back(*copy);
    }
  }
  const OfferedLoad load = LoadThemeOfferingConversion(p);
  if (load == OfferedLoad::Refused) {
    // The previous theme stays whole: its path, title, tables and cycles go together,
    // so that learning and the statistics file still concern one theme.
    p.theme.ThemePath = previous;
    return;
  }
  p.platform.SetWindowTitle(ThemeWindowTitle(p.theme.ThemePath));
  p.window.ThemeLoaded = 1;
  ClearCycleTable(p.cycles);
  p.view.FollowReset();
  // Where the originals of a conversion went is said this once; the notes below come
  // again at every load.
  if (load == OfferedLoad::Converted) return;
  // One report holds the four lines: the most pressing one is given.
  if (const auto unknown = FirstUnknownToken(p.theme)) {
    ShowUnknownSymbol(p.status, p.theme.ThemePath, *unknown);
    return;
  }
  if (NoteUnrestorableCopies(p, unrestorable, copies)) return;
  if (const std::vector<UnclosedExample> unclosed = UnclosedExamples(p.theme); !unclosed.empty()) {
    ShowUnclosedExamples(p.status, p.theme.ThemePath, unclosed);
  } else if (!NoteUnwritableFolder(p)) {
    Blanks(p.status);
  }
}

void ClientWindowProc::LearnCommand() {
  Program& p = program_;
  // A run on a network without inputs would never converge.
  if (p.theme.ThemePath.empty() || p.theme.InputCount == 0) return;
  if (p.options.ConfirmLearning &&
      p.platform.MessageBox("confirmez la demande d'apprentissage", "Protection", MessageBoxId,
                            MB_MOVEABLE | MB_QUERY | MB_YESNO) != MBID_YES) {
    return;
  }
  p.platform.SetPointer(Pointer::Wait);
  const LearningOutcome outcome = RunLearningCommand(p);
  p.platform.SetPointer(Pointer::Arrow);
  p.view.FollowLearning(outcome);
  // Quitting was confirmed while the run went on: the program ends with it.
  if (std::exchange(p.learning.QuitConfirmed, false)) Quit();
}

void ClientWindowProc::LearnStepwiseCommand() { program_.stepping.Start(); }

void ClientWindowProc::NewThemeCommand() {
  Program& p = program_;
  if (!CreateTheme(p.platform, p.files, p.theme)) {
    p.status.Repaint();
    return;
  }
  // Where the theme went, in full, and what it needs before it can be loaded.
  p.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines("Thème créé : " + p.theme.ThemePath,
                          "Ecrivez ses symboles, ses listes et ses exemples (Symboles, Listes,",
                          "Thème > Editer exemples), puis chargez-le (F5).", " ");
  p.platform.SetWindowTitle(ThemeWindowTitle(p.theme.ThemePath));
  ClearCycleTable(p.cycles);
  ResetCounters(p.network);
  // Nothing of the new theme is read until it is loaded: learning waits for that.
  p.theme.InputCount = 0;
  p.view.FollowReset();
}

void ClientWindowProc::ResetNetworkCommand() {
  Program& p = program_;
  if (p.platform.MessageBox("confirmez la remise à zéro du réseau", "Attention", MessageBoxId,
                            MB_MOVEABLE | MB_QUERY | MB_YESNO) != MBID_YES) {
    return;
  }
  ClearCycleTable(p.cycles);
  ResetCounters(p.network);
  p.status.SetColours(CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
  p.status.SetStatusLines("réseau dans un état aléatoire", " ", " ", " ");
  p.view.FollowReset();
}

bool ClientWindowProc::ItemEnabled(int id) const {
  if (program_.learning.Running) return false;
  const WindowCommand* command = WindowCommands::Find(id);
  if (command == nullptr) return true;
  return !command->needs_theme || program_.window.ThemeLoaded != 0;
}

void ClientWindowProc::MouseMove(int x, int y) {
  MainWindowState& window = program_.window;
  // The band where the pointer selects a help text: the button row and the help bar.
  const MainLayout layout = LayoutForWidth(window.LayoutWidth > 0 ? window.LayoutWidth : window.ClientWidth);
  const int k = layout.ButtonAt(x, y);
  if (k == 0) {
    window.HoverIndex = 0;  // the last help text stays until the next repaint
    return;
  }
  if (k == window.HoverIndex) return;
  window.HoverIndex = k;
  window.HelpBarOnly = 1;
  program_.platform.InvalidateRect({0, 0, BandWidth, layout.help_bar_top});
}

Rect ClientWindowProc::ChildArea(const Rect& area, std::int32_t width) {
  program_.window.LayoutWidth = width;
  const int index = ButtonIndexOf(area);
  return index < 0 ? area : LayoutForWidth(width).Button(index);
}

PanelScroll ClientWindowProc::LayOutPanel(const CharBox& box, std::int32_t width, std::int32_t height,
                                          std::int32_t margin) {
  program_.window.PanelMargin = margin;
  return MainPanelScroll(program_, box, {0, 0, width, height});
}

void ClientWindowProc::ScrollPanel(std::int32_t back) { program_.window.PanelBack = back; }

void ClientWindowProc::Paint(PresentationSpace& ps, const Rect& update) {
  PaintMainWindow(program_, ps, update);
}

std::vector<ReadableText> ClientWindowProc::ReadableTexts() { return MainWindowTexts(program_); }

std::vector<Rect> ClientWindowProc::TextAreas(const Rect& window, CharBox box) {
  return MainWindowTextAreas(program_, window, box);
}

void ClientWindowProc::Close() {
  LearningState& learning = program_.learning;
  if (program_.stepping.Active()) {
    // Nothing waits on a stepped run: once quitting is confirmed, it ends as stopped.
    if (!ConfirmQuit(program_.platform)) return;
    program_.stepping.Stop();
    Quit();
    return;
  }
  if (learning.Running) {
    // Asked while the run goes on, so that "Non" leaves it running; "Oui" stops it and
    // the learning command quits once it has ended.
    if (!learning.QuitConfirmed && ConfirmQuit(program_.platform)) {
      learning.QuitConfirmed = true;
      learning.progress.StopRequested = true;
    }
    return;
  }
  if (!ConfirmQuit(program_.platform)) return;
  Quit();
}

void ClientWindowProc::Quit() {
  program_.theme.ReleaseTables();
  CloseHelp(program_.platform, program_.help);
  program_.platform.PostQuit();
}

}  // namespace vemo
