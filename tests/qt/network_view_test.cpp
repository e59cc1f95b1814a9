// The network view on the real main window, offscreen: the sample theme learnt and
// stimulated, F7, the neuron table and the diagram; an answer with nothing on; the
// weight under the pointer; an export through Qt's own save dialog and where it went;
// rows ticked and stimulated; the keyboard alone; Escape; the focus given back on closing.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/table_columns.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "view/hinton_diagram.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

void Stimulate(qt::MainFrame& frame, const QString& list) {
  ModalWatcher watcher;
  ExpectDialog(watcher, QStringLiteral("Donnez votre liste"), [list](qt::TemplateDialog* dialog) {
    qobject_cast<QPlainTextEdit*>(dialog->Item(101))->setPlainText(list);
    qobject_cast<QPushButton*>(dialog->Item(1))->click();
  });
  // The keys go to the main window, as a user gives it the focus back from the view.
  frame.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &frame);
  Press(frame, Qt::Key_F10);
  VerifyAnswered(watcher);
}

// The table's cell in the row of `name`, under `header`.
QString Cell(QTableWidget& table, const QString& name, const QString& header) {
  const int names = test::ColumnOf(table, QStringLiteral("symbole"));
  for (int r = 0; r < table.rowCount(); ++r) {
    if (table.item(r, names)->text() == name) return table.item(r, test::ColumnOf(table, header))->text();
  }
  return QStringLiteral("(absent)");
}

// The row of `name`, or -1.
int Row(QTableWidget& table, const QString& name) {
  const int names = test::ColumnOf(table, QStringLiteral("symbole"));
  for (int r = 0; r < table.rowCount(); ++r) {
    if (table.item(r, names)->text() == name) return r;
  }
  return -1;
}

// Clicks the check box of `item` where the style draws it.
void ClickBox(QTableWidget& table, QTableWidgetItem& item) {
  table.scrollToItem(&item);
  QStyleOptionViewItem option;
  option.initFrom(table.viewport());
  option.rect = table.visualItemRect(&item);
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = item.text();
  option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  const QRect box = table.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &table);
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// What a stimulation leaves where the user looks: the panel, the network, the view.
struct Seen {
  QStringList lines;
  std::array<Colour, 4> colours;
  NetworkState::Vector inputs;
  NetworkState::Vector outputs;
  QString summary;
  QStringList cells;  // every cell's text, with its box's state

  static Seen Of(const Program& program, qt::NetworkViewWindow& view) {
    Seen seen{{}, program.status.StatusColours, program.network.Inputs, program.network.Outputs,
              view.Summary().text(), {}};
    for (int k = 1; k <= 4; ++k) seen.lines << QString::fromUtf8(program.status.Line(k).data(),
                                                               static_cast<int>(program.status.Line(k).size()));
    QTableWidget& table = view.Table();
    for (int r = 0; r < table.rowCount(); ++r) {
      for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem* item = table.item(r, c);
        seen.cells << item->text() + QString::number((item->flags() & Qt::ItemIsUserCheckable) != 0 ? item->checkState() : -1);
      }
    }
    return seen;
  }
};

}  // namespace

class NetworkViewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void SampleTheme_ShowsNeuronsAndWeights_AndFollowsAnEmptyAnswer() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::MainFrame& frame = session.Frame();
    Press(frame, Qt::Key_F9);
    Stimulate(frame, QStringLiteral("lit;commode;tapis;"));

    qt::NetworkViewWindow* view = session.ShowView(Qt::Key_F7);
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QStringLiteral("Réseau de neurones"));
    QTableWidget& table = view->Table();
    QCOMPARE(table.rowCount(), session.program.theme.NeuronCount);
    QCOMPARE(table.item(table.rowCount() - 1, test::ColumnOf(table, QStringLiteral("symbole")))->text(), QStringLiteral("FIN"));
    QVERIFY2(view->Summary().text().startsWith(
                 QStringLiteral("stimulation « lit;commode;tapis; » — symboles activés : moyen lit étagère tapis")),
             qPrintable(view->Summary().text()));
    QCOMPARE(Cell(table, QStringLiteral("lit"), QStringLiteral("entrée")), QStringLiteral("1"));
    QCOMPARE(Cell(table, QStringLiteral("lit"), QStringLiteral("entrée nette")), QStringLiteral("0.4201"));
    QCOMPARE(Cell(table, QStringLiteral("moyen"), QStringLiteral("état")), QStringLiteral("complété"));
    // The numbers line up on their decimal point; the names and the states read from the left.
    const QStringList numbers{"entrée", "entrée nette", "sortie", "écart au seuil"};
    for (int c = 0; c < table.columnCount(); ++c) {
      const bool number = numbers.contains(table.horizontalHeaderItem(c)->text());
      QCOMPARE((table.item(0, c)->textAlignment() & Qt::AlignRight) != 0, number);
    }

    // The diagram: the weight under the pointer, and a picture that is not blank.
    qt::DiagramWidget& diagram = view->Diagram();
    const int size = session.program.theme.NeuronCount;
    const DiagramLayout layout =
        LayoutDiagram({0, 0, diagram.width(), diagram.height()}, diagram.Box(), size,
                      LongestName(session.program.theme, size));
    const Rect cell = layout.Cell(1, 2);  // input "murs" to neuron "plafond"
    const QPointF inside(cell.left + 2, diagram.height() - cell.top + 2);
    QMouseEvent move(QEvent::MouseMove, inside, diagram.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&diagram, &move);
    QVERIFY2(view->Tip().text().startsWith(QStringLiteral("« murs » -> « plafond » : 0.")),
                 qPrintable(view->Tip().text()));
    const QImage image = view->grab().toImage();
    QVERIFY(image.save(QStringLiteral(VEMO_BINARY_DIR "/network_view_offscreen.png")));
    const std::set<QRgb> colours = ColoursOf(image);
    QVERIFY(colours.count(qRgb(255, 255, 255)) == 1);  // positive weights
    QVERIFY(colours.count(qRgb(0, 0, 0)) == 1);        // negative weights, names
    QVERIFY(colours.count(qRgb(128, 128, 128)) == 1);  // the grid

    // While open, it follows the next stimulation: nothing on, and how far it came.
    Stimulate(frame, QStringLiteral("four;"));
    QVERIFY2(view->Summary().text().startsWith(QStringLiteral("stimulation « four; » — aucun symbole activé ; le plus proche")),
             qPrintable(view->Summary().text()));
    QCOMPARE(Cell(table, QStringLiteral("four"), QStringLiteral("entrée nette")), QStringLiteral("0.1308"));
    QCOMPARE(Cell(table, QStringLiteral("four"), QStringLiteral("écart au seuil")), QStringLiteral("-0.0692"));
    QCOMPARE(Cell(table, QStringLiteral("four"), QStringLiteral("état")), QStringLiteral("donné mais éteint"));

    // The weights through Qt's own save dialog; the suffix comes with the filter.
    {
      ModalWatcher watcher;
      watcher.Expect<QFileDialog>("the save dialog", [](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Exporter les poids"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(field != nullptr);  // Qt's dialog, not a native one
        field->clear();
        QTest::keyClicks(field, QStringLiteral("poids"));
        QTest::keyClick(field, Qt::Key_Return);
      });
      for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Exporter les &poids (CSV)…")) ClickLater(button);
      }
      QTRY_VERIFY(watcher.AllAnswered() || !watcher.Failure().isEmpty());
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(session.Folder().filePath(QStringLiteral("poids.csv"))),
             QByteArray::fromStdString(session.program.view.WeightsText(vemo::CsvForm::Rfc4180)));
    // Where it went, in full although a bare name was typed, on its own line under the tip.
    QLabel& note = view->ExportNote();
    QCOMPARE(note.text(), QStringLiteral("Poids exportés dans ") +
                              QDir(session.Folder().path()).filePath(QStringLiteral("poids.csv")));
    QVERIFY(note.isVisible());
    QVERIFY(note.geometry().top() >= view->Tip().geometry().bottom());
    QVERIFY(!note.geometry().intersects(view->Table().geometry()));

    // Escape closes it; closed, it no longer follows, and F7 brings it back.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    Stimulate(frame, QStringLiteral("lit;"));
    QVERIFY(!view->isVisible());
    frame.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &frame);
    Press(frame, Qt::Key_F7);
    QVERIFY(view->isVisible());
    QVERIFY(view->Summary().text().startsWith(QStringLiteral("stimulation « lit; »")));
  }

  // The cycle table through Qt's own dialog, its second filter choosing the spreadsheet's
  // form, which the next CSV export offers first; then the worksheet, read back from its PDF.
  void CyclesAndWorksheet_ThroughQtsDialogs_InTheFormChosen() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr);
    const auto save = [view](const QString& label, const QString& name, int filter, int offered) {
      ModalWatcher watcher;
      watcher.Expect<QFileDialog>("the save dialog", [name, filter, offered](QFileDialog* dialog) {
        const QStringList filters = dialog->nameFilters();
        QCOMPARE(dialog->selectedNameFilter(), filters.value(offered));
        if (filter >= 0) dialog->selectNameFilter(filters.value(filter));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(field != nullptr);
        field->clear();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
      });
      for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if (button->text() == label) ClickLater(button);
      }
      QTRY_VERIFY(watcher.AllAnswered() || !watcher.Failure().isEmpty());
      VerifyAnswered(watcher);
    };
    save(QStringLiteral("Exporter les c&ycles (CSV)…"), QStringLiteral("cycles"), 1, 0);
    const QByteArray cycles = FileBytes(session.Folder().filePath(QStringLiteral("cycles.csv")));
    QCOMPARE(cycles, QByteArray::fromStdString(session.program.view.CyclesText(CsvForm::Spreadsheet)));
    QVERIFY2(cycles.startsWith("\xEF\xBB\xBFposition;exemple;cycle 1;cycle 2\r\n1;plafond murs porte"),
             cycles.constData());
    save(QStringLiteral("Exporter les &poids (CSV)…"), QStringLiteral("poids"), -1, 1);
    QCOMPARE(FileBytes(session.Folder().filePath(QStringLiteral("poids.csv"))),
             QByteArray::fromStdString(session.program.view.WeightsText(CsvForm::Spreadsheet)));

    save(QStringLiteral("Exporter la fic&he (PDF)…"), QStringLiteral("fiche"), -1, 0);
    const QString pdf = session.Folder().filePath(QStringLiteral("fiche.pdf"));
    QVERIFY(FileBytes(pdf).startsWith("%PDF-"));
    QCOMPARE(view->ExportNote().text(), QStringLiteral("Fiche d'exercices exportée dans ") + pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(), "pdftotext (poppler-utils) reads the PDF back");
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& shown : {QStringLiteral("Vemo — fiche d'exercices : thème PIECES"),
                                 QStringLiteral("machine-à-écrire"), QStringLiteral("Corrigé — thème PIECES"),
                                 QStringLiteral("Cycles effectués : 2.")}) {
      QVERIFY2(read.contains(shown), qPrintable(shown + u'\n' + read));
    }
  }

  // Three rows ticked, one with the mouse on its box and two with Space, then "Stimuler"
  // by its access key: the panel, the network and the view end as the same list typed
  // in the descriptor-list dialog leaves them, and no dialog opened.
  void TickedRows_StimulateAsTheSameListTyped() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::MainFrame& frame = session.Frame();
    Press(frame, Qt::Key_F9);
    Stimulate(frame, QStringLiteral(";"));  // no input: every box cleared
    qt::NetworkViewWindow* view = session.ShowView(Qt::Key_F7);
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTableWidget& table = view->Table();
    const int fin = table.rowCount() - 1;
    const int inputs = test::ColumnOf(table, QStringLiteral("entrée"));
    const int names = test::ColumnOf(table, QStringLiteral("symbole"));
    QVERIFY((table.item(fin, inputs)->flags() & Qt::ItemIsUserCheckable) == 0);  // typed, FIN is ignored
    for (int r = 0; r < fin; ++r) QCOMPARE(table.item(r, inputs)->checkState(), Qt::Unchecked);

    const int lit = Row(table, QStringLiteral("lit"));
    const int shelf = Row(table, QStringLiteral("étagère"));
    const int chest = Row(table, QStringLiteral("commode"));
    QVERIFY(lit >= 0 && shelf >= 0 && chest >= 0);
    ClickBox(table, *table.item(lit, inputs));
    table.setFocus();
    table.setCurrentCell(shelf, names);  // Space from the row's name
    QTest::keyClick(&table, Qt::Key_Space);
    table.setCurrentCell(chest, inputs);  // Space on the box itself
    QTest::keyClick(&table, Qt::Key_Space);
    for (const int r : {lit, shelf, chest}) QCOMPARE(table.item(r, inputs)->checkState(), Qt::Checked);
    QCOMPARE(table.item(lit, inputs)->text(), QStringLiteral("0"));  // the last stimulation's, until pressed

    const QString list = QStringLiteral("lit;étagère;commode;");  // in the table's order
    view->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY2(view->Summary().text().startsWith(QStringLiteral("stimulation « ") + list + QStringLiteral(" » — ")),
                 qPrintable(view->Summary().text()));
    const Seen clicked = Seen::Of(session.program, *view);
    QCOMPARE(clicked.lines[0], QStringLiteral("Généralisation des résultats : "));

    Stimulate(frame, QStringLiteral("lit;"));
    Stimulate(frame, list);
    const Seen typed = Seen::Of(session.program, *view);
    QCOMPARE(clicked.lines, typed.lines);
    QVERIFY(clicked.colours == typed.colours);
    QVERIFY(clicked.inputs == typed.inputs);
    QVERIFY(clicked.outputs == typed.outputs);
    QCOMPARE(clicked.summary, typed.summary);
    QCOMPARE(clicked.cells, typed.cells);
  }

  // From the keyboard alone: Tab leaves the table for the diagram, then the buttons; each
  // button has an access key; Enter and Space press the button that has the focus.
  void KeyboardAlone_TabsThroughTable_Diagram_Buttons_AccessKeysAndEnterPress() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTableWidget& table = view->Table();
    table.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &table);

    QStringList order;
    for (int step = 0; step < 11; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      auto* button = qobject_cast<QPushButton*>(focus);
      order << (button != nullptr                    ? button->text()
                : focus == &table                    ? QStringLiteral("table")
                : focus == view->Pane().tabBar()     ? QStringLiteral("tabs")
                                                     : QStringLiteral("diagram"));
    }
    QCOMPARE(order, (QStringList{"diagram", "tabs", "S&timuler", "Préd&ire puis stimuler…",
                                 "Exporter les &poids (CSV)…", "Exporter les &neurones (CSV)…",
                                 "Exporter le &diagramme (PNG)…", "Exporter les c&ycles (CSV)…",
                                 "Exporter la fic&he (PDF)…", "&Fermer", "table"}));

    // Each access key, then Enter and Space on a focused button, opens that export's dialog.
    const auto expect_export = [](const QString& title, const std::function<void()>& press) {
      ModalWatcher watcher;
      watcher.Expect<QFileDialog>("the save dialog", [title](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), title);
        dialog->reject();
      });
      press();
      QTRY_VERIFY(watcher.AllAnswered() || !watcher.Failure().isEmpty());
      VerifyAnswered(watcher);
    };
    for (const auto& [key, title] : {std::pair{Qt::Key_P, "Exporter les poids"},
                                     std::pair{Qt::Key_N, "Exporter les neurones"},
                                     std::pair{Qt::Key_D, "Exporter le diagramme"},
                                     std::pair{Qt::Key_Y, "Exporter les cycles"},
                                     std::pair{Qt::Key_H, "Exporter la fiche d'exercices"}}) {
      expect_export(QString::fromUtf8(title), [view, key = key] {
        // The view takes the keyboard back after the previous dialog, as a user's click gives it.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view));
        QTimer::singleShot(0, view, [key] { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); });
      });
    }
    auto* weights = view->findChild<QPushButton*>();
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
      if (button->text().startsWith(QStringLiteral("Exporter les &poids"))) weights = button;
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      view->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(view));
      weights->setFocus();
      expect_export(QStringLiteral("Exporter les poids"), [weights, key] {
        QTimer::singleShot(0, weights, [weights, key] { QTest::keyClick(weights, key); });
      });
    }
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(!view->isVisible());
  }

  // Closed from the keyboard, the view leaves the keyboard, once the main window has it
  // back, with the control that had it before the view opened, whichever it was: also
  // after a stepped run, whose commands closed meanwhile took the focus from that control.
  void ClosedFromTheKeyboard_TheMainWindowsControlHasTheFocusAgain() {
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::MainFrame& frame = session.Frame();
    const struct {
      const char* control;
      Qt::Key open;
      Qt::Key close;
      Qt::KeyboardModifiers modifiers;
    } cases[] = {{"Stimule", Qt::Key_F7, Qt::Key_F, Qt::AltModifier},
                 {"Cycles", Qt::Key_F8, Qt::Key_F, Qt::AltModifier},
                 {"Symboles", Qt::Key_F8, Qt::Key_Escape, Qt::NoModifier},
                 {"Listes", Qt::Key_F7, Qt::Key_Escape, Qt::NoModifier}};
    for (const auto& c : cases) {
      const QString name = QString::fromUtf8(c.control);
      QPushButton* control = CommandButton(frame, name);
      QVERIFY(control != nullptr);
      frame.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &frame);
      control->setFocus(Qt::TabFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), control);
      QTest::keyClick(control, c.open);
      qt::NetworkViewWindow* view = session.platform.NetworkView();
      QVERIFY(view != nullptr);
      QTRY_COMPARE(QApplication::activeWindow(), view);
      QCOMPARE(session.program.stepping.Active(), c.open == Qt::Key_F8);
      QTest::keyClick(QApplication::focusWidget(), c.close, c.modifiers);
      QTRY_VERIFY2(!view->isVisible(), qPrintable(name));
      QVERIFY(!session.program.stepping.Active());
      // As the window manager gives the main window the keyboard back.
      frame.activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), &frame);
      const auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
      QVERIFY2(focus == control, qPrintable(name + QStringLiteral(": the focus on ") +
                                            (focus != nullptr ? focus->text() : QStringLiteral("no button"))));
    }
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(NetworkViewTest)
#include "network_view_test.moc"
