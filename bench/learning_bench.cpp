// A whole learning run on generated themes, by the engine and by the plain reference
// engine in the same program; the summary gives the engine's speed-up for each theme.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/cycle_table.h"
#include "engine/engine.h"
#include "generated_theme.h"
#include "reference_engine.h"
#include "status/status_lines.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "theme/token_tables.h"

namespace {

using vemo::bench::ThemeShape;

struct NamedShape {
  const char* name;
  ThemeShape shape;
};

constexpr NamedShape Shapes[] = {
    {"small", {8, 12, 4}},
    {"medium", {40, 60, 8}},
    {"largest", {119, 240, 8}},  // the format's limit: 119 symbols and FIN, 240 examples
    {"wide", {119, 90, 60}},
};

// One generated theme, loaded into the engine and read back for the reference engine.
class LoadedTheme {
 public:
  explicit LoadedTheme(const ThemeShape& shape) {
    const std::string base = vemo::bench::WriteGeneratedTheme(folder_.path(), "THEME", shape, 1);
    if (!store.AllocateTables() || !vemo::LoadTheme(store, status, base)) {
      error = std::string(status.Line(2));
      return;
    }
    for (int k = 1; k < store.NeuronCount; ++k) reference.Symbols.emplace_back(store.SymbolName(k));
    store.SelectTable(vemo::ListsTable);
    std::vector<std::string> example;
    for (std::string_view token = store.NextToken(); token != "FIN"; token = store.NextToken()) {
      if (token == "*") {
        reference.Examples.push_back(example);
        example.clear();
      } else {
        example.emplace_back(token);
      }
    }
  }

  std::string error;
  vemo::test::FakePlatform platform;
  vemo::StatusPanel status{platform};
  vemo::ThemeStore store;
  vemo::reference::Theme reference;

 private:
  vemo::test::TempDir folder_;
};

void FastRun(benchmark::State& state, const ThemeShape& shape) {
  LoadedTheme theme(shape);
  if (!theme.error.empty()) return state.SkipWithError(theme.error.c_str());
  auto net = std::make_unique<vemo::NetworkState>();
  auto cycles = std::make_unique<vemo::CycleTable>();
  vemo::ClearCycleTable(*cycles);
  vemo::Engine engine{theme.store, *net, *cycles, theme.status, theme.platform};
  for (auto _ : state) {
    vemo::RunLearning(engine);
    benchmark::DoNotOptimize(cycles->Cells.data());
  }
  state.counters["cycles"] = net->CycleNumber;
  state.counters["recalled"] = net->ExamplesRecalled;
  double learning_propagations = 0;
  for (const auto& row : cycles->Cells) {
    for (const std::int32_t count : row) learning_propagations += count > 0 ? count : 0;
  }
  // Learning propagations per second (each with its convergence test and update).
  state.counters["propagations/s"] =
      benchmark::Counter(learning_propagations, benchmark::Counter::kIsIterationInvariantRate);

  // The figures mean something only when both engines did the same work.
  auto plain = std::make_unique<vemo::reference::Network>();
  auto plain_cycles = std::make_unique<vemo::reference::Cycles>();
  for (auto& row : *plain_cycles) row.fill(vemo::EmptyCell);
  vemo::reference::RunLearning(*plain, theme.reference, *plain_cycles);
  for (int c = 1; c <= vemo::MaxCycles; ++c) {
    for (int e = 0; e < vemo::MaxExamples; ++e) {
      if (cycles->Cell(c, e) != (*plain_cycles)[c - 1][e]) {
        return state.SkipWithError("the engine and the reference engine disagree");
      }
    }
  }
}

void ReferenceRun(benchmark::State& state, const ThemeShape& shape) {
  LoadedTheme theme(shape);
  if (!theme.error.empty()) return state.SkipWithError(theme.error.c_str());
  auto net = std::make_unique<vemo::reference::Network>();
  auto cycles = std::make_unique<vemo::reference::Cycles>();
  for (auto _ : state) {
    vemo::reference::RunLearning(*net, theme.reference, *cycles);
    benchmark::DoNotOptimize(cycles->data());
  }
  state.counters["cycles"] = net->CycleNumber;
}

// The console output, then for each theme the reference's time over the engine's.
class SpeedUpReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
        seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() /
                                         benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-10s %14s %14s %10s\n", "theme", "engine (s)", "reference (s)", "speed-up");
    for (const NamedShape& named : Shapes) {
      const auto fast = seconds_.find(std::string("Learning/engine/") + named.name);
      const auto plain = seconds_.find(std::string("Learning/reference/") + named.name);
      if (fast == seconds_.end() || plain == seconds_.end()) continue;
      std::printf("%-10s %14.6f %14.6f %9.1fx\n", named.name, fast->second, plain->second,
                  plain->second / fast->second);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const NamedShape& named : Shapes) {
    benchmark::RegisterBenchmark((std::string("Learning/engine/") + named.name).c_str(), FastRun,
                                 named.shape)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Learning/reference/") + named.name).c_str(),
                                 ReferenceRun, named.shape)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SpeedUpReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
