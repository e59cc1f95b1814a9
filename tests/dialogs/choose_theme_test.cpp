// Designating a theme through the file dialog.
#include "dialogs/choose_theme/choose_theme.h"

#include <filesystem>

#include "theme/theme_fixture.h"

namespace vemo {
namespace {

using namespace std::string_literals;
using test::ThemeFixture;

TEST_F(ThemeFixture, ChooseTheme_Ok_SetsThemePathAndRepaints) {
  store.ThemePath = "/old/THEME";
  platform.file_choices.push_back("/vemo/NOUVEAU");
  EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Chosen);
  EXPECT_EQ(store.ThemePath, "/vemo/NOUVEAU");
  EXPECT_EQ(platform.file_dialog_titles, (test::Strings{"Chargement d'un thème"}));
  EXPECT_EQ(platform.client_invalidations, 1);
}

TEST_F(ThemeFixture, ChooseTheme_Cancel_KeepsThemePathAndRepaints) {
  store.ThemePath = "/old/THEME";
  platform.file_choices.push_back(std::nullopt);
  EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Cancelled);
  EXPECT_EQ(store.ThemePath, "/old/THEME");
  EXPECT_EQ(platform.client_invalidations, 1);
}

// A component file chosen designates its theme; a theme whose description was never
// written is offered one, empty, which Oui creates and Non leaves uncreated.
TEST_F(ThemeFixture, ChooseTheme_ComponentFile_DesignatesItsThemeAndOffersAMissingDescription) {
  struct Case {
    const char* chosen;
    bool description;        // the theme has one already
    std::deque<int> answers;  // to the question, when it is asked
    bool asked, created;
  };
  const Case cases[] = {
      {"T.SYM", false, {MBID_YES}, true, true},
      {"T.SYM", false, {MBID_NO}, true, false},
      {"T.LST", true, {}, false, false},
      {"T", true, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + (c.description ? " with" : " without"));
    std::filesystem::remove(dir.File("T"));
    const std::string theme = WriteTheme("T", "A\r\nFIN\r\n", "FIN\r\n", "FIN\r\n");
    if (c.description) dir.Write("T", "\x02\0\0\0ab"s);
    platform.message_boxes.clear();
    platform.message_box_answers = c.answers;
    platform.file_choices.push_back(dir.File(c.chosen));
    EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Chosen);
    EXPECT_EQ(store.ThemePath, theme);
    ASSERT_EQ(platform.message_boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_TRUE(platform.message_boxes[0].text.starts_with("Le thème " + theme + " n'a pas de fichier de description"))
          << platform.message_boxes[0].text;
    }
    ASSERT_EQ(std::filesystem::exists(theme), c.description || c.created);
    if (c.description || c.created) {
      EXPECT_EQ(test::TempDir::Read(theme), c.description ? "\x02\0\0\0ab"s : "\0\0\0\0"s);
    }
  }
}

TEST_F(ThemeFixture, ChooseTheme_NameOver255Characters_IsRefusedAndThemePathKept) {
  store.ThemePath = "/old/THEME";
  status.SetStatusLines("un", "deux", "trois", "quatre");
  std::string accented;  // 256 characters, 512 bytes: the limit counts characters
  for (int k = 0; k < 255; ++k) accented += "é";
  platform.file_choices.push_back("/" + accented);
  EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Refused);
  EXPECT_EQ(store.ThemePath, "/old/THEME");
  EXPECT_NE(status.Line(2).find("255 caractères"), std::string::npos) << status.Line(2);
  EXPECT_EQ(status.Line(1), "Nom de thème refusé :");  // no line of the earlier message stays
  EXPECT_NE(status.Line(3), "trois");
  EXPECT_EQ(status.Line(4), "Aucun thème n'est chargé.");
  EXPECT_EQ(status.ColourOf(2), CLR_RED);

  // 255 characters fit, in names the system takes (255 bytes each at most).
  const std::string fits = accented.substr(0, 170) + "/" + accented.substr(170, 170) + "/" + accented.substr(340, 166);
  ASSERT_EQ(fits.size(), 508u);
  platform.file_choices.push_back(fits);
  ChooseTheme(platform, store, status);
  EXPECT_EQ(store.ThemePath, fits);
}

// Bytes that are not UTF-8 count as no character: the limits in bytes hold as well.
TEST_F(ThemeFixture, ChooseTheme_NameOverTheLimitsInBytes_IsRefusedNamingTheLimit) {
  const std::string stray(254, '\x80');  // 254 bytes, no character
  struct Case {
    std::string path;
    std::string reason;
  };
  for (const Case& c : {Case{"/" + stray + "/" + stray + "/" + stray + "/" + stray + "/T", "dépasse 1020 octets."},
                        Case{"/" + std::string(252, 'x'), "le nom de fichier xxx"},
                        Case{"/" + std::string(252, 'x'), "dépasse 251 octets."}}) {
    store.ThemePath = "/old/THEME";
    platform.file_choices.push_back(c.path);
    EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Refused);
    EXPECT_EQ(store.ThemePath, "/old/THEME");
    EXPECT_NE(status.Line(2).find(c.reason), std::string::npos) << status.Line(2);
  }
  platform.file_choices.push_back("/" + std::string(251, 'x'));
  EXPECT_EQ(ChooseTheme(platform, store, status), ThemeChoice::Chosen);
}

}  // namespace
}  // namespace vemo
