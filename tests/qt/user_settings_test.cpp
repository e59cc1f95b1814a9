// The settings file on the real file system: what cannot be read is left alone, what
// cannot be written holds for the run, and a write that fails is told once.
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <string>

#include "platform/qt/user_settings.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using qt::UserSettings;
using test::TempDir;

// Runs the settings object against real files it cannot read or cannot write, and checks three
// things: the fault text, the value the object then gives back, and what is left on disk. The
// cases about permissions run their checks through a helper as an unprivileged user, since root
// would pass the permission bits. They gather the outcome into one bool there and judge it once
// back in the test.
const QString Zoom = QStringLiteral("affichage/zoom");

QString Q(const std::string& path) { return QString::fromStdString(path); }

// A folder of nobody's in `dir`, so that the checks run as nobody can write there.
std::string NobodysFolder(const TempDir& dir) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string folder = dir.File("Vemo");
  ::mkdir(folder.c_str(), 0755);
  // Only root has to hand the folder over; any other user already owns what they just made. An
  // empty path tells the case that the handover failed.
  if (::geteuid() == 0 && ::chown(folder.c_str(), test::NobodyId, test::NobodyId) != 0) return {};
  return folder;
}

}  // namespace

class UserSettingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void FileNotRead_IsLeftAlone_AndSettingsHoldForTheRun_data() {
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("fault");
    QTest::newRow("FIFO") << "fifo" << "n'est pas un fichier ordinaire";
    QTest::newRow("folder") << "folder" << "n'est pas un fichier ordinaire";
    QTest::newRow("98 MB") << "huge" << "fait 102760448 octets";
  }
  void FileNotRead_IsLeftAlone_AndSettingsHoldForTheRun() {
    QFETCH(QString, plant);
    QFETCH(QString, fault);
    const TempDir dir;
    const std::string path = dir.File("vemo.conf");
    if (plant == "fifo") QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
    if (plant == "folder") QCOMPARE(::mkdir(path.c_str(), 0755), 0);
    // The empty file is stretched to 98 x 1,048,576 = 102,760,448 bytes, the figure the row's
    // message must contain.
    if (plant == "huge") QCOMPARE(::truncate(dir.Write("vemo.conf", "").c_str(), 98 << 20), 0);
    struct stat before {};
    QCOMPARE(::stat(path.c_str(), &before), 0);

    // A plain blocking open of the FIFO would wait for a writer that never comes, so a regression
    // here may show as a hang.
    UserSettings settings(Q(path));
    QVERIFY2(QString::fromStdString(settings.Fault()).contains(fault), settings.Fault().c_str());
    QCOMPARE(settings.Value(Zoom, 100).toInt(), 100);
    settings.SetValue(Zoom, 150);
    QCOMPARE(settings.Value(Zoom, 100).toInt(), 150);

    struct stat after {};
    QCOMPARE(::stat(path.c_str(), &after), 0);
    // st_mode holds the file type beside the permissions, so a FIFO or folder replaced by an
    // ordinary file fails here.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }

  void ReadOnlyFile_IsRead_AndWhatIsSetHoldsForTheRun() {
    const TempDir dir;
    const std::string folder = NobodysFolder(dir);
    QVERIFY(!folder.empty());
    const std::string path = folder + "/vemo.conf";
    const std::string kept = "[affichage]\nzoom=150\n";
    dir.Write("Vemo/vemo.conf", kept);
    // The mode changes only after the content is in, since an ordinary user could not write it
    // afterwards.
    QCOMPARE(::chmod(path.c_str(), 0444), 0);
    if (::geteuid() == 0) QCOMPARE(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
    std::string why;
    const auto held = test::AsNobody(
        [&] {
          UserSettings settings(Q(path));
          const bool read = settings.Value(Zoom).toInt() == 150;
          settings.SetValue(Zoom, 200);
          return read && settings.Value(Zoom).toInt() == 200 && settings.Fault() == path + " est protégé en écriture.";
        },
        why);
    // No value means the checks could not be run, which skips the case; a value of false means
    // they ran and failed.
    if (!held) QSKIP(why.c_str());
    QVERIFY(*held);
    QCOMPARE(TempDir::Read(path), kept);
  }

  void WriteFailingDuringTheRun_IsToldOnce_AndLosesNothing() {
    const TempDir dir;
    const std::string folder = NobodysFolder(dir);
    QVERIFY(!folder.empty());
    const std::string path = folder + "/vemo.conf";
    std::string why;
    const auto told = test::AsNobody(
        [&] {
          UserSettings settings(Q(path));
          int heard = 0;
          settings.OnFault([&](const std::string&) { ++heard; });
          settings.SetValue(Zoom, 150);
          // Proves that writing works while the folder is open, so the later fault can only come
          // from the mode change.
          const bool kept_at_first = heard == 0 && TempDir::Read(path).find("zoom=150") != std::string::npos;
          // The folder turns read-only under the running program.
          ::chmod(folder.c_str(), 0555);
          // Two settings fail in a row, yet `heard` must end at 1. The object answers 200 while
          // the file still holds 150.
          settings.SetValue(Zoom, 200);
          settings.SetValue(QStringLiteral("affichage/contraste_eleve"), true);
          return kept_at_first && heard == 1 && settings.Fault() == path + " n'a pas pu être écrit." &&
                 settings.Value(Zoom).toInt() == 200 && TempDir::Read(path).find("zoom=150") != std::string::npos;
        },
        why);
    ::chmod(folder.c_str(), 0755);
    // QSKIP and QVERIFY both return from the case, so the folder's mode is put back before either.
    if (!told) QSKIP(why.c_str());
    QVERIFY(*told);
  }
};

}  // namespace vemo

// Creates a core application only, so no display is needed.
QTEST_GUILESS_MAIN(vemo::UserSettingsTest)
#include "user_settings_test.moc"
