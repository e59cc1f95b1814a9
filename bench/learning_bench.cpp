// A whole learning run on generated themes, by the engine and by the plain reference
// engine in the same program; the summary gives the engine's speed-up for each theme
// (where both ran) and how far the engine is from the arithmetic limit of its work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/cycle_table.h"
#include "engine/learning_run.h"
#include "fma_peak.h"
#include "generated_theme.h"
#include "reference_engine.h"
#include "status/status_panel.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "theme/load_theme.h"
#include "theme/theme_store.h"

namespace {

using vemo::bench::ThemeShape;

struct NamedShape {
  const char* name;
  ThemeShape shape;
  bool with_reference;  // the plain loops take hours on the longest lists
};

constexpr NamedShape Shapes[] = {
    {"small", {8, 12, 4}, true},
    {"medium", {40, 60, 8}, true},
    {"largest", {119, 240, 8}, true},  // the format's limit: 119 symbols and FIN, 240 examples
    {"wide", {119, 90, 60}, true},
    {"long", {119, 4000, 3}, false},  // lists near their 14400 tokens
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
    for (std::string_view token = store.NextToken(); token != vemo::TableEnd; token = store.NextToken()) {
      if (token == vemo::ExampleEnd) {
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

using Table = std::array<std::array<std::int32_t, vemo::MaxExamples>, vemo::MaxCycles>;

// What the arithmetic needs, counted from the propagations each example took: every
// propagation sums the m active rows over the n neurons and every update moves them
// (m x n elements, one float add and one double add each), and each neuron takes one
// step (difference, comparison, product) a propagation.
struct Work {
  double elements = 0;
  double steps = 0;
};

Work CountWork(const vemo::reference::Theme& theme, const Table& cycles) {
  Work work;
  const int n = theme.Size();
  for (const auto& row : cycles) {
    for (std::size_t e = 0; e < theme.Examples.size() && e < row.size(); ++e) {
      if (row[e] <= 0) continue;
      std::set<std::string> active(theme.Examples[e].begin(), theme.Examples[e].end());
      work.elements += static_cast<double>(active.size()) * n * row[e];
      work.steps += static_cast<double>(n) * row[e];
    }
  }
  return work;
}

// 256-bit FMA instructions the counted work needs at the least: a double add is a
// quarter of one, a float add an eighth, a neuron step three quarters.
double LimitFmas(const Work& work) { return work.elements / 4 + work.elements / 8 + work.steps * 3 / 4; }

// Each run's cycle table, kept to check afterwards that both engines did the same work.
std::map<std::string, Table> tables;
std::map<std::string, Work> counted;
std::map<std::string, double> limit_ratios;  // the median over the iterations

void FastRun(benchmark::State& state, const NamedShape& named) {
  LoadedTheme theme(named.shape);
  if (!theme.error.empty()) return state.SkipWithError(theme.error.c_str());
  auto net = std::make_unique<vemo::NetworkState>();
  auto cycles = std::make_unique<vemo::CycleTable>();
  vemo::ClearCycleTable(*cycles);
  // Only a table that holds every example counts the whole work. The machine's speed
  // drifts, so each run is paired with a measure of the FMA peak taken right after it.
  const bool limit = vemo::bench::CanMeasureFmaRate() && theme.reference.Examples.size() <= vemo::MaxExamples;
  Work work;
  if (limit) {
    vemo::RunLearning(theme.store, *net, *cycles);
    work = CountWork(theme.reference, cycles->Cells);
  }
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    vemo::RunLearning(theme.store, *net, *cycles);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(cycles->Cells.data());
    if (limit) {
      state.PauseTiming();
      ratios.push_back(seconds.count() / (LimitFmas(work) / vemo::bench::MeasureFmaRate()));
      state.ResumeTiming();
    }
  }
  state.counters["cycles"] = net->CycleNumber;
  state.counters["recalled"] = net->ExamplesRecalled;
  tables[std::string("engine/") + named.name] = cycles->Cells;
  if (limit) {
    std::sort(ratios.begin(), ratios.end());
    counted[named.name] = work;
    limit_ratios[named.name] = ratios[ratios.size() / 2];
    state.counters["engine/limit"] = limit_ratios[named.name];
  }
}

void ReferenceRun(benchmark::State& state, const NamedShape& named) {
  LoadedTheme theme(named.shape);
  if (!theme.error.empty()) return state.SkipWithError(theme.error.c_str());
  auto net = std::make_unique<vemo::reference::Network>();
  auto cycles = std::make_unique<vemo::reference::Cycles>();
  for (auto _ : state) {
    for (auto& row : *cycles) row.fill(vemo::EmptyCell);
    vemo::reference::RunLearning(*net, theme.reference, *cycles);
    benchmark::DoNotOptimize(cycles->data());
  }
  state.counters["cycles"] = net->CycleNumber;
  tables[std::string("reference/") + named.name] = *cycles;
}


// The console output, then for each theme the reference's time over the engine's, and
// the engine's time over the arithmetic limit of the work it did.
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
    std::printf("\n%-10s %14s %14s %10s %10s\n", "theme", "engine (s)", "reference (s)", "speed-up", "same work");
    for (const NamedShape& named : Shapes) {
      const auto fast = seconds_.find(std::string("Learning/engine/") + named.name);
      const auto plain = seconds_.find(std::string("Learning/reference/") + named.name);
      if (fast == seconds_.end() || plain == seconds_.end()) continue;
      const bool same = tables[std::string("engine/") + named.name] == tables[std::string("reference/") + named.name];
      disagree_ = disagree_ || !same;
      std::printf("%-10s %14.6f %14.6f %9.1fx %10s\n", named.name, fast->second, plain->second,
                  plain->second / fast->second, same ? "yes" : "NO");
    }
    if (counted.empty()) return;
    std::printf("\nArithmetic limit: one double add and one float add for each active-row x neuron\n"
                "element, three double operations for each neuron step, at this core's AVX2 FMA\n"
                "peak (two 256-bit FMAs a cycle, 4 doubles or 8 floats each), measured right after\n"
                "each run; the ratio is the median over the runs.\n");
    std::printf("%-10s %14s %12s %12s %12s\n", "theme", "elements (M)", "steps (M)", "limit (G FMA)", "engine/limit");
    for (const auto& [name, work] : counted) {
      std::printf("%-10s %14.1f %12.1f %12.3f %11.2fx\n", name.c_str(), work.elements / 1e6, work.steps / 1e6,
                  LimitFmas(work) / 1e9, limit_ratios[name]);
    }
  }
  bool disagree() const { return disagree_; }

 private:
  std::map<std::string, double> seconds_;
  bool disagree_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (const NamedShape& named : Shapes) {
    auto* fast = benchmark::RegisterBenchmark((std::string("Learning/engine/") + named.name).c_str(), FastRun, named);
    fast->Unit(benchmark::kMillisecond);
    if (!named.with_reference) {
      fast->Iterations(1);
      continue;
    }
    benchmark::RegisterBenchmark((std::string("Learning/reference/") + named.name).c_str(), ReferenceRun, named)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SpeedUpReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.disagree() ? 1 : 0;
}
