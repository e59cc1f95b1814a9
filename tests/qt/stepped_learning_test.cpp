// Learning step by step in the real windows, offscreen: F8 opens the view with its bar;
// the mouse, Space and each access key step the run; played at full speed, taken to the
// end from half-way, or stopped, it leaves what F9 leaves in a fresh session (weights,
// cycle table, status lines, statistics file), or what a stopped run leaves.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>
#include <cstring>
#include <memory>

#include "app/window_commands.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/cycles_widget.h"
#include "platform/qt/diagram_legend_widget.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/step_explanation_panel.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// What a run leaves that the user can see or save.
struct Left {
  QByteArray weights;
  CycleTable cycles{};
  QStringList lines;
  QByteArray statistics;
};

QString Line(const Program& program, int k) {
  const std::string_view line = program.status.Line(k);
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// What `session` leaves, its statistics file written by F11 as a user writes it.
void Leave(WindowSession& session, const QString& folder, Left& left) {
  const Program& program = session.program;
  left.weights = QByteArray(reinterpret_cast<const char*>(program.network.WeightRows.data()),
                            sizeof program.network.WeightRows);
  left.cycles = program.cycles;
  for (int k = 1; k <= 4; ++k) left.lines << Line(program, k);
  const QString statistics = folder + QStringLiteral("/PIECES.STA");
  QFile::remove(statistics);
  ModalWatcher chart;
  ExpectDialog(chart, QStringLiteral("Examen des cycles"), [](qt::TemplateDialog* dialog) {
    QTest::keyClick(dialog, Qt::Key_Return);
  });
  qt::MainFrame& frame = session.Frame();
  frame.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &frame);
  Press(frame, Qt::Key_F11);
  VerifyAnswered(chart);
  left.statistics = FileBytes(statistics);
}

void ExpectSame(const Left& got, const Left& want) {
  QVERIFY(got.weights == want.weights);
  QVERIFY(got.cycles.Cells == want.cycles.Cells);
  QCOMPARE(got.lines, want.lines);
  QCOMPARE(got.statistics, want.statistics);
}

// The bar's buttons, in its order.
enum Step { Propagation, Example, Cycle, Play, ToEnd, Stop };

// Gives the view the keyboard, as a user's click does. Waits for the application's active
// window itself: a window shares the activation of the frame that owns it.
void Activate(qt::NetworkViewWindow& view) {
  view.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &view);
}

// Presses the access key Alt+`key` in the view, as a user with the view active does. A
// button's access key presses it as a click shows: its command follows a moment later.
void AccessKey(qt::NetworkViewWindow& view, Qt::Key key) {
  Activate(view);
  QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
}

}  // namespace

class SteppedLearningTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_));
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    Press(session.Frame(), Qt::Key_F9);
    Leave(session, folder_.path(), f9_);
    QCOMPARE(f9_.lines.front(), QStringLiteral("Apprentissage terminé."));
    QVERIFY(!f9_.statistics.isEmpty());
  }

  // The mouse and Space each step one propagation; "Lecture" at the full speed plays to
  // the end, where the timer stops by itself.
  void MouseSpace_ThenPlayAtFullSpeed_LeaveWhatF9Leaves() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->Steps().size(), std::size_t{8});

    QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
    QVERIFY2(view->Summary().text().startsWith(QStringLiteral("cycle 1, exemple 1 sur 5 : plafond murs porte")),
             qPrintable(view->Summary().text()));
    QVERIFY2(view->Summary().text().contains(QStringLiteral("— propagation 1 —")), qPrintable(view->Summary().text()));
    QCOMPARE(session.program.network.PropagationCount, 1);
    // Space, wherever the focus stands in the view.
    Activate(*view);
    view->Diagram().parentWidget()->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY2(view->Summary().text().contains(QStringLiteral("— propagation 2 —")), qPrintable(view->Summary().text()));
    QCOMPARE(session.program.network.PropagationCount, 2);
    QCOMPARE(Line(session.program, 1), QStringLiteral("Apprentissage pas à pas : Cycle 1 sur 10, exemple 1 sur 5."));

    // The fastest speed through its access key, then "Lecture".
    AccessKey(*view, Qt::Key_V);
    QCOMPARE(QApplication::focusWidget(), &view->Speed());
    QTest::keyClick(&view->Speed(), Qt::Key_End);
    QCOMPARE(view->Speed().value(), view->Speed().maximum());
    QCOMPARE(session.program.stepping.SpeedText(), std::string("vitesse maximale"));
    // A screen reader reads the speed as the label beside the slider says it, and the
    // error plot as a chart of its own.
    for (const int level : {view->Speed().minimum(), view->Speed().maximum()}) {
      view->Speed().setValue(level);
      QAccessibleInterface* speed = QAccessible::queryAccessibleInterface(&view->Speed());
      QCOMPARE(speed->text(QAccessible::Description), qt::ToQString(session.program.stepping.SpeedText()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&view->Speed())->text(QAccessible::Description),
             QStringLiteral("vitesse maximale"));
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(&view->Plot());
    QCOMPARE(plot->role(), QAccessible::Chart);
    QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("erreur de l'exemple"));
    QVERIFY(!plot->text(QAccessible::Description).isEmpty());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&view->StepBar());
    QVERIFY(bar->indexOfChild(plot) >= 0);
    QTest::mouseClick(view->Steps()[Play], Qt::LeftButton);
    QTRY_VERIFY(!session.program.stepping.Active());
    QVERIFY(!view->PlayTimer().isActive());
    QVERIFY(!view->StepBar().isVisible());
    Left left;
    Leave(session, folder_.path(), left);
    ExpectSame(left, f9_);
  }

  // Every other button through its access key: a propagation, the rest of the example, a
  // cycle, play and pause, then "Jusqu'à la fin" from there.
  void AccessKeys_HalfWay_ThenToTheEnd_LeaveWhatF9Leaves() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    const Program& program = session.program;

    AccessKey(*view, Qt::Key_S);
    QTRY_COMPARE(program.network.PropagationCount, 1);
    AccessKey(*view, Qt::Key_E);
    QTRY_VERIFY2(view->Summary().text().contains(QStringLiteral("(exemple appris)")), qPrintable(view->Summary().text()));
    QCOMPARE(program.cycles.Cell(1, 0), f9_.cycles.Cell(1, 0));
    AccessKey(*view, Qt::Key_C);
    QTRY_VERIFY2(view->Summary().text().startsWith(QStringLiteral("cycle 1, exemple 5 sur 5 appris ; évaluation du cycle faite")),
             qPrintable(view->Summary().text()));
    QVERIFY(program.cycles.Cells[0] == f9_.cycles.Cells[0]);

    AccessKey(*view, Qt::Key_L);
    QTRY_COMPARE(view->Steps()[Play]->text(), QStringLiteral("Pa&use"));
    QVERIFY(view->PlayTimer().isActive());
    AccessKey(*view, Qt::Key_U);
    QTRY_COMPARE(view->Steps()[Play]->text(), QStringLiteral("&Lecture"));
    QVERIFY(!view->PlayTimer().isActive());
    QVERIFY(program.stepping.Active());

    AccessKey(*view, Qt::Key_J);
    QTRY_VERIFY(!program.stepping.Active());
    QVERIFY(!view->StepBar().isVisible());
    Left left;
    Leave(session, folder_.path(), left);
    ExpectSame(left, f9_);
  }

  // "Arrêter" within the fourth example: the status line of a stopped run, and the
  // examples learnt before it counted as F9 counts them.
  void StopHalfWay_LeavesWhatAStoppedRunLeaves() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    // 8 + 9 + 8 propagations learn the first three examples: the 30th is within the fourth.
    Activate(*view);
    for (int k = 0; k < 30; ++k) QTest::keyClick(view, Qt::Key_Space);
    AccessKey(*view, Qt::Key_A);
    QTRY_VERIFY(!session.program.stepping.Active());
    QVERIFY(!view->StepBar().isVisible());
    QVERIFY(CommandsOpen(session.Frame()));
    Left left;
    Leave(session, folder_.path(), left);
    QCOMPARE(left.lines.front(), QStringLiteral("Apprentissage interrompu au cycle 1, exemple 4."));
    CycleTable want;
    ClearCycleTable(want);
    for (int e = 0; e < 3; ++e) want.Cell(1, e) = f9_.cycles.Cell(1, e);
    QVERIFY(left.cycles.Cells == want.Cells);
    const QList<QByteArray> rows = left.statistics.split('\n');
    QVERIFY(rows.size() >= MaxCycles);
    const QList<QByteArray> first = rows.front().trimmed().split(' ');
    QCOMPARE(first.size(), MaxExamples);
    for (int e = 0; e < MaxExamples; ++e) QCOMPARE(first[e].toInt(), want.Cell(1, e));
    QCOMPARE(rows[1].trimmed().split(' ').front(), QByteArray("-1"));
  }

  // The explanation under the bar follows the row the teacher moves to in the table, and
  // the example's rate: 1/30 for the first, 1/31 for the second.
  void Explanation_FollowsTheSelectedNeuron_AndTheExamplesRate() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    const QPlainTextEdit& text = view->Explanation().Text();
    QVERIFY(text.isVisible());
    // The diagram's legend stands under it, painted.
    QVERIFY(view->Legend().isVisible());
    QVERIFY(view->Legend().height() > 0);
    QVERIFY(view->Legend().mapTo(view, QPoint(0, 0)).y() >= view->Diagram().parentWidget()->mapTo(view, QPoint(0, 0)).y());
    QVERIFY2(text.toPlainText().startsWith(QStringLiteral("aucune propagation d'un exemple")), qPrintable(text.toPlainText()));
    QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
    QVERIFY2(text.toPlainText().startsWith(QStringLiteral("choisissez un neurone")), qPrintable(text.toPlainText()));
    QTableWidget& table = view->Table();
    Activate(*view);
    table.setFocus();
    table.setCurrentCell(0, 0);
    const QString name = table.item(0, 0)->text();
    QVERIFY2(text.toPlainText().startsWith(QStringLiteral("neurone « %1 », exemple 1, propagation 1").arg(name)),
             qPrintable(text.toPlainText()));
    QVERIFY(text.toPlainText().contains(QStringLiteral("taux d'apprentissage de l'exemple 1 : 1/30")));
    QTest::keyClick(&table, Qt::Key_Down);
    QVERIFY2(text.toPlainText().startsWith(QStringLiteral("neurone « %1 »").arg(table.item(1, 0)->text())),
             qPrintable(text.toPlainText()));
    QTest::mouseClick(view->Steps()[Example], Qt::LeftButton);
    QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
    QVERIFY2(text.toPlainText().contains(QStringLiteral("taux d'apprentissage de l'exemple 2 : 1/31")),
             qPrintable(text.toPlainText()));
    QTest::mouseClick(view->Steps()[ToEnd], Qt::LeftButton);
    QVERIFY(!text.isVisible());

    // The run over, the pane's second tab shows the cycles of the examples named by their
    // symbols, as a screen reader reads them too.
    AccessKey(*view, Qt::Key_M);
    QTRY_VERIFY(view->Cycles().isVisible());
    QVERIFY(!view->Diagram().isVisible());
    QVERIFY(view->Cycles().width() > 0 && view->Cycles().height() > 0);
    QAccessibleInterface* cycles = QAccessible::queryAccessibleInterface(&view->Cycles());
    QVERIFY(cycles != nullptr && cycles->tableInterface() != nullptr);
    QCOMPARE(cycles->tableInterface()->rowCount(), 5);
    QVERIFY2(cycles->tableInterface()->rowDescription(0).startsWith(QStringLiteral("plafond murs porte")),
             qPrintable(cycles->tableInterface()->rowDescription(0)));
    QCOMPARE(cycles->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QString::number(session.program.cycles.Cell(1, 0)));
    AccessKey(*view, Qt::Key_O);
    QTRY_VERIFY(view->Diagram().isVisible());
  }

  // While the run waits for the user, the main window's commands show closed and the
  // view's exports with them, the bar open; a close asks first and "Non" leaves the run
  // waiting; at its end everything opens again.
  void WhileStepping_TheMainWindowsCommandsShowClosed_UntilTheEnd() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    qt::MainFrame& frame = session.Frame();
    const auto check_closed = [&] {
      QVERIFY(CommandsClosed(frame));
      for (const auto& [id, button] : view->Buttons()) QVERIFY(!button->isEnabled());
      for (const QPushButton* button : view->Steps()) QVERIFY(button->isEnabled());
      QVERIFY(view->Speed().isEnabled());
    };
    check_closed();
    // The function keys, which the view shares with the main window, do nothing either.
    Activate(*view);
    QTest::keyClick(view, Qt::Key_F9);
    QVERIFY(session.program.stepping.Active());
    QCOMPARE(session.program.network.PropagationCount, 0);

    {
      ModalWatcher question;
      ExpectBox(question, QStringLiteral("Etes vous certains ?"), Qt::Key_Escape);
      QTimer::singleShot(0, &frame, [&frame] { frame.close(); });
      QTRY_VERIFY(question.AllAnswered() || !question.Failure().isEmpty());
      VerifyAnswered(question);
    }
    QVERIFY(session.program.stepping.Active());
    check_closed();

    QTest::mouseClick(view->Steps()[ToEnd], Qt::LeftButton);
    QVERIFY(!session.program.stepping.Active());
    QVERIFY(CommandsOpen(frame));
    for (const auto& [id, button] : view->Buttons()) {
      if (id != ViewStimulate) QVERIFY(button->isEnabled());
    }
    QVERIFY(MenuItemEnabled(frame.menuBar(), CmdLearn));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
  Left f9_;
};

QTEST_MAIN(SteppedLearningTest)
#include "stepped_learning_test.moc"
