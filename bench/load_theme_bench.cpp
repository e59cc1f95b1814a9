// Loading a theme whose lists and examples fill their tables (14400 tokens each); the
// worst read: three 14400-token files, the symbols without "FIN" (then refused); and a
// small theme whose lists lack "FIN", read with empty tokens up to slot 14400.
#include <benchmark/benchmark.h>

#include <string>

#include "generated_theme.h"
#include "report/theme_load_report.h"
#include "status/status_panel.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "theme/theme_store.h"

namespace {

void Load(benchmark::State& state, int symbol_tokens, bool symbols_closed, int list_tokens,
          bool lists_closed) {
  vemo::test::TempDir folder;
  const std::string base = folder.File("THEME");
  vemo::bench::WriteTokenFile(base + ".SYM", symbol_tokens, symbols_closed, 1);
  vemo::bench::WriteTokenFile(base + ".LST", list_tokens, lists_closed, 2);
  vemo::bench::WriteTokenFile(base + ".EXP", list_tokens, true, 3);
  vemo::test::FakePlatform platform;
  vemo::StatusPanel status(platform);
  vemo::ThemeStore store;
  if (!store.AllocateTables()) return state.SkipWithError("no memory for the tables");
  bool loaded = false;
  for (auto _ : state) {
    loaded = vemo::LoadTheme(store, status, base);
    benchmark::DoNotOptimize(loaded);
  }
  if (loaded != symbols_closed) state.SkipWithError(std::string(status.Line(2)).c_str());
  state.SetItemsProcessed(state.iterations() * (symbol_tokens + 2 * list_tokens));
}

// 120 symbols ("FIN" included): the most a loadable theme holds.
BENCHMARK_CAPTURE(Load, full_lists_and_examples, 120, true, vemo::TokenSlots, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, three_full_files_refused, vemo::TokenSlots, false, vemo::TokenSlots, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, ten_lists_lines_without_fin, 120, true, 10, false)->Unit(benchmark::kMillisecond);

}  // namespace
