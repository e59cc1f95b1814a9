// Qt's own small parts at the zoom in force, offscreen on a 1920 x 1080 screen: the check
// boxes and scroll bars of a zoomed dialog, the message boxes' text and icon and the file
// dialog's text and icons grow with the zoom, as the text beside them does.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

#include "dialogs/component_editor/component_editor_items.h"
#include "dialogs/options/options_items.h"
#include "dialogs/templates.h"
#include "platform/platform.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"

using namespace vemo;
using vemo::qt::test::ModalWatcher;

namespace {

// Measures Qt's own widgets without zoom, then again under a platform whose appearance is set to
// the row's zoom, and expects the second size to be the first one scaled. The reference sizes come
// from dialogs that never follow an appearance, a throwaway message box or the application's
// style. Modal windows block their caller, so their checks are handed to a watcher before the call
// that opens them. Every data-driven test runs over the same four zooms, 100 being the row where
// nothing may change.
class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

// `size` at the program's own font, `zoom` percent larger, as the style rounds it.
int Zoomed(int size, int zoom) { return static_cast<int>(std::lround(size * zoom / 100.0)); }

// Asks the box's own style, with an option filled from the box, so the answer includes any scaling
// that applies to this widget.
int IndicatorWidth(const QCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  return box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).width();
}

}  // namespace

class ZoomedPartsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Held as a member so that the setup lasts through all the tests, not just this slot.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Dialog_CheckBoxesAndScrollBars_GrowWithTheZoom_data() {
    QTest::addColumn<int>("zoom");
    for (const int zoom : {100, 150, 200, 300}) QTest::newRow(QByteArray::number(zoom).constData()) << zoom;
  }
  void Dialog_CheckBoxesAndScrollBars_GrowWithTheZoom() {
    QFETCH(int, zoom);
    Idle idle;
    // These two never call FollowAppearance, so they keep the unzoomed sizes to compare with.
    qt::TemplateDialog plain_options(OptionsDialog, idle, nullptr);
    qt::TemplateDialog plain_editor(ComponentEditorDialog, idle, nullptr);
    // Declared before the dialogs that follow its appearances, so it is destroyed after them.
    qt::QtPlatform platform("test");
    platform.Appearances().Set({.zoom_percent = zoom});
    qt::TemplateDialog options(OptionsDialog, idle, nullptr);
    options.FollowAppearance(platform.Appearances());
    qt::TemplateDialog editor(ComponentEditorDialog, idle, nullptr);
    editor.FollowAppearance(platform.Appearances());

    const auto& plain_box = *qobject_cast<QCheckBox*>(plain_options.Item(ConfirmLearningBox));
    const auto& box = *qobject_cast<QCheckBox*>(options.Item(ConfirmLearningBox));
    QCOMPARE(IndicatorWidth(box), Zoomed(IndicatorWidth(plain_box), zoom));
    // The box holds its text and its larger indicator.
    QVERIFY(box.height() >= box.sizeHint().height());

    // The plain editor is never shown, so its bar has no laid-out width; its size hint serves as
    // the reference below.
    const QScrollBar& plain_bar = *qobject_cast<QPlainTextEdit*>(plain_editor.Item(EditorControl))->verticalScrollBar();
    const QScrollBar& bar = *qobject_cast<QPlainTextEdit*>(editor.Item(EditorControl))->verticalScrollBar();
    // The bar gets its real width only when the shown editor is laid out.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(bar.width(), Zoomed(plain_bar.sizeHint().width(), zoom));
  }

  // Called as an ordinary function, it adds the same zoom rows to this test's table.
  void MessageBox_TextAndIcon_GrowWithTheZoom_data() { Dialog_CheckBoxesAndScrollBars_GrowWithTheZoom_data(); }
  void MessageBox_TextAndIcon_GrowWithTheZoom() {
    QFETCH(int, zoom);
    const int icon = QMessageBox(QMessageBox::Question, {}, {}).iconPixmap().width();
    qt::QtPlatform platform("test");
    platform.Appearances().Set({.zoom_percent = zoom});
    ModalWatcher watcher;
    watcher.Expect<QMessageBox>("message box", [&](QMessageBox* box) {
      QCOMPARE(box->font().pointSizeF(), qt::ProgramFontPoints * zoom / 100);
      QCOMPARE(box->icon(), QMessageBox::Question);
      // Qt's internal object name for the label holding the icon.
      auto* picture = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
      QVERIFY(picture != nullptr);
      QCOMPARE(picture->pixmap().width(), Zoomed(icon, zoom));
      // A child with a font set of its own would not inherit the box's, so each one is checked.
      for (QWidget* child : box->findChildren<QWidget*>()) {
        QCOMPARE(child->font().pointSizeF(), qt::ProgramFontPoints * zoom / 100);
      }
      // Escape stands for No in a box with Yes and No, hence the MBID_NO expected below.
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(platform.MessageBox("Etes vous certains ?", "Quitter Vemo v2.2s", 0, MB_MOVEABLE | MB_QUERY | MB_YESNO),
             MBID_NO);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

  void FileDialog_TextAndIcons_GrowWithTheZoom_WithinTheScreen_data() {
    Dialog_CheckBoxesAndScrollBars_GrowWithTheZoom_data();
  }
  void FileDialog_TextAndIcons_GrowWithTheZoom_WithinTheScreen() {
    QFETCH(int, zoom);
    QTemporaryDir folder;
    const int icon = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    qt::QtPlatform platform("test");
    platform.Appearances().Set({.zoom_percent = zoom});
    ModalWatcher watcher;
    watcher.Expect<QFileDialog>("file dialog", [&](QFileDialog* dialog) {
      QCOMPARE(dialog->font().pointSizeF(), qt::ProgramFontPoints * zoom / 100);
      // Qt's internal name for the file list, found only in Qt's own dialog, not in a native one.
      auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
      QVERIFY(files != nullptr);
      // The size the list draws its icons at, having none of its own.
      QVERIFY(!files->iconSize().isValid());
      // The list is passed along because a style may answer differently for each widget.
      QCOMPARE(files->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, files), Zoomed(icon, zoom));
      // Retried, since the window's place and frame may settle only after it is shown.
      QTRY_VERIFY(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
      // Cancelling makes ChooseFile return no value, as checked below.
      dialog->reject();
    });
    QVERIFY(!platform.ChooseFile("Chargement d'un thème", "*.").has_value());
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ZoomedPartsTest)
#include "zoomed_parts_test.moc"
