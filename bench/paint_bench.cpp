// One full paint of the main window into a recording presentation space, after a
// learning run on the largest theme, with the widest status line the program builds
// (the stimulation prompt's list of every symbol) and a button's help text shown.
#include <benchmark/benchmark.h>

#include <string>

#include "app/main_window_paint.h"
#include "app/program.h"
#include "generated_theme.h"
#include "platform/files.h"
#include "report/theme_load_report.h"
#include "support/fake_platform.h"
#include "support/recording_presentation_space.h"
#include "support/temp_dir.h"

namespace {

void PaintAfterLearning(benchmark::State& state) {
  vemo::test::TempDir folder;
  const std::string base =
      vemo::bench::WriteGeneratedTheme(folder.path(), "THEME", {119, 240, 8}, 1);
  vemo::test::FakePlatform platform;
  vemo::Program program(platform, vemo::SystemFiles());
  vemo::ClearCycleTable(program.cycles);
  program.theme.ThemePath = base;
  if (!program.theme.AllocateTables() || !vemo::LoadTheme(program.theme, program.status, base)) {
    return state.SkipWithError("the theme does not load");
  }
  vemo::RunLearning(program.theme, program.network, program.cycles);
  std::string allowed;
  for (int k = 1; k < program.theme.NeuronCount; ++k) {
    allowed += std::string(program.theme.SymbolName(k)) + ";";
  }
  program.status.SetStatusLines("Saisie et exécution de votre propre programme",
                                "Entrez votre exemple sous forme d'une liste de descripteurs séparés",
                                "par des points virgules. par exemple      /2;/3;        Les "
                                "descripteurs doivent être choisis parmi",
                                allowed);
  program.window.HoverIndex = 3;

  vemo::test::RecordingPresentationSpace ps;
  const vemo::Rect whole = ps.WindowRect();
  for (auto _ : state) {
    ps.fills.clear();
    ps.lines.clear();
    ps.texts.clear();
    vemo::PaintMainWindow(program, ps, whole);
    benchmark::DoNotOptimize(ps.texts.data());
  }
  state.counters["texts"] = static_cast<double>(ps.texts.size());
}

BENCHMARK(PaintAfterLearning)->Unit(benchmark::kMicrosecond);

}  // namespace
