// The network view at the format's limit (119 symbols and FIN, learnt weights) on a real
// X server with a window manager: from the key to the last paint, F7 opening the view
// and a zoom step from 250 to 300 % and back with the view open. Run under
// tests/qt/with_window_manager.sh; a step takes until no window has painted for a while.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <string>

#include "generated_theme.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "qt/window_session.h"
#include "support/temp_dir.h"
#include "theme/load_theme.h"

namespace {

// How long without a paint ends a step: longer than any wake of the view's.
constexpr int QuietMilliseconds = 300;

// Notes when the last paint of any widget ended.
class PaintClock final : public QObject {
 public:
  PaintClock() { qApp->installEventFilter(this); }
  // Runs the event loop until no paint has come for a while; the time from `start` to the
  // end of the last event batch that painted, in seconds.
  double UntilQuiet(const QElapsedTimer& start) {
    qint64 last = 0;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < QuietMilliseconds) {
      painted_ = false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
      if (painted_) {
        last = start.nsecsElapsed();
        quiet.restart();
      }
    }
    return static_cast<double>(last) / 1e9;
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  bool painted_ = false;
};

struct Session {
  Session() {
    const std::string base = vemo::bench::WriteGeneratedTheme(folder.path(), "THEME", {119, 240, 8}, 1);
    vemo::Program& program = window.program;
    vemo::ClearCycleTable(program.cycles);
    program.theme.ThemePath = base;
    ok = window.Start() && program.theme.AllocateTables() && vemo::LoadTheme(program.theme, program.status, base);
    if (!ok) return;
    vemo::RunLearning(program.theme, program.network, program.cycles);
    ok = QTest::qWaitForWindowActive(&window.Frame());
  }
  vemo::test::TempDir folder;
  vemo::qt::test::WindowSession window;
  bool ok = false;
};

// Made once the application stands, and gone before it.
std::unique_ptr<Session> shared;

Session& Shared() {
  if (!shared) shared = std::make_unique<Session>();
  return *shared;
}

void OpenView(benchmark::State& state) {
  Session& session = Shared();
  if (!session.ok) return state.SkipWithError("no window with the theme learnt");
  PaintClock clock;
  session.window.platform.Appearances().Set({.zoom_percent = static_cast<int>(state.range(0))});
  for (auto _ : state) {
    vemo::qt::MainFrame& frame = session.window.Frame();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) return state.SkipWithError("the main window never became active");
    QElapsedTimer start;
    start.start();
    QTest::keyClick(&frame, Qt::Key_F7);
    state.SetIterationTime(clock.UntilQuiet(start));
    session.window.platform.NetworkView()->close();
    clock.UntilQuiet(start);
  }
}
BENCHMARK(OpenView)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ZoomStepWithViewOpen(benchmark::State& state) {
  Session& session = Shared();
  if (!session.ok) return state.SkipWithError("no window with the theme learnt");
  PaintClock clock;
  vemo::qt::AppearanceControl& appearance = session.window.platform.Appearances();
  appearance.Set({.zoom_percent = 250});
  session.window.program.view.Show();
  vemo::qt::NetworkViewWindow* view = session.window.platform.NetworkView();
  if (!QTest::qWaitForWindowActive(view)) return state.SkipWithError("the view never became active");
  QElapsedTimer settle;
  settle.start();
  clock.UntilQuiet(settle);
  bool in = true;
  for (auto _ : state) {
    QElapsedTimer start;
    start.start();
    QTest::keyClick(view, in ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
    in = !in;
    state.SetIterationTime(clock.UntilQuiet(start));
  }
  view->close();
}
BENCHMARK(ZoomStepWithViewOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const vemo::qt::ApplicationSetup setup(application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}
