// The sample themes' copy into the user's folder, on the real file system: every theme
// found, none replaced, no planted link followed, each offered once.
#include "theme/sample_themes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"

namespace vemo {
namespace {

using test::TempDir;
using Strings = std::vector<std::string>;
constexpr const char* ThemeFileSuffixes[] = {"", ".SYM", ".LST", ".EXP"};

class SampleThemes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(samples);
    for (const char* theme : {"PIECES", "ZOO"}) {
      test::WriteThemeFiles(samples + "/" + theme, {.description = std::string("\6\0\0\0", 4) + theme,
                                                    .symbols = std::string(theme) + "\r\nFIN\r\n",
                                                    .lists = "FIN",
                                                    .examples = "FIN"});
    }
    // Not themes: a description without its components, components without a
    // description, a folder, and the help.
    dir.Write("samples/SEUL", "\0\0\0\0");
    dir.Write("samples/MANQUE.SYM", "FIN");
    std::filesystem::create_directory(dir.File("samples/images"));
    dir.Write("samples/vemo22.hlp", "<html>");
    std::filesystem::create_directory(dir.File("home"));
  }

  SampleOffer Offer(const Strings& before = {}) {
    return OfferSampleThemes(SystemFiles(), samples, destination, before);
  }

  TempDir dir;
  const std::string samples = dir.File("samples");
  // A fresh account: not even the documents folder exists.
  const std::string destination = dir.File("home/Documents/Vemo");
};

TEST_F(SampleThemes, EveryThemeOfTheFolderIsFoundAndCopiedWhole) {
  EXPECT_EQ(ThemesIn(SystemFiles(), samples), (Strings{"PIECES", "ZOO"}));
  const SampleOffer offer = Offer();
  EXPECT_EQ(offer.Offered, (Strings{"PIECES", "ZOO"}));
  EXPECT_EQ(offer.Copied, (Strings{"PIECES", "ZOO"}));
  EXPECT_EQ(offer.Failures, "");
  for (const char* theme : {"PIECES", "ZOO"}) {
    for (const char* suffix : ThemeFileSuffixes) {
      const std::string name = std::string(theme) + suffix;
      EXPECT_EQ(TempDir::Read(destination + "/" + name), TempDir::Read(samples + "/" + name)) << name;
    }
  }
  // Nothing else: neither what is no theme nor a temporary file.
  Strings copied;
  for (const auto& entry : std::filesystem::directory_iterator(destination)) {
    copied.push_back(entry.path().filename().string());
  }
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (Strings{"PIECES", "PIECES.EXP", "PIECES.LST", "PIECES.SYM", "ZOO", "ZOO.EXP",
                             "ZOO.LST", "ZOO.SYM"}));
}

// The user's own file, and a link planted under a sample's name (dangling or not), stay
// as they are: nothing is written through the link. The theme still counts as offered.
TEST_F(SampleThemes, NameAlreadyTaken_KeepsWhatItHoldsAndFollowsNoLink) {
  std::filesystem::create_directories(destination);
  dir.Write("home/Documents/Vemo/PIECES.SYM", "MIEN\r\nFIN\r\n");
  const std::string outside = dir.Write("ailleurs", "intouché");
  std::filesystem::create_symlink(outside, destination + "/PIECES.LST");
  std::filesystem::create_symlink(dir.File("absent"), destination + "/PIECES.EXP");

  const SampleOffer offer = Offer();
  EXPECT_EQ(offer.Failures, "");
  EXPECT_EQ(offer.Offered, (Strings{"PIECES", "ZOO"}));
  EXPECT_EQ(TempDir::Read(destination + "/PIECES.SYM"), "MIEN\r\nFIN\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(destination + "/PIECES.LST"));
  EXPECT_EQ(TempDir::Read(outside), "intouché");
  EXPECT_TRUE(std::filesystem::is_symlink(destination + "/PIECES.EXP"));
  EXPECT_FALSE(TempDir::Exists(dir.File("absent")));
  EXPECT_EQ(TempDir::Read(destination + "/PIECES"), TempDir::Read(samples + "/PIECES"));
}

// A theme offered on an earlier start is not copied again, even once the user removed
// it; a theme the samples gained since is.
TEST_F(SampleThemes, OfferedBefore_IsNotCopiedAgain) {
  const SampleOffer offer = Offer({"PIECES"});
  EXPECT_EQ(offer.Failures, "");
  EXPECT_EQ(offer.Copied, (Strings{"ZOO"}));
  EXPECT_EQ(offer.Offered, (Strings{"PIECES", "ZOO"}));
  EXPECT_FALSE(TempDir::Exists(destination + "/PIECES"));

  const SampleOffer again = Offer(offer.Offered);
  EXPECT_TRUE(again.Copied.empty());
  EXPECT_EQ(again.Offered, offer.Offered);
}

// A destination that cannot hold the files names each failure and offers nothing, so
// that the next start tries again.
TEST_F(SampleThemes, DestinationUnusable_NamesTheFailureAndOffersNothing) {
  std::filesystem::create_directories(dir.File("home/Documents"));
  dir.Write("home/Documents/Vemo", "un fichier");
  const SampleOffer offer = Offer();
  EXPECT_TRUE(offer.Offered.empty());
  EXPECT_TRUE(offer.Copied.empty());
  EXPECT_NE(offer.Failures.find("\n" + destination + "/PIECES.SYM : un élément du chemin n'est pas un dossier"),
            std::string::npos)
      << offer.Failures;
  EXPECT_EQ(TempDir::Read(destination), "un fichier");
}

// A documents folder shared with other users (sticky, anyone may write), where the name
// Vemo is already taken by a link or by another user's folder: nothing goes there.
struct TakenVemoName {
  const char* name;
  bool by_nobody;     // made by the other user, else by this one
  bool as_link;       // a link to a folder of its maker's, else that folder itself
  const char* reason;
};

const TakenVemoName TakenVemoNames[] = {
    {"OtherUsersFolder", true, false, "ce dossier appartient à un autre utilisateur"},
    {"OtherUsersLink", true, true, "c'est un lien symbolique, qui n'est pas suivi"},
    {"OwnLink", false, true, "c'est un lien symbolique, qui n'est pas suivi"},
};

class SampleThemesInASharedFolder : public SampleThemes,
                                    public ::testing::WithParamInterface<TakenVemoName> {};

TEST_P(SampleThemesInASharedFolder, VemoNameTaken_IsRefusedAndGetsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  const TakenVemoName& c = GetParam();
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string documents = dir.File("home/Documents");
  std::filesystem::create_directory(documents);
  ASSERT_EQ(::chmod(documents.c_str(), 01777), 0);
  const std::string makers = dir.File("makers");
  std::filesystem::create_directory(makers);
  if (c.by_nobody) {
    ASSERT_EQ(::chown(makers.c_str(), test::NobodyId, test::NobodyId), 0);
  }
  const auto take = [&] {
    return c.as_link ? ::symlink(makers.c_str(), destination.c_str()) == 0
                     : ::mkdir(destination.c_str(), 0777) == 0;
  };
  std::string why;
  const std::optional<bool> taken = c.by_nobody ? test::AsNobody(take, why) : std::optional<bool>(take());
  if (!taken) GTEST_SKIP() << why;
  ASSERT_TRUE(*taken);

  const SampleOffer offer = Offer();
  EXPECT_EQ(offer.Failures, "\n" + destination + " : " + c.reason);
  EXPECT_TRUE(offer.Offered.empty());
  EXPECT_TRUE(offer.Copied.empty());
  EXPECT_TRUE(std::filesystem::is_empty(c.as_link ? makers : destination));
}

INSTANTIATE_TEST_SUITE_P(Makers, SampleThemesInASharedFolder, ::testing::ValuesIn(TakenVemoNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
