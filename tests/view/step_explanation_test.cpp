// The explanation of the selected neuron while learning step by step: on every sample
// theme, at every propagation, for every neuron, its numbers are the very ones the run
// forms (the net input and the threshold's verdict as the propagation left them, the new
// weights as the next update stores them), and an example that can never be learnt is
// said not learnt, where the run records it as 1 propagation.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_fixture.h"
#include "resources/ids.h"
#include "stats/statistics_file.h"
#include "view/step_explanation.h"

namespace vemo::test {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class StepExplanationTest : public AppFixture {
 protected:
  void LoadSample(const std::string& name) {
    for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
      std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR) + "/themes/" + name + suffix, dir.File(name) + suffix);
    }
    Load(dir.File(name));
    ASSERT_GT(program->theme.NeuronCount, 1);
    Forget();
  }
  int Size() const { return NetworkSize(program->theme); }
  std::vector<std::string> Lines(int row) const { return program->view.StepExplanation(row); }
};

TEST_F(StepExplanationTest, EverySample_EveryPropagation_EveryNeuron_TheRunsOwnNumbers) {
  for (const char* name : {"PIECES", "ANIMAUX", "RECETTES", "MENUS"}) {
    SCOPED_TRACE(name);
    LoadSample(name);
    window.Command(CmdLearnStepwise);
    ASSERT_TRUE(program->stepping.Active());
    const NetworkState& net = program->network;
    auto expected = std::make_unique<WeightRowsCopy>();
    bool predicted = false;
    long shown_steps = 0;
    while (program->stepping.Active()) {
      program->view.Command(ViewStepPropagation);
      if (!program->stepping.Active()) break;
      // The weights the update left are those the explanation foretold, bit for bit; an
      // evaluation moves none.
      if (predicted) {
        for (int j = 1; j <= Size(); ++j) {
          for (int i = 1; i <= Size(); ++i) {
            ASSERT_TRUE(SameBits(net.WeightRows[j][i], (*expected)[j][i])) << "w(" << i << ", " << j << ")";
          }
        }
      }
      const std::optional<ShownPropagation> shown = program->stepping.ShownStep();
      predicted = shown.has_value();
      if (!shown) continue;
      ++shown_steps;
      *expected = net.WeightRows;
      for (int i = 1; i <= Size(); ++i) {
        const NeuronExplanation e = ExplainNeuron(net, Size(), *shown, i);
        ASSERT_TRUE(SameBits(e.net_input, net.Activations[i])) << "neuron " << i;
        ASSERT_EQ(e.on, net.Outputs[i] == ActiveValue) << "neuron " << i;
        ASSERT_EQ(e.within, !NeuronAfterPropagation(net, i).outside) << "neuron " << i;
        for (const WeightMove& move : e.terms) (*expected)[move.input][i] = move.after;
        if (!shown->update_follows) {
          ASSERT_EQ(e.end == StepEnd::Learnt, net.Converged == 1);
        }
      }
      // Paused within the example, the run's own index gives its rate.
      if (shown->update_follows) {
        ASSERT_EQ(shown->example, net.ExampleIndex + 1);
      }
    }
    EXPECT_GT(shown_steps, 0);
  }
}

// The first propagation of the small theme's first example, "CHAT CHIEN", as the teacher
// reads it for CHAT and for POISSON; the second example learns at 1/31.
TEST_F(StepExplanationTest, Lines_SayTheArithmeticWithTheNumbers) {
  LoadSmallTheme();
  EXPECT_EQ(Lines(0), std::vector<std::string>{"aucune propagation d'un exemple n'est montrée : avancez d'une propagation"});
  window.Command(CmdLearnStepwise);
  program->view.Command(ViewStepPropagation);
  EXPECT_EQ(Lines(0), (std::vector<std::string>{
                          "neurone « CHAT », exemple 1, propagation 1",
                          "taux d'apprentissage de l'exemple 1 : 1/30 = 0.0333",
                          "entrée nette = somme des poids des 2 entrées actives :",
                          "  0.0010 (« CHAT ») + 0.0010 (« CHIEN ») = 0.0020",
                          "0.0020 ≤ 0.2000 : sortie éteinte (-1)",
                          "erreur = cible - activation = +1.0000 - 0.0020 = +0.9980",
                          "|erreur| = 0.9980 ≥ epsilon 0.0100 : hors tolérance",
                          "variation de chaque poids = taux × erreur × entrée :",
                          "  « CHAT » : 1/30 × +0.9980 × 1 = +0.0333 ; poids 0.0010 → 0.0343",
                          "  « CHIEN » : 1/30 × +0.9980 × 1 = +0.0333 ; poids 0.0010 → 0.0343",
                      }));
  EXPECT_EQ(Lines(2)[5], "erreur = cible - activation = -1.0000 - 0.0020 = -1.0020");
  EXPECT_EQ(Lines(Size()), std::vector<std::string>{"choisissez un neurone dans le tableau pour voir son calcul"});
  // At the next propagation POISSON's weights are negative: the sum subtracts the second.
  program->view.Command(ViewStepPropagation);
  EXPECT_EQ(Lines(2)[3], "  -0.0324 (« CHAT ») - 0.0324 (« CHIEN ») = -0.0648");
  program->view.Command(ViewStepExample);
  EXPECT_EQ(Lines(0).back(), "exemple appris : tous les neurones sont dans la tolérance, aucun poids ne change");
  program->view.Command(ViewStepPropagation);
  EXPECT_EQ(Lines(0)[1], "taux d'apprentissage de l'exemple 2 : 1/31 = 0.0323");
}

// Examples that can never be learnt end at their first propagation, which the cycle table
// records as 1: the step window says they are not learnt, and why.
TEST_F(StepExplanationTest, AnExampleNeverLearnt_IsSaidNotLearnt) {
  std::string many_symbols, many_example;
  for (int k = 1; k <= 60; ++k) {
    many_symbols += "S" + std::to_string(k) + "\r\n";
    many_example += "S" + std::to_string(k) + "\r\n";
  }
  const struct {
    std::string symbols;
    std::string lists;
    std::string why;
  } cases[] = {
      {"CHAT\r\nCHIEN\r\nFIN\r\n", "OISEAU\r\n*\r\nFIN\r\n", "aucun de ses symboles n'est reconnu"},
      {many_symbols + "FIN\r\n", many_example + "*\r\nFIN\r\n", "il a trop de symboles pour sa place"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Load(WriteTheme("JAMAIS", c.symbols, c.lists, "FIN\r\n"));
    window.Command(CmdLearnStepwise);
    program->view.Command(ViewStepPropagation);
    ASSERT_TRUE(program->stepping.ShownStep().has_value());
    EXPECT_NE(Lines(0).back().find("exemple non appris : " + c.why), std::string::npos) << Lines(0).back();
    EXPECT_NE(program->view.Neurons().summary.find("propagation 1 (exemple non appris)"), std::string::npos)
        << program->view.Neurons().summary;
    program->view.Command(ViewStepToEnd);
    // The statistics file holds the count alone, as before; the program knows it apart.
    EXPECT_EQ(program->cycles.Cell(1, 0), 1);
    EXPECT_TRUE(program->cycles.NotLearnt(1, 0));
    EXPECT_TRUE(StatisticsFileBytes(program->cycles).starts_with("1 -1 -1 "));
  }
}

}  // namespace
}  // namespace vemo::test
