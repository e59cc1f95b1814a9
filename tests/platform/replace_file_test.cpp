// Replacing a file: complete or not at all, the file's links, mode and owner kept, the
// previous file kept as backup once; faults injected, then the same cases on the real
// file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "support/as_nobody.h"
#include "support/failing_files.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;
using Names = std::vector<std::string>;

std::span<const char> Bytes(std::string_view s) { return {s.data(), s.size()}; }

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(ReplaceFile, WritesAllBytesAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  EXPECT_EQ(ReplaceFile(SystemFiles(), path, Bytes(std::string_view("new\0", 4))), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), std::string("new\0", 4));
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
}

TEST(ReplaceFile, BackupHoldsTheFirstPreviousFileAfterEachSave) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "first");
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("second"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "second");
  EXPECT_EQ(TempDir::Read(backup), "first");
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("third"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "third");
  EXPECT_EQ(TempDir::Read(backup), "first");
  EXPECT_EQ(dir.Names(), (Names{"T.LAK", "T.LST"}));
}

TEST(ReplaceFile, NoBackupWhenThereIsNoPreviousFile) {
  TempDir dir;
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), dir.File("T.LST"), Bytes("x"), &backup), std::nullopt);
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
}

struct Failure {
  const char* name;
  void (*arrange)(FailingFiles&);
  const char* reason;
  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

const Failure Failures[] = {
    {"DiskFullAtOnce", [](FailingFiles& f) { f.bytes_before_failure = 0; }, "le disque est plein"},
    {"DiskFullMidway", [](FailingFiles& f) { f.bytes_before_failure = 5; }, "le disque est plein"},
    {"NoRoomForANewFile", [](FailingFiles& f) { f.fail_create = true, f.create_error = ENOSPC; },
     "le disque est plein"},
    {"SyncFails", [](FailingFiles& f) { f.fail_close = true; }, "erreur d'entrée-sortie"},
    {"RenameRefused", [](FailingFiles& f) { f.fail_rename = true; }, "accès refusé"},
    // Without hard links the backup is a copy, which needs the old file read.
    {"NoLinksAndReadFails", [](FailingFiles& f) { f.link_error = EPERM, f.bytes_before_read_failure = 2; },
     "erreur d'entrée-sortie"},
    // A folder taking no new file gets an in-place write, but the backup needs a new file.
    {"FolderTakesNoNewFile", [](FailingFiles& f) { f.fail_create = true; }, "accès refusé"},
};

class ReplaceFileFailure : public testing::TestWithParam<Failure> {};

TEST_P(ReplaceFileFailure, ReportsAndKeepsFileAndBackupAsTheyWere) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  const std::string backup = dir.File("T.LAK");
  FailingFiles files;
  GetParam().arrange(files);
  const auto error = ReplaceFile(files, path, Bytes("a much longer new text"), &backup);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, GetParam().reason);
  EXPECT_EQ(TempDir::Read(path), "old text");
  EXPECT_EQ(dir.Names(), Names{"T.LST"}) << "a backup or a temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplaceFileFailure, testing::ValuesIn(Failures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, WithoutHardLinks_TheBackupIsACopy) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  const std::string backup = dir.File("T.LAK");
  FailingFiles files;
  files.link_error = EPERM;  // as on a FAT file system
  ASSERT_EQ(ReplaceFile(files, path, Bytes("new"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(TempDir::Read(backup), "old");
  EXPECT_EQ(dir.Names(), (Names{"T.LAK", "T.LST"}));
}

TEST(ReplaceFile, FolderTakingNoNewFile_WritesInPlaceAndPutsTheOldTextBackOnFailure) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  ::chmod(path.c_str(), 0640);
  const ino_t inode = StatOf(path).st_ino;
  FailingFiles files;
  files.fail_create = true;  // EACCES, as a folder this user may not write
  ASSERT_EQ(ReplaceFile(files, path, Bytes("new")), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new");  // shorter: cut to its length
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);

  files.bytes_before_failure = 4;  // the longer text runs out of room past the old end
  const auto error = ReplaceFile(files, path, Bytes("a much longer new text"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "le disque est plein");
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
}

TEST(ReplaceFile, MissingFolderIsReportedInFrench) {
  TempDir dir;
  const auto error = ReplaceFile(SystemFiles(), dir.File("absent/T.LST"), Bytes("x"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "le dossier n'existe pas");
}

// On the real file system.

TEST(ReplaceFile, SymbolicLink_ReplacesItsTargetAndStaysALink) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("shared"));
  const std::string target = dir.Write("shared/L.LST", "old");
  ASSERT_EQ(::symlink("shared/L.LST", dir.File("T.LST").c_str()), 0);
  ASSERT_EQ(::symlink("T.LST", dir.File("U.LST").c_str()), 0);  // a link to the link
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), dir.File("U.LST"), Bytes("new"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(target), "new");
  EXPECT_TRUE(S_ISLNK(StatOf(dir.File("T.LST")).st_mode));
  EXPECT_TRUE(S_ISLNK(StatOf(dir.File("U.LST")).st_mode));
  EXPECT_EQ(TempDir::Read(backup), "old");
  EXPECT_EQ(dir.Names(), (Names{"T.LAK", "T.LST", "U.LST", "shared"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("shared")), {}), 1);
}

TEST(ReplaceFile, DanglingLink_CreatesItsTarget) {
  TempDir dir;
  ASSERT_EQ(::symlink(dir.File("L.LST").c_str(), dir.File("T.LST").c_str()), 0);
  ASSERT_EQ(ReplaceFile(SystemFiles(), dir.File("T.LST"), Bytes("new")), std::nullopt);
  EXPECT_EQ(TempDir::Read(dir.File("L.LST")), "new");
  EXPECT_TRUE(S_ISLNK(StatOf(dir.File("T.LST")).st_mode));
}

TEST(ReplaceFile, LinksPlantedAtPredictableNames_AreNeverFollowed) {
  TempDir dir;
  const std::string victim = dir.Write("victim", "keep me");
  const std::string path = dir.Write("T.LST", "old");
  for (const char* name : {"T.LST.vemo-tmp", "T.LST.tmp", ".vemo-tmp", "T.LST~", ".T.LST.swp"}) {
    ASSERT_EQ(::symlink(victim.c_str(), dir.File(name).c_str()), 0);
  }
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("new")), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(TempDir::Read(victim), "keep me");
  EXPECT_EQ(dir.Names().size(), 7u);
}

TEST(ReplaceFile, TemporaryNames_AreShortUnguessableAndExclusive) {
  TempDir dir;
  std::string first, second;
  int a = -1, b = -1;
  ASSERT_EQ(SystemFiles().CreateTemporary(dir.path(), first, a), 0);
  ASSERT_EQ(SystemFiles().CreateTemporary(dir.path(), second, b), 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  EXPECT_LE(first.size() - dir.path().size() - 1, 15u) << first;
  EXPECT_EQ(first.substr(0, dir.path().size() + 1), dir.path() + "/");
}

TEST(ReplaceFile, LongestFileName_IsSaved) {
  TempDir dir;
  for (const std::size_t length : {245u, 255u}) {
    const std::string path = dir.Write(std::string(length, 'n'), "old");
    const std::string backup = dir.File(std::string(length - 1, 'b'));
    EXPECT_EQ(ReplaceFile(SystemFiles(), path, Bytes("new"), &backup), std::nullopt) << length;
    EXPECT_EQ(TempDir::Read(path), "new");
    EXPECT_EQ(TempDir::Read(backup), "old");
  }
}

TEST(ReplaceFile, KeepsTheMode) {
  TempDir dir;
  for (const mode_t mode : {0600, 0640, 0664, 0750}) {
    const std::string path = dir.Write("T.LST", "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("new")), std::nullopt);
    EXPECT_EQ(StatOf(path).st_mode & 07777, mode) << std::oct << mode;
  }
}

TEST(ReplaceFile, KeepsTheOwnerWhereAllowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  ASSERT_EQ(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("new")), std::nullopt);
  EXPECT_EQ(StatOf(path).st_uid, test::NobodyId);
  EXPECT_EQ(StatOf(path).st_gid, test::NobodyId);
}

TEST(ReplaceFile, HardLink_BothNamesKeepTheOneFileAndTheBackupIsApart) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  const std::string other = dir.File("OTHER.LST");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("new"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(other), "new");
  EXPECT_EQ(StatOf(other).st_ino, StatOf(path).st_ino);
  EXPECT_EQ(TempDir::Read(backup), "old");

  FailingFiles full;
  full.bytes_before_failure = 0;
  EXPECT_TRUE(ReplaceFile(full, path, Bytes("a longer text"), &backup).has_value());
  EXPECT_EQ(TempDir::Read(other), "new");
  EXPECT_EQ(TempDir::Read(backup), "old");
  EXPECT_EQ(dir.Names(), (Names{"OTHER.LST", "T.LAK", "T.LST"}));
}

TEST(ReplaceFile, NotARegularFile_IsRefusedAndLeftAlone) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("T.LST").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("D.LST"));
  for (const char* name : {"T.LST", "D.LST"}) {
    const auto error = ReplaceFile(SystemFiles(), dir.File(name), Bytes("new"));
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(*error, "ce n'est pas un fichier ordinaire");
  }
  EXPECT_TRUE(S_ISFIFO(StatOf(dir.File("T.LST")).st_mode));
  EXPECT_EQ(dir.Names(), (Names{"D.LST", "T.LST"}));
}

// A folder nobody owns, holding a file nobody owns with `mode`; the folder's own mode last.
std::string NobodysFile(const TempDir& dir, mode_t file_mode, mode_t folder_mode) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string folder = dir.File("nobody");
  std::filesystem::create_directory(folder);
  const std::string path = dir.Write("nobody/T.LST", "old");
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(folder.c_str(), test::NobodyId, test::NobodyId), 0);
    EXPECT_EQ(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
  }
  ::chmod(path.c_str(), file_mode);
  ::chmod(folder.c_str(), folder_mode);
  return path;
}

TEST(ReplaceFile, ReadOnlyFile_IsRefusedForANormalUser) {
  TempDir dir;
  const std::string path = NobodysFile(dir, 0444, 0755);
  std::string why;
  const auto refused = test::AsNobody(
      [&] { return ReplaceFile(SystemFiles(), path, Bytes("new")) == std::optional<std::string>("accès refusé"); },
      why);
  if (!refused) GTEST_SKIP() << why;
  EXPECT_TRUE(*refused);
  EXPECT_EQ(TempDir::Read(path), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("nobody")), {}), 1);
}

TEST(ReplaceFile, FolderTheUserMayNotWrite_WritableFileIsWrittenInPlace) {
  TempDir dir;
  const std::string path = NobodysFile(dir, 0644, 0555);
  const std::string backup = dir.File("nobody/T.LAK");
  std::string why;
  const auto saved = test::AsNobody(
      [&] {
        // A backup needs a new file there: refused, and the file is left as it was.
        return ReplaceFile(SystemFiles(), path, Bytes("first"), &backup) ==
                   std::optional<std::string>("accès refusé") &&
               TempDir::Read(path) == "old" &&
               ReplaceFile(SystemFiles(), path, Bytes("new")) == std::nullopt;
      },
      why);
  ::chmod(dir.File("nobody").c_str(), 0755);
  if (!saved) GTEST_SKIP() << why;
  EXPECT_TRUE(*saved);
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("nobody")), {}), 1);
}

TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.File("fifo"), bytes), NotRegularFile);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.path(), bytes), NotRegularFile);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.File("absent"), bytes), ENOENT);
}

TEST(ReadWholeFile, ReadsExactlyUpToItsLimitAndReportsReadFailures) {
  TempDir dir;
  const std::string big(40000, 'x');
  const std::string path = dir.Write("F", big);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(SystemFiles(), path, bytes, big.size()), 0);
  EXPECT_EQ(bytes, big);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), path, bytes, big.size() - 1), EFBIG);
  FailingFiles files;
  files.bytes_before_read_failure = 20000;
  EXPECT_EQ(ReadWholeFile(files, path, bytes), EIO);
}

}  // namespace
}  // namespace vemo
