// Replacing a file: complete or not at all, the file's links, mode and owner kept, the
// previous file kept as backup once; faults injected, then the same cases on the real
// file system.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "platform/files.h"
#include "support/as_nobody.h"
#include "support/failing_files.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;
using Names = std::vector<std::string>;

// The span borrows the characters and keeps no copy, which is enough because a temporary argument
// lives until the end of the full call it is written in. The length comes from the view, so a
// literal goes in without its terminating null.
std::span<const char> Bytes(std::string_view s) { return {s.data(), s.size()}; }

// Uses lstat, so a symbolic link is described itself and not its target; the S_ISLNK checks below
// depend on that. A failure is recorded without stopping the test, and the caller then gets a
// zeroed structure.
struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(ReplaceFile, WritesAllBytesAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  // The length 4 is given explicitly: built from the literal alone, the view would stop at the
  // null and hold 3 characters, and the null byte would not be tested.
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
  // The second save finds a backup already there and must leave it: the backup stays "first" and
  // does not become "second".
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

// One injected fault and the exact message it must produce. The lambdas capture nothing, so they
// convert to plain function pointers. GoogleTest finds PrintTo by argument lookup and shows the
// row's name in place of its raw bytes.
struct Failure {
  const char* name;
  void (*arrange)(FailingFiles&);
  const char* reason;
  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

// Each row is applied to a fresh FailingFiles. The text saved is 22 bytes long, so a limit of 0
// stops it at its first byte and a limit of 5 partway. The refused creation sets ENOSPC because
// the default error leads to an in-place write that succeeds, as the FolderTakesNoNewFile row
// further down shows.
const Failure Failures[] = {
    {"DiskFullAtOnce", [](FailingFiles& f) { f.bytes_before_failure = 0; }, "le disque est plein"},
    {"DiskFullMidway", [](FailingFiles& f) { f.bytes_before_failure = 5; }, "le disque est plein"},
    {"NoRoomForANewFile", [](FailingFiles& f) { f.fail_create = true, f.create_error = ENOSPC; },
     "le disque est plein"},
    {"SyncFails", [](FailingFiles& f) { f.fail_close = true; }, "erreur d'entrée-sortie"},
    {"RenameRefused", [](FailingFiles& f) { f.fail_rename = true; }, "accès refusé"},
    {"NoUnnamedFilesAndDiskFull", [](FailingFiles& f) { f.no_unnamed = true, f.bytes_before_failure = 5; },
     "le disque est plein"},
};

class ReplaceFileFailure : public testing::TestWithParam<Failure> {};

TEST_P(ReplaceFileFailure, ReportsAndKeepsFileAndBackupAsTheyWere) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  const std::string backup = dir.File("T.LAK");
  FailingFiles files;
  GetParam().arrange(files);
  // A backup is asked for so that the listing below can show that a failed save leaves none
  // behind, even when the fault strikes as late as the rename.
  const auto error = ReplaceFile(files, path, Bytes("a much longer new text"), &backup);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, GetParam().reason);
  EXPECT_EQ(TempDir::Read(path), "old text");
  EXPECT_EQ(dir.Names(), Names{"T.LST"}) << "a backup or a temporary file is left";
}

// GoogleTest builds the test names from these strings, so a new row needs a name that is unique in
// its table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, ReplaceFileFailure, testing::ValuesIn(Failures),
                         [](const auto& info) { return std::string(info.param.name); });

// Like Failure but without a message, since the saves run with these rows are expected to succeed
// or to be killed from outside.
struct Arrangement {
  const char* name;
  void (*arrange)(FailingFiles&);
};

// A backup that cannot be made is skipped, and the file is saved all the same.
const Arrangement BackupFaults[] = {
    // Without hard links the backup is a copy, which needs the old file read.
    {"NoLinksAndReadFails", [](FailingFiles& f) { f.link_error = EPERM, f.bytes_before_read_failure = 2; }},
    // A folder taking no new file gets an in-place write, but the backup needs a new file.
    {"FolderTakesNoNewFile", [](FailingFiles& f) { f.fail_create = true; }},
};

class ReplaceFileBackupFault : public testing::TestWithParam<Arrangement> {};

TEST_P(ReplaceFileBackupFault, SavesWithoutTheBackup) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  const std::string backup = dir.File("T.LAK");
  FailingFiles files;
  GetParam().arrange(files);
  // Success is reported although the backup was requested and not made: the caller gets no error
  // for it, and the absence shows only in the folder's listing.
  ASSERT_EQ(ReplaceFile(files, path, Bytes("a much longer new text"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "a much longer new text");
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplaceFileBackupFault, testing::ValuesIn(BackupFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The ways a new text reaches the disk: under no name, under a temporary name where the
// file system has no unnamed files, and again under a temporary name when an unnamed
// file cannot be named (no /proc).
const Arrangement WritePaths[] = {
    {"Unnamed", [](FailingFiles&) {}},
    {"NoUnnamedFiles", [](FailingFiles& f) { f.no_unnamed = true; }},
    {"UnnamedCannotBeNamed", [](FailingFiles& f) { f.name_unnamed_error = ENOENT; }},
};

// Two tests compare the row's name with "Unnamed" or "NoUnnamedFiles" to choose what they expect,
// so renaming a row changes what is checked.
class ReplaceFileWritePath : public testing::TestWithParam<Arrangement> {};

TEST_P(ReplaceFileWritePath, TheNewTextIsThisUsersAloneUntilWholeThenGetsTheTargetsMode) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  // Set explicitly so that the umask has no say, and different from the 0600 expected during the
  // writing, so that the two stages can be told apart.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  FailingFiles files;
  GetParam().arrange(files);
  std::vector<mode_t> modes;
  std::size_t most_names = 0;
  // The hook runs before each step and looks at the file as the bytes are about to go in. It goes
  // through the open handle because an unnamed file has no path to stat. The listing is counted at
  // the same moment, to catch a temporary name that is gone again by the end.
  files.before_step = [&](std::string_view step, int handle) {
    if (step != "WriteAt") return;
    struct stat info {};
    ASSERT_EQ(::fstat(handle, &info), 0);
    modes.push_back(info.st_mode & 07777);
    most_names = std::max(most_names, dir.Names().size());
  };
  ASSERT_EQ(ReplaceFile(files, path, Bytes("new")), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u);
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
  // Without this check the loop below would pass on an empty list, for example if the step were no
  // longer called "WriteAt".
  ASSERT_FALSE(modes.empty());
  for (const mode_t mode : modes) EXPECT_EQ(mode, 0600u) << std::oct << mode;
  // Under no name, nothing but the file itself is ever in the folder.
  EXPECT_EQ(most_names, std::string_view(GetParam().name) == "Unnamed" ? 1u : 2u);
}

TEST_P(ReplaceFileWritePath, NewFileGetsTheModeOfAnyNewFile) {
  TempDir dir;
  FailingFiles files;
  GetParam().arrange(files);
  // The usual creation mode 0666 under umask 022 gives 0644, the mode expected below. The umask
  // belongs to the whole process, so it is put back before the first assertion that could leave
  // the test.
  const mode_t previous = ::umask(022);
  const auto saved = ReplaceFile(files, dir.File("T.STA"), Bytes("new"));
  ::umask(previous);
  ASSERT_EQ(saved, std::nullopt);
  EXPECT_EQ(StatOf(dir.File("T.STA")).st_mode & 07777, 0644u);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplaceFileWritePath, testing::ValuesIn(WritePaths),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `save` in a forked child, killed (SIGKILL) at the `nth` step of its writing that
// is `step` (any step when empty); whether it died so.
bool KilledAt(std::string_view step, void (*arrange)(FailingFiles&),
              const std::function<void(Files&)>& save, int nth = 1) {
  // The child works on its own copy of the memory, so nothing it changes there reaches the parent:
  // what comes back is the state of the disk and the exit status. SIGKILL cannot be caught, so no
  // destructor or cleanup code runs in the child.
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    FailingFiles files;
    arrange(files);
    int reached_count = 0;
    // The hook comes before the step, so the step named is the first one not done. With "Truncate"
    // and nth 1, the writes made earlier are in the file and the cut is not.
    files.before_step = [&](std::string_view reached, int) {
      if ((step.empty() || reached == step) && ++reached_count == nth) ::kill(::getpid(), SIGKILL);
    };
    // A save that gets this far met fewer than nth matching steps. The child then leaves through
    // _exit, so it neither runs the parent's exit handlers nor carries on with the remaining
    // tests.
    save(files);
    ::_exit(0);
  }
  // The child is reaped here, and its status tells a death by SIGKILL from a normal exit. A save
  // that ran to its end gives false, which is how the loop over all steps learns that it has
  // passed the last one.
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A kill at every step of a save, on each way of writing and in place: the name holds the
// old text or the new one whole, or else the old text is kept whole beside it.
TEST_P(ReplaceFileWritePath, KilledAtAnyStep_NeverLosesTheOldTextWhole) {
  const std::string old = "the old text, longer than the new";
  for (const bool in_place : {false, true}) {
    bool finished = false;
    for (int nth = 1; !finished; ++nth) {
      TempDir dir;
      const std::string path = dir.Write("T.LST", old);
      if (in_place) {
        ASSERT_EQ(::link(path.c_str(), dir.File("OTHER.LST").c_str()), 0);
      }
      finished = !KilledAt("", GetParam().arrange, [&](Files& f) { ReplaceFile(f, path, Bytes("new text")); }, nth);
      const std::string now = TempDir::Read(path);
      if (now == old || now == "new text") continue;
      const auto copy = InterruptedSave(SystemFiles(), path);
      ASSERT_TRUE(copy.has_value()) << "torn without a copy, killed at step " << nth << (in_place ? " in place" : "");
      EXPECT_EQ(TempDir::Read(copy->Path), old) << nth;
      EXPECT_EQ(copy->State, CopyState::Restorable) << nth;
    }
  }
}

TEST_P(ReplaceFileWritePath, KilledWhileWriting_LeavesTheOldFileAndNothingOthersCanRead) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // Killed before the first flush, the new bytes are written but the target's name has not changed
  // hands, so the old text must still be read there.
  ASSERT_TRUE(KilledAt("Sync", GetParam().arrange, [&](Files& f) { ReplaceFile(f, path, Bytes("secret")); }));
  EXPECT_EQ(TempDir::Read(path), "old");
  const Names names = dir.Names();
  // The kill comes at the first flush: that of the unnamed file wherever there is one.
  if (std::string_view(GetParam().name) != "NoUnnamedFiles") {
    EXPECT_EQ(names, Names{"T.LST"});
  } else {
    // A temporary file with a name outlives the process, while the kernel frees an unnamed one
    // when its last handle closes. That is why this row alone expects two entries.
    ASSERT_EQ(names.size(), 2u);  // the temporary name a kill leaves behind
    EXPECT_EQ(StatOf(dir.File(names[0])).st_mode & 07777, 0600u) << names[0];
  }
}

TEST(ReplaceFile, InPlaceWriteKilledBeforeTheTruncation_LeavesTheOldBytesWholeToRestore) {
  TempDir dir;
  const std::string old = "the old text, longer than the new";
  const std::string path = dir.Write("T.LST", old);
  const std::string other = dir.File("OTHER.LST");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  ASSERT_EQ(::symlink("T.LST", dir.File("U.LST").c_str()), 0);
  ASSERT_TRUE(KilledAt("Truncate", [](FailingFiles&) {},
                       [&](Files& f) { ReplaceFile(f, dir.File("U.LST"), Bytes("new text")); }));
  EXPECT_EQ(TempDir::Read(path), "new text" + old.substr(8)) << "not the torn file this test means";

  const auto copy = InterruptedSave(SystemFiles(), dir.File("U.LST"));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->Path, dir.File(".T.LST.vemo-old"));
  EXPECT_EQ(copy->State, CopyState::Restorable);
  EXPECT_EQ(TempDir::Read(copy->Path), old);
  EXPECT_EQ(StatOf(copy->Path).st_mode & 07777, 0600u);

  ASSERT_EQ(RestoreInterruptedSave(SystemFiles(), dir.File("U.LST"), copy->Path), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), old);
  EXPECT_EQ(StatOf(other).st_ino, StatOf(path).st_ino);
  EXPECT_EQ(dir.Names(), (Names{"OTHER.LST", "T.LST", "U.LST"}));
  EXPECT_EQ(InterruptedSave(SystemFiles(), path), std::nullopt);
}

TEST(ReplaceFile, InterruptedSave_OnlyAWholeCopyOfOursIsOffered) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "text");
  EXPECT_EQ(InterruptedSave(SystemFiles(), path), std::nullopt);
  // A copy is written under a temporary name first: a kill while it is written leaves
  // no partial copy to offer.
  ASSERT_EQ(::link(path.c_str(), dir.File("OTHER.LST").c_str()), 0);
  // In an in-place save the first flush is that of the copy, before it gets its final name. The
  // target has not been touched yet, so there is nothing to restore and nothing is offered.
  ASSERT_TRUE(KilledAt("Sync", [](FailingFiles&) {}, [&](Files& f) { ReplaceFile(f, path, Bytes("new")); }));
  EXPECT_EQ(InterruptedSave(SystemFiles(), path), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "text");
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  // The name is exactly the one a real copy would have; only the owner differs. An offer based on
  // the name alone would let another user's text into the file.
  const std::string planted = dir.Write(".T.LST.vemo-old", "planted");
  ASSERT_EQ(::chown(planted.c_str(), test::NobodyId, test::NobodyId), 0);
  EXPECT_EQ(InterruptedSave(SystemFiles(), path), std::nullopt);
}

// Each way a save completes: whole by a rename, in place for a file of several names, in
// place in a folder that takes no new file (where no copy of its own can be made).
const Arrangement CompletedSaves[] = {
    {"Whole", [](FailingFiles&) {}},
    {"InPlaceForAHardLink", [](FailingFiles&) {}},
    {"InPlaceInAFolderTakingNoNewFile", [](FailingFiles& f) { f.fail_create = true; }},
};

class ReplaceFileCompleted : public testing::TestWithParam<Arrangement> {};

TEST_P(ReplaceFileCompleted, RemovesTheCopyAnEarlierKillLeft) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "today's text");
  const std::string copy = dir.Write(".T.LST.vemo-old", "last week's text");
  if (std::string_view(GetParam().name) == "InPlaceForAHardLink") {
    ASSERT_EQ(::link(path.c_str(), dir.File("OTHER.LST").c_str()), 0);
  }
  FailingFiles files;
  GetParam().arrange(files);
  ASSERT_EQ(ReplaceFile(files, path, Bytes("new text")), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new text");
  EXPECT_FALSE(TempDir::Exists(copy));
  EXPECT_EQ(InterruptedSave(SystemFiles(), path), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Saves, ReplaceFileCompleted, testing::ValuesIn(CompletedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy beside a file, as a kill leaves it or as it outlives later saves, and what it is
// to the user nobody, the file and the copy each his or another user's (root's, as a
// teacher's): only a copy of his own or of the file's owner is offered.
struct CopyCase {
  const char* name;
  bool file_is_nobodys;  // else root's
  bool copy_is_nobodys;
  mode_t copy_mode;
  std::int64_t copy_age;  // seconds before the file's last change (negative: after it)
  std::optional<CopyState> expected;  // none: not offered
};

constexpr std::int64_t Week = 7 * 24 * 3600;

const CopyCase CopyCases[] = {
    {"MadeJustBeforeTheTornWrite", true, true, 0600, 2, CopyState::Restorable},
    {"MadeAfterTheFileLastChanged", true, true, 0600, -2, CopyState::Restorable},
    {"OutlivedByALaterSave", true, true, 0600, Week, CopyState::Outlived},
    {"BesideAnotherUsersFile", false, false, 0600, 2, CopyState::Unrestorable},
    {"OursBesideAnotherUsersFile", false, true, 0600, 2, CopyState::Unrestorable},
    {"AnotherUsersCopyBesideOurFile", true, false, 0644, 2, std::nullopt},
    {"UnreadableCopy", true, true, 0000, 2, CopyState::Unrestorable},
    {"AnotherUsersCopyOutlived", false, false, 0600, Week, CopyState::Outlived},
};

class InterruptedSaveCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(InterruptedSaveCopy, IsOfferedOnlyWhenRecentAndTheUsersToRestore) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  const CopyCase& c = GetParam();
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string path = dir.Write("T.LST", "torn text");
  const std::string copy = dir.Write(".T.LST.vemo-old", "old text");
  const auto owner = [](bool nobodys) -> uid_t { return nobodys ? test::NobodyId : 0; };
  ASSERT_EQ(::chown(path.c_str(), owner(c.file_is_nobodys), owner(c.file_is_nobodys)), 0);
  ASSERT_EQ(::chown(copy.c_str(), owner(c.copy_is_nobodys), owner(c.copy_is_nobodys)), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(copy.c_str(), c.copy_mode), 0);
  const std::int64_t changed = ::time(nullptr) - 3600;
  const timespec file_times[2] = {{changed, 0}, {changed, 0}};
  const timespec copy_times[2] = {{changed - c.copy_age, 0}, {changed - c.copy_age, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), file_times, 0), 0);
  ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), copy_times, 0), 0);
  std::string why;
  const auto found = test::AsNobody(
      [&] {
        const auto seen = InterruptedSave(SystemFiles(), path);
        if (!c.expected) return !seen.has_value();
        return seen.has_value() && seen->Path == copy && seen->State == *c.expected;
      },
      why);
  if (!found) GTEST_SKIP() << why;
  EXPECT_TRUE(*found);
}

INSTANTIATE_TEST_SUITE_P(Copies, InterruptedSaveCopy, testing::ValuesIn(CopyCases),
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
  // The copy too is made through a file of its own, and the listing shows that no temporary name
  // of either the copy or the new text remains.
  EXPECT_EQ(dir.Names(), (Names{"T.LAK", "T.LST"}));
}

TEST(ReplaceFile, FolderTakingNoNewFile_WritesInPlaceAndPutsTheOldTextBackOnFailure) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  ::chmod(path.c_str(), 0640);
  // An unchanged inode is the proof of an in-place write: a rename would bring in another file
  // under the same name.
  const ino_t inode = StatOf(path).st_ino;
  FailingFiles files;
  files.fail_create = true;  // EACCES, as a folder this user may not write
  ASSERT_EQ(ReplaceFile(files, path, Bytes("new")), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "new");  // shorter: cut to its length
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);

  // The file now holds the 3 bytes of "new", so a limit of 4 lets the write pass the old end
  // before it fails. The expected text is again exactly "new", with none of the written bytes and
  // no added length left.
  files.bytes_before_failure = 4;  // the longer text runs out of room past the old end
  const auto error = ReplaceFile(files, path, Bytes("a much longer new text"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "le disque est plein");
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(dir.Names(), Names{"T.LST"});
}

TEST(ReplaceFile, MissingFolderIsReportedInFrench) {
  TempDir dir;
  // A missing file is simply created, as the test without a previous file shows, but a missing
  // folder is an error and is not created.
  const auto error = ReplaceFile(SystemFiles(), dir.File("absent/T.LST"), Bytes("x"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "le dossier n'existe pas");
}

// On the real file system.

TEST(ReplaceFile, SymbolicLink_ReplacesItsTargetAndStaysALink) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("shared"));
  const std::string target = dir.Write("shared/L.LST", "old");
  // The link's text is relative, so it must be resolved against the folder holding the link and
  // not against the process's current directory.
  ASSERT_EQ(::symlink("shared/L.LST", dir.File("T.LST").c_str()), 0);
  ASSERT_EQ(::symlink("T.LST", dir.File("U.LST").c_str()), 0);  // a link to the link
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), dir.File("U.LST"), Bytes("new"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(target), "new");
  EXPECT_TRUE(S_ISLNK(StatOf(dir.File("T.LST")).st_mode));
  EXPECT_TRUE(S_ISLNK(StatOf(dir.File("U.LST")).st_mode));
  EXPECT_EQ(TempDir::Read(backup), "old");
  EXPECT_EQ(dir.Names(), (Names{"T.LAK", "T.LST", "U.LST", "shared"}));
  // The pair of iterators counts the entries of the target's folder; a value of 1 shows that no
  // temporary file stayed there, which the listing of the outer folder would not reveal.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("shared")), {}), 1);
}

TEST(ReplaceFile, DanglingLink_CreatesItsTarget) {
  TempDir dir;
  // The link exists and its target does not, so the save must create L.LST; treating T.LST as a
  // missing file would put a regular file in the link's place.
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
  // The victim, T.LST and the five links make 7: the save neither added a name nor removed one of
  // the links.
  EXPECT_EQ(dir.Names().size(), 7u);
}

TEST(ReplaceFile, TemporaryNames_AreShortUnguessableAndExclusive) {
  TempDir dir;
  std::string first, second;
  int a = -1, b = -1;
  // On success the call returns 0, fills in the full path and hands over an open descriptor, which
  // the caller must close.
  ASSERT_EQ(SystemFiles().CreateTemporary(dir.path(), first, a), 0);
  ASSERT_EQ(SystemFiles().CreateTemporary(dir.path(), second, b), 0);
  ::close(a);
  ::close(b);
  EXPECT_NE(first, second);
  // Taking off the folder and one slash leaves the file name alone: with a folder of 6 characters
  // and a full path of 22, the name has 15.
  EXPECT_LE(first.size() - dir.path().size() - 1, 15u) << first;
  EXPECT_EQ(first.substr(0, dir.path().size() + 1), dir.path() + "/");
}

TEST(ReplaceFile, LongestFileName_IsSaved) {
  TempDir dir;
  // 255 bytes is the longest file name usual Linux file systems take, so a temporary name made by
  // adding to the target's own would fail there. The backup's name is one character shorter and
  // uses another letter, so the two cannot collide.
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
  // 0664 is the telling value under the common umask 022: creation alone would give 0644, so the
  // mode has to be set on the new file explicitly.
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
  // The new file belongs at first to whoever saves, here root, so both user and group must be
  // handed back to the previous owner.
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

  // The disk full before the copy of the old bytes, then once it is made, midway through
  // the new ones: the old bytes are put back, and their copy goes with the failed save.
  for (const std::size_t room : {std::size_t{0}, std::size_t{5}}) {
    FailingFiles full;
    full.bytes_before_failure = room;
    EXPECT_TRUE(ReplaceFile(full, path, Bytes("a longer text"), &backup).has_value()) << room;
    EXPECT_EQ(TempDir::Read(other), "new") << room;
    EXPECT_EQ(TempDir::Read(backup), "old") << room;
    EXPECT_EQ(dir.Names(), (Names{"OTHER.LST", "T.LAK", "T.LST"})) << room;
  }
}

TEST(ReplaceFile, NotARegularFile_IsRefusedAndLeftAlone) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("T.LST").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("D.LST"));
  for (const char* name : {"T.LST", "D.LST"}) {
    // Opening a FIFO for writing normally waits for a reader, and there is none, so a save that
    // opened it that way before checking its type would hang this test.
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
  // Only root can give files away. Under another user both stay with that user, whom the owner
  // bits of the two modes then restrict in the same way.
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
  // The folder can be written by its owner, so a rename would succeed despite the file's mode
  // 0444. The refusal must therefore come from looking at the file's own permissions.
  const std::string path = NobodysFile(dir, 0444, 0755);
  std::string why;
  // Run as another user because root passes over permission bits. The result has two levels: empty
  // when the switch of user could not be made, with the cause in `why`, and otherwise the answer
  // of the lambda.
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
  // The reverse of the test above: mode 0555 lets no new name into the folder, while 0644 still
  // lets the owner write the existing file.
  const std::string path = NobodysFile(dir, 0644, 0555);
  const std::string backup = dir.File("nobody/T.LAK");
  std::string why;
  const auto saved = test::AsNobody(
      [&] {
        // A backup needs a new file there: it is skipped, and the file saved all the same.
        return ReplaceFile(SystemFiles(), path, Bytes("first"), &backup) == std::nullopt &&
               TempDir::Read(path) == "first" &&
               ReplaceFile(SystemFiles(), path, Bytes("new")) == std::nullopt;
      },
      why);
  ::chmod(dir.File("nobody").c_str(), 0755);
  if (!saved) GTEST_SKIP() << why;
  EXPECT_TRUE(*saved);
  EXPECT_EQ(TempDir::Read(path), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("nobody")), {}), 1);
}

// Who owns the shared folder and the link planted in it, and whether the save follows it.
struct PlantedLink {
  const char* name;
  bool folder_is_nobodys;
  mode_t folder_mode;
  bool link_is_nobodys;
  bool through_own_link;  // reached through a link of this user's first
  // The link names a folder of nobody's, where nobody's own link (which the rule lets
  // pass in a folder of his) leads to the victim: the path goes through it.
  bool at_folder_hop;
  bool refused;
};

const PlantedLink PlantedLinks[] = {
    {"OtherUsersLinkInSharedFolder", false, 01777, true, false, false, true},
    {"OtherUsersLinkAtTheSecondHop", false, 01777, true, true, false, true},
    {"OtherUsersLinkAsAFolder", false, 01777, true, false, true, true},
    {"OtherUsersLinkAsAFolderAtTheSecondHop", false, 01777, true, true, true, true},
    {"OwnLinkInSharedFolder", false, 01777, false, false, false, false},
    {"OwnLinkAsAFolder", false, 01777, false, false, true, false},
    {"FolderOwnersLinkInSharedFolder", true, 01777, true, false, false, false},
    {"FolderOwnersLinkAsAFolder", true, 01777, true, false, true, false},
    {"OtherUsersLinkInFolderNotSticky", false, 0777, true, false, false, false},
};

class ReplaceFileThroughPlantedLink : public testing::TestWithParam<PlantedLink> {};

TEST_P(ReplaceFileThroughPlantedLink, FollowsItOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  const PlantedLink& c = GetParam();
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string victim = dir.Write("victim", "keep me");
  const std::string shared = dir.File("shared");
  std::filesystem::create_directory(shared);
  if (c.folder_is_nobodys) {
    ASSERT_EQ(::chown(shared.c_str(), test::NobodyId, test::NobodyId), 0);
  }
  ASSERT_EQ(::chmod(shared.c_str(), c.folder_mode), 0);
  const std::string theirs = dir.File("theirs");
  const std::string link = shared + (c.at_folder_hop ? "/groupe2" : "/T.STA");
  const std::string linked = c.at_folder_hop ? theirs : victim;
  const auto plant = [&] { return ::symlink(linked.c_str(), link.c_str()) == 0; };
  std::string why;
  if (c.at_folder_hop) {
    std::filesystem::create_directory(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), test::NobodyId, test::NobodyId), 0);
    const auto planted = test::AsNobody(
        [&] { return ::symlink(victim.c_str(), (theirs + "/T.STA").c_str()) == 0; }, why);
    if (!planted) GTEST_SKIP() << why;
    ASSERT_TRUE(*planted);
  }
  if (c.link_is_nobodys) {
    const auto planted = test::AsNobody(plant, why);
    if (!planted) GTEST_SKIP() << why;
    ASSERT_TRUE(*planted);
  } else {
    ASSERT_TRUE(plant());
  }
  std::string path = c.at_folder_hop ? link + "/T.STA" : link;
  if (c.through_own_link) {
    // A link of this user's to the planted one, in the same folder.
    const std::string own = c.at_folder_hop ? "/groupe1" : "/OWN.STA";
    ASSERT_EQ(::symlink(link.substr(shared.size() + 1).c_str(), (shared + own).c_str()), 0);
    path = shared + own + (c.at_folder_hop ? "/T.STA" : "");
  }
  const auto error = ReplaceFile(SystemFiles(), path, Bytes("new"));
  if (c.refused) {
    EXPECT_EQ(error, "le lien symbolique " + link +
                         " appartient à un autre utilisateur, dans un dossier partagé : il n'est pas suivi");
    EXPECT_EQ(TempDir::Read(victim), "keep me");
  } else {
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(TempDir::Read(victim), "new");
  }
  EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
}

INSTANTIATE_TEST_SUITE_P(Owners, ReplaceFileThroughPlantedLink, testing::ValuesIn(PlantedLinks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);
  std::string bytes;
  // Opening a FIFO for reading waits for a writer unless asked not to, so a plain open would hang
  // here. A directory does open for reading, so its type must be checked.
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.File("fifo"), bytes), NotRegularFile);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.path(), bytes), NotRegularFile);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), dir.File("absent"), bytes), ENOENT);
}

TEST(ReadWholeFile, ReadsExactlyUpToItsLimitAndReportsReadFailures) {
  TempDir dir;
  const std::string big(40000, 'x');
  const std::string path = dir.Write("F", big);
  std::string bytes;
  // The limit is inclusive: 40000 bytes pass with a limit of 40000, and with 39999 the file is
  // refused with EFBIG and not cut short.
  EXPECT_EQ(ReadWholeFile(SystemFiles(), path, bytes, big.size()), 0);
  EXPECT_EQ(bytes, big);
  EXPECT_EQ(ReadWholeFile(SystemFiles(), path, bytes, big.size() - 1), EFBIG);
  FailingFiles files;
  // The reading breaks off halfway through the 40000 bytes and must give EIO; a success would pass
  // half a file off as the whole.
  files.bytes_before_read_failure = 20000;
  EXPECT_EQ(ReadWholeFile(files, path, bytes), EIO);
}

}  // namespace
}  // namespace vemo
