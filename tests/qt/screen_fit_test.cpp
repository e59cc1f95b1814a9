// Every window of the program within the screen's free area, frame included, on a real X
// server with a window manager: the main window, the network view beside it or over it
// with its buttons shown and its table's columns whole, and on the laptops' screens at 100 %
// everything it holds without scrolling and every row of its graph's legend, the help
// window and each dialog;
// and a table of windows at every zoom, each control within its window, its text whole;
// the main window's panel, scrolled, shows each of its lines at some place of its bar;
// and at every zoom each dialog's controls in view once scrolled to, each message box's and
// the file dialog's too.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_layout.h"
#include "dialogs/cycle/cycle_dialog.h"
#include "dialogs/personalisation/personalisation_dialog.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/network_graph_widget.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/step_explanation_panel.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/window_placement.h"
#include "platform/utf8.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "status/text_line.h"
#include "support/recording_presentation_space.h"
#include "theme/theme_conversion.h"

using namespace vemo;
using namespace vemo::qt::test;

Q_DECLARE_METATYPE(const vemo::DialogTemplate*)

namespace {
// A window of the table: what opens it in a started session and returns it shown.
using OpenWindow = std::function<QWidget*(WindowSession&)>;
}  // namespace
Q_DECLARE_METATYPE(OpenWindow)

namespace {

class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

QString Describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until the window manager has framed `window`, then checks that the frame lies on
// the screen's free area. The frame is read from the window system: a window shown again,
// or that Qt sizes once shown and nothing moves after, has the widget's own record of its
// frame never renewed.
void ExpectOnScreen(QWidget& window) {
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QWindow& shown = *window.windowHandle();
  QTRY_VERIFY_WITH_TIMEOUT(!shown.frameMargins().isNull(), 10000);
  const QRect desktop = qt::AvailableDesktop(window);
  // The manager may move a window once more after framing it.
  QTRY_VERIFY2(desktop.contains(shown.frameGeometry()),
               qPrintable(window.windowTitle() + QStringLiteral(": frame ") + Describe(shown.frameGeometry()) +
                          QStringLiteral(", screen ") + Describe(desktop)));
}

// Whether `widget`'s text is drawn whole: one line of a button or a label no wider than
// the room it has, a wrapped label no taller. Empty when whole, else what is cut.
QString CutText(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    // A button draws its text within its frame's margins; a check box beside its box.
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (button->sizeHint().width() > button->width() && metrics.horizontalAdvance(text) + 4 > button->width()) {
      return text;
    }
  } else if (const auto* label = qobject_cast<const QLabel*>(&widget); label != nullptr && !label->text().isEmpty()) {
    const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                       : label->sizeHint().width() > label->width();
    if (cut) return label->text();
  }
  return {};
}

// The view that scrolls `control` within `window`, if any.
QScrollArea* ScrollingView(QWidget& window, QWidget& control) {
  for (QWidget* above = control.parentWidget(); above != nullptr && above != &window; above = above->parentWidget()) {
    if (auto* view = qobject_cast<QScrollArea*>(above); view != nullptr && view->widget() != nullptr &&
                                                          view->widget()->isAncestorOf(&control)) {
      return view;
    }
  }
  return nullptr;
}

// Checks that the frame of `window` lies on the screen's free area and that each of its
// visible controls lies within it (scrolled into view, in a dialog that scrolls), its text
// whole.
void ExpectWhole(QWidget& window) {
  ExpectOnScreen(window);
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->isWindow()) continue;
    if (qobject_cast<QAbstractButton*>(control) == nullptr && qobject_cast<QLabel*>(control) == nullptr) continue;
    QWidget* shown_in = &window;
    if (QScrollArea* view = ScrollingView(window, *control)) {
      view->ensureWidgetVisible(control, 0, 0);
      shown_in = view->viewport();
    }
    const QRect inside = shown_in->rect();
    const QRect area(control->mapTo(shown_in, QPoint(0, 0)), control->size());
    QVERIFY2(inside.contains(area), qPrintable(control->metaObject()->className() + QStringLiteral(" ") +
                                               Describe(area) + QStringLiteral(" past ") + Describe(inside)));
    const QString cut = CutText(*control);
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut));
  }
}

// A template dialog of the session's frame, following its zoom as the program's do.
QWidget* OpenDialog(WindowSession& session, const DialogTemplate& dialog, DialogProc& procedure) {
  auto* shown = new qt::TemplateDialog(dialog, procedure, &session.Frame());
  shown->setAttribute(Qt::WA_DeleteOnClose);
  shown->FollowAppearance(session.platform.Appearances());
  shown->show();
  return shown;
}

// Checks that every control of the network view shows whole on the screen: each button,
// label, the slider, the plot, the table and the diagram's area lie within the window (the
// page above the bars scrolled to it, when the window is too low for the page), no two
// overlap, and no text is cut.
void ExpectViewShownWhole(qt::NetworkViewWindow& view) {
  QScrollArea& page = view.Page();
  QVERIFY2(page.widget()->width() <= page.viewport()->width(),
           qPrintable(QStringLiteral("the page is wider than the window: %1 > %2").arg(page.widget()->width()).arg(page.viewport()->width())));
  const QRect desktop = qt::AvailableDesktop(view);
  QWidgetList controls;
  for (QWidget* widget : view.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&view)) continue;
    if (qobject_cast<QPushButton*>(widget) != nullptr || qobject_cast<QSlider*>(widget) != nullptr ||
        widget == &view.Plot() || widget == &view.Table() || widget == view.Diagram().parentWidget()->parentWidget() ||
        (qobject_cast<QLabel*>(widget) != nullptr && !static_cast<QLabel*>(widget)->text().trimmed().isEmpty())) {
      controls << widget;
    }
  }
  QVERIFY(!controls.isEmpty());
  // Where a control stands within what scrolls with it: the page, or the window.
  const auto region = [&](QWidget* control) -> QWidget* {
    return page.widget()->isAncestorOf(control) ? page.widget() : static_cast<QWidget*>(&view);
  };
  const auto area = [&](QWidget* control) { return QRect(control->mapTo(region(control), QPoint(0, 0)), control->size()); };
  for (QWidget* control : controls) {
    const QString name = control->metaObject()->className() + QStringLiteral(" ") +
                         (qobject_cast<QPushButton*>(control) != nullptr ? static_cast<QPushButton*>(control)->text()
                          : qobject_cast<QLabel*>(control) != nullptr    ? static_cast<QLabel*>(control)->text()
                                                                         : QString());
    QVERIFY2(region(control)->rect().contains(area(control)), qPrintable(name + QStringLiteral(" at ") + Describe(area(control))));
    QWidget* shown_in = &view;
    if (region(control) == page.widget()) {
      page.ensureWidgetVisible(control, 0, 0);
      shown_in = page.viewport();
    }
    const QRect shown(control->mapTo(shown_in, QPoint(0, 0)), control->size());
    QVERIFY2(shown_in->rect().contains(shown), qPrintable(name + QStringLiteral(" shown at ") + Describe(shown) +
                                                          QStringLiteral(" in ") + Describe(shown_in->rect())));
    QVERIFY2(desktop.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())), qPrintable(name));
    const QSize least = control->minimumSizeHint();
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->wordWrap()) {
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
    } else if (qobject_cast<QPushButton*>(control) != nullptr || qobject_cast<QLabel*>(control) != nullptr) {
      QVERIFY2(control->width() >= control->sizeHint().width() && control->height() >= least.height(),
               qPrintable(name + QStringLiteral(" ") + Describe(control->rect()) + QStringLiteral(", needs %1 x %2")
                                                                                      .arg(control->sizeHint().width())
                                                                                      .arg(least.height())));
    }
    for (QWidget* other : controls) {
      if (other == control || region(other) != region(control) || other->isAncestorOf(control) ||
          control->isAncestorOf(other)) {
        continue;
      }
      QVERIFY2(!area(control).intersects(area(other)),
               qPrintable(name + QStringLiteral(" over ") + other->metaObject()->className()));
    }
  }
}

// The panel's texts as the session's client paints them now, each with the band it covers,
// in the program's pixels.
struct PanelText {
  std::string text;
  Rect band;
};
std::vector<PanelText> PaintedPanel(WindowSession& session) {
  qt::ClientWidget& client = session.Frame().Client();
  const Rect area = client.FromQt(client.rect());
  const CharBox box = qt::DefaultCharBox(qt::PanelFont(client.font()));
  vemo::test::RecordingPresentationSpace ps(area, box);
  session.window.Paint(ps, area);
  std::vector<PanelText> texts;
  for (const vemo::test::DrawnText& drawn : ps.texts) {
    if (drawn.char_width != 0) continue;  // the help bar's
    texts.push_back({drawn.text, TextArea(drawn.at, static_cast<std::int32_t>(Utf8CharacterCount(drawn.text)), box)});
  }
  return texts;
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

// Starts the window, at `zoom` when given, sees its frame on the screen and loads `theme`.
bool OpenOnScreen(ThemeSession& session, const QString& theme = QStringLiteral("PIECES"),
                  std::optional<int> zoom = std::nullopt) {
  if (!session.Start()) return false;
  if (zoom) session.platform.Appearances().Set({.zoom_percent = *zoom});
  ExpectOnScreen(session.Frame());
  return !QTest::currentTestFailed() && session.Load(theme);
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

// The least side of the room the graph's ring is drawn in, labels included, that keeps a
// small theme's ring readable.
constexpr int GraphLeastRingRoom = 120;
// The fill of a lit neuron in the graph.
constexpr QRgb LitFill = qRgb(255, 212, 0);

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_));
  }

  // One session for the table, each window opened once at each zoom.
  void EveryWindow_AtEveryZoom_WithinTheScreen_ControlsWhole_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<OpenWindow>("open");
    const std::vector<std::pair<const char*, OpenWindow>> windows = {
        {"main", [](WindowSession& session) -> QWidget* { return &session.Frame(); }},
        {"chart", [this](WindowSession& session) { return OpenDialog(session, CycleDialog, chart_); }},
        {"personnalisation",
         [this](WindowSession& session) { return OpenDialog(session, PersonalisationDialog, idle_); }},
        {"options", [this](WindowSession& session) { return OpenDialog(session, OptionsDialog, idle_); }},
        {"help",
         [](WindowSession& session) -> QWidget* {
           Press(session.Frame(), Qt::Key_F1);
           auto* help = session.Frame().findChild<QTextBrowser*>(QStringLiteral("help"));
           return help != nullptr ? help->window() : nullptr;
         }},
    };
    for (const int zoom : {100, 150, 200, 300}) {
      for (const auto& [name, open] : windows) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(name)).arg(zoom))) << zoom << open;
      }
    }
  }
  void EveryWindow_AtEveryZoom_WithinTheScreen_ControlsWhole() {
    QFETCH(int, zoom);
    QFETCH(OpenWindow, open);
    if (!table_session_) {
      table_session_ = std::make_unique<WindowSession>();
      QVERIFY(table_session_->Start());
      ClearCycleTable(cycles_);
    }
    WindowSession& session = *table_session_;
    session.platform.SetAppearance({.zoom_percent = zoom});
    QWidget* window = open(session);
    QVERIFY(window != nullptr);
    ExpectWhole(*window);
    if (window != &session.Frame()) {
      window->close();
      return;
    }
    // The status lines stay in view above the button rows, however low the client.
    session.program.status.SetColours(CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL, CLR_DARKGREEN);
    session.program.status.SetStatusLines(" ", " ", " ", "généralisation");
    // Drawn once the events pending reach it: on a loaded machine the manager's last
    // placement of the new window may still be on its way.
    const auto shows_line = [&session] {
      const QImage drawn = session.Frame().Client().grab().toImage().convertToFormat(QImage::Format_RGB32);
      return ColoursOf(drawn).contains(QColor(0, 128, 0).rgb());
    };
    QTRY_VERIFY(shows_line());
  }

  // Personnalisation shows the scale in force: the one the environment sets for every
  // window (QT_SCALE_FACTOR, QT_FONT_DPI against 96) times the zoom, never past 300 %.
  void Personalisation_ShowsTheScaleInForce_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("100") << 100;
    QTest::newRow("300") << 300;
  }
  void Personalisation_ShowsTheScaleInForce() {
    QFETCH(int, zoom);
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    const double scale = (factor.isEmpty() ? 1.0 : factor.toDouble()) * (dpi > 0 ? dpi / 96.0 : 1.0);
    const int asked = static_cast<int>(std::lround(zoom * scale));
    WindowSession session;
    QVERIFY(session.Start());
    session.platform.SetAppearance({.zoom_percent = zoom});
    Appearance appearance = session.platform.CurrentAppearance();
    std::int32_t colour = 0;
    PersonalisationDlgProc procedure(colour, appearance);
    auto* dialog = static_cast<qt::TemplateDialog*>(OpenDialog(session, PersonalisationDialog, procedure));
    procedure.Init(*dialog);
    const QString shown = QString::fromStdString(dialog->ItemText(ZoomText));
    ExpectWhole(*dialog);
    dialog->close();
    // The dialog itself holds on every screen at 100 %.
    if (zoom == DefaultZoom || !shown.contains(QLatin1Char('\n'))) {
      QCOMPARE(shown, QStringLiteral("zoom : %1 %").arg(asked));
      QVERIFY(asked <= LargestZoom);
    } else {
      // The largest zoom in force, or less where the screen caps it, and the scale asked.
      const QStringList lines = shown.split(QLatin1Char('\n'));
      QCOMPARE(lines.size(), 2);
      QCOMPARE(lines[1], QStringLiteral("(%1 % demandé)").arg(asked));
      const int in_force = lines[0].section(QLatin1Char(' '), 2, 2).toInt();
      QVERIFY2(in_force > 100 && in_force <= LargestZoom, qPrintable(shown));
    }
  }

  // After a stimulation whose allowed list wraps over many lines, at each zoom: the four
  // status lines in view as the stimulation leaves them, and every line of the panel
  // wholly in view at some place of the bar, which the keys and the wheel move.
  void MainPanel_AtEveryZoom_EachLineReachedByScrolling_data() {
    QTest::addColumn<int>("zoom");
    for (const int zoom : {150, 200, 300}) QTest::newRow(qPrintable(QString::number(zoom))) << zoom;
  }
  void MainPanel_AtEveryZoom_EachLineReachedByScrolling() {
    QFETCH(int, zoom);
    ThemeSession session(folder_);
    QVERIFY(OpenOnScreen(session, QStringLiteral("PIECES"), zoom));
    qt::MainFrame& frame = session.Frame();
    session.window.StimulateList("lit;commode;porte-manteau;");
    QScrollBar& bar = frame.Client().PanelBar();
    const std::int32_t top = frame.Client().FromQt(frame.Client().rect()).top;
    const std::int32_t separator = LayoutForWidth(session.program.window.LayoutWidth).separator_y;
    const auto in_view = [&](const Rect& band) { return band.bottom > separator && band.top <= top; };

    std::vector<PanelText> texts = PaintedPanel(session);
    const auto blank = std::find_if(texts.begin(), texts.end(), [](const PanelText& t) { return t.text.empty(); });
    QVERIFY(blank != texts.end());
    QCOMPARE(QString::fromStdString(std::next(blank)->text), QStringLiteral("Généralisation des résultats : "));
    // All of them, or in a room too low for them, the first of them at its top.
    const auto first_status = std::next(blank);
    if (first_status->band.top - texts.back().band.bottom <= top - separator - 1) {
      for (auto status = first_status; status != texts.end(); ++status) QVERIFY2(in_view(status->band), status->text.c_str());
    } else {
      QCOMPARE(first_status->band.top, top);
    }
    // The bar beside the panel, on the screen, only where the panel scrolls.
    const bool scrolls = !std::all_of(texts.begin(), texts.end(), [&](const PanelText& t) { return in_view(t.band); });
    QCOMPARE(bar.isVisible(), scrolls);
    if (!scrolls) return;
    const QRect bar_area(bar.mapTo(&frame, QPoint(0, 0)), bar.size());
    QVERIFY2(frame.rect().contains(bar_area), qPrintable(Describe(bar_area)));
    QVERIFY(frame.Client().FromQt(bar.geometry()).bottom > separator);

    // The rows the separator would cut are not drawn, nor those below: each place of the
    // bar paints the panel's rows down to its last whole one.
    std::vector<PanelText> all = texts;
    std::vector<bool> seen;
    for (int rise = bar.maximum();; rise = std::max(bar.minimum(), rise - bar.singleStep())) {
      bar.setValue(rise);
      const std::vector<PanelText> now = PaintedPanel(session);
      if (now.size() > all.size()) all = now;
      seen.resize(all.size(), false);
      for (std::size_t k = 0; k < now.size(); ++k) seen[k] = seen[k] || in_view(now[k].band);
      if (rise == bar.minimum()) break;
    }
    QVERIFY(all.back().text.ends_with("four;"));  // the allowed list's last row
    for (std::size_t k = 0; k < all.size(); ++k) QVERIFY2(seen[k], all[k].text.c_str());
    QCOMPARE(QString::fromStdString(PaintedPanel(session).front().text), QStringLiteral("- paramètres courants :"));

    // With a button in focus: Page Down a page towards the last lines, Ctrl+End to them,
    // Page Up back, the wheel back to the first lines; a new status shows the newest.
    QPushButton* button = CommandButton(frame, QStringLiteral("Charge"));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_PageDown);
    QCOMPARE(bar.value(), std::min(bar.maximum(), bar.pageStep()));
    QTest::keyClick(button, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(bar.value(), bar.maximum());
    QTest::keyClick(button, Qt::Key_PageUp);
    QCOMPARE(bar.value(), std::max(0, bar.maximum() - bar.pageStep()));
    const QPoint centre = frame.Client().rect().center();
    for (int turn = 0; turn < 100 && bar.value() > 0; ++turn) {
      QWheelEvent wheel(centre, frame.Client().mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&frame.Client(), &wheel);
    }
    QCOMPARE(bar.value(), 0);
    texts = PaintedPanel(session);
    QCOMPARE(QString::fromStdString(texts.front().text), QStringLiteral("- paramètres courants :"));
    QVERIFY(in_view(texts.front().band));
    session.program.status.SetStatusLines(NoLine, NoLine, NoLine, "nouvelle");
    QCOMPARE(bar.value(), bar.maximum());
    texts = PaintedPanel(session);
    QCOMPARE(QString::fromStdString(texts.back().text), QStringLiteral("nouvelle"));
    QVERIFY(in_view(texts.back().band));
  }

  void MainWindowAndNetworkView_OnScreen_ButtonsShown_ColumnsWhole() {
    ThemeSession session(folder_);
    QVERIFY(OpenOnScreen(session));
    qt::MainFrame& frame = session.Frame();
    qt::NetworkViewWindow* view = session.LearntView();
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

  // The view idle after learning, and stepping a run, at each zoom: on the screen with every
  // control shown whole, the table stacked over the diagram where side by side does not fit.
  // Stepping at 200 % and 300 % on a screen 768 high, the table and the diagram together
  // take at least a share of what the page shows at once that grows with the zoom, as
  // readable as at 100 %: the bar and the explanation under them are scrolled to.
  void NetworkView_AtEveryZoom_OnScreen_ControlsWhole_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("stepping");
    QTest::addColumn<double>("least_share");
    for (const auto& [zoom, share] :
         {std::pair{100, 0.0}, std::pair{150, 0.0}, std::pair{200, 0.6}, std::pair{300, 0.9}}) {
      for (const bool stepping : {false, true}) {
        const QByteArray name = (stepping ? "stepping " : "idle ") + QByteArray::number(zoom);
        QTest::newRow(name.constData()) << zoom << stepping << (stepping ? share : 0.0);
      }
    }
  }
  void NetworkView_AtEveryZoom_OnScreen_ControlsWhole() {
    QFETCH(int, zoom);
    QFETCH(bool, stepping);
    QFETCH(double, least_share);
    ThemeSession session(folder_);
    QVERIFY(OpenOnScreen(session, QStringLiteral("PIECES"), zoom));
    qt::NetworkViewWindow* view = stepping ? session.ShowView(Qt::Key_F8) : session.LearntView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->StepBar().isVisible(), stepping);
    ExpectOnScreen(*view);
    ExpectViewShownWhole(*view);
    if (QGuiApplication::primaryScreen()->size().height() != 768 || qt::DesktopScale(*view) != 1.0) return;
    const QWidget& split = *view->Table().parentWidget();
    const int shown = view->Page().viewport()->height();
    QVERIFY2(split.height() >= least_share * shown,
             qPrintable(QStringLiteral("the table and the diagram %1 high in a page showing %2")
                            .arg(split.height())
                            .arg(shown)));
  }

  // On the laptops' screens at 100 %, the view of a sample theme holds everything without
  // its page scrolling, stepping or not: the table and the diagram, which scroll within
  // themselves, give up their height first. A row runs on its own screen only.
  void NetworkView_OnALaptopScreen_ShowsEverythingUnscrolled_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("stepping");
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
      for (const auto& [theme, stepping] :
           {std::pair{"ANIMAUX", true}, std::pair{"PIECES", true}, std::pair{"PIECES", false}}) {
        QTest::addRow("%dx%d %s %s", screen.width(), screen.height(), theme, stepping ? "stepping" : "idle")
            << screen << QString::fromLatin1(theme) << stepping;
      }
    }
  }
  void NetworkView_OnALaptopScreen_ShowsEverythingUnscrolled() {
    QFETCH(QSize, screen);
    QFETCH(QString, theme);
    QFETCH(bool, stepping);
    if (QGuiApplication::primaryScreen()->size() != screen) QSKIP("the row of another screen, or of another scale");
    ThemeSession session;
    QVERIFY(session.CopySample(theme) && OpenOnScreen(session, theme));
    qt::NetworkViewWindow* view = stepping ? session.ShowView(Qt::Key_F8) : session.LearntView();
    QVERIFY(view != nullptr);
    QCOMPARE(view->StepBar().isVisible(), stepping);
    ExpectOnScreen(*view);
    QScrollArea& page = view->Page();
    QTRY_VERIFY2(page.widget()->height() <= page.viewport()->height() && !page.verticalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("a page %1 high in a window showing %2")
                                .arg(page.widget()->height())
                                .arg(page.viewport()->height())));
    // The explanation and every button, the bottom row's "Fermer" last of all.
    QCOMPARE(view->Explanation().isVisible(), stepping);
    QWidgetList lowest = {&view->Explanation()};
    for (QPushButton* button : view->findChildren<QPushButton*>()) lowest << button;
    for (QWidget* part : lowest) {
      if (!part->isVisibleTo(view)) continue;
      const QRect area(part->mapTo(view, QPoint(0, 0)), part->size());
      QVERIFY2(view->rect().contains(area), qPrintable(part->metaObject()->className() + QStringLiteral(" at ") +
                                                       Describe(area) + QStringLiteral(" past ") + Describe(view->rect())));
    }
  }

  // On the laptops' screens at 100 %, stepping a theme small enough for the graph, the
  // graph's legend shows every row whole, clear of the ring and of each other, and the
  // ring keeps room to be read. A row runs on its own screen only.
  void NetworkGraph_OnALaptopScreen_ShowsEveryLegendRow_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("theme");
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
      for (const char* theme : {"MENUS", "ANIMAUX"}) {
        QTest::addRow("%dx%d %s", screen.width(), screen.height(), theme) << screen << QString::fromLatin1(theme);
      }
    }
  }
  void NetworkGraph_OnALaptopScreen_ShowsEveryLegendRow() {
    QFETCH(QSize, screen);
    QFETCH(QString, theme);
    if (QGuiApplication::primaryScreen()->size() != screen) QSKIP("the row of another screen, or of another scale");
    ThemeSession session;
    QVERIFY(session.CopySample(theme) && OpenOnScreen(session, theme));
    qt::NetworkViewWindow* view = session.ShowView(Qt::Key_F8);
    QVERIFY(view != nullptr);
    ExpectOnScreen(*view);
    qt::GraphWidget& graph = view->Graph();
    QVERIFY(graph.isVisible());
    const qt::GraphWidget::Plan plan = graph.Planned();
    const auto described = [&] {
      QString text = QStringLiteral("graph ") + Describe(graph.rect()) + QStringLiteral(", ring ") + Describe(plan.ring);
      for (const QRect& row : plan.rows) text += QStringLiteral(", ") + Describe(row);
      return text;
    };
    QCOMPARE(plan.rows.size(), graph.Shown().legend.size());
    for (std::size_t k = 0; k < plan.rows.size(); ++k) {
      const QRect& row = plan.rows[k];
      QVERIFY2(!row.isEmpty() && graph.rect().contains(row) && !row.intersects(plan.ring), qPrintable(described()));
      for (std::size_t other = 0; other < k; ++other) QVERIFY2(!row.intersects(plan.rows[other]), qPrintable(described()));
    }
    QVERIFY2(std::min(plan.ring.width(), plan.ring.height()) >= GraphLeastRingRoom, qPrintable(described()));
    // Drawn: before the first propagation no neuron is lit, so that the yellow is the
    // sample of the legend's row of a lit neuron, one of its last.
    QVERIFY(std::ranges::none_of(graph.Shown().neurons, &GraphNeuron::lit));
    QVERIFY(ColoursOf(graph.grab().toImage()).contains(LitFill));
  }

  // Back to 100 % from a zoom that filled the screen, the view takes the size it has at
  // 100 %, open and when shown again.
  void NetworkView_FollowsTheZoomInForce_OpenAndReopened() {
    ThemeSession session(folder_);
    QVERIFY(OpenOnScreen(session));
    qt::MainFrame& frame = session.Frame();
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr);
    ExpectOnScreen(*view);
    const QSize at_100 = view->size();
    // A desktop scale such as 1.5 makes a pixel of the window's a device pixel and a half:
    // a window as high as the screen, with its frame's borders, then rounds a pixel either
    // way with its place. At a whole scale the size is exact.
    const qreal scale = view->devicePixelRatioF();
    const int slack = scale == std::floor(scale) ? 0 : 1;
    const auto as_at_100 = [&] {
      const QSize now = view->size();
      return std::abs(now.width() - at_100.width()) <= slack && std::abs(now.height() - at_100.height()) <= slack;
    };
    qt::AppearanceControl& appearance = session.platform.Appearances();
    appearance.Set({.zoom_percent = 300});
    ExpectOnScreen(*view);
    QVERIFY(view->width() >= at_100.width());
    appearance.Set({});
    ExpectOnScreen(*view);
    QTRY_VERIFY2(as_at_100(), qPrintable(Describe(view->rect()) + QStringLiteral(" at 100 %, first ") + Describe(QRect(QPoint(), at_100))));
    ExpectViewShownWhole(*view);
    // Closed at 300 %, reopened at 100 %.
    appearance.Set({.zoom_percent = 300});
    view->close();
    appearance.Set({});
    Press(frame, Qt::Key_F7);
    ExpectOnScreen(*view);
    QTRY_VERIFY2(as_at_100(), qPrintable(Describe(view->rect()) + QStringLiteral(" at 100 %, first ") + Describe(QRect(QPoint(), at_100))));
    ExpectViewShownWhole(*view);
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
    ThemeSession session(folder_);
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
    ThemeSession session(folder_);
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
    ThemeSession session(folder_);
    QVERIFY(session.Start());
    ExpectOnScreen(session.Frame());
    session.platform.Appearances().Set({.zoom_percent = zoom});
    ModalWatcher watcher;
    bool checked = false;
    watcher.Expect(title, [&](QWidget* modal) { return modal->windowTitle() == title; }, [&](QWidget* modal) {
      ExpectOnScreen(*modal);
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
  std::unique_ptr<WindowSession> table_session_;
  CycleTable cycles_;
  CycleDlgProc chart_{SystemFiles(), cycles_, ""};
  Idle idle_;
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
