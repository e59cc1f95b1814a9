// Loading, through the real main window offscreen, a theme that another editor wrote: Oui
// converts it and the status lines say where the originals are; a file saved while the
// question is shown keeps what was saved; a component whose line never ends is refused
// at once.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "platform/qt/application_setup.h"
#include "qt/modal_watcher.h"
#include "qt/window_session.h"
#include "support/failing_files.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// As gedit or nano save it: UTF-8, lines ended by LF alone; the examples in code page 850.
QString WriteEditorTheme(const QTemporaryDir& folder) {
  const std::string base = folder.filePath(QStringLiteral("CLASSE")).toStdString();
  vemo::test::WriteThemeFiles(base, {.symbols = "élève\ncœur\nFIN\n", .lists = "élève\n*\ncœur\n*\nFIN\n",
                                     .examples = "FIN\r\n"});
  return QString::fromStdString(base);
}

// F5 chooses CLASSE, then `act` answers the conversion question.
void LoadAnswering(qt::MainFrame& frame, const std::function<void(QMessageBox*)>& act) {
  ModalWatcher watcher;
  ExpectThemeChoice(watcher, QStringLiteral("CLASSE"));
  watcher.Expect<QMessageBox>("the conversion question", act);
  Press(frame, Qt::Key_F5);
  VerifyAnswered(watcher);
}

QString StatusLine(const Program& program, int k) {
  return QString::fromStdString(std::string(program.status.Line(k)));
}

}  // namespace

class ThemeConversionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Oui_ConvertsAndTheStatusLinesSayWhereTheOriginalsAre() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const CurrentDirectory here(folder.path());
    const QString theme = WriteEditorTheme(folder);
    WindowSession session;
    QVERIFY(session.Start());
    LoadAnswering(session.Frame(), [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    QCOMPARE(session.program.theme.NeuronCount, 3);
    QCOMPARE(FileBytes(theme + ".SYM"), QByteArray("\x82l\x8Ave\r\ncoeur\r\nFIN\r\n"));
    QCOMPARE(FileBytes(theme + ".SYM.orig"), QByteArray("élève\ncœur\nFIN\n"));
    QCOMPARE(FileBytes(theme + ".LST.orig"), QByteArray("élève\n*\ncœur\n*\nFIN\n"));
    QVERIFY(!QFile::exists(theme + ".EXP.orig"));
    QCOMPARE(StatusLine(session.program, 2), "Fichiers convertis : " + theme + ".SYM et " + theme + ".LST");
    QCOMPARE(StatusLine(session.program, 3),
             QStringLiteral("Originaux gardés tels quels à côté : CLASSE.SYM.orig et CLASSE.LST.orig"));
  }

  void FileSavedWhileTheQuestionIsShown_KeepsWhatWasSaved() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const CurrentDirectory here(folder.path());
    const QString theme = WriteEditorTheme(folder);
    const QByteArray saved = "\x82l\x8Ave\r\n*\r\nFIN\r\n";
    WindowSession session;
    QVERIFY(session.Start());
    LoadAnswering(session.Frame(), [&](QMessageBox* box) {
      vemo::test::WriteBytes((theme + ".LST").toStdString(), saved.toStdString());
      box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(FileBytes(theme + ".LST"), saved);
    QCOMPARE(FileBytes(theme + ".SYM"), QByteArray("élève\ncœur\nFIN\n"));
    QVERIFY(!QFile::exists(theme + ".SYM.orig"));
    QVERIFY(!QFile::exists(theme + ".LST.orig"));
    QCOMPARE(session.program.window.ThemeLoaded, 0);
    QCOMPARE(StatusLine(session.program, 2), "le fichier " + theme + ".LST a changé pendant la question.");
  }

  // 4 GiB of NULs without a line end, a sparse file: Charger reads a buffer or two of it.
  void ComponentWithAnEndlessLine_IsRefusedAtOnce() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const CurrentDirectory here(folder.path());
    const std::string base = folder.filePath(QStringLiteral("HUGE")).toStdString();
    vemo::test::WriteThemeFiles(base, {.symbols = "", .lists = "FIN\r\n", .examples = "FIN\r\n"});
    std::filesystem::resize_file(base + ".SYM", std::uintmax_t{4} << 30);
    vemo::test::FailingFiles files;
    WindowSession session(files);
    QVERIFY(session.Start());
    LoadThroughFileDialog(session.Frame(), QStringLiteral("HUGE"));
    QCOMPARE(StatusLine(session.program, 2),
             QString::fromStdString("la ligne 1 de " + base + ".SYM dépasse 24 octets."));
    QVERIFY2(files.bytes_read <= 64u * 1024u, std::to_string(files.bytes_read).c_str());
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ThemeConversionTest)
#include "theme_conversion_test.moc"
