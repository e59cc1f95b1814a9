// The frame window over a recording client: menus with their ids and mnemonics, menu
// items enabled on opening, a menu opened with Alt left open by its late Alt press, the
// seven accelerators, the close request, pointer moves and push buttons in the program's
// coordinates, placement, quit.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>
#include <set>

#include "app/window_commands.h"
#include "platform/client_events.h"
#include "platform/presentation_space.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/qt_platform.h"

using namespace vemo;

namespace {

// Sends keys, clicks, moves and close requests to the frame window and checks what arrives at a
// client that records its calls. Each test gets a new QtPlatform joined to a new RecordingClient
// by init; the platform calls the client, and the test reads the recorded lists, often after
// letting the event loop run. The set of disabled ids works the other way: tests fill it and the
// platform asks about it. The client paints itself yellow so that a grabbed image shows it was
// asked to draw, and merely counts close requests, so the window stays open.
class RecordingClient final : public ClientEvents {
 public:
  void Command(int id) override { commands.push_back(id); }
  bool ItemEnabled(int id) const override { return disabled.count(id) == 0; }
  void MouseMove(int x, int y) override { moves.push_back({x, y}); }
  void Paint(PresentationSpace& ps, const Rect& update) override {
    updates.push_back(update);
    ps.FillRect(ps.WindowRect(), CLR_YELLOW);
  }
  void Close() override { ++closes; }
  std::vector<ReadableText> ReadableTexts() override { return {}; }
  std::vector<Rect> TextAreas(const Rect& /*window*/, CharBox /*box*/) override { return {}; }

  std::vector<int> commands;
  // Filled by the tests; an id that is not in it is reported as enabled.
  std::set<int> disabled;
  std::vector<Point> moves;
  std::vector<Rect> updates;
  int closes = 0;
};

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  // Runs before each test, and before each row of a test with data, so recorded calls never carry
  // over.
  void init() {
    platform_ = std::make_unique<qt::QtPlatform>("Vemo v2.2s pour OS/2 - [aucun thème chargé]", MainMenu,
                                                 Accelerators);
    client_ = std::make_unique<RecordingClient>();
    // The platform receives the client by reference, so the client has to stay alive as long as
    // events can reach it.
    platform_->SetClientEvents(*client_);
  }
  void cleanup() {
    // The platform goes first, as it may still call the client. Left to the destructor, the
    // members would go in reverse order of declaration and the client would be destroyed before
    // it.
    platform_.reset();
    client_.reset();
  }

  // Every pull-down and item of the menu data, its "~" shown as Qt's mnemonic mark.
  void Menu_PullDownsAndItems_FromTheMenuData() {
    const auto qt_text = [](std::string_view text) {
      // The length is passed along because a string_view need not end in a zero byte.
      return QString::fromUtf8(text.data(), qsizetype(text.size())).replace(u'~', u'&');
    };
    const QList<QAction*> pull_downs = platform_->Frame().menuBar()->actions();
    QCOMPARE(pull_downs.size(), qsizetype(MainMenu.size()));
    for (std::size_t p = 0; p < MainMenu.size(); ++p) {
      QCOMPARE(pull_downs[p]->text(), qt_text(MainMenu[p].text));
      const QList<QAction*> items = pull_downs[p]->menu()->actions();
      QCOMPARE(items.size(), qsizetype(MainMenu[p].items.size()));
      for (std::size_t i = 0; i < MainMenu[p].items.size(); ++i) {
        const MenuItem& item = MainMenu[p].items[i];
        // Id 0 marks a separator in the menu data; it has neither text nor id to compare.
        QCOMPARE(items[i]->isSeparator(), item.id == 0);
        if (item.id == 0) continue;
        QCOMPARE(items[i]->text(), qt_text(item.text));
        QCOMPARE(items[i]->data().toInt(), item.id);
      }
    }
    // The fourth entry of the second pull-down, separators counted; 259 is also what F5 sends.
    pull_downs[1]->menu()->actions()[3]->trigger();
    QCOMPARE(client_->commands, std::vector<int>{259});
  }

  void Menu_Opening_AsksTheClientForEveryItem() {
    client_->disabled = {264, 265};
    QMenu* network = platform_->Frame().menuBar()->actions()[2]->menu();
    // Emitted by hand, so the items are refreshed as on opening without a menu on the screen.
    Q_EMIT network->aboutToShow();
    for (QAction* action : network->actions()) {
      if (action->isSeparator()) continue;
      const int id = action->data().toInt();
      QCOMPARE(action->isEnabled(), id != 264 && id != 265);
    }
    // The second opening must ask again: had the first answers been kept, 264 and 265 would stay
    // disabled.
    client_->disabled.clear();
    Q_EMIT network->aboutToShow();
    for (QAction* action : network->actions()) QVERIFY(action->isEnabled());
  }

  // A screen reader's bridge holds each key press back until the reader lets it go and then
  // posts it to its window, while Alt+P opens its pull-down at once: on a loaded machine the
  // Alt press comes after the menu it opened. That press leaves the menu open; Alt pressed
  // again once it was let go still closes it.
  void Menu_OpenedWithAlt_ClosesOnlyOnANewAltPress_data() {
    QTest::addColumn<bool>("let_go_first");
    QTest::addColumn<bool>("stays_open");
    QTest::newRow("the Alt press held back") << false << true;
    QTest::newRow("Alt let go, pressed again") << true << false;
  }
  void Menu_OpenedWithAlt_ClosesOnlyOnANewAltPress() {
    QFETCH(bool, let_go_first);
    QFETCH(bool, stays_open);
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&platform_->Frame()));
    // The keys go to the native window rather than to a widget, the way they arrive from the
    // platform.
    QWindow* window = platform_->Frame().windowHandle();
    QMenu* program = platform_->Frame().menuBar()->actions()[0]->menu();
    // Only a press: neither P nor Alt is released, so Alt still counts as held when the menu
    // opens.
    QTest::keyPress(window, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY(program->isVisible());
    // Posted events are delivered in the order of posting, so the release comes before the new
    // press. Qt takes ownership of both events.
    if (let_go_first) QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    // Delivers both events now, so the menu's state can be checked without waiting.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(program->isVisible(), stays_open);
    // Leaves no popup open for the row that follows.
    program->close();
  }

  // Pairs each function key with the command id it must send.
  void Accelerators_SendTheirCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("command");
    QTest::newRow("F1") << int(Qt::Key_F1) << 271;
    QTest::newRow("F3") << int(Qt::Key_F3) << 258;
    QTest::newRow("F5") << int(Qt::Key_F5) << 259;
    QTest::newRow("F6") << int(Qt::Key_F6) << 263;
    QTest::newRow("F9") << int(Qt::Key_F9) << 264;
    QTest::newRow("F10") << int(Qt::Key_F10) << 265;
    QTest::newRow("F11") << int(Qt::Key_F11) << 269;
    QTest::newRow("F7") << int(Qt::Key_F7) << 280;
    QTest::newRow("F12") << int(Qt::Key_F12) << 272;
  }
  void Accelerators_SendTheirCommands() {
    QFETCH(int, key);
    QFETCH(int, command);
    // Even with the menu items disabled, and with a button holding the focus.
    client_->disabled = {259, 264, 265, 269, 271, 258};
    // The button sends 4096 when pressed, so a key that triggered it would show up as an extra
    // command.
    platform_->CreatePushButton(4096, "Charge", "", {0, 20, 80, 60});
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&platform_->Frame()));
    platform_->Frame().Client().findChild<QPushButton*>()->setFocus();
    QTest::keyClick(&platform_->Frame(), Qt::Key(key));
    // Comparing the whole list also rules out a command sent twice.
    QCOMPARE(client_->commands, std::vector<int>{command});
  }

  // The frame refuses the close event and passes it on as a request; it is for the client to
  // decide.
  void CloseBox_AsksTheClient_AndTheWindowStays() {
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&platform_->Frame()));
    QVERIFY(!platform_->Frame().close());
    QCOMPARE(client_->closes, 1);
    QVERIFY(platform_->Frame().isVisible());
  }

  void PostClose_ReachesTheClientLater() {
    platform_->PostClose();
    // Still 0, because the request is only posted; it arrives once QTRY_COMPARE runs the event
    // loop.
    QCOMPARE(client_->closes, 0);
    QTRY_COMPARE(client_->closes, 1);
  }

  void PostQuit_EndsTheMessageLoop() {
    // Asked before the loop starts, so the request has to wait until exec() runs.
    platform_->PostQuit();
    QTimer guard;
    guard.setSingleShot(true);
    // Keeps a lost quit from hanging the test: after 5 seconds the loop is ended with code 1
    // instead of 0.
    bool guard_fired = false;
    connect(&guard, &QTimer::timeout, [&] {
      guard_fired = true;
      QCoreApplication::exit(1);
    });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!guard_fired);
    // Quitting ends the loop without asking the client to close.
    QCOMPARE(client_->closes, 0);
  }

  void Placement_640By400_100PixelsAboveTheScreenBottom() {
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&platform_->Frame()));
    const QRect frame = platform_->Frame().frameGeometry();
    const QRect screen = platform_->Frame().screen()->geometry();
    QCOMPARE(frame.size(), QSize(640, 400));
    QCOMPARE(frame.left(), screen.left());
    // QRect's bottom() is the last row inside, on both sides, so the difference is the number of
    // free rows: on a screen 768 high, 767 - 667 = 100.
    QCOMPARE(screen.bottom() - frame.bottom(), 100);
    QCOMPARE(platform_->Frame().windowTitle(),
             QStringLiteral("Vemo v2.2s pour OS/2 - [aucun thème chargé]"));
  }

  void PushButton_AtItsProgramPosition_SendsItsId_StaysAtTheBottom() {
    // The rectangle is left, bottom, right, top, with y counted up from the client's lower edge:
    // 80 wide and 40 high.
    QVERIFY(platform_->CreatePushButton(4103, "Quit F3", "", {560, 20, 640, 60}));
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&platform_->Frame()));
    qt::ClientWidget& client = platform_->Frame().Client();
    auto* button = client.findChild<QPushButton*>();
    QCOMPARE(button->text(), QStringLiteral("Quit F3"));
    // Qt counts y downwards, so the top edge at 60 becomes height - 60: with a client 375 high,
    // 315.
    QCOMPARE(button->geometry(), QRect(560, client.height() - 60, 80, 40));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(client_->commands, std::vector<int>{4103});
    platform_->Frame().resize(700, 500);
    // The same distance from the bottom, with the new height. The resize may take effect later,
    // hence the retry.
    QTRY_COMPARE(button->geometry(), QRect(560, client.height() - 60, 80, 40));
  }

  // Where a button lies the client sees no moves: entering the button stands for one.
  void MouseMove_InProgramCoordinates_AndOnEnteringAButton() {
    platform_->CreatePushButton(4096, "Charge", "", {0, 20, 80, 60});
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&platform_->Frame()));
    qt::ClientWidget& client = platform_->Frame().Client();
    // Program row 10 is Qt row height - 1 - 10, as the lowest row is 0 in one system and height -
    // 1 in the other.
    QTest::mouseMove(&client, QPoint(85, client.height() - 1 - 10));
    QTRY_VERIFY(!client_->moves.empty());
    QCOMPARE(client_->moves.back(), (Point{85, 10}));
    client_->moves.clear();
    auto* button = client.findChild<QPushButton*>();
    QTest::mouseMove(button, QPoint(40, 20));
    QTRY_VERIFY(!client_->moves.empty());
    // The button's top is at Qt row height - 60, so its point (40, 20) lies at row height - 40,
    // which is program row 39.
    QCOMPARE(client_->moves.back(), (Point{40, 39}));
    client_->moves.clear();
    // A second move inside the button, which must not be reported: only entering it counts.
    QTest::mouseMove(button, QPoint(50, 25));
    // Then back beside the button: events come in order, so a move the button passed on
    // would come first.
    QTest::mouseMove(&client, QPoint(90, client.height() - 1 - 10));
    QTRY_VERIFY(!client_->moves.empty());
    QCOMPARE(client_->moves.front(), (Point{90, 10}));
  }

  void Paint_GetsTheUpdateAreaInProgramCoordinates() {
    platform_->ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&platform_->Frame()));
    qt::ClientWidget& client = platform_->Frame().Client();
    QTRY_VERIFY(!client_->updates.empty());
    // Drops the paints that came from showing the window, so the next one belongs to the rectangle
    // invalidated here.
    client_->updates.clear();
    platform_->InvalidateRect({0, 0, 100, 19});
    QTRY_VERIFY(!client_->updates.empty());
    const Rect update = client_->updates.back();
    // Turning the rectangle into Qt's coordinates and back must neither shift it nor widen it by a
    // pixel.
    QVERIFY2(update == (Rect{0, 0, 100, 19}),
             qPrintable(QStringLiteral("%1 %2 %3 %4 of %5x%6").arg(update.left).arg(update.bottom)
                            .arg(update.right).arg(update.top).arg(client.width()).arg(client.height())));
    // Grabbing draws the whole client, so this pixel near the top is yellow although it lies
    // outside the strip invalidated above.
    const QImage image = client.grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), QColor(255, 255, 0));
  }

  void Pointer_WaitThenArrow() {
    platform_->SetPointer(Pointer::Wait);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. Asking for Wait twice must not push two, or the single
    // Arrow would leave a wait cursor showing.
    platform_->SetPointer(Pointer::Wait);
    platform_->SetPointer(Pointer::Arrow);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

 private:
  // Made once for the whole class, while the platform and client below are replaced around each
  // test.
  std::unique_ptr<qt::ApplicationSetup> setup_;
  std::unique_ptr<qt::QtPlatform> platform_;
  std::unique_ptr<RecordingClient> client_;
};

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
