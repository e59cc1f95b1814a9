// Every dialog of the program as its template builds it, in the real font: no text is
// clipped, at every zoom too, on a screen too small for the largest, a group box's frame
// lies on its template rectangle, and the cycle chart's dialog holds the chart whatever
// the font.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "dialogs/cycle/cycle_dialog.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/presentation_space.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/template_dialog.h"
#include "stats/cycle_chart.h"

using namespace vemo;
using vemo::qt::TemplateDialog;

// Lets the test tables carry a template by pointer. The macro specialises a Qt template, so it
// must stand outside any namespace and before the first addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(const vemo::DialogTemplate*)

namespace {

class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

// What lies under the item's text when it fits: the widget's own room for it.
QString Clipped(const DialogItem& item, QWidget* widget) {
  // Starts every message. The checks below return at the first text that does not fit, and an
  // empty string means that the item passed.
  const QString where = QStringLiteral("item %1 \"%2\": ").arg(item.id).arg(QString::fromUtf8(item.text.data(), item.text.size()));
  if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
    // A wrapped label is measured by the height its text takes at the present width; one that does
    // not wrap must fit its size hint both ways. A label without text, such as one holding a
    // picture, is not measured.
    const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                         : label->sizeHint().height();
    if (needed > label->height()) return where + QStringLiteral("%1 pixels high, needs %2").arg(label->height()).arg(needed);
    if (!label->wordWrap() && label->sizeHint().width() > label->width()) {
      return where + QStringLiteral("%1 pixels wide, needs %2").arg(label->width()).arg(label->sizeHint().width());
    }
  }
  if (auto* box = qobject_cast<QCheckBox*>(widget); box != nullptr && box->sizeHint().width() > box->width()) {
    return where + QStringLiteral("%1 pixels wide, needs %2").arg(box->width()).arg(box->sizeHint().width());
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    // The & marks a mnemonic and is not drawn, so it is taken out before measuring. Only the bare
    // text is compared with the button's width, without the margins a size hint would add.
    const int text = button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
    if (text > button->width()) return where + QStringLiteral("text %1 pixels, button %2").arg(text).arg(button->width());
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    const int text = group->fontMetrics().horizontalAdvance(group->title());
    if (text > group->width()) return where + QStringLiteral("title %1 pixels, box %2").arg(text).arg(group->width());
  }
  return {};
}

// The rows, within `column` of `image`, that differ from the dialog's ground.
QList<int> DrawnRows(const QImage& image, int column, int from, int to) {
  // Row 1 of the same column serves as the ground, so nothing may be drawn there. Rows come back
  // in ascending order, which lets the caller take the first as the frame's top and the last as
  // its bottom.
  const QRgb ground = image.pixel(column, 1);
  QList<int> rows;
  for (int y = std::max(0, from); y <= std::min(image.height() - 1, to); ++y) {
    if (image.pixel(column, y) != ground) rows << y;
  }
  return rows;
}

}  // namespace

class DialogLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Kept in a member so that the setup lasts through every test; it goes with the test object,
    // before the application that QTEST_MAIN created.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void EveryDialog_TextsWhole_GroupFramesOnTheirRectangles_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    for (const DialogTemplate* dialog :
         {&DescriptorListDialog, &ComponentEditorDialog, &OptionsDialog, &CycleDialog,
          &CreateThemeDialog, &PersonalisationDialog, &DescriptionDialog, &AboutDialog}) {
      QTest::newRow(QByteArray::number(dialog->id).constData()) << dialog;
    }
  }
  void EveryDialog_TextsWhole_GroupFramesOnTheirRectangles() {
    QFETCH(const DialogTemplate*, dialog);
    Idle idle;
    TemplateDialog shown(*dialog, idle, nullptr);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    // Widget coordinates are used below as pixels of this image, which holds at a device pixel
    // ratio of 1.
    const QImage image = shown.grab().toImage();
    for (const DialogItem& item : dialog->items) {
      QWidget* widget = shown.Item(item.id);
      const QString clipped = Clipped(item, widget);
      QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
      if (item.kind != ItemClass::GroupBox) continue;
      // The frame's top and bottom lines, seen in a column clear of the title.
      const QRect area = shown.Place(item.x, item.y, item.cx, item.cy);
      // The scan goes 4 pixels past the rectangle at both ends so that a misplaced frame is found
      // and measured. For a rectangle from row 50 to 90, rows 46 to 94 are read: a top line at 51
      // passes, one at 52 fails. What lies inside the box does not matter, as only the outermost
      // rows are used.
      const QList<int> rows = DrawnRows(image, area.right() - 4, area.top() - 4, area.bottom() + 4);
      QVERIFY2(!rows.isEmpty(), qPrintable(QString::number(item.id)));
      QVERIFY2(std::abs(rows.first() - area.top()) <= 1,
               qPrintable(QStringLiteral("item %1: frame top at %2, rectangle top %3")
                              .arg(item.id).arg(rows.first()).arg(area.top())));
      QVERIFY2(std::abs(rows.last() - area.bottom()) <= 1,
               qPrintable(QStringLiteral("item %1: frame bottom at %2, rectangle bottom %3")
                              .arg(item.id).arg(rows.last()).arg(area.bottom())));
    }
  }

  void EveryDialog_AtEveryZoom_TextsWhole_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<int>("zoom");
    for (const DialogTemplate* dialog :
         {&DescriptorListDialog, &ComponentEditorDialog, &OptionsDialog, &CreateThemeDialog, &PersonalisationDialog,
          &DescriptionDialog, &AboutDialog}) {
      for (const int zoom : {150, 200, 300}) {
        QTest::newRow(QByteArray::number(dialog->id) + ' ' + QByteArray::number(zoom) + " %") << dialog << zoom;
      }
    }
  }
  void EveryDialog_AtEveryZoom_TextsWhole() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(int, zoom);
    Idle idle;
    qt::AppearanceControl appearance;
    // The zoom is set before the dialog follows the control, and the dialog is shown only
    // afterwards, so the sizes measured are the zoomed ones. The control is declared before the
    // dialog and therefore outlives it.
    appearance.Set({.zoom_percent = zoom});
    TemplateDialog shown(*dialog, idle, nullptr);
    shown.FollowAppearance(appearance);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    for (const DialogItem& item : dialog->items) {
      const QString clipped = Clipped(item, shown.Item(item.id));
      QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }
  }

  // The focus starts on the control read first, and Tab walks the controls as they are
  // read, rows from the top and each row from the left, reaching every tab stop once.
  void EveryDialog_FocusStartsAtTheTop_TabFollowsReadingOrder_data() {
    EveryDialog_TextsWhole_GroupFramesOnTheirRectangles_data();
  }
  void EveryDialog_FocusStartsAtTheTop_TabFollowsReadingOrder() {
    QFETCH(const DialogTemplate*, dialog);
    Idle idle;
    TemplateDialog shown(*dialog, idle, nullptr);
    shown.show();
    // Only an active window has a focus widget; without this the walk below would start from null.
    QApplication::setActiveWindow(&shown);
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    std::set<QWidget*> stops;
    for (const DialogItem& item : dialog->items) {
      // Texts, pictures, group boxes and frame lines are left out even if their style carries the
      // tab stop bit, since the walk is expected to reach controls only.
      const bool control = item.kind != ItemClass::Text && item.kind != ItemClass::Bitmap &&
                           item.kind != ItemClass::GroupBox && item.kind != ItemClass::FrameLine;
      if (control && (item.style & ItemTabStop) != 0) stops.insert(shown.Item(item.id));
    }
    QVERIFY(!stops.empty());
    std::vector<QWidget*> walked;
    // The widget is noted before Tab is sent, so the first entry is where the focus started. Two
    // rounds are walked: with stops A, B and C the list should be A, B, C, A, B, C.
    for (std::size_t k = 0; k < 2 * stops.size(); ++k) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus != nullptr);
      walked.push_back(focus);
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    // One round of the cycle, from the control read first: the top-most, then left-most.
    const auto read_first = std::ranges::min_element(walked, [](QWidget* a, QWidget* b) {
      // Geometry is relative to the parent, so this order has a meaning only between widgets of
      // the same parent.
      return std::pair(a->geometry().top(), a->geometry().left()) <
             std::pair(b->geometry().top(), b->geometry().left());
    });
    // Must come before the slice below. min_element gives the first of equal entries, so once this
    // holds read_first is the start of the list and a full round fits after it.
    QCOMPARE(walked.front(), *read_first);
    const std::vector<QWidget*> round(read_first, read_first + static_cast<std::ptrdiff_t>(stops.size()));
    // A stop visited twice or a widget outside the set makes the two sets differ, so each stop
    // must appear exactly once in the round.
    QCOMPARE(std::set<QWidget*>(round.begin(), round.end()), stops);
    for (std::size_t k = 1; k < round.size(); ++k) {
      const QRect before = round[k - 1]->geometry();
      const QRect after = round[k]->geometry();
      // A widget is on a new row only if it starts below the previous one's bottom. After one at
      // left 5, rows 10 to 29, a widget at top 40 is on the next row whatever its left; one at top
      // 12 must have its left beyond 5.
      const bool next_row = after.top() > before.bottom();
      const bool same_row_right = after.top() <= before.bottom() && after.left() > before.left();
      QVERIFY2(next_row || same_row_right,
               qPrintable(QStringLiteral("Tab goes from %1 at (%2, %3) to %4 at (%5, %6)")
                              .arg(QString::fromLatin1(round[k - 1]->metaObject()->className()))
                              .arg(before.left()).arg(before.top())
                              .arg(QString::fromLatin1(round[k]->metaObject()->className()))
                              .arg(after.left()).arg(after.top())));
    }
  }

  // The chart draws in fixed pixels (axes to x 605 and y 400): a small font, as at
  // 72 dpi, must not shrink the dialog under it.
  void CycleChart_SmallFont_DialogHoldsTheWholeChart_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("10 points at 72 dpi") << 10;
    QTest::newRow("7 pixels") << 7;
  }
  void CycleChart_SmallFont_DialogHoldsTheWholeChart() {
    QFETCH(int, pixels);
    const QFont previous = QApplication::font();
    QFont small = previous;
    small.setPixelSize(pixels);
    // The small font must be in force before the dialog is built, since it is the application font
    // that the test varies.
    QApplication::setFont(small);
    CycleTable table;
    ClearCycleTable(table);
    CycleDlgProc chart(SystemFiles(), table, "");
    TemplateDialog shown(CycleDialog, chart, nullptr);
    shown.show();
    // The result is kept rather than verified here: a failing QVERIFY returns at once, and the
    // small font would stay set for the tests that follow.
    const bool exposed = QTest::qWaitForWindowExposed(&shown);
    const QImage image = shown.grab().toImage();
    QApplication::setFont(previous);
    QVERIFY(exposed);
    QVERIFY2(shown.width() >= ChartClientSize.width && shown.height() >= ChartClientSize.height,
             qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
    // The axes' far ends, in black (rows counted from the bottom).
    const auto black = [&image](int x, int y) {
      // Chart rows count up from the bottom, image rows down from the top: in an image 450 high,
      // chart row 400 is image row 49. The size check above comes first because pixel needs
      // coordinates inside the image.
      return image.pixel(x, image.height() - 1 - y) == qRgb(0, 0, 0);
    };
    QVERIFY(black(OriginX + PlotWidth, OriginY));
    QVERIFY(black(OriginX, OriginY + PlotHeight));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(DialogLayoutTest)
#include "dialog_layout_test.moc"
