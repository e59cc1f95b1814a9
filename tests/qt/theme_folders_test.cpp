// The user's themes folder and the theme dialog's memory, in a home of this program's own
// made fresh for each run: the documents folder the desktop names, the samples copied
// there on the first start, the file dialog opening there, then in the last folder used,
// also after a restart.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/theme_folder_notes.h"
#include "platform/qt/application_setup.h"
#include "qt/modal_watcher.h"
#include "qt/window_session.h"
#include "support/theme_files.h"

namespace vemo {
namespace {

using qt::test::ModalWatcher;
using qt::test::Press;
using qt::test::VerifyAnswered;
using qt::test::WindowSession;

// F5; checks the folder the dialog opens in, then types `name` and Enter, or cancels
// when `name` is empty.
void ChooseInDialog(qt::MainFrame& frame, const QString& expected_folder, const QString& name) {
  ModalWatcher watcher;
  watcher.Expect<QFileDialog>("the file dialog", [&](QFileDialog* dialog) {
    QCOMPARE(QDir::cleanPath(dialog->directory().absolutePath()), expected_folder);
    if (name.isEmpty()) {
      dialog->reject();
      return;
    }
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Set whole: typed key by key, a long path opens the completer, which takes the Enter.
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
  });
  Press(frame, Qt::Key_F5);
  VerifyAnswered(watcher);
}

}  // namespace

class ThemeFoldersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void UserThemeFolder_IsVemoInTheDocumentsFolderTheDesktopNames() {
    WindowSession session;
    const QString home = QDir::homePath();
    QCOMPARE(QString::fromStdString(session.platform.UserThemeFolder()), home + "/Documents/Vemo");
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs";
    QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    vemo::test::WriteBytes(dirs.toStdString(), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    QCOMPARE(QString::fromStdString(session.platform.UserThemeFolder()), home + "/Dokumente/Vemo");
    QVERIFY(QFile::remove(dirs));
  }

  void FileDialog_OpensInTheSamplesCopy_ThenInTheLastFolderUsed() {
    const QString own = QDir::homePath() + "/Documents/Vemo";
    QTemporaryDir elsewhere;
    vemo::test::WriteThemeFiles(elsewhere.filePath("AUTRE").toStdString(),
                                {.symbols = "A\r\nFIN\r\n", .lists = "A\r\n*\r\nFIN\r\n", .examples = "FIN"});
    {
      WindowSession session;
      QVERIFY(session.Start());
      // The first start: the samples land in the documents folder, where the dialog
      // opens and the sample is chosen by its bare name.
      CopySamplesAtStart(session.program);
      QVERIFY(QFileInfo(own + "/PIECES.SYM").isFile());
      ChooseInDialog(session.Frame(), own, QStringLiteral("PIECES"));
      QCOMPARE(QString::fromStdString(session.program.theme.ThemePath), own + "/PIECES");
      QVERIFY(session.program.theme.NeuronCount > 1);
      // Another folder's theme, by its whole name, from the same dialog.
      ChooseInDialog(session.Frame(), own, elsewhere.filePath("AUTRE"));
      QCOMPARE(session.program.theme.NeuronCount, 2);
      // A cancelled dialog moves nothing.
      ChooseInDialog(session.Frame(), elsewhere.path(), QString());
    }
    // The next run opens where the last one chose.
    WindowSession again;
    QVERIFY(again.Start());
    ChooseInDialog(again.Frame(), elsewhere.path(), QString());
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

}  // namespace vemo

// A fresh home before anything reads it: Qt keeps the settings' place once found.
int main(int argc, char* argv[]) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  QApplication application(argc, argv);
  vemo::ThemeFoldersTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "theme_folders_test.moc"
