// What the network view shows of a stepped run, in the real window offscreen: the state
// the run starts from, the input boxes agreeing with the inputs, the weight under the
// pointer as it stands, the steps back and the pause after each example, and a layout
// that stands still while the run steps and while the demonstration goes through its
// examples.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/window_commands.h"
#include "engine/network_state.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "view/hinton_diagram.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// The bar's buttons, in its order.
enum Step { Propagation, Example, Cycle, Play, ToEnd, Stop, Back, ExampleStart };

// The columns of the stepped table.
enum Column { Symbol, Input, NetInput, Output, FromThreshold, State, Target, Error, Outside };

// What was there before the run, for the run to start from.
enum class Before { Learnt, StoppedThenLoaded };

// Where every part of the view stands and how large it is.
struct Places {
  QList<int> columns;
  QList<int> split;
  QList<QRect> parts;

  bool operator==(const Places&) const = default;

  static Places Of(qt::NetworkViewWindow& view) {
    // The layout's requests posted by the last refresh are carried out first, and those
    // they post in turn: the diagram's legend asks for its rows once it knows its width.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    Places places;
    QTableWidget& table = view.Table();
    for (int c = 0; c < table.columnCount(); ++c) places.columns << table.columnWidth(c);
    places.split = view.findChild<QSplitter*>()->sizes();
    QWidget* viewport = view.Diagram().parentWidget();
    for (const QWidget* part : {static_cast<QWidget*>(&view.Summary()), static_cast<QWidget*>(&table), viewport,
                                static_cast<QWidget*>(&view.Tip()), static_cast<QWidget*>(&view.StepBar())}) {
      places.parts << QRect(part->mapTo(&view, QPoint(0, 0)), part->size());
    }
    for (const QPushButton* button : view.Steps()) places.parts << QRect(button->mapTo(&view, QPoint(0, 0)), button->size());
    return places;
  }
};

QString Describe(const Places& places) {
  QString text;
  for (const int width : places.columns) text += QString::number(width) + u' ';
  text += u'|';
  for (const int size : places.split) text += QString::number(size) + u' ';
  for (const QRect& part : places.parts) {
    text += QStringLiteral("| %1,%2 %3x%4 ").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height());
  }
  return text;
}

// Steps through the run as a user does, calling `check` before the first step and after
// each: propagations, the rest of an example, play and pause, a whole cycle.
void Walk(qt::NetworkViewWindow& view, const std::function<void(const QString& after)>& check) {
  check(QStringLiteral("F8"));
  const std::pair<Step, int> steps[] = {{Propagation, 3}, {Example, 1}, {Propagation, 2}, {Play, 2},
                                        {Example, 2},     {Cycle, 1},   {Propagation, 1}};
  for (const auto& [step, times] : steps) {
    for (int k = 0; k < times; ++k) {
      QTest::mouseClick(view.Steps()[step], Qt::LeftButton);
      check(view.Summary().text());
    }
  }
}

// Moves the pointer onto the square of input `input` to neuron `neuron` (from 1).
void PointAt(qt::DiagramWidget& diagram, const Program& program, int neuron, int input) {
  const int size = program.theme.NeuronCount;
  const DiagramLayout layout = LayoutDiagram({0, 0, diagram.width(), diagram.height()}, diagram.Box(), size,
                                             LongestName(program.theme, size));
  const Rect cell = layout.Cell(neuron, input);
  const QPointF inside(cell.left + 2, diagram.height() - cell.top + 2);
  QMouseEvent move(QEvent::MouseMove, inside, diagram.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&diagram, &move);
}

}  // namespace

Q_DECLARE_METATYPE(Before)

class SteppedViewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_));
  }

  // Before the first propagation the table shows the run's start: no input given, every
  // weight at its first value, no target, whatever ran before.
  void BeforeTheFirstPropagation_TheTableShowsTheStartOfTheRun_data() {
    QTest::addColumn<Before>("before");
    QTest::newRow("after F9") << Before::Learnt;
    QTest::newRow("after a stopped run and a load") << Before::StoppedThenLoaded;
  }
  void BeforeTheFirstPropagation_TheTableShowsTheStartOfTheRun() {
    QFETCH(Before, before);
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    if (before == Before::Learnt) {
      Press(session.Frame(), Qt::Key_F9);
    } else {
      qt::NetworkViewWindow* view = session.SteppedView();
      QVERIFY(view != nullptr);
      for (int k = 0; k < 12; ++k) QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
      QTest::mouseClick(view->Steps()[Stop], Qt::LeftButton);
      QVERIFY(!session.program.stepping.Active());
      QVERIFY(session.Load());
    }
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    QVERIFY2(view->Summary().text().startsWith(QStringLiteral("apprentissage pas à pas : aucune propagation encore")),
             qPrintable(view->Summary().text()));
    QTableWidget& table = view->Table();
    QCOMPARE(table.rowCount(), session.program.theme.NeuronCount);
    for (int r = 0; r < table.rowCount(); ++r) {
      const QString name = table.item(r, Symbol)->text();
      QCOMPARE(table.item(r, Input)->text(), QStringLiteral("0"));
      if ((table.item(r, Input)->flags() & Qt::ItemIsUserCheckable) != 0) {
        QVERIFY2(table.item(r, Input)->checkState() == Qt::Unchecked, qPrintable(name));
      }
      QCOMPARE(table.item(r, NetInput)->text(), QStringLiteral("0.0000"));
      QCOMPARE(table.item(r, State)->text(), QStringLiteral("éteint"));
      for (const int c : {Target, Error, Outside}) QVERIFY2(table.item(r, c)->text().isEmpty(), qPrintable(name));
    }
  }

  // At every step each input's box is ticked exactly where its input is 1.
  void WhileStepping_TheBoxesTickTheInputsShown() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    int boxes = 0;
    Walk(*view, [&](const QString& after) {
      QTableWidget& table = view->Table();
      for (int r = 0; r < table.rowCount(); ++r) {
        const QTableWidgetItem* input = table.item(r, Input);
        if ((input->flags() & Qt::ItemIsUserCheckable) == 0) continue;
        ++boxes;
        const bool given = input->text() == QStringLiteral("1");
        QVERIFY2((input->checkState() == Qt::Checked) == given,
                 qPrintable(table.item(r, Symbol)->text() + QStringLiteral(" after ") + after));
      }
    });
    QVERIFY(boxes > 0);
  }

  // The line under the diagram follows the weight under the pointer as the steps change
  // it, to four decimals as the table writes its numbers; a window closed and opened on a
  // new run has no stale weight in it.
  void WeightUnderThePointer_FollowsTheSteps_AndGoesWithTheWindow() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    const Program& program = session.program;
    // Input "murs" (2) to neuron "plafond" (1): both in the first example.
    PointAt(view->Diagram(), program, 1, 2);
    QCOMPARE(view->Tip().text(), QStringLiteral("« murs » -> « plafond » : 0.0010"));
    const QRegularExpression form(
        QStringLiteral("^« murs » -> « plafond » : (-?\\d+\\.\\d{4})( \\(exactement (-?[0-9.e-]+)\\))?$"));
    for (int k = 0; k < 4; ++k) {
      QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
      const QRegularExpressionMatch match = form.match(view->Tip().text());
      QVERIFY2(match.hasMatch(), qPrintable(view->Tip().text()));
      const double weight = program.network.Weight(1, 2);
      QVERIFY2(std::abs(match.captured(1).toDouble() - weight) <= 0.00005, qPrintable(view->Tip().text()));
      if (match.hasCaptured(3)) QCOMPARE(match.captured(3).toFloat(), program.network.Weight(1, 2));
    }
    QVERIFY(program.network.Weight(1, 2) > 0.01f);

    // Escape closes the window and stops the run; F8 starts another, from the first weights.
    Activate(*view);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QVERIFY(!program.stepping.Active());
    view = session.SteppedView();
    QVERIFY(view != nullptr);
    QCOMPARE(program.network.Weight(1, 2), InitialWeight);
    QVERIFY2(view->Tip().text().trimmed().isEmpty(), qPrintable(view->Tip().text()));
    PointAt(view->Diagram(), program, 1, 2);
    QCOMPARE(view->Tip().text(), QStringLiteral("« murs » -> « plafond » : 0.0010"));
  }

  // The steps back through their access keys show the step as it was shown going forward;
  // played with a pause after each example, the run stops at the example's end.
  void StepsBack_AndThePauseAfterEachExample_ThroughTheirAccessKeys() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    const auto shown = [view] {
      QStringList cells{view->Summary().text()};
      QTableWidget& table = view->Table();
      for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) cells << table.item(r, c)->text();
      }
      return cells;
    };
    QList<QStringList> steps{shown()};
    for (int k = 0; k < 11; ++k) {
      QTest::mouseClick(view->Steps()[Propagation], Qt::LeftButton);
      steps << shown();
    }
    // Propagation 3 of the second example: back one, then to the example's first.
    AccessKey(*view, Qt::Key_R);
    QTRY_COMPARE(shown(), steps[10]);
    AccessKey(*view, Qt::Key_X);
    QTRY_COMPARE(shown(), steps[9]);
    QVERIFY2(view->Summary().text().contains(QStringLiteral("exemple 2 sur 5")), qPrintable(view->Summary().text()));

    AccessKey(*view, Qt::Key_Q);
    QTRY_VERIFY(view->PauseAfterExamples().isChecked());
    QVERIFY(session.program.stepping.PausesAfterExamples());
    view->Speed().setValue(view->Speed().maximum());
    QTest::mouseClick(view->Steps()[Play], Qt::LeftButton);
    QVERIFY(view->PlayTimer().isActive());
    QTRY_VERIFY(!view->PlayTimer().isActive());
    QVERIFY(session.program.stepping.Active());
    QVERIFY2(view->Summary().text().startsWith(QStringLiteral("cycle 1, exemple 2 sur 5 :")) &&
                 view->Summary().text().contains(QStringLiteral("(exemple appris)")),
             qPrintable(view->Summary().text()));
    QCOMPARE(view->Steps()[Play]->text(), QStringLiteral("&Lecture"));
  }

  // From F8 on, the steps leave every column, the splitter, the summary, the diagram and
  // the bar where they were, at the window's size on each screen of a lesson.
  void WhileStepping_TheLayoutStandsStill_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1366 x 768") << QSize(1340, 700);
    QTest::newRow("1024 x 768") << QSize(1000, 700);
  }
  void WhileStepping_TheLayoutStandsStill() {
    QFETCH(QSize, size);
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    view->resize(size);
    std::optional<Places> first;
    Walk(*view, [&](const QString& after) {
      const Places places = Places::Of(*view);
      if (!first) first = places;
      QVERIFY2(places == *first, qPrintable(after + QStringLiteral("\n") + Describe(places) + QStringLiteral("\n") +
                                            Describe(*first)));
    });
  }

  // The demonstration shows each of its examples in the view, which stands still too.
  void DuringTheDemonstration_TheLayoutStandsStill() {
    ThemeSession session(folder_);
    QVERIFY(session.Open());
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr);
    std::vector<Places> seen;
    ModalWatcher watcher;
    for (int k = 1; k <= 6; ++k) {
      watcher.Expect(
          QStringLiteral("example %1").arg(k),
          [](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            return box != nullptr && box->text().startsWith(QStringLiteral("Généralisation "));
          },
          [&seen, view](QWidget* w) {
            seen.push_back(Places::Of(*view));
            QTest::keyClick(w, Qt::Key_Return);
          });
    }
    MenuAction(session.Frame().menuBar(), CmdDemonstrate)->trigger();
    VerifyAnswered(watcher);
    QCOMPARE(seen.size(), std::size_t{6});
    for (std::size_t k = 1; k < seen.size(); ++k) {
      QVERIFY2(seen[k] == seen.front(), qPrintable(QStringLiteral("example %1\n").arg(k + 1) + Describe(seen[k]) +
                                                   QStringLiteral("\n") + Describe(seen.front())));
    }
  }

 private:
  static void Activate(qt::NetworkViewWindow& view) {
    view.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &view);
  }
  // Alt+`key` in the view; a button pressed so shows its click first, then runs.
  static void AccessKey(qt::NetworkViewWindow& view, Qt::Key key) {
    Activate(view);
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
  }

  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(SteppedViewTest)
#include "stepped_view_test.moc"
