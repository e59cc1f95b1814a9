// The zoom on the real windows, offscreen on a 1920 x 1080 screen: the default zoom draws
// exactly what the windows drew before there was one; the keys step the zoom in the main
// window, the network view, the chart's dialog and the help window; a zoomed window is
// drawn at the scale (not enlarged pixels) and grows within the screen; the zoom is kept
// in the settings, and a desktop asking for larger text starts at its zoom.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "dialogs/cycle/cycle_dialog.h"
#include "dialogs/templates.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/help_window.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/user_settings.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "resources/ids.h"
#include "stats/cycle_chart.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// The main window in a state that draws every part of its layout: the status lines in
// colour on the "bleu" background, the help bar showing a button's text.
QImage GrabDefaultScreen(WindowSession& session) {
  Program& program = session.program;
  program.window.BackgroundColourIndex = 3;
  program.status.SetColours(CLR_DARKBLUE, CLR_RED, CLR_DARKGREEN, CLR_NEUTRAL);
  program.status.SetStatusLines("réseau dans un état aléatoire", "symbole inconnu : Pré", "généralisation", "fin");
  session.window.MouseMove(200, 40);
  session.Frame().Client().update();
  session.Frame().Client().repaint();
  return session.Frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ZoomKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, key, modifiers);
}

// Whether some 2 x 2 block of `image` in `area`, aligned on even pixels, holds two
// colours: a picture drawn at twice the scale has them along its glyphs' edges, a
// picture merely enlarged twice has none.
bool HasDetailFinerThanDoubledPixels(const QImage& image, const QRect& area) {
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const QRgb c = image.pixel(x, y);
      if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c) return true;
    }
  }
  return false;
}

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void DefaultZoom_DrawsTheWindowPixelForPixelAsBefore() {
    const QImage before(QStringLiteral(VEMO_SOURCE_DIR "/tests/qt/data/main-window-100.png"));
    QVERIFY(!before.isNull());
    WindowSession session;
    QVERIFY(session.Start());
    const QRect placed = session.Frame().frameGeometry();
    QCOMPARE(GrabDefaultScreen(session), before.convertToFormat(QImage::Format_RGB32));
    // Zoomed, then back: the same window again.
    ZoomKey(session.Frame(), Qt::Key_Equal);
    QCOMPARE(session.platform.CurrentAppearance().zoom_percent, 125);
    ZoomKey(session.Frame(), Qt::Key_0);
    QCOMPARE(session.platform.CurrentAppearance().zoom_percent, 100);
    QCOMPARE(session.Frame().frameGeometry(), placed);
    QCOMPARE(GrabDefaultScreen(session), before.convertToFormat(QImage::Format_RGB32));
  }

  void HighContrast_RedrawsInItsColoursAndBackAsBefore() {
    const QImage before(QStringLiteral(VEMO_SOURCE_DIR "/tests/qt/data/main-window-100.png"));
    WindowSession session;
    QVERIFY(session.Start());
    session.platform.SetAppearance({.high_contrast = true});
    const QImage high = GrabDefaultScreen(session);
    const QPoint panel(600, 200);  // the "bleu" panel, right of its texts
    QCOMPARE(QColor(high.pixel(panel)), QColor(210, 225, 255));
    QCOMPARE(QColor(before.pixel(panel)), QColor(0, 0, 255));
    session.platform.SetAppearance({});
    QCOMPARE(GrabDefaultScreen(session), before.convertToFormat(QImage::Format_RGB32));
  }

  void Diagram_InStandardColours_IsDrawnPixelForPixelAsBefore() {
    const QImage before(QStringLiteral(VEMO_SOURCE_DIR "/tests/qt/data/diagram-100.png"));
    QVERIFY(!before.isNull());
    ThemeSession session;
    QVERIFY(session.OpenSample());
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr);
    // At a size of its own, whatever room the window gives it.
    const auto drawn = [view] {
      view->Diagram().resize(760, 760);
      return view->Diagram().grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(drawn(), before.convertToFormat(QImage::Format_RGB32));
    session.platform.SetAppearance({.high_contrast = true});
    // Redrawn in its high-contrast design: no grey left, black on white.
    const std::set<QRgb> high = ColoursOf(drawn());
    QCOMPARE(high.count(qRgb(128, 128, 128)), std::size_t{0});
    QCOMPARE(high.count(qRgb(255, 255, 255)), std::size_t{1});
    QCOMPARE(high.count(qRgb(0, 0, 0)), std::size_t{1});
    session.platform.SetAppearance({});
    QCOMPARE(drawn(), before.convertToFormat(QImage::Format_RGB32));
  }

  void ZoomKeys_StepThroughTheZoomsWithinTheirRange() {
    WindowSession session;
    QVERIFY(session.Start());
    struct Step {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int zoom;
    };
    const Step steps[] = {
        {Qt::Key_Minus, Qt::ControlModifier, 100},  // nothing below the windows' own size
        {Qt::Key_Plus, Qt::ControlModifier, 125},
        {Qt::Key_Equal, Qt::ControlModifier, 150},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 175},
        {Qt::Key_Plus, Qt::ControlModifier, 200},
        {Qt::Key_Plus, Qt::ControlModifier, 250},
        {Qt::Key_Plus, Qt::ControlModifier, 300},
        {Qt::Key_Plus, Qt::ControlModifier, 300},  // nor above the largest
        {Qt::Key_Minus, Qt::ControlModifier, 250},
        {Qt::Key_0, Qt::ControlModifier, 100},
    };
    for (const Step& step : steps) {
      ZoomKey(session.Frame(), step.key, step.modifiers);
      QCOMPARE(session.platform.CurrentAppearance().zoom_percent, step.zoom);
    }
  }

  void MainWindow_AtDoubleZoom_IsDrawnTwiceAsLargeAtTheScale() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    const QImage before = GrabDefaultScreen(session);
    QPushButton* button = CommandButton(frame, QStringLiteral("Apprend"));
    const QRect button_before = button->geometry();
    const int menu_before = frame.menuBar()->height();
    const QSize frame_before = frame.frameGeometry().size();

    // Twice the frame's 640 x 400.
    session.platform.SetAppearance({.zoom_percent = 200});
    QCOMPARE(frame.frameGeometry().size() - frame_before, QSize(640, 400));
    QVERIFY(frame.frameGeometry().bottom() < 1080);
    QCOMPARE(button->geometry().width(), 2 * button_before.width());
    QCOMPARE(button->geometry().height(), 2 * button_before.height());
    QCOMPARE(button->font().pointSizeF(), 2 * qt::ProgramFontPoints);
    QVERIFY(frame.menuBar()->height() > menu_before * 3 / 2);

    const QImage after = GrabDefaultScreen(session);
    qt::ClientWidget& client = frame.Client();
    const QImage drawn = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The red separator, 66 pixels up, is two rows thick on the panel's blue; the pale
    // band's top, 64 pixels up, two rows below it.
    const int separator = drawn.height() - 1 - 2 * 66;
    for (const int row : {separator, separator - 1}) QCOMPARE(QColor(drawn.pixel(300, row)), QColor(255, 0, 0));
    for (const int row : {separator + 1, separator + 2, separator - 2}) {
      QCOMPARE(QColor(drawn.pixel(300, row)), QColor(0, 0, 255));
    }
    QCOMPARE(QColor(drawn.pixel(300, separator + 3)), QColor(204, 204, 204));
    // The help text is drawn at the scale: finer than the unzoomed text's pixels.
    const QRect help_bar(2 * 3, drawn.height() - 2 * 19, 2 * 300, 2 * 19);
    QVERIFY(HasDetailFinerThanDoubledPixels(drawn, help_bar));
    QVERIFY(after.size().width() > before.size().width());

    // At the largest zoom the frame takes the whole screen and no more.
    session.platform.SetAppearance({.zoom_percent = 300});
    QVERIFY(frame.frameGeometry().width() >= 1916);
    QVERIFY(QRect(0, 0, 1920, 1080).contains(frame.frameGeometry()));
  }

  // While the list is typed in dialog 100, the prompt's list of allowed symbols, longer
  // than the room, shows whole rows down to the separator at every zoom: the row of
  // pixels just above the red line is the panel's background alone.
  void StimulationPrompt_AtEveryZoom_NoRowCutByTheSeparator() {
    QTemporaryDir folder;
    std::string symbols;
    for (int k = 0; k < 110; ++k) symbols += "symbole" + std::to_string(k) + "\r\n";
    vemo::test::WriteThemeFiles(folder.filePath("LONG").toStdString(),
                                {.symbols = symbols + "FIN\r\n", .lists = "FIN\r\n", .examples = "FIN\r\n"});
    WindowSession session;
    QVERIFY(session.Start());
    session.window.OpenTheme(folder.filePath("LONG").toStdString());
    QCOMPARE(session.program.theme.NeuronCount, 111);
    qt::ClientWidget& client = session.Frame().Client();
    for (const int zoom : ZoomSteps) {
      session.platform.SetAppearance({.zoom_percent = zoom});
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Donnez votre liste"), [&](qt::TemplateDialog* dialog) {
        client.repaint();
        QVERIFY2(client.PanelBar().isVisible(), "the list fits the room: nothing tested");
        const QImage drawn = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int width = client.PanelBar().x();
        int separator = drawn.height() - 1;
        while (separator > 0 && QColor(drawn.pixel(width / 2, separator)) != QColor(255, 0, 0)) --separator;
        while (separator > 0 && QColor(drawn.pixel(width / 2, separator - 1)) == QColor(255, 0, 0)) --separator;
        QVERIFY(separator > 0);
        const QRgb background = drawn.pixel(0, separator - 1);
        for (int x = 0; x < width; ++x) {
          QVERIFY2(drawn.pixel(x, separator - 1) == background,
                   qPrintable(QStringLiteral("zoom %1: a row crosses the separator at x %2").arg(zoom).arg(x)));
        }
        qobject_cast<QPushButton*>(dialog->Item(DID_CANCEL))->click();
      });
      QVERIFY(QTest::qWaitForWindowActive(&session.Frame()));
      session.window.Command(CmdStimulate);
      VerifyAnswered(watcher);
    }
  }

  void ChartDialog_ScalesItsChartAndButtonAndTakesTheKeys() {
    WindowSession session;
    QVERIFY(session.Start());
    CycleTable table{};
    ClearCycleTable(table);
    table.Cell(1, 0) = 3;
    table.Cell(1, 1) = 5;
    CycleDlgProc procedure(session.program.files, table, "");
    qt::TemplateDialog unzoomed(CycleDialog, procedure, &session.Frame());
    qt::AppearanceControl& appearance = session.platform.Appearances();
    appearance.Set({.zoom_percent = 200});
    qt::TemplateDialog dialog(CycleDialog, procedure, &session.Frame());
    dialog.FollowAppearance(appearance);
    const QSize least(ChartClientSize.width, ChartClientSize.height);
    QVERIFY(dialog.width() >= 2 * least.width() && dialog.height() >= 2 * least.height());
    const QRect ok = dialog.Item(DID_OK)->geometry();
    const QRect ok_before = unzoomed.Item(DID_OK)->geometry();
    QVERIFY(std::abs(ok.height() - 2 * ok_before.height()) <= 2);
    QVERIFY(std::abs(ok.width() - 2 * ok_before.width()) <= 4);

    dialog.show();
    const QImage drawn = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The horizontal axis, black, 60 pixels up: two rows thick at the zoom.
    const int axis = drawn.height() - 1 - 2 * OriginY;
    for (const int row : {axis, axis - 1}) QCOMPARE(QColor(drawn.pixel(2 * 300, row)), QColor(0, 0, 0));
    QCOMPARE(QColor(drawn.pixel(2 * 300, axis + 1)), QColor(204, 204, 204));

    ZoomKey(dialog, Qt::Key_Minus);
    QCOMPARE(appearance.Current().zoom_percent, 175);
    QVERIFY(dialog.width() < 2 * least.width());
    dialog.hide();
  }

  void NetworkViewAndHelp_FollowTheZoomAndTakeTheKeys() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::AppearanceControl& appearance = session.platform.Appearances();
    appearance.Set({.zoom_percent = 150});

    session.program.view.Show();
    qt::NetworkViewWindow* view = session.platform.NetworkView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->Table().font().pointSizeF(), 1.5 * qt::ProgramFontPoints);
    // 1.5 times 1200 x 760 at least, its row of buttons whole where the screen allows,
    // as high as the screen allows, frame included.
    QVERIFY(view->width() >= 1800 && view->width() <= 1920);
    QVERIFY(view->height() <= 1080);
    ZoomKey(*view, Qt::Key_Plus);
    QCOMPARE(appearance.Current().zoom_percent, 175);
    QCOMPARE(view->Table().font().pointSizeF(), 1.75 * qt::ProgramFontPoints);
    // The diagram keeps the unzoomed font it is laid out in: its painter scales it.
    QCOMPARE(view->Diagram().font().pointSizeF(), qt::ProgramFontPoints);
    view->close();

    const int help = session.platform.CreateHelpInstance("vemo22.hlp", "Aide");
    QVERIFY(help != 0);
    QCOMPARE(session.platform.ShowHelpContents(help), 0);
    QWidget* window = session.platform.Help(help)->Window();
    auto* browser = window->findChild<QTextBrowser*>();
    QCOMPARE(browser->font().pointSizeF(), 1.75 * qt::ProgramFontPoints);
    QCOMPARE(window->size(), QSize(980, 735));
    ZoomKey(*window, Qt::Key_0);
    QCOMPARE(appearance.Current().zoom_percent, 100);
    QCOMPARE(browser->font().pointSizeF(), qt::ProgramFontPoints);
    QCOMPARE(window->size(), QSize(560, 420));
    window->close();
  }

  void Settings_KeepTheChoicesAndTheDesktopFontGivesTheFirstZoom() {
    QTemporaryDir folder;
    qt::UserSettings settings(folder.filePath("vemo.conf"));
    // Nothing chosen yet: the desktop's zoom, the standard colours.
    QCOMPARE(qt::StoredAppearance(settings, 150), (Appearance{150, false}));
    qt::AppearanceControl appearance;
    appearance.Set(qt::StoredAppearance(settings, 150));
    appearance.KeepIn(settings);
    // Starting at the desktop's zoom is no choice.
    QVERIFY(!settings.Value(QStringLiteral("affichage/zoom")).isValid());
    appearance.Set({150, true});
    // Nor is a change of colours: the zoom still follows the desktop's font.
    QCOMPARE(qt::StoredAppearance(settings, 200), (Appearance{200, true}));
    appearance.Set({100, true});
    // Chosen, the zoom stays whatever the desktop's font becomes.
    QCOMPARE(qt::StoredAppearance(settings, 200), (Appearance{100, true}));
    settings.SetValue(QStringLiteral("affichage/zoom"), 900);
    QCOMPARE(qt::StoredAppearance(settings, 100).zoom_percent, LargestZoom);

    const std::pair<double, int> fonts[] = {{10, 100}, {9, 100}, {12, 120}, {15, 150}, {20, 200}, {40, 300}};
    for (const auto& [points, zoom] : fonts) QCOMPARE(qt::ZoomOfFontSize(points), zoom);
    // The desktop's font as the application had it before the program set its own.
    const QFont program_font = QApplication::font();
    QFont desktop = program_font;
    desktop.setPointSizeF(15);
    QApplication::setFont(desktop);
    const qt::ApplicationSetup setup(*static_cast<QApplication*>(qApp));
    QCOMPARE(setup.DesktopFontPoints(), 15.0);
    QCOMPARE(QApplication::font().pointSizeF(), qt::ProgramFontPoints);
    QApplication::setFont(program_font);
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
