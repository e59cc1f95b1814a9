// The main window's own windows where a user needs them, on a 1600 x 800 offscreen
// screen: the help window and dialog 100 open beside the main window, the help window
// closes from the keyboard, the window never gets too small for its buttons, and the
// pointer moved straight onto a button shows that button's help text.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "app/main_window_paint.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/help_window.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/window_placement.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;
using vemo::qt::TemplateDialog;

namespace {

// Checks where windows land and what stays reachable, first on the placement function alone with
// plain rectangles, then on a real main window driven by keys and pointer. Overlap is judged on
// frame geometry, which counts title bars and borders. Steps that depend on the event loop are
// awaited or retried rather than read at once.
QWidget* HelpWindow(QWidget& frame) {
  auto* browser = frame.findChild<QTextBrowser*>(QStringLiteral("help"));
  return browser == nullptr ? nullptr : browser->window();
}

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Built here rather than in a constructor, as the application object must exist first.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    // A failure in initTestCase keeps the other cases from running, so a wrong screen size is
    // reported once, here.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 800));
  }

  void BesideOwner_RightThenLeftThenTheScreensEdge_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("expected");
    // A 400 x 300 window on a 1000 x 700 desktop.
    QTest::newRow("room on the right") << QRect(0, 100, 500, 400) << QPoint(500, 100);
    // On the right the window would end at 950 + 400 = 1350, past 1000; on the left it starts at
    // 450 - 400 = 50.
    QTest::newRow("room on the left only") << QRect(450, 100, 500, 400) << QPoint(50, 100);
    // The right would end at 900 + 400 = 1300 and the left start at 200 - 400 = -200, so it is set
    // against the right edge: 1000 - 400 = 600.
    QTest::newRow("no room beside") << QRect(200, 100, 700, 400) << QPoint(600, 100);
    // Level with its owner it would end at 600 + 300 = 900, below 700, so it moves up to 700 - 300
    // = 400.
    QTest::newRow("owner low on the screen") << QRect(0, 600, 500, 100) << QPoint(500, 400);
    // The owner's top, -50, is raised to 0.
    QTest::newRow("owner above the screen") << QRect(0, -50, 500, 400) << QPoint(500, 0);
  }
  void BesideOwner_RightThenLeftThenTheScreensEdge() {
    QFETCH(QRect, owner);
    QFETCH(QPoint, expected);
    QCOMPARE(qt::BesideOwner(QSize(400, 300), owner, QRect(0, 0, 1000, 700)), expected);
  }

  void HelpWindow_BesideTheMainWindow_ClosedByEscapeAndCtrlW() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    // The second round also shows that F1 brings the window back after it was closed.
    for (const QKeySequence& close : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      Press(frame, Qt::Key_F1);
      QWidget* help = HelpWindow(frame);
      QVERIFY(help != nullptr);
      QVERIFY(QTest::qWaitForWindowExposed(help));
      QVERIFY2(!help->frameGeometry().intersects(frame.frameGeometry()),
               qPrintable(QStringLiteral("help at %1,%2").arg(help->x()).arg(help->y())));
      // The closing keys are meant for the active window, so being exposed is not enough.
      QVERIFY(QTest::qWaitForWindowActive(help));
      QTest::keySequence(help, close);
      QTRY_VERIFY(!help->isVisible());
    }
  }

  void DescriptorList_OpensBesideThePanelsPrompt() {
    ThemeSession session;
    QVERIFY(session.Folder().isValid());
    vemo::test::WriteThemeFiles(session.Folder().filePath("P").toStdString(),
                                {.symbols = "A\r\nB\r\nFIN\r\n",
                                 .lists = "A\r\n*\r\nFIN\r\n",
                                 .examples = "A\r\n*\r\nFIN\r\n"});
    QVERIFY(session.Open(QStringLiteral("P")));
    qt::MainFrame& frame = session.Frame();
    ModalWatcher watcher;
    // Registered before F10, because the dialog is answered while it is up and not after Press.
    watcher.Expect<TemplateDialog>("dialog 100", [&frame](TemplateDialog* dialog) {
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Donnez votre liste"));
      QVERIFY2(!dialog->frameGeometry().intersects(frame.frameGeometry()),
               qPrintable(QStringLiteral("dialog at %1,%2").arg(dialog->x()).arg(dialog->y())));
      // The click is queued so that this handler has returned before the dialog reacts to it.
      ClickLater(dialog->Item(2));
    });
    Press(frame, Qt::Key_F10);
    VerifyAnswered(watcher);
  }

  void MadeSmall_TheWindowKeepsEveryButton() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    frame.resize(200, 80);
    qt::ClientWidget& client = frame.Client();
    // Waits for the resize to take effect, so that the buttons are measured in the small window.
    QTRY_VERIFY(frame.width() < 700);
    for (QPushButton* button : client.findChildren<QPushButton*>()) {
      QVERIFY2(client.rect().contains(button->geometry()), qPrintable(button->text()));
    }
  }

  // Buttons are children of the client, whose own pointer tracking never sees them.
  void PointerStraightOntoAButton_ShowsItsHelpText() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    qt::ClientWidget& client = frame.Client();
    QPushButton* lists = CommandButton(frame, QStringLiteral("Listes"));
    // The pointer lands on the button's centre with no move over the client on the way.
    QTest::mouseMove(lists, lists->rect().center());
    QTRY_COMPARE(session.program.window.HoverIndex, 6);
    // The help bar then shows text: dark ink in the bar's first cells.
    const auto inked = [&client] {
      // HelpBarTop counts up from the client's bottom edge, and 2 pixels are left out above and
      // below. Were it 20, the grab would start 18 pixels above the bottom and be 16 high.
      const QImage bar = client.grab(QRect(4, client.height() - HelpBarTop + 2, 200, HelpBarTop - 4)).toImage();
      for (const QRgb colour : ColoursOf(bar)) {
        // qGray runs from 0 for black to 255 for white; one dark colour is enough.
        if (qGray(colour) < 100) return true;
      }
      return false;
    };
    // The bar may be repainted after HoverIndex changes, hence the retry.
    QTRY_VERIFY(inked());
    QPushButton* help = CommandButton(frame, QStringLiteral("? F1"));
    QTest::mouseMove(help, help->rect().center());
    QTRY_COMPARE(session.program.window.HoverIndex, 7);
  }

 private:
  // Belongs to the test object, which QTEST_MAIN destroys before the application.
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
