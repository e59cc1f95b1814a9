// Every window of the program within the screen's free area, frame included, on a real X
// server with a window manager: the main window, the network view beside it or over it
// with its buttons shown and its table's columns whole, the help window and each dialog;
// at every zoom each dialog's controls in view once scrolled to, each message box's and
// the file dialog's too.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "platform/files.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/window_placement.h"
#include "qt/modal_watcher.h"
#include "qt/window_session.h"
#include "resources/templates.h"
#include "stats/cycle_dialog.h"
#include "theme/theme_conversion.h"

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

// As ExpectOnScreen, the frame read from the window system: a box that Qt sizes once
// shown and nothing moves after has the widget's own record of its frame never renewed.
void ExpectFramedOnScreen(QWidget& window) {
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QWindow& shown = *window.windowHandle();
  QTRY_VERIFY_WITH_TIMEOUT(!shown.frameMargins().isNull(), 10000);
  const QRect desktop = qt::AvailableDesktop(window);
  QTRY_VERIFY2(desktop.contains(shown.frameGeometry()),
               qPrintable(window.windowTitle() + QStringLiteral(": frame ") + Describe(shown.frameGeometry()) +
                          QStringLiteral(", screen ") + Describe(desktop)));
}

QRect GlobalRect(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

// Every control of `window` but those hidden lies within the screen's free area, and,
// within a scrolled view, within what the view shows once scrolled to it.
void ExpectEveryControlInView(QWidget& window) {
  const QRect desktop = qt::AvailableDesktop(window);
  auto* view = window.findChild<QScrollArea*>();
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisible() || control->isWindow()) continue;
    if (view != nullptr && (control == view->widget() || !view->widget()->isAncestorOf(control))) continue;
    // Frames are drawn around controls, and may be wider than the screen without hiding any.
    if (qobject_cast<QGroupBox*>(control) != nullptr || QByteArray(control->metaObject()->className()) == "QFrame") {
      continue;
    }
    const QString what = window.windowTitle() + QStringLiteral(": ") + control->metaObject()->className() +
                         QStringLiteral(" \"") + control->property("text").toString() + QStringLiteral("\" ");
    if (view != nullptr) {
      // Scrolled to show the control's top-left corner at the view's, as far as the view goes.
      const QPoint at = control->mapTo(view->widget(), QPoint(0, 0));
      view->horizontalScrollBar()->setValue(at.x());
      view->verticalScrollBar()->setValue(at.y());
      const QRect shown = GlobalRect(*view->viewport());
      QVERIFY2(shown.contains(GlobalRect(*control)),
               qPrintable(what + Describe(GlobalRect(*control)) + QStringLiteral(" beyond the view ") + Describe(shown)));
    }
    QVERIFY2(desktop.contains(GlobalRect(*control)),
             qPrintable(what + Describe(GlobalRect(*control)) + QStringLiteral(" off the screen ") + Describe(desktop)));
  }
}

// The question the window asks before converting a theme whose three files another
// editor wrote: the longest message box the program shows.
std::string LongestQuestion(const QString& folder) {
  const std::string theme = (folder + QStringLiteral("/AUTRE")).toStdString();
  for (const auto& [extension, bytes] : {std::pair{".SYM", "\xEF\xBB\xBFpr\xC3\xA9\rb\nc\xCC\xA7" "a\nFIN\n"},
                                         std::pair{".LST", "pr\xC3\xA9\r*\rFIN\r"},
                                         std::pair{".EXP", "b\xE2\x80\xAF\r*\nFIN\r"}}) {
    QFile file(QString::fromStdString(theme + extension));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0) return {};
  }
  return ConversionQuestion(PrepareThemeConversion(SystemFiles(), theme));
}

QByteArray ZoomRow(const QByteArray& what, int zoom) { return what + ' ' + QByteArray::number(zoom) + " %"; }

constexpr int Zooms[] = {100, 150, 200, 300};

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

  void EveryDialog_AtEveryZoom_OnScreen_EveryControlInView_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<int>("zoom");
    for (const DialogTemplate* dialog :
         {&DescriptorListDialog, &ComponentEditorDialog, &OptionsDialog, &CreateThemeDialog, &PersonalisationDialog,
          &DescriptionDialog, &AboutDialog}) {
      for (const int zoom : Zooms) QTest::newRow(ZoomRow(QByteArray::number(dialog->id), zoom)) << dialog << zoom;
    }
  }
  void EveryDialog_AtEveryZoom_OnScreen_EveryControlInView() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(int, zoom);
    const CurrentDirectory in_folder(folder_.path());
    WindowSession session;
    QVERIFY(session.Start());
    ExpectOnScreen(session.Frame());
    session.platform.Appearances().Set({.zoom_percent = zoom});
    Idle idle;
    qt::TemplateDialog shown(*dialog, idle, &session.Frame());
    shown.FollowAppearance(session.platform.Appearances());
    shown.show();
    ExpectOnScreen(shown);
    ExpectEveryControlInView(shown);
    // From the keyboard alone: each control Tab reaches is brought wholly into view. Keys
    // and focus reach the dialog only while it is active, which the manager may give the
    // main window behind it for a moment.
    const auto* view = shown.findChild<QScrollArea*>();
    QVERIFY(view != nullptr);
    const auto in_view = [&](QWidget& control) {
      QTRY_VERIFY2(GlobalRect(*view->viewport()).contains(GlobalRect(control)),
                   qPrintable(QStringLiteral("%1 at %2, the view %3")
                                  .arg(control.metaObject()->className(), Describe(GlobalRect(control)),
                                       Describe(GlobalRect(*view->viewport())))));
    };
    for (const DialogItem& item : dialog->items) {
      if ((item.style & ItemTabStop) == 0) continue;
      shown.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&shown));
      QVERIFY(shown.focusWidget() != nullptr);
      QTest::keyClick(shown.focusWidget(), Qt::Key_Tab);
      in_view(*shown.focusWidget());
    }
    // And each control a mnemonic or a click gives the focus to, from the far end of the view.
    for (const DialogItem& item : dialog->items) {
      if ((item.style & ItemTabStop) == 0) continue;
      QWidget* control = shown.Item(item.id);
      shown.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&shown));
      QScrollBar& bar = *view->verticalScrollBar();
      bar.setValue(control->y() < view->widget()->height() / 2 ? bar.maximum() : 0);
      control->clearFocus();
      control->setFocus(Qt::ShortcutFocusReason);
      in_view(*control);
    }
  }

  void MessageBoxesAndFileDialog_AtEveryZoom_OnScreen_EveryControlInView_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("zoom");
    const QString question = QString::fromStdString(LongestQuestion(folder_.path()));
    QVERIFY(question.contains(QStringLiteral("AUTRE.EXP")));
    for (const int zoom : Zooms) {
      QTest::newRow(ZoomRow("quit", zoom)) << QStringLiteral("Etes vous certains ?") << QStringLiteral("Quitter Vemo v2.2s") << zoom;
      QTest::newRow(ZoomRow("demonstration", zoom))
          << QStringLiteral("Généralisation carré rouge petit trou") << QStringLiteral("exemple 12 : carré rouge petit") << zoom;
      QTest::newRow(ZoomRow("conversion", zoom)) << question << QStringLiteral("Vemo") << zoom;
      QTest::newRow(ZoomRow("file dialog", zoom)) << QString() << QStringLiteral("Chargement d'un thème") << zoom;
    }
  }
  void MessageBoxesAndFileDialog_AtEveryZoom_OnScreen_EveryControlInView() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, zoom);
    const CurrentDirectory in_folder(folder_.path());
    WindowSession session;
    QVERIFY(session.Start());
    ExpectOnScreen(session.Frame());
    session.platform.Appearances().Set({.zoom_percent = zoom});
    ModalWatcher watcher;
    bool checked = false;
    watcher.Expect(title, [&](QWidget* modal) { return modal->windowTitle() == title; }, [&](QWidget* modal) {
      ExpectFramedOnScreen(*modal);
      ExpectEveryControlInView(*modal);
      checked = !QTest::currentTestFailed();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    if (text.isEmpty()) {
      session.platform.ChooseFile(title.toStdString(), "*.");
    } else {
      session.platform.MessageBox(text.toStdString(), title.toStdString(), 0, MB_MOVEABLE | MB_QUERY | MB_YESNO);
    }
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    QVERIFY(checked);
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
