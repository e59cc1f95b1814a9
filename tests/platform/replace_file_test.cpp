// Replacing a file: complete or not at all, with the previous file kept as backup once.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/failing_files.h"
#include "support/temp_dir.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;

std::span<const char> Bytes(std::string_view s) { return {s.data(), s.size()}; }

TEST(ReplaceFile, WritesAllBytesAndLeavesNoTemporary) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old");
  EXPECT_EQ(ReplaceFile(SystemFiles(), path, Bytes(std::string_view("new\0", 4))), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), std::string("new\0", 4));
  EXPECT_FALSE(TempDir::Exists(path + ".vemo-tmp"));
}

TEST(ReplaceFile, BackupKeepsTheFirstPreviousFileOnly) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "first");
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("second"), &backup), std::nullopt);
  ASSERT_EQ(ReplaceFile(SystemFiles(), path, Bytes("third"), &backup), std::nullopt);
  EXPECT_EQ(TempDir::Read(path), "third");
  EXPECT_EQ(TempDir::Read(backup), "first");
}

TEST(ReplaceFile, NoBackupWhenThereIsNoPreviousFile) {
  TempDir dir;
  const std::string backup = dir.File("T.LAK");
  ASSERT_EQ(ReplaceFile(SystemFiles(), dir.File("T.LST"), Bytes("x"), &backup), std::nullopt);
  EXPECT_FALSE(TempDir::Exists(backup));
}

struct Failure {
  const char* name;
  std::size_t bytes_before_failure;
  bool fail_create, fail_close, fail_rename;
  const char* reason;
};

class ReplaceFileFailure : public testing::TestWithParam<Failure> {};

TEST_P(ReplaceFileFailure, ReportsAndKeepsFileAndBackupAsTheyWere) {
  TempDir dir;
  const std::string path = dir.Write("T.LST", "old text");
  const std::string backup = dir.File("T.LAK");
  FailingFiles files;
  files.bytes_before_failure = GetParam().bytes_before_failure;
  files.fail_create = GetParam().fail_create;
  files.fail_close = GetParam().fail_close;
  files.fail_rename = GetParam().fail_rename;
  const auto error = ReplaceFile(files, path, Bytes("a much longer new text"), &backup);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, GetParam().reason);
  EXPECT_EQ(TempDir::Read(path), "old text");
  EXPECT_FALSE(TempDir::Exists(backup));
  EXPECT_FALSE(TempDir::Exists(path + ".vemo-tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplaceFileFailure,
    testing::Values(Failure{"DiskFullAtOnce", 0, false, false, false, "le disque est plein"},
                    Failure{"DiskFullMidway", 5, false, false, false, "le disque est plein"},
                    Failure{"FolderUnwritable", SIZE_MAX, true, false, false, "accès refusé"},
                    Failure{"CloseFails", SIZE_MAX, false, true, false, "erreur d'entrée-sortie"},
                    Failure{"RenameRefused", SIZE_MAX, false, false, true, "accès refusé"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFile, MissingFolderIsReportedInFrench) {
  TempDir dir;
  const auto error = ReplaceFile(SystemFiles(), dir.File("absent/T.LST"), Bytes("x"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "le dossier n'existe pas");
}

}  // namespace
}  // namespace vemo
