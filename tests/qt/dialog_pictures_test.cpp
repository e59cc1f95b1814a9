// Every dialog and message box at the default zoom, run as the program runs it, drawn
// pixel for pixel as its picture: what the zoom and the names add leaves them as they were.
#include <QApplication>
#include <QMessageBox>
#include <QtTest>
#include <memory>

#include "dialogs/cycle/cycle_dialog.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"

using namespace vemo;
using vemo::qt::test::ModalWatcher;

// Runs eight dialog templates and two message boxes through QtPlatform, grabs each while it is
// open and compares it with a stored picture. The data slots build the rows. Each test registers a
// ModalWatcher callback before the modal call, because that call returns only once the callback
// has closed the window. The callback leaves its finding in a string that is checked after the
// call. The metatype declaration lets a template pointer serve as a test column.
Q_DECLARE_METATYPE(const vemo::DialogTemplate*)

namespace {

// Stands in as the procedure of the dialogs that need no contents of their own for the picture.
class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

// Compares `window`, grabbed, with tests/qt/data/NAME.png; what it drew is kept beside
// the tests when it differs.
QString DiffersFromPicture(QWidget& window, const QString& name) {
  // A missing file gives a null image, which counts as a difference, so a new dialog fails but
  // leaves its drawing behind.
  const QImage reference(QStringLiteral(VEMO_SOURCE_DIR "/tests/qt/data/") + name + QStringLiteral(".png"));
  // QImage equality also compares the pixel format, so both sides are brought to RGB32 first.
  const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (!reference.isNull() && drawn == reference.convertToFormat(QImage::Format_RGB32)) return {};
  const QString kept = QStringLiteral(VEMO_BINARY_DIR "/") + name + QStringLiteral(".png");
  drawn.save(kept);
  return name + QStringLiteral(" differs from its picture; as drawn: ") + kept;
}

}  // namespace

class DialogPicturesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Held in a member so that it lasts through the later slots.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    // An entry's cursor that never blinks: drawn the same however late the grab comes.
    QApplication::setCursorFlashTime(0);
  }

  void EveryDialog_AtTheDefaultZoom_AsItsPicture_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    // The rows hold addresses, not copies: the test recognises CycleDialog by its address.
    for (const DialogTemplate* dialog :
         {&DescriptorListDialog, &ComponentEditorDialog, &OptionsDialog, &CycleDialog, &CreateThemeDialog,
          &PersonalisationDialog, &DescriptionDialog, &AboutDialog}) {
      QTest::newRow(QByteArray::number(dialog->id).constData()) << dialog;
    }
  }
  void EveryDialog_AtTheDefaultZoom_AsItsPicture() {
    QFETCH(const DialogTemplate*, dialog);
    CycleTable table;
    ClearCycleTable(table);
    CycleDlgProc chart(SystemFiles(), table, "");
    Idle idle;
    // The two arms have different types, and the cast gives them DialogProc as their common one.
    DialogProc& procedure = dialog == &CycleDialog ? static_cast<DialogProc&>(chart) : idle;
    QString failure;
    ModalWatcher watcher;
    watcher.Expect<qt::TemplateDialog>("dialog", [&](qt::TemplateDialog* shown) {
      // A template with id 12 is compared with dialog-12-100.png.
      failure = DiffersFromPicture(*shown, QStringLiteral("dialog-%1-100").arg(dialog->id));
      shown->Dismiss(1);
    });
    qt::QtPlatform platform("test");
    platform.RunDialog(*dialog, procedure);
    // Checked first: had the dialog never appeared, `failure` would be empty and the next check
    // would pass.
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  void MessageBoxes_AtTheDefaultZoom_AsTheirPictures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // The rows cast their style to uint because QtTest requires a value of the column's own type.
    QTest::addColumn<uint>("style");
    QTest::addColumn<QString>("picture");
    QTest::newRow("question") << QStringLiteral("Etes vous certains ?") << QStringLiteral("Quitter Vemo v2.2s")
                              << uint(MB_MOVEABLE | MB_QUERY | MB_YESNO) << QStringLiteral("message-question-100");
    QTest::newRow("warning") << QStringLiteral("Le fichier n'a pas pu être écrit.") << QStringLiteral("Attention")
                             << uint(MB_MOVEABLE | MB_WARNING | MB_OK) << QStringLiteral("message-warning-100");
  }
  void MessageBoxes_AtTheDefaultZoom_AsTheirPictures() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(uint, style);
    QFETCH(QString, picture);
    QString failure;
    ModalWatcher watcher;
    watcher.Expect<QMessageBox>("message box", [&](QMessageBox* box) {
      failure = DiffersFromPicture(*box, picture);
      // Escape ends the modal call; its answer is ignored, as only the picture matters here.
      QTest::keyClick(box, Qt::Key_Escape);
    });
    qt::QtPlatform platform("test");
    platform.MessageBox(text.toStdString(), title.toStdString(), 0, style);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

// Creates the QApplication before the test object, so initTestCase can rely on qApp.
QTEST_MAIN(DialogPicturesTest)
#include "dialog_pictures_test.moc"
