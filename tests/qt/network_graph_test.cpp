// The graph of the network in the real view window, offscreen: beside the diagram for a
// small theme, drawn with what the table shows, marking what each step changed, its
// weights chosen by sign, read by a screen reader; none for a theme of 40 symbols.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "platform/qt/application_setup.h"
#include "platform/qt/network_graph_widget.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/qt_text.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

constexpr QRgb ChangedDiamond = qRgb(204, 0, 0);
constexpr QRgb LitDisc = qRgb(255, 212, 0);

int Links(const qt::GraphWidget& graph, bool changed) {
  return static_cast<int>(std::ranges::count(graph.Shown().links, changed, &GraphLink::changed));
}

}  // namespace

class NetworkGraphTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_, QStringLiteral("MENUS")));
    QVERIFY(CopySampleTheme(folder_, QStringLiteral("PIECES")));
  }

  void SmallTheme_BesideTheDiagram_FollowsEachStep_AndTheTable() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("MENUS")));
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    qt::GraphWidget& graph = view->Graph();
    QVERIFY(graph.isVisible());
    // On the diagram's right, in the same row.
    QWidget* diagram = view->Diagram().parentWidget()->parentWidget();
    const QRect shown(diagram->mapTo(view, QPoint(0, 0)), diagram->size());
    const QRect beside(graph.mapTo(view, QPoint(0, 0)), graph.size());
    QVERIFY2(beside.left() >= shown.right() && beside.top() < shown.bottom() && shown.top() < beside.bottom(),
             qPrintable(QStringLiteral("diagramme %1,%2 %3x%4, graphe %5,%6 %7x%8")
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                            .arg(beside.x()).arg(beside.y()).arg(beside.width()).arg(beside.height())));
    QCOMPARE(graph.Shown().neurons.size(), static_cast<std::size_t>(session.program.theme.NeuronCount));
    QCOMPARE(graph.Shown().neurons.front().label, std::string("soupe"));
    // The first weights are too weak to draw; the update after the first propagation,
    // shown with the second, changes some, which show.
    QCOMPARE(Links(graph, false) + Links(graph, true), 0);
    QTest::mouseClick(view->Steps()[0], Qt::LeftButton);
    QTest::mouseClick(view->Steps()[0], Qt::LeftButton);
    QVERIFY(Links(graph, true) > 0);
    QCOMPARE(Links(graph, false), 0);
    QVERIFY(qt::test::ColoursOf(graph.grab().toImage()).contains(ChangedDiamond));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&graph);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("graphe du réseau"));
    QCOMPARE(reader->text(QAccessible::Description), qt::ToQString(graph.Shown().summary));
    QVERIFY2(reader->text(QAccessible::Description).contains(QStringLiteral("changées au dernier pas")),
             qPrintable(reader->text(QAccessible::Description)));

    // At the end nothing is marked, and each neuron is lit as the table says it is on.
    QTest::mouseClick(view->Steps()[4], Qt::LeftButton);
    QTRY_VERIFY(!session.program.stepping.Active());
    QCOMPARE(Links(graph, true), 0);
    QVERIFY(Links(graph, false) > 0);
    bool any_lit = false;
    for (int r = 0; r < view->Table().rowCount(); ++r) {
      const bool lit = graph.Shown().neurons[static_cast<std::size_t>(r)].lit;
      QCOMPARE(lit, view->Table().item(r, 3)->text() == QStringLiteral("activée"));
      any_lit = any_lit || lit;
    }
    QVERIFY(any_lit);
    QVERIFY(qt::test::ColoursOf(graph.grab().toImage()).contains(LitDisc));
    // Tab reaches the choice of weights after the diagram and its pane's tabs, before the bar.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    view->Diagram().setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &view->Diagram());
    QTest::keyClick(&view->Diagram(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view->Pane().tabBar());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == &graph.Signs(), QApplication::focusWidget()->metaObject()->className());
    QTest::keyClick(&graph.Signs(), Qt::Key_Tab);
    QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr);
    // Each choice of signs draws its own weights, the positive first.
    QCOMPARE(graph.Signs().currentIndex(), 0);
    const auto signs_drawn = [&] {
      bool positive = false, negative = false;
      for (const GraphLink& link : graph.Shown().links) (link.positive ? positive : negative) = true;
      return std::pair{positive, negative};
    };
    QCOMPARE(signs_drawn(), std::pair(true, false));
    graph.Signs().setCurrentIndex(1);
    QCOMPARE(signs_drawn(), std::pair(false, true));
    graph.Signs().setCurrentIndex(2);
    QCOMPARE(signs_drawn(), std::pair(true, true));
  }

  void FortySymbols_NoGraph_TheDiagramAlone() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("PIECES")));
    qt::NetworkViewWindow* view = session.SteppedView();
    QVERIFY(view != nullptr);
    QVERIFY(!view->Graph().isVisible());
    QTest::mouseClick(view->Steps()[0], Qt::LeftButton);
    QVERIFY(!view->Graph().isVisible());
    QVERIFY(view->Graph().Shown().summary.find("réservé aux thèmes de 30 symboles") != std::string::npos);
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(NetworkGraphTest)
#include "network_graph_test.moc"
