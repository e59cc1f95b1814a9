// The network view as the program drives it: F7 opens it, it follows learning,
// stimulation, each demonstration box and reset, and it exports through the safe save.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/app_fixture.h"
#include "engine/net_inputs.h"
#include "resources/ids.h"
#include "stats/cycle_chart.h"
#include "view/csv.h"
#include "view/neuron_table.h"

namespace vemo::test {
namespace {

// The column of `table` under `header`, found by its name so that a column added before
// it moves nothing here; past the last column (and a failed check) when none has it.
std::size_t ColumnOf(const TextTable& table, std::string_view header) {
  const auto found = std::ranges::find(table.headers, header);
  EXPECT_NE(found, table.headers.end()) << "no column " << header;
  return static_cast<std::size_t>(found - table.headers.begin());
}

class NetworkViewTest : public AppFixture {
 protected:
  void Stimulate(const std::string& list) {
    platform.dialog_scripts.push_back({100, [list](FakeDialog& d) {
                                         d.Type(101, list);
                                         d.Press(DID_OK);
                                       }});
    window.Command(CmdStimulate);
  }
  TextTable Table() const { return program->view.Neurons(); }
  // The cells under `header`, of every row.
  std::vector<std::string> Column(std::string_view header) const {
    const TextTable table = Table();
    const std::size_t column = ColumnOf(table, header);
    std::vector<std::string> out;
    for (const auto& row : table.rows) out.push_back(column < row.size() ? row[column] : "(absent)");
    return out;
  }
};

// Everything a stimulation leaves where the user looks: the panel, the network, the view.
struct Seen {
  std::array<std::string, 4> lines;
  std::array<Colour, 4> colours;
  NetworkState::Vector inputs;
  NetworkState::Vector outputs;
  std::string recall;
  std::string summary;
  std::vector<std::vector<std::string>> rows;
  std::vector<Tick> ticks;
};

// Symbols written in code page 850: élève, maître, café; a name a list cannot hold; élève
// again, which a typed name never reaches; and FIN, which a typed list reports as unknown.
class ClickStimulationTest : public NetworkViewTest {
 protected:
  void SetUp() override {
    NetworkViewTest::SetUp();
    // Each hex escape here is followed by a character that is not a hex digit. A letter from a to
    // f in that place would be read as part of the escape and change the byte.
    Load(WriteTheme("CLASSE", "\x82l\x8Ave\r\nma\x8Ctre\r\ncaf\x82\r\na;b\r\n\x82l\x8Ave\r\nFIN\r\n",
                    "\x82l\x8Ave\r\nma\x8Ctre\r\n*\r\ncaf\x82\r\n*\r\nFIN\r\n", "FIN\r\n"));
    // FIN counts as a symbol, which makes six. Rows count from 0 and network slots from 1, so FIN
    // is row 5 and slot 6.
    ASSERT_EQ(program->theme.NeuronCount, 6);
    window.Command(CmdLearn);
    Forget();
  }
  // Copies everything into owned strings and vectors, so the snapshot of a click outlasts the
  // typed stimulations run before the comparison.
  Seen Look() const {
    const StatusPanel& status = program->status;
    const TextTable table = Table();
    return {{std::string(status.Line(1)), std::string(status.Line(2)), std::string(status.Line(3)),
             std::string(status.Line(4))},
            status.StatusColours,
            program->network.Inputs,
            program->network.Outputs,
            std::string(program->network.RecallText.View()),
            table.summary,
            table.rows,
            table.ticks};
  }
  // Ticks exactly `rows` (from 0), starting from no input, and presses "Stimuler".
  void Click(const std::vector<int>& rows) {
    // The boxes start at the inputs last shown, so they are cleared first; otherwise a symbol from
    // the stimulation before would join the new list.
    for (int r = 0; r < static_cast<int>(Table().rows.size()); ++r) program->view.TickRow(r, false);
    for (const int r : rows) program->view.TickRow(r, true);
    program->view.Command(ViewStimulate);
  }
  std::vector<Tick> Ticks() const { return Table().ticks; }
};

// Compares field by field with EXPECT, so a failure names the part that differs and the remaining
// parts are still checked.
void ExpectSame(const Seen& clicked, const Seen& typed, const std::string& list) {
  EXPECT_EQ(clicked.lines, typed.lines) << list;
  EXPECT_EQ(clicked.colours, typed.colours) << list;
  EXPECT_EQ(clicked.inputs, typed.inputs) << list;
  EXPECT_EQ(clicked.outputs, typed.outputs) << list;
  EXPECT_EQ(clicked.recall, typed.recall) << list;
  EXPECT_EQ(clicked.summary, typed.summary) << list;
  EXPECT_EQ(clicked.rows, typed.rows) << list;
  EXPECT_EQ(clicked.ticks, typed.ticks) << list;
}

TEST_F(ClickStimulationTest, TickedRows_StimulateAsTheSameListTypedInTheDialog) {
  struct Case {
    std::vector<int> rows;
    std::string typed;
  };
  // Names come in row order, each closed by a semicolon: rows 0 and 2 match "élève;café;". No tick
  // at all matches a lone ";", which is one empty name, not an empty text.
  const std::vector<Case> cases{
      {{0, 2}, "élève;café;"}, {{1}, "maître;"}, {{0, 1, 2}, "élève;maître;café;"}, {{}, ";"},
      // Rows without a box: nothing ticked, as typing reaches none of them.
      {{3, 4, 5}, ";"},
  };
  for (const Case& c : cases) {
    Stimulate("maître;");  // another answer in between
    // Drops the record of the typed dialog just run, so an entry found after the click could only
    // come from the click.
    platform.dialogs_run.clear();
    Click(c.rows);
    EXPECT_TRUE(platform.dialogs_run.empty()) << c.typed;
    const Seen clicked = Look();
    // Brings back the same starting point as before the click. Without it, a typed stimulation
    // that did nothing would still pass, by finding the clicked answer in place.
    Stimulate("maître;");
    Stimulate(c.typed);
    ExpectSame(clicked, Look(), c.typed);
    EXPECT_TRUE(clicked.summary.starts_with("stimulation « " + c.typed + " » — ")) << clicked.summary;
  }
  // Typed, "FIN" is ignored as unknown: no box could switch its input on either.
  Stimulate("FIN;");
  // Slot 6 is FIN, the last row.
  EXPECT_EQ(program->network.Inputs[6], InactiveValue);
  EXPECT_EQ(Ticks().back(), Tick::None);
}

TEST_F(ClickStimulationTest, Boxes_StartAtTheInputsShown_SoThatTickingEditsTheLastStimulation) {
  // Learning leaves its last example shown: café.
  EXPECT_EQ(Ticks(), (std::vector<Tick>{Tick::Off, Tick::Off, Tick::On, Tick::None, Tick::None, Tick::None}));
  EXPECT_EQ(Table().tick_column, static_cast<int>(ColumnOf(Table(), "entrée")));
  Stimulate("élève;café;élève;");
  EXPECT_EQ(Ticks(), (std::vector<Tick>{Tick::On, Tick::Off, Tick::On, Tick::None, Tick::None, Tick::None}));
  program->view.TickRow(2, false);
  program->view.TickRow(1, true);
  // The table still shows the stimulation made until "Stimuler" is pressed.
  EXPECT_EQ(Column("entrée"), (std::vector<std::string>{"1", "0", "1", "0", "0", "0"}));
  program->view.Command(ViewStimulate);
  const Seen clicked = Look();
  Stimulate("élève;maître;");
  ExpectSame(clicked, Look(), "élève;maître;");

  platform.message_box_answers = {MBID_YES};
  window.Command(CmdResetNetwork);
  EXPECT_EQ(Ticks(), (std::vector<Tick>{Tick::Off, Tick::Off, Tick::Off, Tick::None, Tick::None, Tick::None}));
}

TEST(NetworkViewButtons, StimulerComesFirst_WithItsAccessKey) {
  FakePlatform platform;
  Program program(platform, SystemFiles());
  const auto buttons = program.view.Buttons();
  ASSERT_FALSE(buttons.empty());
  EXPECT_EQ(buttons[0].command, ViewStimulate);
  // The tilde marks the character after it as the access key, here the t.
  EXPECT_EQ(buttons[0].label, "S~timuler");
}

TEST_F(NetworkViewTest, Stimuler_IsClosedWhereF10WouldBeRefused) {
  NetworkView& view = program->view;
  EXPECT_FALSE(view.ButtonOpen(ViewStimulate));  // no theme
  // A closed button's command must do nothing even when sent directly: the update count and the
  // panel's first line are saved here to show that neither moves.
  const int updates = platform.network_view_updates;
  const std::string before(program->status.Line(1));
  view.Command(ViewStimulate);
  EXPECT_EQ(platform.network_view_updates, updates);
  EXPECT_EQ(program->status.Line(1), before);
  EXPECT_TRUE(view.ButtonOpen(ViewExportWeights));  // says why there is nothing to export

  LoadSmallTheme();
  EXPECT_TRUE(view.ButtonOpen(ViewStimulate));  // learnt or not, as F10
  // No learning has been run at this point, so a loaded theme is enough. Row 0 is CHAT, which
  // gives the list "CHAT;".
  view.TickRow(0, true);
  view.Command(ViewStimulate);
  EXPECT_EQ(program->status.Line(1), "Généralisation des résultats : ");
  EXPECT_TRUE(Table().summary.starts_with("stimulation « CHAT; » — ")) << Table().summary;

  // Without the program's command behind it, the button stays closed.
  view.SetStimulation(nullptr);
  // The theme is still loaded, so the null target alone closes the button. The command is then
  // sent anyway and must cope with that null.
  EXPECT_FALSE(view.ButtonOpen(ViewStimulate));
  view.Command(ViewStimulate);
  view.SetStimulation(&window);
  EXPECT_TRUE(view.ButtonOpen(ViewStimulate));
}

// The help and the manual give each control of the stepped run by the key its label
// marks, as the zoom keys: a label's key changed must change them too.
TEST_F(NetworkViewTest, StepControls_AreNamedWithTheirKeysInTheHelpAndTheManual) {
  const auto text = [](const std::string& path) {
    std::ifstream in(std::string(VEMO_SOURCE_DIR) + "/" + path);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  const std::string help = text("resources/help/vemo22.hlp");
  const std::string manual = text("packaging/man/vemo.1.in");
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(manual.empty());
  std::vector<std::string> keys{"Alt+V", "Alt+U", "Ctrl+0", "Ctrl+moins", "contraste élevé"};
  for (const ViewButton& button : program->view.StepButtons()) {
    const std::string label(button.label);
    const std::size_t tilde = label.find('~');
    ASSERT_NE(tilde, std::string::npos) << label;
    keys.push_back(std::string("Alt+") + static_cast<char>(std::toupper(static_cast<unsigned char>(label[tilde + 1]))));
  }
  for (const std::string& key : keys) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
    EXPECT_NE(manual.find(key), std::string::npos) << key;
  }
}

TEST_F(NetworkViewTest, F7_OpensTheViewOnTheProgramsNetwork) {
  window.Command(CmdNetworkView);
  // Compares addresses: the window is given the program's own view object, not a copy that later
  // commands would leave behind.
  EXPECT_EQ(platform.network_view, &program->view);
  EXPECT_EQ(platform.network_view_shows, 1);
  EXPECT_EQ(Table().summary, "aucun thème chargé");
  EXPECT_TRUE(Table().rows.empty());
}

TEST_F(NetworkViewTest, Stimulation_ShowsEachNeuronAsThePropagationLeftIt) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  EXPECT_EQ(Table().summary.rfind("apprentissage, dernier exemple évalué : POISSON — ", 0), 0u) << Table().summary;
  const int updates = platform.network_view_updates;
  Stimulate("CHAT;");
  EXPECT_EQ(platform.network_view_updates, updates + 1);
  const TextTable table = Table();
  // Outside a stepped run, no column of the step's.
  for (const std::string_view stepping : {"cible", "erreur", "hors tolérance"}) {
    EXPECT_EQ(std::ranges::find(table.headers, stepping), table.headers.end()) << stepping;
  }
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(Column("symbole"), (std::vector<std::string>{"CHAT", "CHIEN", "POISSON", "FIN"}));
  EXPECT_EQ(Column("entrée"), (std::vector<std::string>{"1", "0", "0", "0"}));
  // The very outputs the stimulation propagated, and its net inputs to 4 decimals.
  const NetworkState& net = program->network;
  const NetworkState::Vector sums = NetInputs(net, net.Inputs, 4);
  const std::size_t name = ColumnOf(table, "symbole"), net_input = ColumnOf(table, "entrée nette"),
                    output = ColumnOf(table, "sortie"), state = ColumnOf(table, "état");
  std::string on;
  for (int i = 1; i <= 4; ++i) {
    const auto& row = table.rows[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(row.at(net_input), FourDecimals(sums[i]));
    EXPECT_EQ(row.at(output), net.Outputs[i] == ActiveValue ? "activée" : "éteinte") << i;
    if (net.Outputs[i] == ActiveValue) on += " " + row.at(name);
  }
  EXPECT_EQ(on, std::string(net.RecallText.View()));
  EXPECT_EQ(table.summary, "stimulation « CHAT; » — symboles activés :" + on);
  EXPECT_EQ(table.rows[0].at(state), "donné");
  EXPECT_EQ(table.rows[1].at(state), "complété");  // CHIEN was learnt with CHAT
}

TEST_F(NetworkViewTest, NothingOn_SaysSoAndHowFarEachNeuronStood) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  Stimulate(";");  // one empty descriptor: no input at all
  const TextTable table = Table();
  EXPECT_EQ(table.summary,
            "stimulation « ; » — aucun symbole activé ; le plus proche du seuil de 0.2000 est « CHAT », à 0.2000 en "
            "dessous");
  const std::size_t net_input = ColumnOf(table, "entrée nette"), distance = ColumnOf(table, "écart au seuil"),
                    state = ColumnOf(table, "état");
  for (const auto& row : table.rows) {
    EXPECT_EQ(row.at(net_input), "0.0000");
    EXPECT_EQ(row.at(distance), "-0.2000");
    EXPECT_EQ(row.at(state), "éteint");
  }
}

TEST_F(NetworkViewTest, Demonstration_IsFollowedAtEveryBox) {
  WriteTheme("T", "A\r\nB\r\nFIN\r\n", "A\r\nB\r\n*\r\nFIN\r\n", "A\r\n*\r\nB\r\n*\r\nFIN\r\n");
  Load(dir.File("T"));
  window.Command(CmdLearn);
  const int updates = platform.network_view_updates;
  platform.message_box_answers = {MBID_OK, MBID_CANCEL};
  window.Command(CmdDemonstrate);
  EXPECT_EQ(platform.network_view_updates, updates + 2);
  EXPECT_EQ(Table().summary.rfind("démonstration, exemple 2 : B — ", 0), 0u) << Table().summary;
  EXPECT_EQ(Column("entrée"), (std::vector<std::string>{"0", "1", "0"}));
}

// One way a run can end and what the view must then show. Examples count from 1, and 0 goes with a
// run that finished.
struct LearningEnd {
  bool interrupted;
  int stop_example;
  std::string summary_start;
  std::vector<std::string> inputs;
};

// A run stopped never evaluated its cut cycle: the view shows the example it stopped
// at, not the last one of the lists, which the evaluation of a finished run shows.
TEST_F(NetworkViewTest, AfterLearning_ShowsTheLastExampleOrTheOneTheStopCameAt) {
  WriteTheme("T", "A\r\nB\r\nC\r\nFIN\r\n", "A\r\nB\r\n*\r\nB\r\n*\r\nC\r\n*\r\nFIN\r\n", "FIN\r\n");
  Load(dir.File("T"));
  const std::vector<LearningEnd> ends{
      {false, 0, "apprentissage, dernier exemple évalué : C — ", {"0", "0", "1", "0"}},
      {true, 1, "apprentissage interrompu, exemple 1 : A B — ", {"1", "1", "0", "0"}},
      {true, 2, "apprentissage interrompu, exemple 2 : B — ", {"0", "1", "0", "0"}},
  };
  for (const LearningEnd& end : ends) {
    LearningOutcome outcome;
    outcome.Interrupted = end.interrupted;
    outcome.StopCycle = end.interrupted ? 2 : 0;
    outcome.StopExample = end.stop_example;
    program->view.FollowLearning(outcome);
    EXPECT_TRUE(Table().summary.starts_with(end.summary_start)) << Table().summary;
    EXPECT_EQ(Column("entrée"), end.inputs) << end.summary_start;
  }
}

TEST_F(NetworkViewTest, ResetAndLoad_ForgetThePropagation) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  Stimulate("CHAT;");
  platform.message_box_answers = {MBID_YES};
  window.Command(CmdResetNetwork);
  EXPECT_EQ(Table().summary, "aucune propagation depuis le chargement ou la remise à zéro");
  EXPECT_EQ(Column("entrée"), (std::vector<std::string>{"0", "0", "0", "0"}));
  Stimulate("CHAT;");
  Load(dir.File("ANIMAUX"));
  EXPECT_EQ(Table().summary, "aucune propagation depuis le chargement ou la remise à zéro");
}

TEST_F(NetworkViewTest, Exports_SaveTheCsvAndThePicture_OrSayWhyNot) {
  const std::string base = LoadSmallTheme();
  window.Command(CmdLearn);
  Stimulate("CHAT;");
  NetworkView& view = program->view;

  platform.save_choices = {dir.File("poids.csv"), dir.File("neurones.csv"), dir.File("diagramme.png"), std::nullopt};
  view.Command(ViewExportWeights);
  view.Command(ViewExportNeurons);
  view.Command(ViewExportDiagram);
  view.Command(ViewExportWeights);  // cancelled: nothing more
  ASSERT_EQ(platform.save_dialogs.size(), 4u);
  EXPECT_EQ(platform.save_dialogs[0], "Exporter les poids|" + base +
                                         "-poids.csv|Fichiers CSV (*.csv);;Fichiers CSV pour tableur en français : "
                                         "points-virgules, virgules décimales (*.csv)");
  EXPECT_EQ(platform.save_dialogs[2], "Exporter le diagramme|" + base + "-diagramme.png|Images PNG (*.png)");
  const std::string weights = TempDir::Read(dir.File("poids.csv"));
  EXPECT_EQ(weights, view.WeightsText(CsvForm::Rfc4180));
  EXPECT_EQ(weights.substr(0, weights.find("\r\n") + 2), ",CHAT,CHIEN,POISSON,FIN\r\n");
  EXPECT_EQ(weights.find("\r\nCHAT," + ShortestFloat(program->network.Weight(1, 1)) + ","), weights.find("\r\n"));
  EXPECT_EQ(TempDir::Read(dir.File("neurones.csv")), view.NeuronsText(CsvForm::Rfc4180));
  const std::string first_rows = "symbole,entrée,entrée nette,sortie,état\r\nCHAT,1," +
                                 ShortestFloat(NetInputs(program->network, program->network.Inputs, 4)[1]) +
                                 ",1,donné\r\n";
  EXPECT_EQ(view.NeuronsText(CsvForm::Rfc4180).substr(0, first_rows.size()), first_rows);
  ASSERT_EQ(platform.pictures.size(), 1u);
  const Rect picture = platform.pictures[0].WindowRect();
  EXPECT_EQ(TempDir::Read(dir.File("diagramme.png")),
            "PNG " + std::to_string(picture.right) + " x " + std::to_string(picture.top));
  EXPECT_TRUE(platform.message_boxes.empty());

  // A folder that does not exist, and no pictures: a message each, nothing written.
  platform.save_choices = {dir.File("absent/poids.csv"), dir.File("autre.png")};
  view.Command(ViewExportWeights);
  platform.pictures_available = false;
  view.Command(ViewExportDiagram);
  ASSERT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.message_boxes[0].text.rfind("Les poids n'ont pas pu être enregistrés dans " +
                                                     dir.File("absent/poids.csv") + " : ",
                                                 0),
            0u)
      << platform.message_boxes[0].text;
  EXPECT_EQ(platform.message_boxes[0].title, "Réseau de neurones");
  EXPECT_EQ(platform.message_boxes[1].text, "Le diagramme n'a pas pu être dessiné en image : rien n'a été enregistré.");
  EXPECT_FALSE(std::filesystem::exists(dir.File("autre.png")));
}

// Each export that succeeds says where it went, replacing the note before; a cancel
// leaves the note, a failure takes it away and keeps its message box.
TEST_F(NetworkViewTest, Exports_NoteWhereEachWent_UntilTheNextExport) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  NetworkView& view = program->view;
  EXPECT_EQ(view.ExportNote(), "");
  // message_boxes is the running total since the test began, not the step's own count: it stays at
  // 1 for the successful export after the first failure.
  struct Step {
    int command;
    std::optional<std::string> choice;
    bool pictures;
    std::string note;
    std::size_t message_boxes;
  };
  // The line feed in "n\nx.csv" appears as the visible sign ␊ in the note, so the note stays on
  // one line, while the file keeps its real name.
  const std::vector<Step> steps{
      {ViewExportWeights, dir.File("poids.csv"), true, "Poids exportés dans " + dir.File("poids.csv"), 0},
      {ViewExportNeurons, dir.File("n\nx.csv"), true, "Neurones exportés dans " + dir.File("n␊x.csv"), 0},
      {ViewExportWeights, std::nullopt, true, "Neurones exportés dans " + dir.File("n␊x.csv"), 0},
      {ViewExportDiagram, dir.File("d.png"), true, "Diagramme exporté dans " + dir.File("d.png"), 0},
      {ViewExportWeights, dir.File("absent/p.csv"), true, "", 1},
      {ViewExportNeurons, dir.File("n.csv"), true, "Neurones exportés dans " + dir.File("n.csv"), 1},
      {ViewExportDiagram, dir.File("e.png"), false, "", 2},
  };
  for (const Step& step : steps) {
    // Replaces the queue instead of adding to it, so each step starts with exactly one choice.
    platform.save_choices = {step.choice};
    platform.pictures_available = step.pictures;
    const int updates = platform.network_view_updates;
    view.Command(step.command);
    EXPECT_EQ(view.ExportNote(), step.note) << step.command;
    EXPECT_EQ(platform.message_boxes.size(), step.message_boxes) << step.note;
    // The window is told whenever the note changes.
    EXPECT_EQ(platform.network_view_updates > updates, step.choice.has_value()) << step.note;
  }
  EXPECT_TRUE(std::filesystem::exists(dir.File("n\nx.csv")));
}

// The cycle table exported from the view is the one vemo-batch prints, its examples named
// by their symbols; the filter chosen in the dialog gives the CSV's form, offered again
// by the next export.
TEST_F(NetworkViewTest, Exports_CyclesAsBatchPrintsThem_InTheFormTheDialogChose) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  NetworkView& view = program->view;
  platform.save_choices = {dir.File("cycles.csv"), dir.File("poids.csv"), dir.File("neurones.csv"),
                           dir.File("rfc.csv")};
  platform.save_filters = {0, 1};
  view.Command(ViewExportCycles);
  view.Command(ViewExportWeights);
  view.Command(ViewExportNeurons);  // no filter chosen: the one offered first, the last chosen
  platform.save_filters = {0};
  view.Command(ViewExportCycles);
  ASSERT_TRUE(platform.message_boxes.empty()) << platform.message_boxes[0].text;
  EXPECT_EQ(platform.save_dialogs[0].substr(0, platform.save_dialogs[0].find(".csv|") + 4),
            "Exporter les cycles|" + dir.File("ANIMAUX") + "-cycles.csv");

  const std::string cycles = TempDir::Read(dir.File("cycles.csv"));
  ASSERT_EQ(RecordedCycles(program->cycles), 1);
  EXPECT_EQ(cycles, "position,exemple,cycle 1\r\n1,CHAT CHIEN," + std::to_string(program->cycles.Cell(1, 0)) +
                        "\r\n2,POISSON," + std::to_string(program->cycles.Cell(1, 1)) + "\r\n");
  EXPECT_EQ(TempDir::Read(dir.File("rfc.csv")), cycles);
  // The spreadsheet's form: its mark, semicolons and decimal commas.
  const std::string weights = TempDir::Read(dir.File("poids.csv"));
  EXPECT_EQ(weights, view.WeightsText(CsvForm::Spreadsheet));
  EXPECT_TRUE(weights.starts_with("\xEF\xBB\xBF;CHAT;CHIEN;POISSON;FIN\r\nCHAT;" +
                                  CsvNumber(program->network.Weight(1, 1), CsvForm::Spreadsheet) + ";"))
      << weights;
  EXPECT_EQ(TempDir::Read(dir.File("neurones.csv")), view.NeuronsText(CsvForm::Spreadsheet));
  EXPECT_EQ(view.NeuronsText(CsvForm::Spreadsheet).find('.'), std::string::npos);
}

// The worksheet goes through the platform's document and the safe save; a document the
// platform cannot make is said, and nothing is written.
TEST_F(NetworkViewTest, Exports_TheWorksheetAsTheDocumentTheThemeGives) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  NetworkView& view = program->view;
  platform.save_choices = {dir.File("fiche.pdf"), dir.File("autre.pdf")};
  view.Command(ViewExportWorksheet);
  ASSERT_EQ(platform.documents.size(), 1u);
  EXPECT_EQ(TempDir::Read(dir.File("fiche.pdf")), "PDF\n" + platform.documents[0]);
  EXPECT_EQ(platform.save_dialogs[0],
            "Exporter la fiche d'exercices|" + dir.File("ANIMAUX") + "-fiche.pdf|Documents PDF (*.pdf)");
  EXPECT_EQ(view.ExportNote(), "Fiche d'exercices exportée dans " + dir.File("fiche.pdf"));
  EXPECT_NE(platform.documents[0].find("CHAT ; CHIEN ; POISSON ; FIN"), std::string::npos) << platform.documents[0];

  platform.pictures_available = false;
  view.Command(ViewExportWorksheet);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text,
            "La fiche d'exercices n'a pas pu être mise en page : rien n'a été enregistré.");
  EXPECT_FALSE(std::filesystem::exists(dir.File("autre.pdf")));
  EXPECT_EQ(view.ExportNote(), "");
}

TEST_F(NetworkViewTest, Exports_WithoutATheme_SayThereIsNothing) {
  program->view.Command(ViewExportWeights);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text, "Aucun thème n'est chargé : il n'y a rien à exporter.");
  // The theme is checked before a file name is asked for, so no save dialog opens.
  EXPECT_TRUE(platform.save_dialogs.empty());
}

}  // namespace
}  // namespace vemo::test
