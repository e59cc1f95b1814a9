// Dialogs of the Qt backend: templates become widgets placed from dialog units,
// buttons, Escape and the close box reach the procedure, texts come back; message
// boxes show French buttons and answer MBID_ values; the file dialog lists only names
// without extension; help instances load or refuse their library.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "platform/presentation_space.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/help_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/theme_file_dialog.h"
#include "qt/modal_watcher.h"

using namespace vemo;
using vemo::qt::TemplateDialog;
using vemo::qt::test::ModalWatcher;

namespace {

// Drives template dialogs, message boxes, the theme file dialog and help windows as a user would,
// and checks what comes back to the program. In the modal tests a ModalWatcher callback is
// registered first, then the blocking call is made; the callback inspects the widgets, types or
// clicks, and closes the window so that the call returns. For template dialogs, RecordingProc
// keeps what it read from the items, since they are looked at while the dialog is still open. The
// help tests are not modal and work through instance numbers. In these rows the numbers after the
// text are x, y, width and height in dialog units, y counted up from the bottom.
constexpr DialogItem Items[] = {
    {ItemClass::MultiLineEdit, 101, ";", 11, 50, 224, 24, ItemTabStop | EditWordWrap | EditBorder | EditVScroll},
    {ItemClass::PushButton, 1, "~OK", 13, 12, 40, 14, ItemTabStop | ItemDefault},
    {ItemClass::PushButton, 2, "~Annuler", 81, 11, 40, 14, ItemTabStop},
    {ItemClass::CheckBox, 3, "Epsilon /10", 130, 30, 100, 10, ItemTabStop},
    {ItemClass::EntryField, 4, "nom", 130, 12, 60, 8, ItemTabStop | EntryMargin},
    {ItemClass::ListBox, 5, "", 200, 10, 40, 30, ItemTabStop},
    {ItemClass::Text, 6, "Vemo réseau", 10, 30, 100, 8, TextCentre},
};
// 248 by 84 is the size in dialog units that the placement test multiplies out. OK, at y 12 and 14
// high, spans units 12 to 26 from the bottom.
const DialogTemplate Sample = {100, "Donnez votre liste", 88, 44, 248, 84,
                               FrameTitleBar | FrameSysMenu, Items};

// Records every command; dismisses on OK, and on Cancel only once allowed to.
class RecordingProc final : public DialogProc {
 public:
  // Gives the list box rows 0 and 1, so that choosing row 1 differs from choosing the first.
  void Init(DialogWindow& dialog) override {
    dialog.InsertListItem(5, "blanc");
    dialog.InsertListItem(5, "jaune");
  }
  // Records the id before deciding anything, so a command that is then ignored still counts.
  void Command(DialogWindow& dialog, int id) override {
    commands.push_back(id);
    if (id == DID_OK) {
      // The items are read before Dismiss, while the dialog is still running.
      text = dialog.ItemText(101);
      checked = dialog.IsChecked(3);
      entry = dialog.ItemText(4);
      selection = dialog.ListSelection(5);
      // Dismissing is what lets RunDialog return to the test.
      dialog.Dismiss(1);
    } else if (id == DID_CANCEL && cancel_allowed) {
      dialog.Dismiss(1);
    }
  }
  // Paints only when a test asks for it; otherwise it returns false and draws nothing.
  bool Paint(DialogWindow&, PresentationSpace& ps) override {
    if (!paints) return false;
    ps.FillRect(ps.WindowRect(), CLR_RED);
    return true;
  }
  std::vector<int> commands;
  bool cancel_allowed = true;
  bool paints = false;
  std::string text, entry;
  bool checked = false;
  // -2 is no row number, so a selection that was never read cannot pass for a real one.
  int selection = -2;
};

// Finds an item by its template id. The cast to TemplateDialog is unchecked, so `dialog` must be
// one; the cast to T is checked and gives null when the item is a widget of another class.
template <class T>
T* ItemOf(QWidget* dialog, int id) {
  return qobject_cast<T*>(static_cast<TemplateDialog*>(dialog)->Item(id));
}

// Sorted, so that a comparison does not depend on the order in which the box hands out its
// buttons. The expected list must be sorted too.
QStringList ButtonTexts(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* button : box->buttons()) texts << button->text();
  texts.sort();
  return texts;
}

}  // namespace

// QtTest runs initTestCase first, then the slots in the order they are declared; a slot whose name
// ends in _data supplies the rows for its namesake.
class DialogsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    // The message box tests expect French labels. A failure here makes QtTest skip the remaining
    // tests instead of failing them one by one.
    QVERIFY(setup_->TranslationsLoaded());
  }

  // Fills the items by keyboard, mouse and setters, presses OK, and then compares what
  // RecordingProc read with what was entered.
  void Template_ButtonsAndFields_AreReadBackOnOk() {
    RecordingProc proc;
    ModalWatcher watcher;
    watcher.Expect<TemplateDialog>("dialog 100", [](TemplateDialog* dialog) {
      auto* editor = ItemOf<QPlainTextEdit>(dialog, 101);
      QVERIFY(editor != nullptr);
      QCOMPARE(editor->toPlainText(), QStringLiteral(";"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Donnez votre liste"));
      // The template's "~" mark becomes Qt's "&", so "~Annuler" reads "&Annuler".
      QCOMPARE(ItemOf<QPushButton>(dialog, 2)->text(), QStringLiteral("&Annuler"));
      QCOMPARE(ItemOf<QLabel>(dialog, 6)->text(), QStringLiteral("Vemo réseau"));
      editor->setFocus();
      // With everything selected, the first key typed replaces the initial ";".
      editor->selectAll();
      QTest::keyClicks(editor, QStringLiteral("/2;"));
      // Return must start a new line in the editor; if it pressed the default button, the dialog
      // would end before the rest is typed.
      QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, QStringLiteral("/3;"));
      editor->insertPlainText(QStringLiteral("é"));
      ItemOf<QCheckBox>(dialog, 3)->click();
      ItemOf<QLineEdit>(dialog, 4)->setText(QStringLiteral("thème"));
      ItemOf<QListWidget>(dialog, 5)->setCurrentRow(1);
      // The click sends command 1, whose handler reads the items and dismisses the dialog.
      ItemOf<QPushButton>(dialog, 1)->click();
    });
    qt::QtPlatform platform("test");
    platform.RunDialog(Sample, proc);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    // A single command: ticking the check box, changing the entry and selecting a row sent none of
    // their own.
    QCOMPARE(proc.commands, std::vector<int>{1});
    // The line break comes back as "\n", and the accented letter is kept.
    QCOMPARE(proc.text, std::string("/2;\n/3;é"));
    QVERIFY(proc.checked);
    QCOMPARE(proc.entry, std::string("thème"));
    QCOMPARE(proc.selection, 1);
  }

  // Escape and the close box are only requests: each sends command 2, and the dialog ends only if
  // the procedure dismisses it.
  void Template_IgnoredEscape_LeavesTheDialogOpen_CloseBoxSendsCancel() {
    RecordingProc proc;
    proc.cancel_allowed = false;
    ModalWatcher watcher;
    watcher.Expect<TemplateDialog>("dialog", [&](TemplateDialog* dialog) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      QVERIFY(dialog->isVisible());
      // close() returns false when the widget refuses the close event.
      QVERIFY(!dialog->close());
      QVERIFY(dialog->isVisible());
      // From here the same key press is answered with Dismiss, which ends the dialog.
      proc.cancel_allowed = true;
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    qt::QtPlatform platform("test");
    platform.RunDialog(Sample, proc);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    // One entry each for the ignored Escape, the refused close and the accepted Escape.
    QCOMPARE(proc.commands, (std::vector<int>{2, 2, 2}));
  }

  void Template_DialogUnits_FollowTheFont_OriginBottomLeft() {
    RecordingProc proc;
    ModalWatcher watcher;
    watcher.Expect<TemplateDialog>("dialog", [](TemplateDialog* dialog) {
      // Taken from the dialog's own font, so the expected pixels hold whatever font the machine
      // supplies.
      const qt::DialogUnits units = qt::DialogUnitsOf(dialog->font());
      QCOMPARE(dialog->width(), static_cast<int>(std::lround(248 * units.horizontal)));
      QCOMPARE(dialog->height(), static_cast<int>(std::lround(84 * units.vertical)));
      const QRect ok = ItemOf<QPushButton>(dialog, 1)->geometry();
      QCOMPARE(ok.left(), static_cast<int>(std::lround(13 * units.horizontal)));
      // The width is the distance between two rounded edges, not a rounded width. OK runs from
      // unit 13 to 53: at 1.26 pixels a unit the edges are 16 and 67, giving 51, while 40 units
      // rounded alone would give 50.
      QCOMPARE(ok.width(), static_cast<int>(std::lround(53 * units.horizontal)) -
                               static_cast<int>(std::lround(13 * units.horizontal)));
      // y 12..26 up from the bottom: the button's bottom edge is 12 units above the dialog's.
      QCOMPARE(dialog->height() - (ok.top() + ok.height()),
               static_cast<int>(std::lround(12 * units.vertical)));
      // The editor (y 50) stands above the buttons (y 12).
      QVERIFY(ItemOf<QPlainTextEdit>(dialog, 101)->geometry().bottom() < ok.top());
      dialog->Dismiss(1);
    });
    qt::QtPlatform platform("test");
    platform.RunDialog(Sample, proc);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

  // The procedure fills the whole dialog red; the background must show it and the button must
  // still cover it.
  void Template_ProcedurePaints_BeneathTheChildren() {
    RecordingProc proc;
    proc.paints = true;
    ModalWatcher watcher;
    watcher.Expect<TemplateDialog>("dialog", [](TemplateDialog* dialog) {
      const QImage image = dialog->grab().toImage();
      // Near the top left corner, where no item of the template lies.
      QCOMPARE(image.pixelColor(2, 2), QColor(255, 0, 0));
      const QRect ok = ItemOf<QPushButton>(dialog, 1)->geometry();
      QVERIFY(image.pixelColor(ok.center()) != QColor(255, 0, 0));
      dialog->Dismiss(1);
    });
    qt::QtPlatform platform("test");
    platform.RunDialog(Sample, proc);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

  // Each row gives a style, the labels and icon it must show, a key to press and the MBID_ value
  // that key must produce.
  void MessageBox_ButtonsInFrench_AnswerMbid_data() {
    QTest::addColumn<uint>("style");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("icon");
    const uint yesno = MB_MOVEABLE | MB_QUERY | MB_YESNO;
    // The box has no Cancel button, yet Escape must still close it, with the negative answer.
    QTest::newRow("yes/no, Escape is No")
        << yesno << QStringList{"&Non", "&Oui"} << int(Qt::Key_Escape) << MBID_NO
        << int(QMessageBox::Question);
    QTest::newRow("yes/no, Enter is Yes")
        << yesno << QStringList{"&Non", "&Oui"} << int(Qt::Key_Return) << MBID_YES
        << int(QMessageBox::Question);
    const uint okcancel = MB_MOVEABLE | MB_INFORMATION | MB_OKCANCEL;
    QTest::newRow("ok/cancel, Escape is Cancel")
        << okcancel << QStringList{"OK", "Annuler"} << int(Qt::Key_Escape) << MBID_CANCEL
        << int(QMessageBox::Information);
    QTest::newRow("ok/cancel, Enter is OK")
        << okcancel << QStringList{"OK", "Annuler"} << int(Qt::Key_Return) << MBID_OK
        << int(QMessageBox::Information);
    // With a single button Escape gives that button's answer: MBID_CANCEL here, MBID_OK in the
    // next row.
    QTest::newRow("cancel alone")
        << uint(MB_MOVEABLE | MB_ERROR | MB_CANCEL) << QStringList{"Annuler"}
        << int(Qt::Key_Escape) << MBID_CANCEL << int(QMessageBox::Critical);
    QTest::newRow("ok alone") << uint(MB_MOVEABLE | MB_WARNING | MB_OK) << QStringList{"OK"}
                              << int(Qt::Key_Escape) << MBID_OK << int(QMessageBox::Warning);
  }
  void MessageBox_ButtonsInFrench_AnswerMbid() {
    QFETCH(uint, style);
    QFETCH(QStringList, buttons);
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(int, icon);
    // Brought to the order ButtonTexts uses: "OK", "Annuler" becomes "Annuler", "OK".
    buttons.sort();
    ModalWatcher watcher;
    watcher.Expect<QMessageBox>("message box", [&](QMessageBox* box) {
      QCOMPARE(ButtonTexts(box), buttons);
      QCOMPARE(box->text(), QStringLiteral("Etes vous certains ?"));
      QCOMPARE(box->windowTitle(), QStringLiteral("Quitter Vemo v2.2s"));
      QCOMPARE(int(box->icon()), icon);
      QTest::keyClick(box, Qt::Key(key));
    });
    qt::QtPlatform platform("test");
    // The callback runs inside this call, while the box is open; its key press decides the value
    // compared.
    QCOMPARE(platform.MessageBox("Etes vous certains ?", "Quitter Vemo v2.2s", QuitBoxId, style),
             answer);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

  // A theme without its description shows by its symbols file; one with it, by it alone.
  void FileDialog_ListsNamesWithoutExtension_ReturnsTheFullPath() {
    QTemporaryDir folder;
    // PIECES hides PIECES.SYM; OISEAUX.SYM shows because no plain OISEAUX exists; the .LST files
    // never show, nor does .SYM, which has no name before its dot. The folder "sous" made below
    // shows itself and hides sous.SYM.
    for (const char* name : {"PIECES", "PIECES.SYM", "PIECES.LST", "OISEAUX.SYM", "OISEAUX.LST", ".SYM", "sous.SYM"}) {
      QFile file(folder.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sous")));
    const QString previous = QDir::currentPath();
    // The dialog is opened on the current directory, so the test moves there and goes back
    // afterwards.
    QDir::setCurrent(folder.path());
    // The temporary path may lead through a symbolic link; the canonical form makes the comparison
    // of the chosen file independent of that.
    const QString root = QDir(folder.path()).canonicalPath();

    QStringList listed;
    ModalWatcher watcher;
    // Ready once the file system model has read the folder.
    watcher.Expect(
        "file dialog",
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          // Not ready yet, or another kind of window: the callback must not run.
          if (dialog == nullptr || dialog->proxyModel() == nullptr) return false;
          auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
          // Rows are read through the proxy, since it holds the filtered view; the folder's index
          // in the source model has to be mapped first.
          const QModelIndex at = dialog->proxyModel()->mapFromSource(files->index(root));
          // The check can run more than once, so names from an earlier try are dropped.
          listed.clear();
          for (int row = 0; row < dialog->proxyModel()->rowCount(at); ++row) {
            listed << dialog->proxyModel()->index(row, 0, at).data().toString();
          }
          // Three names are expected. More would also count as ready, and then fail the exact
          // comparison below.
          return listed.size() >= 3;
        },
        [&](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          QCOMPARE(dialog->windowTitle(), QStringLiteral("Chargement d'un thème"));
          // As a user types the name and presses Enter.
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          QVERIFY(name != nullptr);
          QTest::keyClicks(name, QStringLiteral("PIECES"));
          QTest::keyClick(name, Qt::Key_Return);
        });
    const std::optional<QString> chosen =
        qt::ChooseFileName(nullptr, QStringLiteral("Chargement d'un thème"), QStringLiteral("*."),
                           QDir::currentPath(), 1.0);
    // Restored before the checks, because a failing one leaves the function at once and later
    // tests would run in the deleted folder.
    QDir::setCurrent(previous);
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
    listed.sort();
    QCOMPARE(listed, (QStringList{"OISEAUX.SYM", "PIECES", "sous"}));
    // The bare name typed must come back joined to the folder, as an absolute path.
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(*chosen).canonicalFilePath(), root + QStringLiteral("/PIECES"));
    QVERIFY(QFileInfo(*chosen).isAbsolute());
  }

  // Cancelling gives an empty optional, which a caller can tell apart from an empty name.
  void FileDialog_Cancelled_ReturnsNothing() {
    ModalWatcher watcher;
    watcher.Expect<QFileDialog>("file dialog", [](QFileDialog* dialog) { dialog->reject(); });
    QVERIFY(!qt::ChooseFileName(nullptr, QStringLiteral("x"), QStringLiteral("*."), QDir::currentPath(), 1.0).has_value());
    QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  }

  void Help_MissingLibrary_GivesNoInstance() {
    qt::QtPlatform platform("test");
    // 0 means that no instance was created.
    QCOMPARE(platform.CreateHelpInstance("/nonexistent/vemo22.hlp", "Aide"), 0);
    // Here the sense is reversed: a non-zero result reports the failure, as no instance 7 was ever
    // created.
    QVERIFY(platform.ShowHelpContents(7) != 0);
  }

  // Follows one instance through its life: created from a file, associated, shown, then destroyed,
  // after which its number is refused.
  void Help_Library_ShownInItsWindow_UntilDestroyed() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("aide.hlp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><meta charset=\"utf-8\"></head><body>"
               "<a href=\"#fin\">fin</a><h1>Généralités</h1><a name=\"fin\">Dernière</a>"
               "</body></html>");
    // Closing flushes the text to disk before the library is opened by its path.
    file.close();
    qt::QtPlatform platform("test");
    const int instance = platform.CreateHelpInstance(path.toStdString(), "Aide de Vemo");
    QVERIFY(instance != 0);
    QVERIFY(platform.AssociateHelpInstance(instance));
    QCOMPARE(platform.ShowHelpContents(instance), 0);
    QWidget* window = platform.Help(instance)->Window();
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Aide de Vemo"));
    auto* browser = window->findChild<QTextBrowser*>();
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Généralités")));
    // A link to an anchor stays in the same document.
    browser->setSource(QUrl(QStringLiteral("#fin")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Dernière")));
    // A QPointer turns null when its widget is deleted, so the check after DestroyHelpInstance
    // proves that the window is gone already, not merely hidden or due for deletion later.
    QPointer<QWidget> watched(window);
    platform.DestroyHelpInstance(instance);
    QVERIFY(watched.isNull());
    QVERIFY(!platform.AssociateHelpInstance(instance));
  }

  void Help_TheProgramsLibrary_IsFound() {
    qt::QtPlatform platform("test");
    // A bare file name, unlike the full path above: the platform has to find the library by
    // itself.
    QVERIFY(platform.CreateHelpInstance("vemo22.hlp", "Aide") != 0);
  }

 private:
  // Created in initTestCase, because it needs the running QApplication, and shared by the tests of
  // this class.
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
