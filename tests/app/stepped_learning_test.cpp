// Learning step by step from the view: every way of pressing the bar's buttons leaves
// what the learning command leaves (weights, cycle table, status lines, statistics
// file), "Arrêter" ends the run as a stop does, and no other command runs meanwhile.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "resources/ids.h"
#include "stats/statistics_file.h"
#include "support/recording_presentation_space.h"
#include "platform/utf8.h"
#include "status/text_line.h"
#include "view/neuron_table.h"

namespace vemo::test {
namespace {

// What a run leaves that the user can see or save.
struct Left {
  std::unique_ptr<NetworkState::Vector[]> weights = std::make_unique<NetworkState::Vector[]>(MaxNeurons + 1);
  std::string statistics;
  std::array<std::string, 4> lines;
  std::string view_summary;
  std::array<std::int32_t, MaxExamples> cycles_row;  // the first cycle's
};

class SteppedLearningTest : public AppFixture {
 protected:
  std::string LoadSample() {
    for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
      std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR) + "/themes/PIECES" + suffix, dir.File("PIECES") + suffix);
    }
    Load(dir.File("PIECES"));
    EXPECT_GT(program->theme.NeuronCount, 1);
    Forget();
    return dir.File("PIECES");
  }
  Left Leave() {
    Left left;
    std::memcpy(left.weights.get(), program->network.WeightRows.data(), sizeof program->network.WeightRows);
    left.statistics = StatisticsFileBytes(program->cycles);
    for (int k = 1; k <= 4; ++k) left.lines[static_cast<std::size_t>(k - 1)] = program->status.Line(k);
    left.view_summary = program->view.Neurons().summary;
    left.cycles_row = program->cycles.Cells[0];
    return left;
  }
  static void ExpectSame(const Left& got, const Left& want) {
    EXPECT_EQ(std::memcmp(got.weights.get(), want.weights.get(), sizeof(NetworkState::Vector) * (MaxNeurons + 1)), 0);
    EXPECT_EQ(got.statistics, want.statistics);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.view_summary, want.view_summary);
  }
  Left LearnedWithF9() {
    window.Command(CmdLearn);
    return Leave();
  }
  // Starts a stepped run and presses `button` until it ends; returns the presses.
  long StepThrough(int button) {
    window.Command(CmdLearnStepwise);
    EXPECT_TRUE(program->stepping.Active());
    long presses = 0;
    while (program->stepping.Active()) {
      program->view.Command(button);
      ++presses;
    }
    return presses;
  }
};

TEST_F(SteppedLearningTest, EveryButtonToTheEnd_LeavesWhatTheLearningCommandLeaves) {
  LoadSample();
  const Left f9 = LearnedWithF9();
  EXPECT_EQ(f9.lines[0], "Apprentissage terminé.");
  for (const int button : {ViewStepToEnd, ViewStepCycle, ViewStepExample, ViewStepPropagation}) {
    SCOPED_TRACE("button " + std::to_string(button));
    const long presses = StepThrough(button);
    if (button == ViewStepPropagation) {
      // One press for each propagation; the last cycle's evaluation ends the run at the next.
      long propagations = 0;
      for (const auto& row : program->cycles.Cells) {
        for (const std::int32_t cell : row) propagations += std::max(0, cell);
      }
      EXPECT_EQ(presses, propagations + 1);
    }
    if (button == ViewStepCycle) {
      EXPECT_EQ(presses, program->network.CycleNumber);
    }
    ExpectSame(Leave(), f9);
    EXPECT_FALSE(program->learning.Running);
    EXPECT_FALSE(platform.commands_closed);
  }
}

TEST_F(SteppedLearningTest, GeneratedThemeWithAnUnlearnableExample_IsReportedAsTheLearningCommandReportsIt) {
  // The second example holds no symbol of the theme; the others are learnt.
  Load(WriteTheme("T", "A\r\nB\r\nC\r\nD\r\nFIN\r\n", "A\r\nB\r\n*\r\ninconnu\r\n*\r\nC\r\nD\r\nA\r\n*\r\nFIN\r\n",
                  "A\r\n*\r\nFIN\r\n"));
  Forget();
  const Left f9 = LearnedWithF9();
  EXPECT_NE(f9.lines[1].find("L'exemple n° 2 n'a pas pu être appris"), std::string::npos) << f9.lines[1];
  for (const int button : {ViewStepPropagation, ViewStepExample, ViewStepCycle}) {
    StepThrough(button);
    ExpectSame(Leave(), f9);
  }
}

TEST_F(SteppedLearningTest, WhileStepping_TheViewShowsTheStepAndNoOtherCommandRuns) {
  LoadSample();
  window.Command(CmdLearnStepwise);
  ASSERT_TRUE(program->stepping.Active());
  EXPECT_EQ(platform.network_view, &program->view);
  EXPECT_TRUE(program->view.Stepping());
  program->view.Command(ViewStepPropagation);
  program->view.Command(ViewStepPropagation);
  const TextTable table = program->view.Neurons();
  EXPECT_TRUE(table.summary.starts_with("cycle 1, exemple 1 sur 5 : plafond murs porte")) << table.summary;
  EXPECT_NE(table.summary.find("propagation 2"), std::string::npos) << table.summary;
  ASSERT_EQ(table.headers.size(), 9u);
  EXPECT_EQ(table.headers[6], "cible");
  EXPECT_EQ(table.headers[7], "erreur");
  EXPECT_EQ(table.headers[8], "hors tolérance");
  // plafond is an input and a target of the example; its error after one update is
  // still outside Epsilon.
  EXPECT_EQ(table.rows[0][6], "1");
  EXPECT_EQ(table.rows[0][8], "oui");
  EXPECT_EQ(program->stepping.Errors().size(), 2u);
  EXPECT_LT(program->stepping.Errors()[1], program->stepping.Errors()[0]);
  // The weights the second propagation's update changed: the active rows, every neuron
  // outside Epsilon.
  int changed = 0;
  for (int j = 1; j <= MaxNeurons; ++j) {
    for (int i = 1; i <= MaxNeurons; ++i) {
      changed += program->stepping.Before()[j][i] != program->network.WeightRows[j][i] ? 1 : 0;
    }
  }
  EXPECT_EQ(changed, 15 * program->theme.NeuronCount);
  EXPECT_EQ(program->status.Line(1), "Apprentissage pas à pas : Cycle 1 sur 10, exemple 1 sur 5.");

  // Meanwhile the menus are closed and the commands refused, the view's exports too.
  EXPECT_TRUE(platform.commands_closed);
  EXPECT_FALSE(program->view.ButtonOpen(ViewExportWeights));
  program->view.Command(ViewExportWeights);
  EXPECT_TRUE(platform.save_dialogs.empty());
  EXPECT_FALSE(window.ItemEnabled(CmdLearn));
  EXPECT_FALSE(window.ItemEnabled(CmdLoadTheme));
  EXPECT_FALSE(window.ItemEnabled(CmdLearnStepwise));
  const auto weights = program->network.WeightRows;
  window.Command(CmdLearn);
  window.Command(CmdLearnStepwise);
  EXPECT_EQ(program->network.WeightRows, weights);
  EXPECT_TRUE(platform.message_boxes.empty());
}

// The plot's axes carry a scale and their unit: the error from 0 to a round number at
// least as large as the largest, the example's propagations from the first to the one
// shown. Its texts stand clear of the axes and the curve, which stays between them,
// wherever it goes: a lone point, a falling error, then the example learnt.
TEST_F(SteppedLearningTest, ErrorPlot_AxesWithScaleAndUnit_TextsClearOfTheCurve) {
  LoadSample();
  window.Command(CmdLearnStepwise);
  // The window's plot; the panel font's characters advance about 9 pixels there.
  const Rect plot{0, 0, 280, 90};
  const CharBox box{14, 16};
  for (int propagation = 1; propagation <= 8; ++propagation) {
    SCOPED_TRACE("propagation " + std::to_string(propagation));
    program->view.Command(ViewStepPropagation);
    RecordingPresentationSpace ps(plot, box);
    program->view.PaintErrorPlot(ps);
    // The vertical axis, then the horizontal one: the area the curve is drawn in.
    ASSERT_GE(ps.lines.size(), 2u);
    const Rect area{ps.lines[0].to.x, ps.lines[0].to.y, ps.lines[1].to.x, ps.lines[0].from.y};
    ASSERT_EQ(ps.lines[0].from.x, area.left);
    ASSERT_EQ(ps.lines[1].from, ps.lines[0].to);
    for (const DrawnLine& line : ps.lines) {
      if (line.colour != CLR_BLUE) continue;
      for (const Point at : {line.from, line.to}) {
        EXPECT_TRUE(at.x >= area.left && at.x <= area.right + 2 && at.y >= area.bottom && at.y <= area.top);
      }
    }
    std::vector<std::string> texts;
    for (const DrawnText& text : ps.texts) {
      texts.push_back(text.text);
      const Rect drawn = TextArea(text.at, static_cast<std::int32_t>(Utf8CharacterCount(text.text)), box);
      const bool clear = drawn.right <= area.left || drawn.left >= area.right || drawn.top <= area.bottom ||
                         drawn.bottom >= area.top;
      EXPECT_TRUE(clear) << text.text;
      EXPECT_TRUE(drawn.left >= plot.left && drawn.right <= plot.right && drawn.bottom >= plot.bottom &&
                  drawn.top <= plot.top)
          << text.text;
    }
    const std::string last = FourDecimals(program->stepping.Errors().back());
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::string& t) { return t.ends_with(last); }));
    EXPECT_NE(std::ranges::find(texts, "propagations"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "0"), texts.end());
    EXPECT_NE(std::ranges::find(texts, "1"), texts.end());
    if (propagation > 1) {
      EXPECT_NE(std::ranges::find(texts, std::to_string(propagation)), texts.end());
    }
    // The scale's top, left of the vertical axis's top: 1, 2 or 5 times a power of ten, at
    // least the largest error (the first) and less than ten times it.
    const auto top = std::ranges::find_if(ps.texts, [&](const DrawnText& t) {
      return t.at.x < area.left && t.at.y < area.top && t.at.y > area.bottom;
    });
    ASSERT_NE(top, ps.texts.end());
    const double scale = std::stod(top->text);
    const double largest = program->stepping.Errors().front();
    EXPECT_GE(scale, largest);
    EXPECT_LT(scale, 10 * largest);
    const double mantissa = scale / std::pow(10.0, std::floor(std::log10(scale)));
    EXPECT_TRUE(std::ranges::any_of(std::array{1.0, 2.0, 5.0}, [&](double m) { return std::fabs(mantissa - m) < 1e-9; }))
        << top->text;
  }
}

// "Arrêter", or the view closed with the bar in it: the run ends as a stopped run ends.
TEST_F(SteppedLearningTest, StoppedHalfWay_EndsAsAStoppedRunEnds) {
  const std::pair<const char*, std::function<void(NetworkView&)>> ways[] = {
      {"Arrêter", [](NetworkView& view) { view.Command(ViewStepStop); }},
      {"the view closed", [](NetworkView& view) { view.Closed(); }},
  };
  LoadSample();
  for (const auto& [way, stop] : ways) {
    SCOPED_TRACE(way);
    // Each run starts from the network's reset, whatever the one before left.
    window.Command(CmdLearnStepwise);
    for (int k = 0; k < 30; ++k) program->view.Command(ViewStepPropagation);
    stop(program->view);
    EXPECT_FALSE(program->stepping.Active());
    EXPECT_FALSE(program->learning.Running);
    EXPECT_FALSE(program->view.Stepping());
    // 8 + 9 + 8 propagations learn the first three examples: the 30th is within the fourth.
    EXPECT_EQ(program->status.Line(1), "Apprentissage interrompu au cycle 1, exemple 4.");
    EXPECT_EQ(program->cycles.Cell(1, 2), 8);
    EXPECT_EQ(program->cycles.Cell(1, 3), EmptyCell);
    EXPECT_TRUE(program->view.Neurons().summary.starts_with("apprentissage interrompu, exemple 4 :"));
    EXPECT_TRUE(window.ItemEnabled(CmdLearn));
    EXPECT_FALSE(platform.commands_closed);
    EXPECT_TRUE(program->view.ButtonOpen(ViewExportWeights));
    // Closed again with no run stepped in it, the view changes nothing.
    program->view.Closed();
    EXPECT_EQ(program->status.Line(1), "Apprentissage interrompu au cycle 1, exemple 4.");
  }
}

// What the view shows of a step, to compare a step reached going back with the same
// step reached going forward.
struct Shown {
  std::string summary;
  std::vector<std::vector<std::string>> rows;
  std::vector<double> errors;
  std::vector<float> weights;
  std::vector<float> before;

  bool operator==(const Shown&) const = default;
};

Shown ShownNow(Program& program) {
  const TextTable table = program.view.Neurons();
  const std::span<const double> errors = program.stepping.Errors();
  Shown shown{table.summary, table.rows, {errors.begin(), errors.end()}, {}, {}};
  for (int j = 0; j <= MaxNeurons; ++j) {
    const auto& row = program.network.WeightRows[static_cast<std::size_t>(j)];
    const auto& before = program.stepping.Before()[static_cast<std::size_t>(j)];
    shown.weights.insert(shown.weights.end(), row.begin(), row.end());
    shown.before.insert(shown.before.end(), before.begin(), before.end());
  }
  return shown;
}

// Going back a propagation, or to the first of the example under way, shows that step as
// going forward showed it, across examples, evaluations and cycles; going on from there
// to the end, with any button, leaves what F9 leaves.
TEST_F(SteppedLearningTest, SteppedBack_ShowsTheStepAsBefore_AndGoesOnToWhatF9Leaves) {
  LoadSample();
  const Left f9 = LearnedWithF9();
  struct Case {
    const char* name;
    int forward;  // propagations first
    std::vector<int> back;  // then these steps back, in order
    int expected;  // the propagations then formed
    int then;  // the button pressed to the end
  };
  // 8 + 9 + 8 + 10 + 18 propagations learn the first cycle's examples, 8 the next one's first.
  const Case cases[] = {
      {"within the first example", 5, {ViewStepBack, ViewStepBack, ViewStepBack}, 2, ViewStepPropagation},
      {"back to the start", 2, {ViewStepBack, ViewStepBack, ViewStepBack}, 0, ViewStepExample},
      {"into the example before", 10, {ViewStepBack, ViewStepBack}, 8, ViewStepCycle},
      {"to the example's first", 30, {ViewStepExampleStart, ViewStepExampleStart}, 26, ViewStepToEnd},
      {"across a cycle's evaluation", 55, {ViewStepBack, ViewStepExampleStart, ViewStepBack}, 53, ViewStepPropagation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.Command(CmdLearnStepwise);
    std::vector<Shown> steps{ShownNow(*program)};
    for (int k = 0; k < c.forward; ++k) {
      program->view.Command(ViewStepPropagation);
      steps.push_back(ShownNow(*program));
    }
    for (const int back : c.back) program->view.Command(back);
    ASSERT_TRUE(program->stepping.Active());
    EXPECT_EQ(program->stepping.Started(), c.expected > 0);
    EXPECT_TRUE(ShownNow(*program) == steps[static_cast<std::size_t>(c.expected)])
        << ShownNow(*program).summary << "\n" << steps[static_cast<std::size_t>(c.expected)].summary;
    while (program->stepping.Active()) program->view.Command(c.then);
    ExpectSame(Leave(), f9);
  }
  // After a whole cycle, one step back is the last propagation of its last example.
  window.Command(CmdLearnStepwise);
  program->view.Command(ViewStepCycle);
  program->view.Command(ViewStepBack);
  EXPECT_TRUE(program->view.Neurons().summary.starts_with("cycle 1, exemple 5 sur 5 :")) << program->view.Neurons().summary;
  EXPECT_NE(program->view.Neurons().summary.find("— propagation 17 —"), std::string::npos);
  program->view.Command(ViewStepToEnd);
  ExpectSame(Leave(), f9);
}

// Played with a pause after each example, the run stops at each example's end, recorded
// as F9 records it; the slowest speed is one propagation every three seconds.
TEST_F(SteppedLearningTest, PlayedWithAPauseAfterEachExample_StopsAtEachExamplesEnd) {
  LoadSample();
  const Left f9 = LearnedWithF9();
  window.Command(CmdLearnStepwise);
  program->view.SetSpeed(0);
  EXPECT_EQ(program->view.SpeedText(), "une propagation toutes les 3 secondes");
  EXPECT_EQ(program->view.PlayInterval(), std::nullopt);
  program->view.SetSpeed(program->view.SpeedLevels() - 1);
  program->view.SetPauseAfterExamples(true);
  for (int example = 0; example < 5; ++example) {
    SCOPED_TRACE("example " + std::to_string(example + 1));
    program->view.Command(ViewStepPlay);
    ASSERT_TRUE(program->stepping.Playing());
    if (example == 0) {
      program->view.SetSpeed(0);
      EXPECT_EQ(program->view.PlayInterval(), 3000);
      program->view.SetSpeed(program->view.SpeedLevels() - 1);
    }
    while (program->stepping.Playing()) program->view.PlayTick();
    const std::string summary = program->view.Neurons().summary;
    EXPECT_NE(summary.find("(exemple appris)"), std::string::npos) << summary;
    EXPECT_EQ(program->cycles.Cell(1, example), f9.cycles_row[static_cast<std::size_t>(example)]);
  }
  EXPECT_TRUE(program->view.PausesAfterExamples());
  program->view.Command(ViewStepToEnd);
  ExpectSame(Leave(), f9);
}

}  // namespace
}  // namespace vemo::test
