// The learning run: cycles, the CycleTable, its status lines and its end.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace vemo::test {
namespace {

using LearningRun = EngineFixture;

void ExpectFinishedLines(const StatusPanel& status) {
  EXPECT_EQ(status.Line(1), "Apprentissage terminé.");
  EXPECT_EQ(status.ColourOf(1), CLR_DARKBLUE);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(status.ColourOf(k), CLR_NEUTRAL) << k;
}

TEST_F(LearningRun, ListsStartingWithFin_RunTenCyclesAndRecordNothing) {
  WriteTheme({"A"}, {}, {});
  RunLearning(engine);
  EXPECT_EQ(net.CycleNumber, 10);
  EXPECT_EQ(net.ExampleIndex, 1);
  EXPECT_EQ(net.ExamplesTested, 0);
  for (int c = 1; c <= MaxCycles; ++c) EXPECT_EQ(cycles.Cell(c, 0), EmptyCell);
  ExpectFinishedLines(status);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(status.Line(k), " ");
}

TEST_F(LearningRun, RecalledAfterOneCycle_FillsRowOneAndKeepsLaterRows) {
  Load({{"A", "B", "C"}, {{"A"}, {"B", "C"}}});
  cycles.Cell(2, 0) = 77;
  RunLearning(engine);
  EXPECT_EQ(net.CycleNumber, 1);
  EXPECT_EQ(net.ExamplesTested, 2);
  EXPECT_EQ(net.ExamplesRecalled, 2);
  EXPECT_EQ(net.ExampleIndex, 3);
  EXPECT_EQ(cycles.Cell(1, 0), 137);
  EXPECT_GT(cycles.Cell(1, 1), 1);
  EXPECT_EQ(cycles.Cell(1, 2), EmptyCell);
  EXPECT_EQ(cycles.Cell(2, 0), 77);
  ExpectFinishedLines(status);
  EXPECT_EQ(status.Line(2), " ");
}

TEST_F(LearningRun, TwoRuns_GiveTheSameTableAndWeights) {
  Load({{"A", "B", "C", "D"}, {{"A", "B"}, {"B", "C"}, {"C", "D", "A"}}});
  RunLearning(engine);
  const CycleTable first = cycles;
  const auto weights = net.WeightRows;
  RunLearning(engine);
  EXPECT_EQ(cycles.Cells, first.Cells);
  EXPECT_EQ(net.WeightRows, weights);
}

TEST_F(LearningRun, LastChunkWithoutStar_IsNeitherLearntNorEvaluated) {
  WriteTheme({"A", "B"}, {"A", "*", "B"}, {});
  RunLearning(engine);
  EXPECT_EQ(net.ExamplesTested, 1);
  EXPECT_EQ(cycles.Cell(1, 1), EmptyCell);
}

struct UnlearntCase {
  std::vector<std::string> example;
  std::string line2;
  std::string line3;
};

class LearningRunUnlearnt : public EngineFixture, public ::testing::WithParamInterface<UnlearntCase> {};

TEST_P(LearningRunUnlearnt, HopelessExample_EndsTheRunAndIsReported) {
  std::vector<std::string> symbols;
  for (int k = 1; k <= 70; ++k) symbols.push_back(std::string("s").append(std::to_string(k)));
  Load({symbols, {{"s1"}, GetParam().example, {"s2"}}});
  RunLearning(engine);
  ExpectFinishedLines(status);
  EXPECT_EQ(cycles.Cell(1, 1), 1);
  EXPECT_GT(cycles.Cell(1, 2), 1);
  EXPECT_EQ(status.Line(2), GetParam().line2);
  EXPECT_EQ(status.Line(3), GetParam().line3);
  EXPECT_EQ(status.Line(4), " ");
}

std::vector<std::string> FirstSymbols(int n) {
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) names.push_back(std::string("s").append(std::to_string(k)));
  return names;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string text;
  for (const auto& token : tokens) text += " " + token;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LearningRunUnlearnt,
    ::testing::Values(
        UnlearntCase{{}, "L'exemple n° 2 n'a pas pu être appris :",
                     "il ne contient aucun symbole du thème."},
        UnlearntCase{{"S1", "x"}, "L'exemple n° 2 n'a pas pu être appris : S1 x",
                     "il ne contient aucun symbole du thème."},
        UnlearntCase{FirstSymbols(62), "L'exemple n° 2 n'a pas pu être appris :" + Joined(FirstSymbols(62)),
                     "ses 62 symboles sont trop nombreux pour sa place dans les listes (61 au plus)."}));

TEST_F(LearningRun, SeveralUnlearntExamples_ReportTheFirstAndTheCount) {
  Load({{"A"}, {{"A"}, {}, {"x"}}});
  RunLearning(engine);
  EXPECT_EQ(status.Line(2), "L'exemple n° 2 n'a pas pu être appris :");
  EXPECT_EQ(status.Line(3),
            "il ne contient aucun symbole du thème. En tout, 2 exemples n'ont pas pu être appris.");
}

TEST_F(LearningRun, MoreThan240Examples_AreAllLearntAndTheFirst240Recorded) {
  std::vector<std::vector<std::string>> examples(245, std::vector<std::string>{"A"});
  Load({{"A", "B"}, examples});
  RunLearning(engine);
  EXPECT_EQ(net.ExamplesTested, 245);
  EXPECT_EQ(net.ExampleIndex, 246);
  for (int e = 0; e < MaxExamples; ++e) ASSERT_GE(cycles.Cell(1, e), 1) << e;
  ExpectFinishedLines(status);
  EXPECT_EQ(status.Line(4),
            "Seuls les 240 premiers exemples sont enregistrés dans le tableau des cycles ; les 5 suivants ont "
            "été appris et évalués sans être enregistrés.");
}

}  // namespace
}  // namespace vemo::test
