// Predict, then reveal: the prediction asked between the list and the propagation, typed
// (the menu item) or ticked (the view's button); the answer beside it, each agreement
// and surprise marked and said; the stimulation itself left as F10 leaves it.
#include "dialogs/prediction/prediction_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "dialogs/prediction/prediction_items.h"
#include "resources/ids.h"

namespace vemo::test {
namespace {

// The dialogs run inside the command under test, so each helper queues its script before the
// command is sent. What the prediction and answer dialogs showed is copied into the fields below,
// to be checked once the command has returned.
class PredictionTest : public AppFixture {
 protected:
  // CHAT alone switches CHAT and CHIEN on; POISSON and FIN stay off.
  void LoadWired() {
    LoadSmallTheme();
    // Clears the weights among the theme's four neurons, so that only the two set below can switch
    // anything on.
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) program->network.SetWeight(i, j, 0.0f);
    }
    // The first index is the neuron receiving, the second the one sending: CHAT (1) drives itself
    // here and CHIEN (2) on the next line.
    program->network.SetWeight(1, 1, 0.5f);
    program->network.SetWeight(2, 1, 0.5f);
  }
  // Queues the answer to the list dialog, which only the menu path opens; a stimulation started
  // from the view's ticked rows needs no such script.
  void Type(std::string list) {
    platform.dialog_scripts.push_back({100, [list](FakeDialog& dialog) {
                                         dialog.Type(101, list);
                                         dialog.Press(DID_OK);
                                       }});
  }
  // Ticks the boxes of neurons `ticked` (1-based) and reveals, noting what the dialog showed.
  void Predict(std::vector<int> ticked) {
    platform.dialog_scripts.push_back({PredictionDialogId, [this, ticked](FakeDialog& dialog) {
                                         // Read before any box is ticked or button pressed, so the
                                         // note is the one the user meets on opening.
                                         note = dialog.ItemText(PredictionNoteItem);
                                         // Nothing of the answer shows yet: not propagated.
                                         answer_hidden = program->network.Outputs[2] != ActiveValue &&
                                                         program->status.Line(1).starts_with("Saisie");
                                         // The boxes' ids follow one another in neuron order:
                                         // neuron 3 is FirstPredictionBox + 2. The labels are
                                         // appended, so a second Predict in one test would leave
                                         // eight of them.
                                         for (int k = 1; k <= 4; ++k) boxes.push_back(dialog.ItemText(FirstPredictionBox + k - 1));
                                         for (const int k : ticked) dialog.Check(FirstPredictionBox + k - 1, true);
                                         dialog.Press(DID_OK);
                                       }});
  }
  void ReadAnswer() {
    platform.dialog_scripts.push_back({AnswerDialogId, [this](FakeDialog& dialog) {
                                         summary = dialog.ItemText(AnswerSummaryItem);
                                         lines = dialog.ListItems(AnswerListItem);
                                         dialog.Press(DID_OK);
                                       }});
  }
  // Copies the four lines into strings of their own, so that they can be compared after a later
  // stimulation has rewritten the panel.
  std::vector<std::string> Lines() const {
    std::vector<std::string> shown;
    for (int k = 1; k <= 4; ++k) shown.emplace_back(program->status.Line(k));
    return shown;
  }

  bool answer_hidden = false;
  std::string note, summary;
  std::vector<std::string> boxes, lines;
};

// Boxes 1 and 3 ticked against neurons 1 and 2 switched on. FIN, predicted off and left off, gets
// no line here; only the summary accounts for it.
const std::vector<std::string> ChatAnswer = {
    "✓ accord : «\u00a0CHAT\u00a0» prévu allumé, allumé par le réseau",
    "✗ surprise : «\u00a0CHIEN\u00a0» prévu éteint, allumé par le réseau",
    "✗ surprise : «\u00a0POISSON\u00a0» prévu allumé, laissé éteint par le réseau",
};
// The 2 agreements are CHAT and FIN, the 2 surprises CHIEN and POISSON. FIN is the one symbol left
// over, hence the singular "L'autre symbole".
constexpr std::string_view ChatSummary =
    "Votre prédiction et la réponse du réseau : 2 accords, 2 surprises. Allumés sans être prévus : «\u00a0CHIEN\u00a0». "
    "Prévus mais restés éteints : «\u00a0POISSON\u00a0». L'autre symbole, prévu éteint, l'est resté.";

TEST_F(PredictionTest, Typed_AsksBetweenTheListAndThePropagation_ThenShowsTheAnswerBesideIt) {
  LoadWired();
  Type("CHAT;");
  Predict({1, 3});
  ReadAnswer();
  window.Command(CmdPredictStimulate);
  EXPECT_EQ(platform.dialogs_run, (std::vector<int>{100, PredictionDialogId, AnswerDialogId}));
  EXPECT_TRUE(answer_hidden);
  EXPECT_EQ(note, "Cochez les symboles que le réseau va allumer, puis «\u00a0Révéler\u00a0». Entrées données : CHAT.");
  EXPECT_EQ(boxes, (std::vector<std::string>{"CHAT", "CHIEN", "POISSON", "FIN"}));
  EXPECT_EQ(lines, ChatAnswer);
  EXPECT_EQ(summary, ChatSummary);
  // The stimulation is F10's with the same list: status lines, network and view.
  const std::vector<std::string> predicted = Lines();
  // Copied before the second stimulation below overwrites the network's outputs.
  const NetworkState::Vector outputs = program->network.Outputs;
  EXPECT_EQ(predicted[0], "Généralisation des résultats : ");
  // Only the list dialog is scripted this time, since the plain command asks for no prediction.
  Type("CHAT;");
  window.Command(CmdStimulate);
  EXPECT_EQ(Lines(), predicted);
  EXPECT_EQ(program->network.Outputs, outputs);
}

TEST_F(PredictionTest, Ticked_InTheView_AsksNoList_AndCancelStillStimulates) {
  LoadWired();
  // Rows count from 0 and neurons from 1: row 0 is neuron 1.
  program->view.TickRow(0, true);  // CHAT
  Predict({1, 2});
  ReadAnswer();
  program->view.Command(ViewPredictStimulate);
  EXPECT_EQ(platform.dialogs_run, (std::vector<int>{PredictionDialogId, AnswerDialogId}));
  EXPECT_TRUE(answer_hidden);
  EXPECT_EQ(lines, (std::vector<std::string>{"✓ accord : «\u00a0CHAT\u00a0» prévu allumé, allumé par le réseau",
                                             "✓ accord : «\u00a0CHIEN\u00a0» prévu allumé, allumé par le réseau"}));
  // All four symbols agree: two on, two off. "0 surprise" stays singular, and the sentences that
  // would name surprises are left out.
  EXPECT_EQ(summary,
            "Votre prédiction et la réponse du réseau : 4 accords, 0 surprise. Les 2 autres symboles, prévus éteints, "
            "le sont restés.");
  // "Annuler" leaves the prediction out, not the stimulation.
  Forget();
  platform.dialog_scripts.push_back({PredictionDialogId, [](FakeDialog& dialog) { dialog.Escape(); }});
  program->view.Command(ViewPredictStimulate);
  // No answer dialog follows a cancelled prediction.
  EXPECT_EQ(platform.dialogs_run, (std::vector<int>{PredictionDialogId}));
  EXPECT_EQ(program->status.Line(1), "Généralisation des résultats : ");
  EXPECT_EQ(program->network.Outputs[2], ActiveValue);
}

TEST_F(PredictionTest, MenuItem_WaitsForATheme) {
  EXPECT_FALSE(window.ItemEnabled(CmdPredictStimulate));
  // Sent although the item is disabled: the command itself has to refuse, before it opens a
  // dialog.
  window.Command(CmdPredictStimulate);
  EXPECT_TRUE(platform.dialogs_run.empty());
  LoadSmallTheme();
  EXPECT_TRUE(window.ItemEnabled(CmdPredictStimulate));
}

TEST(PredictionAnswer, EachPairOfPredictionAndAnswer_IsMarkedInWords) {
  struct Case {
    bool predicted, on;
    std::string_view line;
  };
  // The fourth pair, predicted off and left off, is missing because such symbols are counted in
  // the summary and not listed.
  const Case cases[] = {
      {true, true, "✓ accord : «\u00a0lit\u00a0» prévu allumé, allumé par le réseau"},
      {false, true, "✗ surprise : «\u00a0lit\u00a0» prévu éteint, allumé par le réseau"},
      {true, false, "✗ surprise : «\u00a0lit\u00a0» prévu allumé, laissé éteint par le réseau"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerLine({"lit", c.predicted, c.on}), c.line);
  // Filled by hand to reach the singular forms: a count of 1 gives "1 accord, 1 surprise". With no
  // symbol predicted on and left off, the "Prévus mais restés éteints" sentence drops out.
  PredictionAnswer one;
  one.agreements = 1;
  one.surprises = 1;
  one.shown = {{"four", false, true}};
  EXPECT_EQ(AnswerSummary(one), "Votre prédiction et la réponse du réseau : 1 accord, 1 surprise. Allumés sans être "
                                "prévus : «\u00a0four\u00a0».");
}

}  // namespace
}  // namespace vemo::test
