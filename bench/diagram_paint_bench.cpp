// One paint of the weight diagram at the format's limit (119 symbols and FIN, learnt
// weights), through a QPainter over an image of the size the view gives it, offscreen;
// and the same paint into a recording presentation space, the layout's share alone.
// A frame at 60 Hz lasts 16.7 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "app/program.h"
#include "generated_theme.h"
#include "platform/files.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/painter_presentation_space.h"
#include "report/theme_load_report.h"
#include "support/fake_platform.h"
#include "support/recording_presentation_space.h"
#include "support/temp_dir.h"
#include "view/hinton_diagram.h"

namespace {

struct LearntTheme {
  LearntTheme() {
    const std::string base = vemo::bench::WriteGeneratedTheme(folder.path(), "THEME", {119, 240, 8}, 1);
    vemo::ClearCycleTable(program.cycles);
    ok = program.theme.AllocateTables() && vemo::LoadTheme(program.theme, program.status, base);
    if (ok) vemo::RunLearning(program.theme, program.network, program.cycles);
  }
  vemo::test::TempDir folder;
  vemo::test::FakePlatform platform;
  vemo::Program program{platform, vemo::SystemFiles()};
  bool ok = false;
};

LearntTheme& Theme() {
  static LearntTheme theme;
  return theme;
}

void PaintWithQPainter(benchmark::State& state) {
  LearntTheme& theme = Theme();
  if (!theme.ok) return state.SkipWithError("the theme does not load");
  const int size = theme.program.theme.NeuronCount;
  const vemo::CharBox box = vemo::qt::DefaultCharBox(vemo::qt::PanelFont(QGuiApplication::font()));
  const vemo::Rect extent =
      vemo::DiagramExtent({0, 0, 800, 600}, box, size, vemo::LongestName(theme.program.theme, size));
  QImage image(extent.right, extent.top, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    vemo::qt::PainterPresentationSpace ps(painter, image.width(), image.height(), QGuiApplication::palette());
    vemo::DrawHintonDiagram(ps, theme.program.theme, theme.program.network, size);
  }
  state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}
BENCHMARK(PaintWithQPainter)->Unit(benchmark::kMillisecond);

// A step of a stepped run at 120 x 120: the diagram with every weight outlined as
// changed (the most a step can change), as the view paints it after each propagation.
void PaintStepWithQPainter(benchmark::State& state) {
  LearntTheme& theme = Theme();
  if (!theme.ok) return state.SkipWithError("the theme does not load");
  const int size = theme.program.theme.NeuronCount;
  const auto before = std::make_unique<vemo::WeightRowsCopy>();
  const vemo::CharBox box = vemo::qt::DefaultCharBox(vemo::qt::PanelFont(QGuiApplication::font()));
  const vemo::Rect extent =
      vemo::DiagramExtent({0, 0, 800, 600}, box, size, vemo::LongestName(theme.program.theme, size));
  QImage image(extent.right, extent.top, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    vemo::qt::PainterPresentationSpace ps(painter, image.width(), image.height(), QGuiApplication::palette());
    vemo::DrawHintonDiagram(ps, theme.program.theme, theme.program.network, size, before.get());
  }
  state.counters["neurons"] = size;
}
BENCHMARK(PaintStepWithQPainter)->Unit(benchmark::kMillisecond);

void PaintIntoRecording(benchmark::State& state) {
  LearntTheme& theme = Theme();
  if (!theme.ok) return state.SkipWithError("the theme does not load");
  const int size = theme.program.theme.NeuronCount;
  vemo::test::RecordingPresentationSpace ps({0, 0, 1800, 1800}, {13, 17});
  for (auto _ : state) {
    ps.fills.clear();
    ps.texts.clear();
    vemo::DrawHintonDiagram(ps, theme.program.theme, theme.program.network, size);
    benchmark::DoNotOptimize(ps.fills.data());
  }
  state.counters["squares"] = static_cast<double>(ps.fills.size());
}
BENCHMARK(PaintIntoRecording)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const vemo::qt::ApplicationSetup setup(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
