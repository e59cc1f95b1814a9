// A whole learning run on generated themes, by each build of the engine and by the
// plain reference engine in the same program; the summary gives the engine's speed-up
// for each theme (where both ran) and how far each build is from the arithmetic limit
// of the work that must be done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "counted_work.h"
#include "engine/active_rows.h"
#include "engine/cycle_table.h"
#include "engine/learning_run.h"
#include "exact_floor.h"
#include "fma_peak.h"
#include "generated_theme.h"
#include "reference_engine.h"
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
    if (!store.AllocateTables()) {
      error = "mémoire insuffisante";
      return;
    }
    if (const vemo::ThemeLoad load = vemo::LoadTheme(store, base); !load.Loaded) {
      error = std::string(load.Reason);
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
  vemo::ThemeStore store;
  vemo::reference::Theme reference;

 private:
  vemo::test::TempDir folder_;
};

using Table = std::array<std::array<std::int32_t, vemo::MaxExamples>, vemo::MaxCycles>;

// The limit: the counted work at this core's FMA peak on its widest vectors, d doubles
// or 2d floats an FMA. A float add is half a lane of one, a double operation a lane;
// an element is a double add (the move) and a float add (the sum), a test two double
// operations, a step one.
double LimitFmas(const vemo::bench::CountedWork& work, int bits) {
  const double d = bits / 64.0;
  return work.first_sums / (2 * d) + work.elements * (1 / d + 1 / (2 * d)) + (2 * work.tests + work.steps) / d;
}

// The least time the work takes in the operations that give the plain loops' bits, on
// `bits`-bit vectors, measured now (see exact_floor.h).
double ExactFloorSeconds(const vemo::bench::CountedWork& work, int bits) {
  return work.elements * vemo::bench::ExactElementSeconds(bits) + work.tests * vemo::bench::ExactTestSeconds(bits);
}

// A build's run on a theme against the work counted there.
struct AgainstWork {
  double limit_seconds = 0;  // the arithmetic limit, measured beside the run
  double limit_ratio = 0;    // the run's time over it
  double exact_seconds = 0;  // the floor of the exact operations, likewise
  double exact_ratio = 0;
};

// The median over the runs of one of their figures.
double Median(const std::vector<AgainstWork>& runs, double AgainstWork::*figure) {
  std::vector<double> values;
  for (const AgainstWork& run : runs) values.push_back(run.*figure);
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// What a run left: its cycle table and every weight's bits.
struct RunResult {
  Table cycles;
  std::vector<std::uint32_t> weights;
  bool operator==(const RunResult&) const = default;
};

RunResult ResultOf(const vemo::NetworkState& net, const vemo::CycleTable& cycles) {
  RunResult result{cycles.Cells, {}};
  for (const auto& row : net.WeightRows) {
    for (const float w : row) result.weights.push_back(std::bit_cast<std::uint32_t>(w));
  }
  return result;
}

struct Counted {
  vemo::bench::CountedWork work;
  RunResult result;  // the counting run's, which every build must give
};

std::map<std::string, Table> tables;       // each run's cycle table, to compare the engines
std::map<std::string, Counted> counted;    // by theme
std::map<std::string, AgainstWork> against;  // by "theme/build": each figure's median over the iterations
std::map<std::string, bool> same_as_counted;
int fma_bits = 0;

std::string FastName(const NamedShape& named, const vemo::RowsKernel& kernel) {
  return std::string("engine/") + named.name + "/" + kernel.name;
}

void FastRun(benchmark::State& state, const NamedShape& named, const vemo::RowsKernel* kernel) {
  LoadedTheme theme(named.shape);
  if (!theme.error.empty()) return state.SkipWithError(theme.error.c_str());
  auto net = std::make_unique<vemo::NetworkState>();
  auto cycles = std::make_unique<vemo::CycleTable>();
  vemo::ClearCycleTable(*cycles);
  // The work is counted once for each theme. The machine's speed drifts, so each run
  // is paired with a measure of the FMA peak taken right after it.
  const bool limit = vemo::bench::CanMeasureFmaRate();
  if (limit && counted.find(named.name) == counted.end()) {
    Counted& count = counted[named.name];
    const vemo::RowsKernel counting = vemo::bench::CountingKernel(count.work);
    vemo::UseRowsKernel(counting);
    vemo::RunLearning(theme.store, *net, *cycles);
    count.result = ResultOf(*net, *cycles);
  }
  vemo::UseRowsKernel(*kernel);
  std::vector<AgainstWork> runs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    vemo::RunLearning(theme.store, *net, *cycles);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(cycles->Cells.data());
    if (limit) {
      state.PauseTiming();
      const vemo::bench::CountedWork& work = counted[named.name].work;
      AgainstWork run;
      run.limit_seconds = LimitFmas(work, fma_bits) / vemo::bench::MeasureFmaRate(fma_bits);
      run.limit_ratio = seconds.count() / run.limit_seconds;
      run.exact_seconds = ExactFloorSeconds(work, fma_bits);
      run.exact_ratio = seconds.count() / run.exact_seconds;
      runs.push_back(run);
      state.ResumeTiming();
    }
  }
  vemo::UseRowsKernel(vemo::RowsKernels().back());
  state.counters["cycles"] = net->CycleNumber;
  state.counters["recalled"] = net->ExamplesRecalled;
  const std::string name = FastName(named, *kernel);
  tables[name] = cycles->Cells;
  if (limit) {
    AgainstWork& medians = against[name];
    for (double AgainstWork::*figure : {&AgainstWork::limit_seconds, &AgainstWork::limit_ratio,
                                        &AgainstWork::exact_seconds, &AgainstWork::exact_ratio}) {
      medians.*figure = Median(runs, figure);
    }
    same_as_counted[name] = ResultOf(*net, *cycles) == counted[named.name].result;
    state.counters["engine/limit"] = medians.limit_ratio;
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
    const vemo::RowsKernel& fastest = vemo::RowsKernels().back();
    std::printf("\n%-10s %14s %14s %10s %10s\n", "theme", "engine (s)", "reference (s)", "speed-up", "same work");
    for (const NamedShape& named : Shapes) {
      const auto fast = seconds_.find("Learning/" + FastName(named, fastest));
      const auto plain = seconds_.find(std::string("Learning/reference/") + named.name);
      if (fast == seconds_.end() || plain == seconds_.end()) continue;
      const bool same = tables[FastName(named, fastest)] == tables[std::string("reference/") + named.name];
      disagree_ = disagree_ || !same;
      std::printf("%-10s %14.6f %14.6f %9.1fx %10s\n", named.name, fast->second, plain->second,
                  plain->second / fast->second, same ? "yes" : "NO");
    }
    if (counted.empty()) return;
    std::printf("\nArithmetic limit: the work of the neurons still outside Epsilon (first sums: one\n"
                "float add per active row x neuron; elements: each update's active row x moving\n"
                "neuron, a double add and a float add; tests: two double operations per neuron not\n"
                "yet within; steps: one product per moving neuron) at this core's FMA peak on\n"
                "%d-bit vectors, measured right after each run; the ratio is the median over the\n"
                "runs. Exact floor: the elements and the tests in the operations that give the\n"
                "plain loops' bits (each weight widened to double and rounded back, each sum\n"
                "widened), at the speed bench_element_floor measures, right after each run.\n"
                "\"same\": the build left the counting run's cycle table and weights.\n",
                fma_bits);
    std::printf("%-9s %-9s %10s %12s %10s %10s %11s %13s %11s %13s %5s\n", "theme", "build", "sums (M)",
                "elements (M)", "tests (M)", "steps (M)", "limit (ms)", "engine/limit", "exact (ms)", "engine/exact",
                "same");
    for (const NamedShape& named : Shapes) {
      const auto count = counted.find(named.name);
      if (count == counted.end()) continue;
      const vemo::bench::CountedWork& work = count->second.work;
      for (const vemo::RowsKernel& kernel : vemo::RowsKernels()) {
        const std::string name = FastName(named, kernel);
        const auto figures = against.find(name);
        if (figures == against.end()) continue;
        const AgainstWork& run = figures->second;
        const bool same = same_as_counted[name];
        disagree_ = disagree_ || !same;
        std::printf("%-9s %-9s %10.1f %12.1f %10.1f %10.1f %11.3f %12.2fx %11.3f %12.2fx %5s\n", named.name,
                    kernel.name, work.first_sums / 1e6, work.elements / 1e6, work.tests / 1e6, work.steps / 1e6,
                    1e3 * run.limit_seconds, run.limit_ratio, 1e3 * run.exact_seconds, run.exact_ratio,
                    same ? "yes" : "NO");
      }
    }
  }
  bool disagree() const { return disagree_; }

 private:
  std::map<std::string, double> seconds_;
  bool disagree_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (vemo::bench::CanMeasureFmaRate()) fma_bits = vemo::bench::WidestFmaBits();
  for (const NamedShape& named : Shapes) {
    // Every build on the shorter runs; the longest lists, whose run takes seconds, on the fastest.
    for (const vemo::RowsKernel& kernel : vemo::RowsKernels()) {
      if (!named.with_reference && &kernel != &vemo::RowsKernels().back()) continue;
      auto* fast = benchmark::RegisterBenchmark(("Learning/" + FastName(named, kernel)).c_str(), FastRun, named, &kernel);
      fast->Unit(benchmark::kMillisecond);
      if (!named.with_reference) fast->Iterations(1);
    }
    if (!named.with_reference) continue;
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
