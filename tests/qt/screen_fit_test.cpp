// Every window of the program within the screen's free area, frame included, on a real X
// server with a window manager: the main window, the network view beside it or over it
// with its buttons shown and its table's columns whole, the help window and each dialog.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "platform/files.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/window_placement.h"
#include "qt/window_session.h"
#include "resources/templates.h"
#include "stats/cycle_dialog.h"

using namespace vemo;
using namespace vemo::qt::test;

Q_DECLARE_METATYPE(const vemo::DialogTemplate*)

namespace {

class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

QString Describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until the window manager has framed `window`, then checks that the frame lies on
// the screen's free area.
void ExpectOnScreen(QWidget& window) {
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY_WITH_TIMEOUT(!qt::FrameMargins(window).isNull(), 10000);
  const QRect desktop = qt::AvailableDesktop(window);
  // The manager may move a window once more after framing it.
  QTRY_VERIFY2(desktop.contains(window.frameGeometry()),
               qPrintable(window.windowTitle() + QStringLiteral(": frame ") + Describe(window.frameGeometry()) +
                          QStringLiteral(", screen ") + Describe(desktop)));
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_));
  }

  void MainWindowAndNetworkView_OnScreen_ButtonsShown_ColumnsWhole() {
    const CurrentDirectory in_folder(folder_.path());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    ExpectOnScreen(frame);
    LoadThroughFileDialog(frame, QStringLiteral("PIECES"));
    Press(frame, Qt::Key_F9);
    Press(frame, Qt::Key_F7);
    qt::NetworkViewWindow* view = session.platform.NetworkView();
    QVERIFY(view != nullptr);
    ExpectOnScreen(*view);
    // Beside the main window, or over it when the room beside is too small: never partly off.
    if (!view->frameGeometry().intersects(frame.frameGeometry())) {
      QVERIFY(view->frameGeometry().left() > frame.frameGeometry().right() ||
              view->frameGeometry().right() < frame.frameGeometry().left());
    }
    const QRect inside = view->rect();
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
      // The bar of a stepped run shows only while one is under way.
      if (view->StepBar().isAncestorOf(button) && !view->StepBar().isVisible()) continue;
      QVERIFY2(button->isVisible() && inside.contains(QRect(button->mapTo(view, QPoint(0, 0)), button->size())),
               qPrintable(button->text()));
    }
    QTableWidget& table = view->Table();
    QTRY_VERIFY2(table.horizontalHeader()->length() <= table.viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide, table shows %2")
                                .arg(table.horizontalHeader()->length())
                                .arg(table.viewport()->width())));

    Press(frame, Qt::Key_F1);
    auto* help = frame.findChild<QTextBrowser*>(QStringLiteral("help"));
    QVERIFY(help != nullptr);
    ExpectOnScreen(*help->window());
  }

  void EveryDialog_OnScreen_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    for (const DialogTemplate* dialog :
         {&DescriptorListDialog, &ComponentEditorDialog, &OptionsDialog, &CycleDialog, &CreateThemeDialog,
          &PersonalisationDialog, &DescriptionDialog, &AboutDialog}) {
      QTest::newRow(QByteArray::number(dialog->id).constData()) << dialog;
    }
  }
  void EveryDialog_OnScreen() {
    QFETCH(const DialogTemplate*, dialog);
    const CurrentDirectory in_folder(folder_.path());
    WindowSession session;
    QVERIFY(session.Start());
    ExpectOnScreen(session.Frame());
    // The chart's dialog takes the chart's size whatever its template says.
    CycleTable table;
    ClearCycleTable(table);
    CycleDlgProc chart(SystemFiles(), table, "");
    Idle idle;
    DialogProc& procedure = dialog == &CycleDialog ? static_cast<DialogProc&>(chart) : idle;
    qt::TemplateDialog shown(*dialog, procedure, &session.Frame());
    shown.show();
    ExpectOnScreen(shown);
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
