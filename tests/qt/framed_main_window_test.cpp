// The main window at 100 % under a window manager (openbox), as users see it: its frame,
// title bar included, 400 high and 100 pixels above the screen's bottom, its client
// 640 x 375, drawn pixel for pixel as its picture.
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/window_placement.h"
#include "qt/window_session.h"

using namespace vemo;
using namespace vemo::qt::test;

class FramedMainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void At100Percent_Frame640By400_Client640By375_AsItsPicture() {
    const QImage reference(QStringLiteral(VEMO_SOURCE_DIR "/tests/qt/data/main-window-framed-100.png"));
    QVERIFY(!reference.isNull());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY_WITH_TIMEOUT(!qt::FrameMargins(frame).isNull(), 10000);
    // Sized again once the manager has told its frame: the title bar and the borders
    // above and below come off the 400 pixels; the client keeps the 640 its layout is
    // fixed for, the side borders beside it.
    QTRY_COMPARE(frame.size(), QSize(640, 375));
    const QMargins borders = qt::FrameMargins(frame);
    QCOMPARE(frame.frameGeometry().size(), QSize(640 + borders.left() + borders.right(), 400));
    const QRect screen = frame.screen()->geometry();
    QCOMPARE(frame.frameGeometry().left(), screen.left());
    QCOMPARE(screen.bottom() - frame.frameGeometry().bottom(), 100);
    // Every part of the layout drawn: the status lines in colour on the "bleu" background,
    // the help bar showing a button's text.
    Program& program = session.program;
    program.window.BackgroundColourIndex = 3;
    program.status.SetColours(CLR_DARKBLUE, CLR_RED, CLR_DARKGREEN, CLR_NEUTRAL);
    program.status.SetStatusLines("réseau dans un état aléatoire", "symbole inconnu : Pré", "généralisation", "fin");
    session.window.MouseMove(200, 40);
    // The screen's pointer, wherever the manager's placing left it, away from the
    // window: no button may be drawn hovered.
    QCursor::setPos(screen.right(), screen.top());
    QTRY_VERIFY(std::ranges::none_of(frame.findChildren<QPushButton*>(),
                                     [](const QPushButton* button) { return button->underMouse(); }));
    frame.Client().repaint();
    const QImage drawn = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (drawn != reference.convertToFormat(QImage::Format_RGB32)) {
      const QString kept = QStringLiteral(VEMO_BINARY_DIR "/main-window-framed-100.png");
      drawn.save(kept);
      QFAIL(qPrintable(QStringLiteral("the window differs from its picture; as drawn: ") + kept));
    }
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(FramedMainWindowTest)
#include "framed_main_window_test.moc"
