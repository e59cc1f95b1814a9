// The main window as assistive technology reads it, through Qt's accessibility: the
// painted parameter and status lines with their roles, the eight buttons with their
// help texts; the cycle chart and the weight diagram as tables. (Offscreen, Qt has no accessibility bridge and raises no events: the
// announcement of a new status line is tested over AT-SPI, tests/install.)
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/button_row.h"
#include "app/main_layout.h"
#include "app/main_window_paint.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "view/csv.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

struct Node {
  QAccessible::Role role;
  QString name;
  QString description;
};

// Every interface under `parent`, depth first, as a screen reader walks the tree.
void Walk(QAccessibleInterface* parent, std::vector<Node>& nodes) {
  for (int k = 0; k < parent->childCount(); ++k) {
    QAccessibleInterface* child = parent->child(k);
    if (child == nullptr || !child->isValid()) continue;
    nodes.push_back({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Description)});
    Walk(child, nodes);
  }
}

std::vector<Node> TreeOf(QWidget& window) {
  std::vector<Node> nodes;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  if (root != nullptr) Walk(root, nodes);
  return nodes;
}

// The first interface with the Table role under `parent`, depth first.
QAccessibleInterface* FindTable(QAccessibleInterface* parent) {
  for (int k = 0; k < parent->childCount(); ++k) {
    QAccessibleInterface* child = parent->child(k);
    if (child == nullptr || !child->isValid()) continue;
    if (child->role() == QAccessible::Table) return child;
    if (QAccessibleInterface* table = FindTable(child)) return table;
  }
  return nullptr;
}

// The name of the cell at `row` and `column`, read as a screen reader reads it: the
// cell, then its row's and column's header cells.
struct CellReading {
  QString text;
  QString row_header;
  QString column_header;
  friend bool operator==(const CellReading&, const CellReading&) = default;
};

CellReading ReadCell(QAccessibleTableInterface& table, int row, int column) {
  QAccessibleInterface* cell = table.cellAt(row, column);
  if (cell == nullptr || cell->tableCellInterface() == nullptr) return {QStringLiteral("(pas de cellule)"), {}, {}};
  QAccessibleTableCellInterface& where = *cell->tableCellInterface();
  const QList<QAccessibleInterface*> rows = where.rowHeaderCells();
  const QList<QAccessibleInterface*> columns = where.columnHeaderCells();
  return {cell->text(QAccessible::Name), rows.size() == 1 ? rows[0]->text(QAccessible::Name) : QString(),
          columns.size() == 1 ? columns[0]->text(QAccessible::Name) : QString()};
}

std::vector<QString> NamesWithRole(const std::vector<Node>& nodes, QAccessible::Role role) {
  std::vector<QString> names;
  for (const Node& node : nodes) {
    if (node.role == role) names.push_back(node.name);
  }
  return names;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void MainWindow_AfterLearningPieces_TreeHoldsStatusLinesAndButtons() {
    ThemeSession session;
    QVERIFY(session.CopySample() && session.Start());
    qt::MainFrame& frame = session.Frame();

    // The buttons are real push buttons: their labels as names, their help as description.
    const std::vector<Node> before = TreeOf(frame);
    std::vector<QString> labels;
    std::vector<QString> helps;
    for (const Node& node : before) {
      if (node.role != QAccessible::Button) continue;
      labels.push_back(node.name);
      helps.push_back(node.description);
    }
    QCOMPARE(labels, (std::vector<QString>{"Charge", "Apprend", "Stimule", "Cycles", "Symboles",
                                           "Listes", "? F1", "Quit F3"}));
    QCOMPARE(helps.front(), QStringLiteral("charge un thème en mémoire : symboles, listes et exemples"));
    QCOMPARE(helps.back(), QStringLiteral("quitte le logiciel"));
    // No theme yet: two parameter lines, then the help bar.
    QCOMPARE(NamesWithRole(before, QAccessible::StaticText),
             (std::vector<QString>{"- paramètres courants :", "nombre max de neurones du réseau = 120",
                                   "barre d'aide, vide"}));

    QVERIFY(session.Load());
    Press(frame, Qt::Key_F9);
    const StatusPanel& status = session.program.status;
    QCOMPARE(status.Line(1), std::string_view("Apprentissage terminé."));

    const std::vector<Node> after = TreeOf(frame);
    std::vector<QString> lines;
    for (int k = 1; k <= 4; ++k) lines.push_back(qt::ToQString(status.Line(k)));
    QCOMPARE(NamesWithRole(after, QAccessible::StatusBar), lines);
    // The seven parameter lines, then the help bar, a label named even while empty (no
    // button lies under the pointer).
    const std::vector<QString> parameters = NamesWithRole(after, QAccessible::StaticText);
    QCOMPARE(parameters.size(), std::size_t{8});
    QCOMPARE(parameters.back(), QStringLiteral("barre d'aide, vide"));
    QVERIFY(parameters[2].startsWith(QStringLiteral("chemin au thème :")));
    QVERIFY(parameters[2].endsWith(QStringLiteral("PIECES")));
    QCOMPARE(parameters[5], QStringLiteral("cycle n°") + QString::number(session.program.network.CycleNumber));
    QVERIFY(NamesWithRole(after, QAccessible::HelpBalloon).empty());
    // Once back in the event loop, the window's description holds the new status, for a
    // reader that does not follow status bars.
    QCoreApplication::processEvents();
    QCOMPARE(frame.accessibleDescription(), QStringLiteral("Apprentissage terminé."));
  }

  void ChartAndDiagram_AfterLearningPieces_AreTablesOfTheirNumbers() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::MainFrame& frame = session.Frame();
    Press(frame, Qt::Key_F9);
    QCOMPARE(session.program.status.Line(1), std::string_view("Apprentissage terminé."));

    // The chart: a row per example of the first cycle, a column per cycle recorded.
    const CycleTable& cycles = session.program.cycles;
    int examples = 0;
    while (examples < MaxExamples && cycles.Cell(1, examples) != EmptyCell) ++examples;
    int recorded = 0;
    while (recorded < MaxCycles && cycles.Cell(recorded + 1, 0) != EmptyCell) ++recorded;
    QVERIFY(examples > 1 && recorded >= 1);
    ModalWatcher watcher;
    ExpectDialog(watcher, QStringLiteral("Examen des cycles"), [&](qt::TemplateDialog* dialog) {
      QAccessibleInterface* chart = FindTable(QAccessible::queryAccessibleInterface(dialog));
      QVERIFY(chart != nullptr);
      QCOMPARE(chart->parent(), QAccessible::queryAccessibleInterface(dialog));
      QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("propagations de chaque exemple, cycle par cycle"));
      QAccessibleTableInterface& table = *chart->tableInterface();
      QCOMPARE(table.rowCount(), examples);
      QCOMPARE(table.columnCount(), recorded);
      for (int e = 0; e < examples; ++e) {
        for (int c = 0; c < recorded; ++c) {
          const std::int32_t count = cycles.Cell(c + 1, e);
          const CellReading expected{count == EmptyCell ? QString() : QString::number(count),
                                     QStringLiteral("expl %1").arg(e + 1), QStringLiteral("cycle %1").arg(c + 1)};
          QCOMPARE(ReadCell(table, e, c), expected);
        }
      }
      // Each stroke and name where it is painted, within the dialog: an example's strokes
      // one above the other, its name below them.
      const QRect dialog_area(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
      for (int e = 0; e < examples; ++e) {
        const QRect stroke = table.cellAt(e, 0)->rect();
        QVERIFY(dialog_area.contains(stroke) && stroke.height() == 1 && stroke.width() > 1);
        const QRect name = chart->child(recorded + e * (recorded + 1))->rect();
        QVERIFY(dialog_area.contains(name) && name.top() > stroke.bottom());
        QCOMPARE(name.left(), stroke.left() + 3);
        for (int c = 1; c < recorded; ++c) QCOMPARE(table.cellAt(e, c)->rect().left(), stroke.left());
      }
      QCOMPARE(table.cellAt(examples, 0), nullptr);
      QCOMPARE(table.cellAt(0, recorded), nullptr);
      // The table comes before the dialog's button, which is still there.
      const std::vector<Node> tree = TreeOf(*dialog);
      QVERIFY(!tree.empty() && tree.front().role == QAccessible::Table);
      QCOMPARE(NamesWithRole(tree, QAccessible::Button), std::vector<QString>{QStringLiteral("OK")});
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Press(frame, Qt::Key_F11);
    VerifyAnswered(watcher);

    // The diagram: a row per neuron and a column per input, each headed by its symbol,
    // each cell the input, the neuron and the weight as the tip writes it.
    qt::NetworkViewWindow* view = session.ShowView(Qt::Key_F7);
    QVERIFY(view != nullptr);
    QAccessibleInterface* diagram = FindTable(QAccessible::queryAccessibleInterface(view));
    QVERIFY(diagram != nullptr);
    QCOMPARE(diagram, QAccessible::queryAccessibleInterface(&view->Diagram()));
    QCOMPARE(diagram->text(QAccessible::Name),
             QStringLiteral("poids du réseau : une ligne par neurone, une colonne par entrée"));
    QAccessibleTableInterface& weights = *diagram->tableInterface();
    const ThemeStore& theme = session.program.theme;
    const NetworkState& net = session.program.network;
    QCOMPARE(theme.NeuronCount, 41);
    QCOMPARE(weights.rowCount(), 41);
    QCOMPARE(weights.columnCount(), 41);
    QCOMPARE(diagram->childCount(), 41 + 41 * 42);  // the column headers, then each row's header and cells
    struct Sample {
      int neuron;
      int input;
    };
    for (const Sample sample : {Sample{1, 2}, Sample{41, 7}}) {
      const QString neuron = qt::ToQString(theme.SymbolName(sample.neuron));
      const QString input = qt::ToQString(theme.SymbolName(sample.input));
      const CellReading expected{
          input + QStringLiteral(" → ") + neuron + QStringLiteral(" = ") +
              qt::ToQString(ShortestFloat(net.Weight(sample.neuron, sample.input))),
          neuron, input};
      QCOMPARE(ReadCell(weights, sample.neuron - 1, sample.input - 1), expected);
    }
    QCOMPARE(weights.rowDescription(0), QStringLiteral("plafond"));
    QCOMPARE(weights.columnDescription(1), QStringLiteral("murs"));
    // Every child is a header or a cell, and knows its place.
    for (const int index : {0, 40, 41, 42, 41 + 41 * 42 - 1}) {
      QAccessibleInterface* child = diagram->child(index);
      QVERIFY(child != nullptr && child->isValid());
      QCOMPARE(diagram->indexOfChild(child), index);
    }
    QCOMPARE(diagram->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(diagram->child(41)->role(), QAccessible::RowHeader);
    QCOMPARE(diagram->child(42)->role(), QAccessible::Cell);
  }

  void PaintedTexts_AtEveryZoom_EachLiesWhereItIsPainted() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::MainFrame& frame = session.Frame();
    Press(frame, Qt::Key_F9);
    QCOMPARE(session.program.status.Line(1), std::string_view("Apprentissage terminé."));
    qt::ClientWidget& client = frame.Client();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&client);
    const int texts = static_cast<int>(client.Texts().size());
    const int unzoomed_width = client.width();

    for (const int zoom : {100, 200}) {
      session.platform.SetAppearance({.zoom_percent = zoom});
      QCoreApplication::processEvents();
      QCOMPARE(client.width(), unzoomed_width * zoom / 100);
      const QImage drawn = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(drawn.size(), client.size());
      const QPoint origin = client.mapToGlobal(QPoint(0, 0));
      const QRect inside(origin, client.size());
      // The panel: the rows above the separator, of the background's colour but for its texts.
      const int separator = client.height() - qRound(zoom / 100.0 * (LayoutForWidth(0).separator_y + 2));
      const QRgb background = drawn.pixel(client.width() - 1, 0);
      QRegion covered;
      QRect previous;
      for (int k = 0; k < texts; ++k) {
        QAccessibleInterface* text = interface->child(k);
        const QRect area = text->rect();
        const QString name = text->text(QAccessible::Name);
        QVERIFY2(!area.isEmpty() && inside.contains(area), qPrintable(name));
        // Top to bottom, as they are read, none over another.
        QVERIFY2(k == 0 || area.top() > previous.bottom(), qPrintable(name));
        previous = area;
        // The panel's texts each cover painted pixels; the help bar, last, is the whole bar.
        if (k + 1 < texts) {
          const QRect local = area.translated(-origin);
          bool painted = false;
          for (int y = local.top(); y <= local.bottom() && !painted; ++y) {
            for (int x = local.left(); x <= local.right() && !painted; ++x) painted = drawn.pixel(x, y) != background;
          }
          QVERIFY2(painted || name.trimmed().isEmpty(), qPrintable(name));
          covered += local;
        }
      }
      for (int y = 0; y < separator; ++y) {
        for (int x = 0; x < client.width(); ++x) {
          if (drawn.pixel(x, y) != background && !covered.contains(QPoint(x, y))) {
            QFAIL(qPrintable(
                QStringLiteral("zoom %1: a painted pixel at %2, %3 lies in no text").arg(zoom).arg(x).arg(y)));
          }
        }
      }
    }
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
