// The network view at the format's limit (119 symbols and FIN, learnt weights) on a real
// X server with a window manager: from the key to the last paint, F7 opening the view
// and a zoom step from 250 to 300 % and back with the view open. Run under
// tests/qt/with_window_manager.sh; the keys go through the X server (xdotool), so that
// every round trip to the window manager is in the time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>

#include "generated_theme.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "qt/window_session.h"
#include "report/theme_load_report.h"
#include "support/temp_dir.h"

namespace {

bool IsModifier(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// How long without a paint and without a window moved or resized ends a step: far longer
// than any wake of the program's; it is not counted in the step.
constexpr int QuietMilliseconds = 500;
// How long the X server may take to bring a key sent; past it the step fails.
constexpr int KeyMilliseconds = 5000;

// One step: from the moment the program receives the key from the X server to the end of
// the last paint of any of its widgets, once nothing has painted and no window has moved
// or been resized for a while.
class Step final : public QObject {
 public:
  Step() {
    qApp->installEventFilter(this);
    quiet_.setSingleShot(true);
    quiet_.setInterval(QuietMilliseconds);
    connect(&quiet_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    give_up_.setSingleShot(true);
    give_up_.setInterval(KeyMilliseconds);
    connect(&give_up_, &QTimer::timeout, &loop_, &QEventLoop::quit);
  }
  // Sends `key` (xdotool's name) to the window in focus and waits until the program is
  // quiet; false when the key never came. Nothing else sends the program keys meanwhile.
  bool Run(const QString& key) {
    key_ = false;
    paints_ = 0;
    moves_ = 0;
    wakes_ = 0;
    last_ = 0;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    give_up_.start();
    loop_.exec();
    xdotool.waitForFinished();
    return key_;
  }
  // Waits, without a key, until the program is quiet and none of its timers fires either,
  // or for as long as a key may take.
  void Settle() {
    key_ = true;
    settling_ = true;
    start_.start();
    quiet_.start();
    give_up_.start();
    loop_.exec();
    give_up_.stop();
    settling_ = false;
  }
  double Seconds() const { return static_cast<double>(last_) / 1e9; }
  int Paints() const { return paints_; }
  int Moves() const { return moves_; }
  // The program's timers that fired, the quiet time included.
  int Wakes() const { return wakes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // A key that a shortcut takes comes as its override only; a modifier is not the key.
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
        if (!key_ && !IsModifier(static_cast<QKeyEvent*>(event)->key())) {
          key_ = true;
          start_.start();
          give_up_.stop();
          quiet_.start();
        }
        break;
      // A window exposed again is drawn anew on the screen, from its backing store when
      // nothing in it changed, without a paint of its widgets.
      case QEvent::Expose:
      case QEvent::Paint:
        if (!key_) break;
        ++paints_;
        quiet_.start();
        // Noted once the paint, and the repaint of the window it belongs to, are over.
        if (!noting_) {
          noting_ = true;
          QTimer::singleShot(0, this, [this] {
            noting_ = false;
            last_ = start_.nsecsElapsed();
            quiet_.start();
          });
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (key_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
          ++moves_;
          quiet_.start();
        }
        break;
      case QEvent::Timer:
        if (!key_ || watched == &quiet_ || watched == &give_up_) break;
        ++wakes_;
        if (settling_) quiet_.start();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QEventLoop loop_;
  QTimer quiet_;
  QTimer give_up_;
  QElapsedTimer start_;
  bool key_ = false;
  bool settling_ = false;
  bool noting_ = false;
  int paints_ = 0;
  int moves_ = 0;
  int wakes_ = 0;
  qint64 last_ = 0;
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

// Made once the application stands, and gone before it; each first opening makes its own.
std::unique_ptr<Session> shared;

Session& Shared() {
  if (!shared) shared = std::make_unique<Session>();
  return *shared;
}

// What the steps of one benchmark did, on average, as its counters.
class Totals {
 public:
  void Add(const Step& step) {
    paints_ += step.Paints();
    moves_ += step.Moves();
    wakes_ += step.Wakes();
    slowest_ = std::max(slowest_, step.Seconds());
  }
  void Report(benchmark::State& state) const {
    const double steps = static_cast<double>(state.iterations());
    state.counters["paints"] = paints_ / steps;
    state.counters["window_moves"] = moves_ / steps;
    state.counters["timer_wakes"] = wakes_ / steps;
    state.counters["slowest_ms"] = slowest_ * 1e3;
  }

 private:
  int paints_ = 0;
  int moves_ = 0;
  int wakes_ = 0;
  double slowest_ = 0;
};

// F7 in a program that has not shown the view yet, as after a start.
void FirstOpening(benchmark::State& state) {
  Step step;
  Totals totals;
  for (auto _ : state) {
    shared = std::make_unique<Session>();
    if (!shared->ok) return state.SkipWithError("no window with the theme learnt");
    shared->window.platform.Appearances().Set({.zoom_percent = static_cast<int>(state.range(0))});
    step.Settle();
    if (!step.Run(QStringLiteral("F7"))) return state.SkipWithError("the key never came");
    state.SetIterationTime(step.Seconds());
    totals.Add(step);
  }
  shared.reset();
  totals.Report(state);
}
BENCHMARK(FirstOpening)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// F7 again once the view has been closed.
void Reopening(benchmark::State& state) {
  Session& session = Shared();
  if (!session.ok) return state.SkipWithError("no window with the theme learnt");
  Step step;
  session.window.platform.Appearances().Set({.zoom_percent = static_cast<int>(state.range(0))});
  session.window.program.view.Show();
  step.Settle();
  Totals totals;
  for (auto _ : state) {
    session.window.platform.NetworkView()->close();
    vemo::qt::MainFrame& frame = session.window.Frame();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) return state.SkipWithError("the main window never became active");
    step.Settle();
    if (!step.Run(QStringLiteral("F7"))) return state.SkipWithError("the key never came");
    state.SetIterationTime(step.Seconds());
    totals.Add(step);
  }
  session.window.platform.NetworkView()->close();
  totals.Report(state);
}
BENCHMARK(Reopening)->Arg(100)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ZoomStepWithViewOpen(benchmark::State& state) {
  Session& session = Shared();
  if (!session.ok) return state.SkipWithError("no window with the theme learnt");
  Step step;
  session.window.platform.Appearances().Set({.zoom_percent = 250});
  session.window.program.view.Show();
  vemo::qt::NetworkViewWindow* view = session.window.platform.NetworkView();
  if (!QTest::qWaitForWindowActive(view)) return state.SkipWithError("the view never became active");
  step.Settle();
  bool in = true;
  Totals totals;
  for (auto _ : state) {
    if (!step.Run(in ? QStringLiteral("ctrl+equal") : QStringLiteral("ctrl+minus"))) {
      return state.SkipWithError("the key never came");
    }
    in = !in;
    state.SetIterationTime(step.Seconds());
    totals.Add(step);
  }
  totals.Report(state);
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
