// End to end on the real main window, offscreen: load a theme through the file dialog
// (F5), learn (F9), stimulate through dialog 100 (F10), run the demonstration and
// cancel at its second box, reset the network, render the window to a PNG, and quit
// with No, then Yes. A list typed key by key with Return after it is accepted. A theme
// without its description chosen by its symbols file. A load that finds the old text an
// interrupted save kept: Enter answers Non.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <set>

#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "resources/ids.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// Drives the window as a user would, by key presses, a button click and menu actions, and reads
// the result in the program's state, the status line, the titles and the pixels. The steps form
// one chain: learning needs the loaded theme, the stimulation and the demonstration follow
// learning, and quitting comes last. Each request that opens a modal box first gets a ModalWatcher
// with its answers queued, because the box runs its own event loop and the watcher's timer is what
// answers from inside it.
bool IsBox(QWidget* w, const QString& text_start) {
  auto* box = qobject_cast<QMessageBox*>(w);
  return box != nullptr && box->text().startsWith(text_start);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // QtTest calls this once before the tests; the cast holds because QTEST_MAIN creates a
    // QApplication.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Session_LoadLearnStimulateDemonstrateResetQuit() {
    QTemporaryDir folder;
    // "Pr\x82" is "Pré" in code page 850.
    vemo::test::WriteThemeFiles(folder.filePath("ESSAI").toStdString(),
                                {.symbols = "A\r\nB\r\nPr\x82\r\nFIN\r\n",
                                 .lists = "A\r\nB\r\n*\r\nB\r\nPr\x82\r\n*\r\nFIN\r\n",
                                 .examples = "A\r\n*\r\nPr\x82\r\n*\r\nFIN\r\n"});
    // The dialog below is given only the bare name ESSAI, which has to resolve in this folder.
    const CurrentDirectory in_folder(folder.path());

    WindowSession session;
    QVERIFY(session.Start());
    const Program& program = session.program;
    qt::MainFrame& frame = session.Frame();
    QCOMPARE(frame.Client().findChildren<QPushButton*>().size(), 8);

    // F5: the file dialog, the theme typed by name.
    {
      ModalWatcher watcher;
      watcher.Expect<QFileDialog>("the file dialog", [](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Chargement d'un thème"));
        // fileNameEdit is the object name inside Qt's own file dialog; a native dialog has no such
        // child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(name, QStringLiteral("ESSAI"));
        QTest::keyClick(name, Qt::Key_Return);
      });
      Press(frame, Qt::Key_F5);
      QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    }
    const QString theme = QDir(folder.path()).filePath("ESSAI");
    QCOMPARE(QFileInfo(QString::fromStdString(program.theme.ThemePath)).canonicalFilePath(),
             QFileInfo(theme).canonicalFilePath());
    QVERIFY(frame.windowTitle().startsWith(QStringLiteral("Vemo v2.2s -[")));
    // A, B, Pré and the closing FIN: the end marker counts as a neuron too.
    QCOMPARE(program.theme.NeuronCount, 4);

    // F9: learning runs to its end.
    Press(frame, Qt::Key_F9);
    QCOMPARE(program.status.Line(1), std::string_view("Apprentissage terminé."));
    QVERIFY(program.network.CycleNumber >= 1);

    // F10: dialog 100 takes the list.
    {
      ModalWatcher watcher;
      watcher.Expect<qt::TemplateDialog>("dialog 100", [](qt::TemplateDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Donnez votre liste"));
        auto* editor = qobject_cast<QPlainTextEdit*>(dialog->Item(101));
        editor->setPlainText(QStringLiteral("A;Pré;"));
        qobject_cast<QPushButton*>(dialog->Item(1))->click();
      });
      Press(frame, Qt::Key_F10);
      QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    }
    QCOMPARE(program.status.Line(1), std::string_view("Généralisation des résultats : "));

    // The demonstration: OK on the first box, Cancel on the second.
    {
      ModalWatcher watcher;
      // Both steps accept the same kind of box, so the queue order and the title checks tell the
      // examples apart. A failed check returns from the lambda before the key is sent; the box
      // then stays open until the watcher, out of steps, closes it.
      watcher.Expect(
          "the first example", [](QWidget* w) { return IsBox(w, "Généralisation "); },
          [](QWidget* w) {
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("exemple 1 :")));
            QTest::keyClick(w, Qt::Key_Return);
          });
      watcher.Expect(
          "the second example", [](QWidget* w) { return IsBox(w, "Généralisation "); },
          [](QWidget* w) {
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("exemple 2 :")));
            QTest::keyClick(w, Qt::Key_Escape);
          });
      MenuAction(frame.menuBar(), CmdDemonstrate)->trigger();
      QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
      // Needed beside the failure check: a box that never opened leaves Failure empty, while
      // giving up empties the queue and makes AllAnswered true.
      QVERIFY(watcher.AllAnswered());
    }
    // The two examples of the theme file, A and Pré: the second counts although its box was
    // cancelled.
    QCOMPARE(program.network.ExamplesTested, 2);

    // The network reset, confirmed.
    {
      ModalWatcher watcher;
      watcher.Expect(
          "the reset confirmation",
          [](QWidget* w) { return IsBox(w, "confirmez la remise à zéro du réseau"); },
          [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
      MenuAction(frame.menuBar(), CmdResetNetwork)->trigger();
      QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    }
    QCOMPARE(program.status.Line(1), std::string_view("réseau dans un état aléatoire"));
    // At least 1 after learning, so 0 shows that the reset reached the network.
    QCOMPARE(program.network.CycleNumber, 0);

    // The real window, rendered: the panel, the red separator, the grey button band.
    const QImage image = frame.grab().toImage();
    QVERIFY(image.save(QStringLiteral(VEMO_BINARY_DIR "/main_window_offscreen.png")));
    std::set<QRgb> colours;
    // Reads every second row and column, so a horizontal line one pixel thick on an odd row goes
    // unseen.
    for (int y = 0; y < image.height(); y += 2) {
      for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    QVERIFY(colours.count(qRgb(255, 0, 0)) == 1);
    QVERIFY(colours.count(qRgb(204, 204, 204)) == 1);

    // F3: No keeps the program; "Quit F3", answered Yes, ends the message loop.
    {
      ModalWatcher watcher;
      watcher.Expect(
          "the first quit confirmation", [](QWidget* w) { return IsBox(w, "Etes vous certains ?"); },
          [&frame](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Quitter Vemo v2.2s"));
            // Answers No; the delayed click below leaves time for this box to close and for exec
            // to start.
            QTest::keyClick(w, Qt::Key_Escape);
            // The second request through the button "Quit F3".
            QTimer::singleShot(100, &frame, [&frame] {
              for (QPushButton* button : frame.Client().findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Quit F3")) button->click();
              }
            });
          });
      watcher.Expect(
          "the second quit confirmation", [](QWidget* w) { return IsBox(w, "Etes vous certains ?"); },
          [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
      QTimer guard;
      guard.setSingleShot(true);
      connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
      // 20 seconds outlast the watcher's 15 for a single step, so its message comes first; if the
      // loop still runs, exit code 1 fails the comparison below.
      guard.start(20000);
      Press(frame, Qt::Key_F3);
      const int exit_code = QApplication::exec();
      QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
      QCOMPARE(exit_code, 0);
      QVERIFY(watcher.AllAnswered());
    }
  }

  // A list typed in the real entry field as a user types it: the preset ";" replaced,
  // symbols written with the characters a conversion replaced, Return after the last ";".
  void Stimulation_TypedWithReturnAfterTheList_IsAccepted() {
    ThemeSession session;
    // "l'\x82t\x82" is "l'été" in code page 850, as a conversion of "l’été" writes it.
    vemo::test::WriteThemeFiles(session.Folder().filePath("ETE").toStdString(),
                                {.symbols = "l'\x82t\x82\r\ncoeur\r\nA\r\nFIN\r\n",
                                 .lists = "A\r\n*\r\nFIN\r\n",
                                 .examples = "FIN\r\n"});
    QVERIFY(session.Open(QStringLiteral("ETE")));
    qt::MainFrame& frame = session.Frame();
    ModalWatcher watcher;
    ExpectDialog(watcher, QStringLiteral("Donnez votre liste"), [](qt::TemplateDialog* dialog) {
      QWidget* entry = dialog->Item(101);
      entry->setFocus();
      QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
      Type(entry, QStringLiteral("l’été;cœur;x;"));
      QTest::keyClick(entry, Qt::Key_Return);
      QCOMPARE(qobject_cast<QPlainTextEdit*>(entry)->toPlainText(), QStringLiteral("l’été;cœur;x;\n"));
      qobject_cast<QPushButton*>(dialog->Item(1))->click();
    });
    Press(frame, Qt::Key_F10);
    VerifyAnswered(watcher);
    const Program& program = session.program;
    QCOMPARE(program.status.Line(1), std::string_view("Généralisation des résultats : "));
    QCOMPARE(program.network.Inputs[1], 1.0f);
    QCOMPARE(program.network.Inputs[2], 1.0f);
    QCOMPARE(program.network.Inputs[3], 0.0f);
    QCOMPARE(program.status.Line(3), std::string_view("symbole « x »"));
    QCOMPARE(program.status.Line(4), std::string_view(" inconnu. Il va être ignoré"));
  }

  // Four files written by hand, three really: F5 finds the theme by its symbols file,
  // typed as its name, and Oui creates its description before the load.
  void Load_ThemeWithoutDescription_ChosenByItsSymbolsFile() {
    QTemporaryDir folder;
    vemo::test::WriteThemeFiles(folder.filePath("OISEAUX").toStdString(),
                                {.description = std::nullopt,
                                 .symbols = "merle\r\nFIN\r\n",
                                 .lists = "merle\r\n*\r\nFIN\r\n",
                                 .examples = "FIN\r\n"});
    const CurrentDirectory in_folder(folder.path());
    WindowSession session;
    QVERIFY(session.Start());
    ModalWatcher watcher;
    ExpectThemeChoice(watcher, QStringLiteral("OISEAUX.SYM"));
    watcher.Expect<QMessageBox>("the description's offer", [](QMessageBox* box) {
      QVERIFY(box->text().contains(QStringLiteral("n'a pas de fichier de description")));
      box->button(QMessageBox::Yes)->click();
    });
    Press(session.Frame(), Qt::Key_F5);
    VerifyAnswered(watcher);
    QCOMPARE(session.program.window.ThemeLoaded, 1);
    QCOMPARE(QFileInfo(QString::fromStdString(session.program.theme.ThemePath)).fileName(), QStringLiteral("OISEAUX"));
    QCOMPARE(session.program.theme.NeuronCount, 2);
    QCOMPARE(FileBytes(folder.filePath(QStringLiteral("OISEAUX"))), QByteArray(4, '\0'));
  }

  // The copy an interrupted save kept beside the lists: the question's Enter keeps the
  // file as it is and removes the copy, never putting the older text back.
  void Load_CopyOfAnInterruptedSave_EnterAnswersNon() {
    ThemeSession session;
    QVERIFY(session.CopySample());
    const QString lists = session.Folder().filePath(QStringLiteral("PIECES.LST"));
    const QByteArray today = FileBytes(lists);
    const QString copy = session.Folder().filePath(QStringLiteral(".PIECES.LST.vemo-old"));
    {
      QFile old(copy);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("four\r\n*\r\nFIN\r\n");
    }
    QVERIFY(session.Start());
    ModalWatcher question;
    question.Expect<QMessageBox>("the interrupted save's question", [](QMessageBox* box) {
      QVERIFY(box->text().contains(QStringLiteral("a été interrompu")));
      QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
      QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(session.Load());
    VerifyAnswered(question);
    QCOMPARE(FileBytes(lists), today);
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(session.program.window.ThemeLoaded, 1);
  }

 private:
  // Created once and kept until the test object is destroyed, which QTEST_MAIN does before the
  // QApplication goes.
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
