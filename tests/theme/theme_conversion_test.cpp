// A theme's conversion on the real file system: nothing written over a file changed since
// it was read, each original kept under a free name, and the recognition's bounds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/failing_files.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "theme/load_theme.h"
#include "theme/theme_conversion.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;
using test::WriteBytes;

constexpr std::string_view Symbols = "élève\ncœur\nFIN\n";
constexpr std::string_view Lists = "élève\n*\ncœur\n*\nFIN\n";
constexpr std::string_view Examples = "FIN\r\n";  // code page 850 already: not converted

class ThemeConversionFiles : public ::testing::Test {
 protected:
  std::string WriteTheme(const std::string& name = "CLASSE") {
    return test::WriteThemeFiles(dir.File(name), {.symbols = Symbols, .lists = Lists, .examples = Examples});
  }
  // The folder's names and each file's bytes.
  std::vector<std::string> Contents() const {
    std::vector<std::string> contents;
    for (const std::string& name : dir.Names()) {
      const std::string full = dir.File(name);
      contents.push_back(name + "=" + (std::filesystem::is_symlink(full) ? "link" : TempDir::Read(full)));
    }
    return contents;
  }

  TempDir dir;
};

// Sets the modification time of `path` back to `when`, so that only what a case changes
// tells the file apart.
void SetModified(const std::string& path, const timespec& when) {
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

timespec Modified(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mtim;
}

// Each way a file can change after it was read, each caught on its own: then nothing is
// written, the unchanged files are not converted either, and the failure names the file.
TEST_F(ThemeConversionFiles, FileChangedSinceRead_NothingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> change;
  };
  const Case cases[] = {
      {"other bytes of the same size in the same file, its time put back",
       [](const std::string& file) {
         const timespec before = Modified(file);
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).write("E", 1);
         SetModified(file, before);
       }},
      {"the same bytes in a new file renamed over it, its time put back",
       [](const std::string& file) {
         const timespec before = Modified(file);
         WriteBytes(file + ".new", TempDir::Read(file));
         SetModified(file + ".new", before);
         std::filesystem::rename(file + ".new", file);
       }},
      {"the same file touched", [](const std::string& file) {
         timespec later = Modified(file);
         later.tv_sec += 1;
         SetModified(file, later);
       }},
      {"removed", [](const std::string& file) { std::filesystem::remove(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = WriteTheme();
    ThemeConversion conversion = PrepareThemeConversion(SystemFiles(), base);
    ASSERT_EQ(conversion.Components.size(), 2u);
    c.change(base + ".LST");
    const std::vector<std::string> changed = Contents();
    const std::optional<ConversionFailure> failure = WriteThemeConversion(SystemFiles(), conversion);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Changed, std::vector<std::string>{base + ".LST"});
    EXPECT_EQ(Contents(), changed);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
  }
}

// Names already taken (a file left there, a link another user planted) are passed over,
// never written through; each original keeps the file's mode.
TEST_F(ThemeConversionFiles, Originals_AreKeptUnderTheFirstFreeNamesWithTheFilesMode) {
  const std::string base = WriteTheme();
  ASSERT_EQ(::chmod((base + ".SYM").c_str(), 0640), 0);
  const std::string victim = dir.Write("VICTIME", "à garder");
  WriteBytes(base + ".SYM.orig", "déjà là");
  std::filesystem::create_symlink(victim, base + ".LST.orig");
  std::filesystem::create_symlink(dir.File("NULLE-PART"), base + ".LST.orig-2");

  ThemeConversion conversion = PrepareThemeConversion(SystemFiles(), base);
  ASSERT_FALSE(WriteThemeConversion(SystemFiles(), conversion));
  ASSERT_EQ(conversion.Components.size(), 2u);
  EXPECT_EQ(conversion.Components[0].Original, base + ".SYM.orig-2");
  EXPECT_EQ(conversion.Components[1].Original, base + ".LST.orig-3");
  EXPECT_EQ(TempDir::Read(base + ".SYM.orig-2"), Symbols);
  EXPECT_EQ(TempDir::Read(base + ".LST.orig-3"), Lists);
  EXPECT_EQ(std::filesystem::status(base + ".SYM.orig-2").permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));
  EXPECT_EQ(TempDir::Read(base + ".SYM.orig"), "déjà là");
  EXPECT_EQ(TempDir::Read(victim), "à garder");
  EXPECT_FALSE(std::filesystem::exists(dir.File("NULLE-PART")));
  EXPECT_EQ(TempDir::Read(base + ".SYM"), "\x82l\x8Ave\r\ncoeur\r\nFIN\r\n");
  EXPECT_EQ(TempDir::Read(base + ".EXP"), Examples);
  EXPECT_FALSE(TempDir::Exists(base + ".EXP.orig"));
  for (const char* backup : {".SAK", ".LAK", ".EAK"}) EXPECT_FALSE(TempDir::Exists(base + backup));
}

// An original that cannot be kept stops the whole conversion before any file is written.
TEST_F(ThemeConversionFiles, OriginalThatCannotBeKept_NothingIsConverted) {
  struct Case {
    const char* name;
    std::string theme;
    bool folder_takes_no_file;
    std::string reason;
  };
  // The longest name the folder takes for the lists file, leaving no room for ".orig".
  const std::string longest(NAME_MAX - 4, 'L');
  for (const Case& c : {Case{"a folder that takes no new file", "CLASSE", true, "accès refusé"},
                        Case{"a name that leaves no room", longest, false, "le nom est trop long"}}) {
    SCOPED_TRACE(c.name);
    const std::string base = WriteTheme(c.theme);
    const std::vector<std::string> before = Contents();
    FailingFiles files;
    files.fail_create = c.folder_takes_no_file;
    ThemeConversion conversion = PrepareThemeConversion(files, base);
    const std::optional<ConversionFailure> failure = WriteThemeConversion(files, conversion);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->Changed.empty());
    EXPECT_EQ(failure->Reason, "l'original de " + base + ".SYM ne peut être gardé à côté : " + c.reason +
                                   " ; rien n'a été converti");
    EXPECT_EQ(Contents(), before);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
  }
}

// A file that cannot be replaced stops the conversion there: the files before it stay
// converted with their originals, and the message says so; the file keeps no copy.
TEST_F(ThemeConversionFiles, FileThatCannotBeReplaced_StopsWithWhatWasDoneSaid) {
  const std::string base = WriteTheme();
  FailingFiles files;
  int renames = 0;
  files.before_step = [&](std::string_view step, int) {
    if (step == "Rename") files.fail_rename = ++renames == 2;
  };
  ThemeConversion conversion = PrepareThemeConversion(files, base);
  const std::optional<ConversionFailure> failure = WriteThemeConversion(files, conversion);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Reason, "le fichier " + base + ".LST n'a pas été converti : accès refusé ; " + base +
                                 ".SYM l'a été, son original est gardé dans " + base + ".SYM.orig");
  EXPECT_EQ(TempDir::Read(base + ".SYM"), "\x82l\x8Ave\r\ncoeur\r\nFIN\r\n");
  EXPECT_EQ(TempDir::Read(base + ".SYM.orig"), Symbols);
  EXPECT_EQ(TempDir::Read(base + ".LST"), Lists);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"CLASSE", "CLASSE.EXP", "CLASSE.LST", "CLASSE.SYM",
                                                   "CLASSE.SYM.orig"}));
}

// What no conversion could make a component is not recognised, nor read past the bound,
// nor converted: the loader then refuses it as it is.
TEST_F(ThemeConversionFiles, Recognition_StopsWhereNoConversionCouldHelp) {
  struct Case {
    const char* name;
    std::string lists;
    bool recognised;
  };
  std::string many_lines;
  while (many_lines.size() <= 2 * MaxForeignComponentBytes) many_lines += "é\n";
  const std::string longest_line = std::string(MaxForeignLineBytes, 'a') + "\n";
  for (const Case& c : {Case{"the longest line a conversion takes", longest_line + longest_line, true},
                        Case{"a line one byte longer", "b\n" + std::string(MaxForeignLineBytes + 1, 'a') + "\n", false},
                        Case{"more bytes than any component", many_lines, false}}) {
    SCOPED_TRACE(c.name);
    const std::string base = test::WriteThemeFiles(dir.File("T"), {.symbols = "FIN\r\n", .lists = c.lists,
                                                                   .examples = "FIN\r\n"});
    const std::string names_text[3] = {base + ".SYM", base + ".LST", base + ".EXP"};
    const char* const names[3] = {names_text[0].c_str(), names_text[1].c_str(), names_text[2].c_str()};
    FailingFiles files;
    char buffer[4096];
    ForeignTheme found;
    EXPECT_EQ(RecogniseTheme(files, names, buffer, sizeof buffer, found), c.recognised);
    EXPECT_EQ(found.Components[ListsTable].LineFeedsAlone, c.recognised);
    EXPECT_LE(files.bytes_read, MaxForeignComponentBytes + 3 * sizeof buffer);
    EXPECT_EQ(PrepareThemeConversion(files, base).Components.size(), c.recognised ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vemo
