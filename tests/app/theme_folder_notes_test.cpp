// What the status lines say of the samples' copy at start, and of a theme loaded from a
// folder that takes no statistics file (as an ordinary user: root writes anywhere).
#include "app/theme_folder_notes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app_fixture.h"
#include "support/as_nobody.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::TempDir;
using Strings = std::vector<std::string>;

std::string StatusText(const StatusPanel& status) {
  std::string lines;
  for (int k = 1; k <= 4; ++k) lines += std::string(status.Line(k)) + "|";
  return lines;
}

class SamplesAtStart : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    std::filesystem::create_directory(dir.File("samples"));
    test::WriteThemeFiles(dir.File("samples/PIECES"), {.symbols = "FIN", .lists = "FIN", .examples = "FIN"});
    platform.sample_folder = dir.File("samples");
    platform.user_theme_folder = dir.File("Documents/Vemo");
  }
};

TEST_F(SamplesAtStart, FirstStart_CopiesAndSaysWhere_LaterStartsSayNothing) {
  CopySamplesAtStart(*program);
  EXPECT_EQ(StatusText(program->status), "Thèmes d'exemple copiés dans " + dir.File("Documents/Vemo") +
                                        " :|PIECES|Thème > Charger (F5) s'ouvre dans ce dossier : choisissez "
                                        "un thème,|puis Apprend (F9) entraîne le réseau.|");
  EXPECT_EQ(TempDir::Read(dir.File("Documents/Vemo/PIECES.SYM")), "FIN");
  EXPECT_EQ(platform.offered_samples, Strings{"PIECES"});
  EXPECT_TRUE(platform.message_boxes.empty());

  // Removed by the user, the sample stays removed.
  std::filesystem::remove(dir.File("Documents/Vemo/PIECES.SYM"));
  program->status.SetStatusLines(" ", " ", " ", " ");
  CopySamplesAtStart(*program);
  EXPECT_EQ(StatusText(program->status), " | | | |");
  EXPECT_FALSE(TempDir::Exists(dir.File("Documents/Vemo/PIECES.SYM")));
}

// Where the samples cannot go, and the reason the second line gives.
struct RefusedDestination {
  const char* name;
  void (*arrange)(TempDir&);
  const char* reason;
};

const RefusedDestination RefusedDestinations[] = {
    {"DocumentsIsAFile", [](TempDir& d) { d.Write("Documents", "un fichier"); },
     "un élément du chemin n'est pas un dossier"},
    {"VemoIsALink",
     [](TempDir& d) {
       std::filesystem::create_directories(d.File("ailleurs"));
       std::filesystem::create_directories(d.File("Documents"));
       std::filesystem::create_directory_symlink(d.File("ailleurs"), d.File("Documents/Vemo"));
     },
     "c'est un lien symbolique, qui n'est pas suivi"},
};

class SamplesRefused : public SamplesAtStart, public ::testing::WithParamInterface<RefusedDestination> {};

TEST_P(SamplesRefused, SaysWhyAndWhereTheSamplesLie) {
  GetParam().arrange(dir);
  CopySamplesAtStart(*program);
  EXPECT_EQ(StatusText(program->status),
            "Les thèmes d'exemple n'ont pas pu être copiés dans " + dir.File("Documents/Vemo") + " :|" +
                dir.File("Documents/Vemo") + " : " + GetParam().reason + "|Ils restent dans " +
                dir.File("samples") +
                " ; copiez-les dans un dossier à vous pour les ouvrir.|La copie sera tentée de nouveau au "
                "prochain démarrage.|");
  EXPECT_EQ(program->status.ColourOf(1), CLR_RED);
  EXPECT_TRUE(platform.offered_samples.empty());
  EXPECT_FALSE(TempDir::Exists(dir.File("ailleurs/PIECES")));
}

INSTANTIATE_TEST_SUITE_P(Destinations, SamplesRefused, ::testing::ValuesIn(RefusedDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

// A theme in a folder the user may not write loads, and says that its statistics file
// cannot be written there and where a copy can go; an existing statistics file the user
// may write, or a folder he may write, brings no such note.
TEST_F(AppFixture, LoadTheme_FolderTheUserMayNotWrite_SaysWhereACopyCanGo) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string shared = dir.File("partage");
  std::filesystem::create_directory(shared);
  test::WriteThemeFiles(shared + "/PIECES", {.symbols = "A\r\nFIN\r\n", .lists = "A\r\n*\r\nFIN\r\n",
                                             .examples = "A\r\n*\r\nFIN\r\n"});
  const std::string own = dir.File("own");
  std::filesystem::create_directory(own);
  ::chmod(own.c_str(), 0777);
  const struct {
    const char* name;
    mode_t folder_mode;
    bool statistics_file;  // an existing PIECES.STA anyone may write
    bool copy_in_own;      // a PIECES already in the user's folder
    std::string line3;     // empty: no note, the lines blank
  } cases[] = {
      {"unwritable folder", 0755, false, false,
       "Copiez ses quatre fichiers (PIECES, PIECES.SYM, .LST et .EXP) dans un dossier à vous, " + own +
           " par exemple, puis chargez cette copie."},
      {"a copy already in the user's folder", 0755, false, true,
       "Une copie de ce thème est dans " + own + " : chargez-la pour garder ses statistiques."},
      {"a writable statistics file", 0755, true, false, ""},
      {"writable folder", 0777, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(shared + "/PIECES.STA");
    std::filesystem::remove(own + "/PIECES");
    if (c.statistics_file) {
      dir.Write("partage/PIECES.STA", "");
      ::chmod((shared + "/PIECES.STA").c_str(), 0666);
    }
    if (c.copy_in_own) dir.Write("own/PIECES", "\0\0\0\0");
    ::chmod(shared.c_str(), c.folder_mode);
    platform.user_theme_folder = own;
    std::string why;
    const auto noted = test::AsNobody(
        [&] {
          Load(shared + "/PIECES");
          const std::string expected =
              c.line3.empty() ? " | | | |"
                              : "Thème chargé, mais son dossier est protégé en écriture :|le fichier des "
                                "statistiques PIECES.STA ne pourra pas y être écrit (Cycles, F11).|" +
                                    c.line3 + "|Apprendre, stimuler et la démonstration marchent sans lui.|";
          const bool right = program->theme.NeuronCount == 2 && StatusText(program->status) == expected;
          if (!right) std::fprintf(stderr, "status: %s\n", StatusText(program->status).c_str());
          return right;
        },
        why);
    ::chmod(shared.c_str(), 0755);
    if (!noted) GTEST_SKIP() << why;
    EXPECT_TRUE(*noted);
  }
}

}  // namespace
}  // namespace vemo
