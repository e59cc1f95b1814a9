// A long learning run in the real main window, offscreen: the progress window shows,
// the main window paints with its commands closed and says that the run goes on, the
// view's exports wait for its end, Escape or "Arrêter" stop the run, and a close asks
// first; the status lines say where the run stopped, and the chart and the statistics
// file hold what was learnt before the stop.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/progress_dialog.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "support/held_learning.h"
#include "support/long_theme.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// Acts once on the progress window when it shows, `held` holding the run meanwhile, and
// lets the run go on after. Should the window never show, stops the run after
// `timeout_ms`, so that the test ends.
class ProgressWatcher final : public QObject {
 public:
  ProgressWatcher(Program& program, vemo::test::HeldLearning& held, std::function<void(qt::ProgressDialog*)> act,
                  int timeout_ms = 20000)
      : program_(program), held_(held), act_(std::move(act)), timeout_ms_(timeout_ms) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(PollMilliseconds);
  }
  bool Acted() const { return acted_; }

 private:
  static constexpr int PollMilliseconds = 20;

  void Poll() {
    if (acted_) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<qt::ProgressDialog*>(w);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      acted_ = true;
      const auto release = qScopeGuard([this] { held_.Release(); });
      QVERIFY(held_.WaitHeld());
      act_(dialog);
      return;
    }
    waited_ms_ += PollMilliseconds;
    if (waited_ms_ >= timeout_ms_) {
      program_.learning.progress.StopRequested = true;
      held_.Release();
    }
  }

  Program& program_;
  vemo::test::HeldLearning& held_;
  std::function<void(qt::ProgressDialog*)> act_;
  QTimer timer_;
  int timeout_ms_;
  int waited_ms_ = 0;
  bool acted_ = false;
};

}  // namespace

class LearningProgressTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(folder_.isValid());
    vemo::test::WriteLongTheme(folder_.filePath("LONG").toStdString());
  }

  void LongRun_Escape_StopsAndTheChartAndStatisticsHoldWhatWasLearnt() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("LONG")));
    qt::MainFrame& frame = session.Frame();
    QCOMPARE(session.program.theme.NeuronCount, vemo::test::LongThemeSymbols + 1);
    // The network view stays open beside the run.
    qt::NetworkViewWindow* view = session.ShowView(Qt::Key_F7);
    QVERIFY(view != nullptr);
    frame.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &frame);

    bool closed = false;
    bool painted = false;
    QString view_summary;
    QString status_line;
    bool exports_closed = false;
    constexpr int stop_at = 20;
    vemo::test::HeldLearning held(stop_at);
    ProgressWatcher watcher(session.program, held, [&](qt::ProgressDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Apprentissage en cours"));
      QCOMPARE(dialog->StopButton()->text(), QStringLiteral("Arrêter"));
      QCOMPARE(dialog->Bar()->maximum(), 10 * vemo::test::LongThemeExamples);
      QVERIFY2(dialog->Text()->text().contains(QRegularExpression("^Cycle \\d+ sur 10, exemple \\d+ sur 4000$")),
               qPrintable(dialog->Text()->text()));
      closed = CommandsClosed(frame);
      // The main window still paints while the worker runs.
      const QImage image = frame.Client().grab().toImage();
      painted = ColoursOf(image).size() > 4;
      // The view paints too, without the network the worker writes.
      view->Diagram().grab();
      view_summary = view->Summary().text();
      exports_closed = std::none_of(view->Buttons().begin(), view->Buttons().end(),
                                    [](const auto& button) { return button.second->isEnabled(); });
      status_line = QString::fromUtf8(session.program.status.Line(1).data(),
                                      static_cast<int>(session.program.status.Line(1).size()));
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Press(frame, Qt::Key_F9);
    QVERIFY(watcher.Acted());
    QVERIFY(closed);
    QVERIFY(painted);
    QCOMPARE(view_summary, QStringLiteral("apprentissage en cours : le réseau sera montré à la fin"));
    QCOMPARE(view->Table().rowCount(), vemo::test::LongThemeSymbols + 1);
    QVERIFY(CommandsOpen(frame));
    // The panel said that the run went on; the view's exports waited for its end.
    QCOMPARE(status_line, QStringLiteral("Apprentissage en cours…"));
    QVERIFY(exports_closed);
    QCOMPARE(view->Buttons().size(), std::size_t{7});  // the two stimulations and the five exports
    for (const auto& [id, button] : view->Buttons()) QVERIFY(button->isEnabled());

    const Program& program = session.program;
    const int cycle = program.network.CycleNumber;
    const int stopped_at = program.network.ExampleIndex + 1;
    QCOMPARE(QString::fromUtf8(program.status.Line(1).data(), static_cast<int>(program.status.Line(1).size())),
             QStringLiteral("Apprentissage interrompu au cycle 1, exemple 20."));
    QCOMPARE(cycle, 1);
    QCOMPARE(stopped_at, stop_at);

    // The chart opens and writes the statistics: the examples learnt before the stop,
    // and nothing for the one under way nor for the cycles after.
    {
      ModalWatcher chart;
      ExpectDialog(chart, QStringLiteral("Examen des cycles"), [](qt::TemplateDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Return);
      });
      Press(frame, Qt::Key_F11);
      VerifyAnswered(chart);
    }
    const QList<QByteArray> rows = FileBytes(folder_.filePath("LONG.STA")).split('\n');
    QVERIFY(rows.size() >= 10);
    const QList<QByteArray> row = rows[cycle - 1].trimmed().split(' ');
    QCOMPARE(row.size(), MaxExamples);
    for (int e = 0; e < std::min(stopped_at - 1, MaxExamples); ++e) QVERIFY2(row[e].toInt() >= 1, row[e].constData());
    if (stopped_at <= MaxExamples) QCOMPARE(row[stopped_at - 1], QByteArray("-1"));
    if (cycle < 10) QCOMPARE(rows[cycle].trimmed().split(' ').front(), QByteArray("-1"));
  }

  void LongRun_StopButton_Stops() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("LONG")));
    vemo::test::HeldLearning held(1);
    ProgressWatcher watcher(session.program, held, [](qt::ProgressDialog* dialog) {
      QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
    });
    Press(session.Frame(), Qt::Key_F9);
    QVERIFY(watcher.Acted());
    QVERIFY(session.program.status.Line(1).starts_with("Apprentissage interrompu au cycle "));
  }

  // Closing the main window during a run asks first, while the run goes on: "Non" lets
  // it go on, as the bar moving on after the answer shows (to the run's hundredth
  // example, where it is held again).
  void LongRun_CloseRequest_Non_LetsTheRunGoOn() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("LONG")));
    qt::MainFrame& frame = session.Frame();
    ModalWatcher question;
    ExpectBox(question, QStringLiteral("Etes vous certains ?"), Qt::Key_Escape);
    bool asked_first = false;
    bool went_on = false;
    vemo::test::HeldLearning held(1);
    ProgressWatcher watcher(session.program, held, [&](qt::ProgressDialog* dialog) {
      frame.close();
      asked_first = question.AllAnswered() && !session.program.learning.progress.StopRequested;
      const int at_answer = dialog->Bar()->value();
      held.Release(100);
      went_on = QTest::qWaitFor([&] { return dialog->Bar()->value() == 100; }, 20000) && at_answer < 100 &&
                dialog->isVisible();
      // Stopped either way, so that a failure does not wait for the whole run.
      QTest::mouseClick(dialog->StopButton(), Qt::LeftButton);
    });
    Press(frame, Qt::Key_F9);
    QVERIFY(watcher.Acted());
    VerifyAnswered(question);
    QVERIFY(asked_first);
    QVERIFY(went_on);
    QVERIFY(session.program.status.Line(1).starts_with("Apprentissage interrompu au cycle "));
    QVERIFY(frame.isVisible());
    QVERIFY(CommandsOpen(frame));
  }

  // "Oui" stops the run, and the program ends once it has: no second question.
  void LongRun_CloseRequest_Oui_StopsTheRunAndQuits() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("LONG")));
    qt::MainFrame& frame = session.Frame();
    ModalWatcher question;
    ExpectBox(question, QStringLiteral("Etes vous certains ?"), Qt::Key_Return);
    vemo::test::HeldLearning held(1);
    ProgressWatcher watcher(session.program, held, [&frame](qt::ProgressDialog*) { frame.close(); });
    Press(frame, Qt::Key_F9);
    QVERIFY(watcher.Acted());
    VerifyAnswered(question);
    QVERIFY(session.program.status.Line(1).starts_with("Apprentissage interrompu au cycle "));
    // The quit the run's end requested ends the message loop; a question would hold it.
    ModalWatcher no_second_question(5000);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY2(no_second_question.Failure().isEmpty(), qPrintable(no_second_question.Failure()));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(LearningProgressTest)
#include "learning_progress_test.moc"
