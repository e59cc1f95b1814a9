// The main window from the keyboard: the focused button shows its focus frame from the
// start, before any Tab, and the help bar shows the help text of the button Tab or
// Shift+Tab brings the focus to, the pointer entering a button still showing that one's.
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/button_row.h"
#include "app/main_window_paint.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/qt_text.h"
#include "qt/window_session.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// What the help bar shows now: the last of the client's painted texts.
QString HelpBarText(qt::MainFrame& frame) {
  const std::vector<ReadableText>& texts = frame.Client().Texts();
  if (texts.empty() || texts.back().role != ReadableRole::HelpBar) return QStringLiteral("<no help bar>");
  return qt::ToQString(texts.back().text);
}

QString HelpTextOfButton(int index) { return qt::ToQString(ButtonHelpTexts[static_cast<std::size_t>(index) + 1]); }

}  // namespace

class KeyboardFocusTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp)); }

  void FocusedButton_DrawsItsFocusFrame_BeforeAnyTab() {
    WindowSession session;
    QVERIFY(session.Start());
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(button != nullptr);
    QCOMPARE(button->text().remove(QLatin1Char('&')), QStringLiteral("Charge"));
    const QImage focused = button->grab().toImage();
    button->clearFocus();
    QVERIFY2(button->grab().toImage() != focused, "the focused button is drawn as one without the focus");
    // The focus the window gives at start shows no help text: the help bar stays empty.
    QCOMPARE(HelpBarText(session.Frame()), QString());
  }

  // Keys from the start, the focus on "Charge": the help text of the button they reach.
  void HelpBar_FollowsTheFocusTabGives_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("button");
    QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << 1;
    QTest::newRow("Tab three times") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab} << 3;
    QTest::newRow("Shift+Tab, round to the last") << QList<int>{Qt::Key_Backtab} << 7;
    QTest::newRow("Tab, then Shift+Tab back to the first") << QList<int>{Qt::Key_Tab, Qt::Key_Backtab} << 0;
  }
  void HelpBar_FollowsTheFocusTabGives() {
    QFETCH(QList<int>, keys);
    QFETCH(int, button);
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    for (const int key : keys) {
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                      key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget(), CommandButton(frame, qt::ToQString(ButtonLabels[static_cast<std::size_t>(button)])));
    QCOMPARE(HelpBarText(frame), HelpTextOfButton(button));
  }

  // The pointer entering a button shows its text over the focus's, and Tab shows the
  // next button's again.
  void HelpBar_PointerEnteringAButtonWinsOverTheFocus_TabAfterwards() {
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(HelpBarText(frame), HelpTextOfButton(1));
    QPushButton* cycles = CommandButton(frame, QStringLiteral("Cycles"));
    QEnterEvent enter(QPointF(5, 5), cycles->mapTo(&frame, QPointF(5, 5)), cycles->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(cycles, &enter);
    QCOMPARE(HelpBarText(frame), HelpTextOfButton(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(HelpBarText(frame), HelpTextOfButton(2));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(KeyboardFocusTest)
#include "keyboard_focus_test.moc"
