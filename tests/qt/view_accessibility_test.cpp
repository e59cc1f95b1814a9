// The network view as assistive technology reads it, through Qt's accessibility: the
// weight diagram walked with the arrows (its cursor framed, the weight under it the
// focus, each cell at its own place), the boxes of the neuron table, ticked with Space,
// named by their symbols. (Offscreen, Qt raises no events: that each weight is heard and
// each tick announced is tested over AT-SPI, tests/install.)
#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/qt_text.h"
#include "qt/table_columns.h"
#include "qt/theme_session.h"
#include "view/csv.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// The learnt sample theme's view, open and active.
struct LearntView {
  ThemeSession session;
  qt::NetworkViewWindow* view = nullptr;

  bool Open() {
    if (!session.OpenSample()) return false;
    view = session.LearntView();
    return view != nullptr && QTest::qWaitForWindowActive(view);
  }
  // "input → neuron = weight" for the weight of neuron i from input j, from 1.
  QString Weight(int i, int j) const {
    const ThemeStore& theme = session.program.theme;
    return qt::ToQString(theme.SymbolName(j)) + QStringLiteral(" → ") + qt::ToQString(theme.SymbolName(i)) +
           QStringLiteral(" = ") + qt::ToQString(ShortestFloat(session.program.network.Weight(i, j)));
  }
};

}  // namespace

class ViewAccessibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Diagram_TabAndArrows_MoveAFramedCursor_WhoseWeightIsTheFocus() {
    LearntView open;
    QVERIFY(open.Open());
    qt::NetworkViewWindow& view = *open.view;
    qt::DiagramWidget& diagram = view.Diagram();
    const QImage unfocused = diagram.grab().toImage();
    view.Table().setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &view.Table());
    // Tab lands on the diagram itself, named, and the weight under the cursor is its focus.
    QTest::keyClick(&view.Table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &diagram);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&diagram);
    QCOMPARE(table->text(QAccessible::Name),
             QStringLiteral("poids du réseau : une ligne par neurone, une colonne par entrée"));
    QCOMPARE(table->focusChild(), table->tableInterface()->cellAt(0, 0));
    QCOMPARE(table->focusChild()->text(QAccessible::Name), open.Weight(1, 1));
    QVERIFY(table->focusChild()->state().focused);

    // Each key moves the cursor within the grid, and the weight it reaches is the focus.
    struct Step {
      Qt::Key key;
      int neuron;  // where the cursor then stands, from 1
      int input;
    };
    const int size = open.session.program.theme.NeuronCount;
    const Step steps[] = {{Qt::Key_Right, 1, 2}, {Qt::Key_Down, 2, 2}, {Qt::Key_Left, 2, 1},
                          {Qt::Key_Left, 2, 1},  {Qt::Key_Up, 1, 1},   {Qt::Key_Up, 1, 1},
                          {Qt::Key_End, 1, size}, {Qt::Key_Right, 1, size}, {Qt::Key_Home, 1, 1}};
    for (const Step& step : steps) {
      QTest::keyClick(&diagram, step.key);
      QCOMPARE(diagram.Cursor(), (std::optional<qt::DiagramWidget::Place>{{step.neuron - 1, step.input - 1}}));
      QAccessibleInterface* cell = table->tableInterface()->cellAt(step.neuron - 1, step.input - 1);
      QCOMPARE(table->focusChild(), cell);
      QCOMPARE(cell->text(QAccessible::Name), open.Weight(step.neuron, step.input));
      QVERIFY(cell->state().focused && cell->state().focusable);
    }
    // Down to the last row: the view scrolls the cursor's square into sight.
    for (int k = 1; k < size; ++k) QTest::keyClick(&diagram, Qt::Key_Down);
    QCOMPARE(diagram.Cursor(), (std::optional<qt::DiagramWidget::Place>{{size - 1, 0}}));
    const QRect last = table->tableInterface()->cellAt(size - 1, 0)->rect();
    auto* scroll = view.findChild<QScrollArea*>();
    QVERIFY(scroll != nullptr);
    const QRect shown(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    QVERIFY2(shown.contains(last), qPrintable(QStringLiteral("%1,%2").arg(last.y()).arg(shown.bottom())));

    // The frame is drawn only while the diagram has the focus, and only on its square.
    QTest::keyClick(&diagram, Qt::Key_Home);
    for (int k = 1; k < size; ++k) QTest::keyClick(&diagram, Qt::Key_Up);
    QTest::keyClick(&diagram, Qt::Key_Right);
    const QImage focused = diagram.grab().toImage();
    QAccessibleInterface* cursor = table->tableInterface()->cellAt(0, 1);
    const QRect square(diagram.mapFromGlobal(cursor->rect().topLeft()), cursor->rect().size());
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y) {
      for (int x = 0; x < focused.width(); ++x) {
        if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
        QVERIFY2(square.contains(x, y), qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
        ++changed;
      }
    }
    QVERIFY(changed >= 4 * (square.width() - 2));
    view.Table().setFocus();
    QTRY_COMPARE(diagram.grab().toImage(), unfocused);
  }

  void Diagram_CellsAndHeaders_ReportWhereTheyArePainted() {
    LearntView open;
    QVERIFY(open.Open());
    qt::DiagramWidget& diagram = open.view->Diagram();
    QAccessibleTableInterface& table = *QAccessible::queryAccessibleInterface(&diagram)->tableInterface();
    const int size = table.rowCount();
    const QRect whole(diagram.mapToGlobal(QPoint(0, 0)), diagram.size());
    // The cells tile the grid: side by side along a row, one under the other down a column.
    const QRect first = table.cellAt(0, 0)->rect();
    QVERIFY(first.width() > 4 && first.width() == first.height());
    for (const auto& [row, column] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{size - 1, size - 1}}) {
      const QRect cell = table.cellAt(row, column)->rect();
      QCOMPARE(cell.size(), first.size());
      QCOMPARE(cell.topLeft(), first.topLeft() + QPoint(column * first.width(), row * first.height()));
      QVERIFY(whole.contains(cell));
    }
    // Each row's name stands left of its row, each column's above its column.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&diagram);
    for (const int k : {0, size - 1}) {
      const QRect row_name = interface->child(table.columnCount() + k * (table.columnCount() + 1))->rect();
      const QRect row = table.cellAt(k, 0)->rect();
      QVERIFY(whole.contains(row_name) && row_name.right() < row.left());
      QVERIFY(row_name.top() >= row.top() - 2 && row_name.bottom() <= row.bottom() + 2);
      const QRect column_name = interface->child(k)->rect();
      const QRect column = table.cellAt(0, k)->rect();
      QVERIFY(whole.contains(column_name) && column_name.bottom() < column.top());
      // Over its column: most of the name's breadth lies within it.
      QVERIFY(column_name.intersected(QRect(column.left(), column_name.top(), column.width(), column_name.height()))
                  .width() * 2 > column.width());
    }
  }

  void NeuronTable_IsNamed_ItsBoxesNamedBySymbol_AndTickedWithSpace() {
    LearntView open;
    QVERIFY(open.Open());
    QTableWidget& table = open.view->Table();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&table);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("neurones du réseau : une ligne par neurone"));
    const int inputs = test::ColumnOf(table, QStringLiteral("entrée"));
    const int names = test::ColumnOf(table, QStringLiteral("symbole"));
    int row = 0;  // the first box unticked
    while (row < table.rowCount() && table.item(row, inputs)->checkState() != Qt::Unchecked) ++row;
    QVERIFY(row < table.rowCount());
    const QString symbol = table.item(row, names)->text();
    table.setFocus();
    table.setCurrentCell(row, names);
    QAccessibleInterface* box = interface->tableInterface()->cellAt(row, inputs);
    QCOMPARE(box->text(QAccessible::Name), symbol);
    QVERIFY(box->state().checkable && !box->state().checked);
    for (const bool ticked : {true, false}) {
      QTest::keyClick(&table, Qt::Key_Space);
      QCOMPARE(box->state().checked, ticked);
      QVERIFY(box->state().checkable);
      QCOMPARE(box->text(QAccessible::Name), symbol);
    }
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ViewAccessibilityTest)
#include "view_accessibility_test.moc"
