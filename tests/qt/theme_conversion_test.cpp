// Loading a theme through the real main window offscreen: a component whose line never
// ends is refused at once.
#include <QApplication>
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
