// The stimulation command through dialog 100: the prompt, the parse, the reports, the
// generalisation on the status lines.
#include "app/stimulation_command.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/utf8.h"
#include "status/status_panel.h"
#include "support/fake_platform.h"

namespace vemo::test {
namespace {

constexpr std::string_view PromptLine1 = "Saisie et exécution de votre propre programme";
constexpr std::string_view PromptLine2 = "Entrez votre exemple sous forme d'une liste de descripteurs séparés";
// Compared character for character, so the runs of spaces around the example list count.
constexpr std::string_view PromptLine3 =
    "par des points virgules. par exemple      /2;/3;        Les descripteurs doivent être choisis parmi";

// Runs the command on a real theme and network, with only the platform faked. Each test queues the
// dialog's answer, enters the stimulus, then reads the return value, the inputs and the status
// lines.
class Stimulation : public EngineFixture {
 protected:
  // The three descriptors are neurons 1 to 3, and FIN comes after them as neuron 4, which is why
  // many expectations below list four inputs.
  void SetUp() override { WriteTheme({"/1", "/2", "/3"}, {}, {}); }

  // Declared before the status panel, which is built on it.
  FakePlatform platform;
  StatusPanel status{platform};

  // Types `text` into item 101 and presses `button`.
  void Answer(std::string text, int button = DID_OK) {
    // Text and button are captured by value because the script runs later, after Answer has
    // returned. It first checks that the field opens with a lone semicolon.
    platform.dialog_scripts.push_back({100, [text, button](FakeDialog& dialog) {
                                         EXPECT_EQ(dialog.ItemText(101), ";");
                                         dialog.Type(101, text);
                                         dialog.Press(button);
                                       }});
  }
  int Stimulate(std::string text, int button = DID_OK) {
    Answer(std::move(text), button);
    return EnterStimulus(context);
  }
  // Inputs count from 1, so expected[0] is neuron 1. Neurons beyond the end of the list are not
  // checked.
  void ExpectInputs(std::vector<float> expected) {
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(net.Inputs[k + 1], expected[k]) << k + 1;
  }

  StimulationState state;
  // Comes last because it is built from the members above; the command's changes to the state are
  // read back through them.
  StimulationContext context{platform, status, theme, net, state};
};

TEST_F(Stimulation, ListOfKnownDescriptors_SetsTheirInputsAndKeepsThePrompt) {
  // A leftover from an earlier stimulation: neuron 1 is not in the list, so it has to be back at 0
  // afterwards.
  net.Inputs[1] = ActiveValue;
  EXPECT_EQ(Stimulate("/2;/3;"), 1);
  ExpectInputs({0.0f, 1.0f, 1.0f, 0.0f});
  EXPECT_EQ(state.DescriptorListConfirmed, 1);
  EXPECT_EQ(state.DescriptorListText, "/2;/3;");
  EXPECT_EQ(status.Line(1), PromptLine1);
  EXPECT_EQ(status.Line(2), PromptLine2);
  EXPECT_EQ(status.Line(3), PromptLine3);
  EXPECT_EQ(status.Line(4), "/1;/2;/3;");
  EXPECT_EQ(status.StatusColours, (std::array<Colour, 4>{7, 7, 7, 10}));
}

TEST_F(Stimulation, Cancel_ReturnsZeroWithThePromptAndClearedInputs) {
  net.Inputs[2] = ActiveValue;
  net.Outputs[2] = ActiveValue;
  EXPECT_EQ(Stimulate("/2;", DID_CANCEL), 0);
  EXPECT_EQ(state.DescriptorListConfirmed, 0);
  ExpectInputs({0.0f, 0.0f, 0.0f, 0.0f});
  // Outputs are reset to -1 while inputs go back to 0, and this happens even when the dialog is
  // cancelled.
  EXPECT_EQ(net.Outputs[2], -1.0f);
  EXPECT_EQ(status.Line(2), PromptLine2);
}

TEST_F(Stimulation, TextNotEndingWithSemicolon_IsRejectedWhole) {
  // In the second text "/2" is complete, yet its input stays 0: the missing final semicolon is
  // found before anything is set.
  for (const std::string text : {"", "/2;/3"}) {
    EXPECT_EQ(Stimulate(text), 0) << text;
    ExpectInputs({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(status.Line(2), "il manque un point virgule à la fin");
    EXPECT_EQ(status.Line(1), PromptLine1);
    EXPECT_EQ(status.ColourOf(4), CLR_DARKRED);
  }
}

TEST_F(Stimulation, PresetSemicolonAlone_SetsNothingAndReportsNothing) {
  // The text ends with a semicolon, so it is accepted and returns 1; the empty descriptor before
  // it is skipped without a report.
  EXPECT_EQ(Stimulate(";"), 1);
  ExpectInputs({0.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(status.Line(2), PromptLine2);
}

struct UnknownCase {
  std::string text;
  std::string descriptor;
  std::vector<float> inputs;
  std::string named;  // line 3 after the generalisation, above line 4's " inconnu…"
  friend void PrintTo(const UnknownCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }
};

class StimulationUnknown : public Stimulation, public ::testing::WithParamInterface<UnknownCase> {};

// The report keeps its specified lines; once the generalisation has taken lines 2 and 3,
// line 3 names every descriptor ignored and line 4 still ends the sentence.
TEST_P(StimulationUnknown, UnrecognisedDescriptor_IsReportedIgnoredAndNamedAfterTheGeneralisation) {
  // An unknown descriptor does not make the command fail: it still returns 1 and the known ones
  // are set.
  EXPECT_EQ(Stimulate(GetParam().text), 1);
  ExpectInputs(GetParam().inputs);
  EXPECT_EQ(status.Line(2), "symbole ");
  EXPECT_EQ(status.Line(3), GetParam().descriptor);
  EXPECT_EQ(status.Line(4), " inconnu. Il va être ignoré");
  EXPECT_EQ(status.StatusColours, (std::array<Colour, 4>{7, 7, 7, 7}));
  Generalise(context);
  EXPECT_EQ(status.Line(3), GetParam().named);
  EXPECT_EQ(status.Line(4), " inconnu. Il va être ignoré");
}

// Matching is exact: the space in " /3" makes it unknown, and so does a line feed, shown as ␊. FIN
// is refused as a descriptor although it has a neuron. Two unknown names switch the wording to the
// plural with "chacun".
INSTANTIATE_TEST_SUITE_P(Cases, StimulationUnknown,
                         ::testing::Values(UnknownCase{"/2; /3;", " /3", {0, 1, 0, 0}, "symbole «  /3 »"},
                                           UnknownCase{"FIN;/1;", "FIN", {1, 0, 0, 0}, "symbole « FIN »"},
                                           UnknownCase{"/1;\n/3;", "␊/3", {1, 0, 0, 0}, "symbole « ␊/3 »"},
                                           UnknownCase{"x;/3;l’y;", "l’y", {0, 0, 1, 0},
                                                       "symboles « x », « l’y », chacun"}));

TEST_F(Stimulation, LongText_IsCutTo199CharactersByTheDialog) {
  // The é takes two bytes in UTF-8, so a cut counted in bytes would fall elsewhere than one
  // counted in characters.
  std::string text(180, 'a');
  text += "é;/2;/3;/1;/2;/3;/1;/2;";  // 203 characters: the cut ends on "/1"
  EXPECT_EQ(Stimulate(text), 0);
  EXPECT_EQ(Utf8CharacterCount(state.DescriptorListText), 199u);
  EXPECT_EQ(status.Line(2), "il manque un point virgule à la fin");
}

// A list given instead of typed goes through the same prompt, parse and reports, with
// no dialog and no cut; the text kept is the dialog's.
TEST_F(Stimulation, ListGiven_EndsAsTheSameListTyped_WithoutTheDialog) {
  // One list for each outcome: accepted, semicolon alone, one unknown descriptor, missing final
  // semicolon, empty text.
  for (const std::string list : {"/2;/3;", ";", "/2;x;", "/2;/3", ""}) {
    const int typed = Stimulate(list);
    const std::array<std::string, 4> lines{std::string(status.Line(1)), std::string(status.Line(2)),
                                           std::string(status.Line(3)), std::string(status.Line(4))};
    const std::array<Colour, 4> colours = status.StatusColours;
    const NetworkState::Vector inputs = net.Inputs;
    const NetworkState::Vector outputs = net.Outputs;
    platform.dialogs_run.clear();
    // Lines, an input, an output and the kept text are all spoilt after the typed run, so that the
    // second call cannot pass on what the first one left.
    status.SetStatusLines("a", "b", "c", "d");
    net.Inputs[1] = ActiveValue;
    net.Outputs[2] = ActiveValue;
    state.DescriptorListText = "before";
    EXPECT_EQ(StimulusFromList(context, list), typed) << list;
    EXPECT_TRUE(platform.dialogs_run.empty()) << list;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(status.Line(k), lines[static_cast<std::size_t>(k - 1)]) << list << " " << k;
    EXPECT_EQ(status.StatusColours, colours) << list;
    EXPECT_EQ(net.Inputs, inputs) << list;
    EXPECT_EQ(net.Outputs, outputs) << list;
    EXPECT_EQ(state.DescriptorListText, "before");
  }
  // 70 times three characters plus "/3;" makes 213, past the dialog's 199. Cut there, the list
  // would lose "/3"; repeating "/1" leaves its input at 1.
  std::string longer;
  for (int k = 0; k < 70; ++k) longer += "/1;";
  EXPECT_EQ(StimulusFromList(context, longer + "/3;"), 1);  // 213 characters, not cut
  ExpectInputs({1.0f, 0.0f, 1.0f, 0.0f});
}

TEST_F(Stimulation, Generalise_ShowsTheSymbolsSwitchedOnInDarkGreen) {
  EXPECT_EQ(Stimulate("/2;xx;"), 1);
  net.LearningMode = 0;
  // Neuron 2 feeds itself here and neuron 4 on the next line, so the input "/2" switches on both
  // /2 and FIN. The recall text puts a space before each name.
  net.SetWeight(2, 2, 1.0f);
  net.SetWeight(4, 2, 0.5f);  // "FIN" takes part like any other
  Generalise(context);
  EXPECT_EQ(net.RecallText, " /2 FIN");
  EXPECT_EQ(status.Line(1), "Généralisation des résultats : ");
  EXPECT_EQ(status.Line(2), " /2 FIN");
  EXPECT_EQ(status.Line(3), "symbole « xx »");
  EXPECT_EQ(status.Line(4), " inconnu. Il va être ignoré");
  EXPECT_EQ(status.StatusColours, (std::array<Colour, 4>{7, 12, 7, 7}));
}

TEST_F(Stimulation, Generalise_NothingOn_GivesAnEmptyLine) {
  EXPECT_EQ(Stimulate("/1;"), 1);
  Generalise(context);
  EXPECT_EQ(status.Line(2), "");
  EXPECT_EQ(status.Line(3), " ");
  EXPECT_EQ(status.Line(4), "/1;/2;/3;");
}

}  // namespace
}  // namespace vemo::test
