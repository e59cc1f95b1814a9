// How soon a learning run on its worker thread stops once asked: lists near the
// 14400-token limit, stopped after a while, timed from the request to the end of the
// run. The window promises a stop within 0.1 s; "max_s" is the slowest stop measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/learning_command.h"
#include "generated_theme.h"
#include "report/theme_load_report.h"
#include "status/status_panel.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "theme/theme_store.h"

namespace {

void BM_StopRequestToEnd(benchmark::State& state) {
  vemo::test::TempDir folder;
  // 4000 examples of 1 to 3 symbols: about 12000 tokens.
  const std::string base = vemo::bench::WriteGeneratedTheme(folder.path(), "LONG", {119, 4000, 3}, 1);
  vemo::test::FakePlatform platform;
  vemo::StatusPanel status(platform);
  vemo::ThemeStore theme;
  if (!theme.AllocateTables() || !vemo::LoadTheme(theme, status, base)) {
    return state.SkipWithError("the theme does not load");
  }
  auto net = std::make_unique<vemo::NetworkState>();
  auto cycles = std::make_unique<vemo::CycleTable>();
  vemo::LearningProgress progress;
  const auto running_for = std::chrono::milliseconds(state.range(0));
  double slowest = 0;
  for (auto _ : state) {
    vemo::LearningWorker worker(theme, *net, *cycles, progress);
    std::this_thread::sleep_for(running_for);
    const auto asked = std::chrono::steady_clock::now();
    worker.RequestStop();
    const vemo::LearningOutcome outcome = worker.Finish();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
    if (!outcome.Interrupted) return state.SkipWithError("the run ended before the stop");
    state.SetIterationTime(took.count());
    slowest = std::max(slowest, took.count());
  }
  state.counters["max_s"] = slowest;
}
// Stopped early in the first cycle, and in a later one (on several cores the whole run
// takes under 2 s); each run costs its wait.
BENCHMARK(BM_StopRequestToEnd)->Arg(100)->Arg(800)->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
