// Loading a theme whose lists and examples fill their tables (14400 tokens each), and
// the worst read: three 14400-token files, the symbols without "FIN" (then refused).
#include <benchmark/benchmark.h>

#include <string>

#include "generated_theme.h"
#include "status/status_lines.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "theme/token_tables.h"

namespace {

void LoadFullTables(benchmark::State& state, int symbol_tokens, bool symbols_closed) {
  vemo::test::TempDir folder;
  const std::string base = folder.File("THEME");
  vemo::bench::WriteTokenFile(base + ".SYM", symbol_tokens, symbols_closed, 1);
  vemo::bench::WriteTokenFile(base + ".LST", vemo::TokenSlots, true, 2);
  vemo::bench::WriteTokenFile(base + ".EXP", vemo::TokenSlots, true, 3);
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
  state.SetItemsProcessed(state.iterations() * (symbol_tokens + 2 * vemo::TokenSlots));
}

// 120 symbols ("FIN" included): the most a loadable theme holds.
BENCHMARK_CAPTURE(LoadFullTables, full_lists_and_examples, 120, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadFullTables, three_full_files_refused, vemo::TokenSlots, false)
    ->Unit(benchmark::kMillisecond);

}  // namespace
