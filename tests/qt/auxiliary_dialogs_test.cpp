// The small dialogs on the real main window, offscreen, each opened from its menu item
// or key and closed: options, personalisation, About (Escape ignored), the cycle chart
// after a learning run (closed by Escape), and the help window.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "platform/qt/application_setup.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "resources/ids.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;
using vemo::qt::TemplateDialog;

namespace {

// Clicks a check box on its square, as a user does.
void ClickBox(QWidget* box) {
  // The square sits at the left end of the box and the label fills the rest, so the click goes
  // half the box's height in from the left: a box 20 pixels high is clicked at (10, 10). The
  // centre of a wide box would fall on the label or beyond it.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// Escape sends Cancel, which these dialogs ignore: the dialog stays open.
void VerifyEscapeIgnored(TemplateDialog* dialog) {
  // A failed check returns from this helper only. The calling handler still goes on to click OK,
  // so the dialog gets its closing click either way.
  QTest::keyClick(dialog, Qt::Key_Escape);
  QVERIFY(dialog->isVisible());
  QCOMPARE(QApplication::activeModalWidget(), dialog);
}

// Black pixels in column `x` within a row of the chart's row `y` (counted upwards).
bool BlackNear(const QImage& image, int x, int y) {
  // Image rows count downwards, hence the subtraction. Four rows are searched, to allow for the
  // pen and rounding: with an image 450 high and `y` 400, rows 48 to 51. Rows outside the image
  // are skipped, since `pixel` needs valid coordinates.
  for (int row = image.height() - y - 2; row <= image.height() - y + 1; ++row) {
    if (row >= 0 && row < image.height() && image.pixel(x, row) == qRgb(0, 0, 0)) return true;
  }
  return false;
}

}  // namespace

// Each test builds its own session, so no option, colour or theme carries over. For a modal dialog
// the expectation is set first, then the command that opens it is sent; the handler checks and
// closes the dialog, and VerifyAnswered comes last.
class AuxiliaryDialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // QTEST_MAIN has created the QApplication by the time Qt Test calls this, once, before the
    // first test.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Options_EpsilonDividedTicked_SetsEpsilonEscapeKeepsIt() {
    WindowSession session;
    QVERIFY(session.Start());
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Options"), [](TemplateDialog* dialog) {
        auto* box = qobject_cast<QCheckBox*>(dialog->Item(770));
        // The ampersand marks the keyboard mnemonic in the label and is removed before comparing.
        QCOMPARE(box->text().remove(u'&'), QStringLiteral("Epsilon /10"));
        QVERIFY(!box->isChecked());
        ClickBox(box);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(session.Frame().menuBar(), CmdOptions);
      VerifyAnswered(watcher);
    }
    QCOMPARE(session.program.options.EpsilonDivided, 1);
    // The quotient is computed in double and narrowed once to float. QCOMPARE allows floats a
    // small relative difference.
    QCOMPARE(session.program.network.Epsilon, static_cast<float>(0.01 / 10.0));

    // Escape closes without taking the boxes clicked meanwhile.
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Options"), [](TemplateDialog* dialog) {
        auto* box = qobject_cast<QCheckBox*>(dialog->Item(770));
        // Ticked on opening: the dialog shows the option stored by the first round. Both boxes are
        // then flipped, so taking them on Escape would change the two options checked below.
        QVERIFY(box->isChecked());
        ClickBox(box);
        ClickBox(dialog->Item(769));
        QTest::keyClick(dialog, Qt::Key_Escape);
      });
      ChooseMenuItem(session.Frame().menuBar(), CmdOptions);
      VerifyAnswered(watcher);
    }
    QCOMPARE(session.program.options.EpsilonDivided, 1);
    QCOMPARE(session.program.options.ConfirmLearning, 0);
    // Still 0.001: a second division on closing would have left 0.0001.
    QCOMPARE(session.program.network.Epsilon, static_cast<float>(0.01 / 10.0));
  }

  void Personalisation_MauveChosen_PaintsPinkAndIgnoresEscape() {
    WindowSession session;
    QVERIFY(session.Start());
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Personnalisation"), [](TemplateDialog* dialog) {
        auto* list = qobject_cast<QListWidget*>(dialog->Item(940));
        QCOMPARE(list->count(), 6);
        QVERIFY(list->selectedItems().isEmpty());
        QListWidgetItem* mauve = list->item(5);
        QCOMPARE(mauve->text(), QStringLiteral("mauve"));
        // The click position is taken in viewport coordinates, so the item must be scrolled into
        // view first or the click would miss it.
        list->scrollToItem(mauve);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(mauve).center());
        QCOMPARE(list->currentRow(), 5);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(session.Frame().menuBar(), CmdPersonalise);
      VerifyAnswered(watcher);
    }
    QCOMPARE(session.program.window.BackgroundColourIndex, 5);
    // ColoursOf is used as a set, so a count of 1 means the colour occurs at all, not that it
    // covers one pixel.
    QVERIFY(ColoursOf(session.Frame().grab().toImage()).count(qRgb(255, 0, 255)) == 1);

    // Escape is ignored; OK with nothing selected keeps the colour.
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Personnalisation"), [](TemplateDialog* dialog) {
        VerifyEscapeIgnored(dialog);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(session.Frame().menuBar(), CmdPersonalise);
      VerifyAnswered(watcher);
    }
    QCOMPARE(session.program.window.BackgroundColourIndex, 5);
  }

  void About_ShowsPictureAndCoprocessor_OnlyOkCloses() {
    WindowSession session;
    QVERIFY(session.Start());
    ModalWatcher watcher;
    ExpectDialog(watcher, QStringLiteral("A propos de Vemo"), [](TemplateDialog* dialog) {
      auto* picture = qobject_cast<QLabel*>(dialog->Item(991));
      QVERIFY(!picture->pixmap().isNull());
      const QString coprocessor = qobject_cast<QLabel*>(dialog->Item(990))->text();
      QVERIFY2(coprocessor == QStringLiteral("coprocesseur disponible : oui") ||
                   coprocessor == QStringLiteral("coprocesseur disponible : non"),
               qPrintable(coprocessor));
      VerifyEscapeIgnored(dialog);
      ClickLater(dialog->Item(1));
    });
    ChooseMenuItem(session.Frame().menuBar(), CmdAbout);
    VerifyAnswered(watcher);
    // Closing the modal dialog must give the activation back to the main window.
    QVERIFY(QTest::qWaitForWindowActive(&session.Frame()));
  }

  void CycleChart_AfterLearning_WritesStatisticsThenDrawsStrokes() {
    ThemeSession session;
    QVERIFY(session.Folder().isValid());
    // The stars close two groups, A alone and B with C, which give the chart its two examples.
    vemo::test::WriteThemeFiles(session.Folder().filePath("PETIT").toStdString(),
                                {.symbols = "A\r\nB\r\nC\r\nFIN\r\n",
                                 .lists = "A\r\n*\r\nB\r\nC\r\n*\r\nFIN\r\n",
                                 .examples = "A\r\n*\r\nB\r\nC\r\n*\r\nFIN\r\n"});
    QVERIFY(session.Open(QStringLiteral("PETIT")));
    qt::MainFrame& frame = session.Frame();
    const CycleTable& cycles = session.program.cycles;
    Press(frame, Qt::Key_F9);
    QCOMPARE(session.program.status.Line(1), std::string_view("Apprentissage terminé."));
    // Cycles count from 1 and examples from 0. A count of at least 1 here also keeps the divisor
    // `maximum` below from being zero.
    QVERIFY(cycles.Cell(1, 0) >= 1);
    const QString statistics =
        QString::fromStdString(session.program.theme.ThemePath) + QStringLiteral(".STA");
    // Absent before the chart opens, so the file read in the handler can only come from opening
    // it.
    QVERIFY(!QFile::exists(statistics));

    ModalWatcher watcher;
    ExpectDialog(watcher, QStringLiteral("Examen des cycles"), [&](TemplateDialog* dialog) {
      // Written on opening, before the chart is first painted.
      const QList<QByteArray> lines = FileBytes(statistics).split('\n');
      QCOMPARE(lines.size(), 11);  // ten lines, each ended by a line feed
      const QList<QByteArray> first = lines[0].split(' ');
      QCOMPARE(first.size(), 241);  // 240 fields, each followed by a blank
      QCOMPARE(first[0].toInt(), cycles.Cell(1, 0));
      QCOMPARE(first[1].toInt(), cycles.Cell(1, 1));
      // With two examples, the third field has no count and holds -1.
      QCOMPARE(first[2], QByteArray("-1"));

      const QImage chart = dialog->grab().toImage();
      QVERIFY(chart.save(QStringLiteral(VEMO_BINARY_DIR "/cycle_chart_after_learning.png")));
      const std::set<QRgb> colours = ColoursOf(chart);
      QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
      QVERIFY(colours.count(qRgb(204, 204, 204)) == 1);  // the pale grey ground
      // Cycle 1's stroke of example 1, in black, at its count's height (two examples:
      // x 5 to 300, the scale's top the largest count).
      int maximum = cycles.Cell(1, 0);
      // The scan covers both examples of every recorded cycle and stops at the first cycle with no
      // count for example 1.
      for (int c = 1; c <= MaxCycles && cycles.Cell(c, 0) != EmptyCell; ++c) {
        for (int e = 0; e < 2; ++e) maximum = std::max(maximum, cycles.Cell(c, e));
      }
      // The largest count is drawn at 400 and zero would lie at 60. Multiplying first keeps the
      // integer division from losing the fraction: a count of 3 with a maximum of 4 gives 1020 / 4
      // + 60 = 315.
      const int height = cycles.Cell(1, 0) * 340 / maximum + 60;
      // Column 150 lies well inside the stroke, away from its ends.
      QVERIFY2(BlackNear(chart, 150, height), qPrintable(QString::number(height)));
      // Escape closes the chart, as OK does.
      QTest::keyClick(dialog, Qt::Key_Escape);
      QVERIFY(!dialog->isVisible());
    });
    Press(frame, Qt::Key_F11);
    VerifyAnswered(watcher);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
  }

  void Help_F1_ShowsContentsInItsWindow() {
    WindowSession session;
    QVERIFY(session.Start());
    Press(session.Frame(), Qt::Key_F1);
    QWidget* help = nullptr;
    // The help is a separate top-level window, found by its title since the session is not asked
    // for it here.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowTitle() == QStringLiteral("Vemo v2.2s pour OS/2")) help = window;
    }
    QVERIFY(help != nullptr);
    QTRY_VERIFY(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>();
    QVERIFY(browser != nullptr);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Sommaire")));
    help->close();
    QVERIFY(!help->isVisible());
    // The flag stays set after the window is closed.
    QCOMPARE(session.program.help.HelpReady, 1);
  }

 private:
  // Kept for the whole run; the test object is destroyed before the application it was built on.
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(AuxiliaryDialogsTest)
#include "auxiliary_dialogs_test.moc"
