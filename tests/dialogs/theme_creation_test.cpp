// The new-theme dialog: the files it writes, the name it designates, its failures.
#include "dialogs/create_theme/create_theme_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "report/theme_load_report.h"
#include "support/failing_files.h"
#include "theme/theme_fixture.h"

namespace vemo {
namespace {

using namespace std::string_literals;
using test::DialogScript;
using test::FakeDialog;
using test::ThemeFixture;

// Drives CreateTheme through scripted runs of dialog 903, where item 930 takes the theme's name
// and 931 its description. Each test queues a script, calls CreateTheme, then compares the files
// on disk, store.ThemePath and the message boxes. A theme is a description file without extension
// and three components, .SYM, .LST and .EXP, which hold just "FIN" when new. Scripts and answers
// must be queued before the call, because the dialog runs inside it.
DialogScript Fill(std::string name, std::string description, int button = DID_OK) {
  // Captured by value: the script runs after this function has returned, when its parameters no
  // longer exist.
  return {903, [=](FakeDialog& d) {
            d.Type(930, name);
            d.Type(931, description);
            d.Press(button);
          }};
}

TEST_F(ThemeFixture, CreateTheme_NameWithFinalPoint_WritesDescriptionAndThreeFinFiles) {
  platform.dialog_scripts.push_back(Fill(dir.File("THEME."), "abcde"));
  EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
  // The final point separates name and extension and is dropped from the path kept in the store.
  EXPECT_EQ(store.ThemePath, dir.File("THEME"));
  // Length 5 for the five letters: creation neither writes nor counts a closing NUL.
  EXPECT_EQ(test::TempDir::Read(dir.File("THEME")), "\x05\0\0\0abcde"s);
  for (const char* ext : {".SYM", ".LST", ".EXP"}) EXPECT_EQ(test::TempDir::Read(dir.File("THEME"s + ext)), "FIN");
  EXPECT_TRUE(platform.message_boxes.empty());

  ASSERT_TRUE(LoadTheme(store, status, store.ThemePath));  // loads at once, no symbols
  // A theme without symbols does not count 0: the end mark FIN itself takes entry 1.
  EXPECT_EQ(store.NeuronCount, 1);
  EXPECT_EQ(store.SymbolName(1), "FIN");
}

// The preset shows the folder a bare name goes to: the designated theme's, else the
// user's themes folder (made when missing), else the current one; the title then needs
// the whole path, whatever folder the program runs in.
TEST_F(ThemeFixture, CreateTheme_BareName_GoesToTheFolderThePresetShows) {
  // The current folder must differ from the fixture's, or a name resolved against the wrong one
  // would pass unseen.
  const test::TempDir elsewhere;
  const struct {
    const char* name;
    std::string designated;  // ThemePath before
    std::string own;         // the user's themes folder
    std::string folder;      // where a bare name goes
  } cases[] = {
      {"beside the designated theme", dir.File("OLD"), dir.File("own"), dir.path()},
      {"a designated theme's relative name", "OLD", dir.File("own"), elsewhere.path()},
      {"the user's folder, made", "", dir.File("docs/Vemo"), dir.File("docs/Vemo")},
      {"the current folder", "", "", elsewhere.path()},
  };
  // The current folder belongs to the whole process, so it is saved here and put back before the
  // test ends.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.ThemePath = c.designated;
    platform.user_theme_folder = c.own;
    platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                         // The preset is the folder with a lone point after it,
                                         // showing where the name goes.
                                         EXPECT_EQ(d.ItemText(930), c.folder + "/.");
                                         EXPECT_EQ(d.ItemText(931), "");
                                         EXPECT_EQ(d.title(), "Création d'un thème");
                                         // Replaces the preset, folder included, so the program
                                         // itself has to add the folder it showed.
                                         d.Type(930, "ZOO.");
                                         d.Press(DID_OK);
                                       }});
    EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
    EXPECT_EQ(store.ThemePath, c.folder + "/ZOO");
    EXPECT_EQ(test::TempDir::Read(c.folder + "/ZOO.SYM"), "FIN");
    // The second and fourth cases both write to `elsewhere`. Files left there would bring up the
    // question about an existing theme, for which no answer is queued.
    std::filesystem::remove(c.folder + "/ZOO");
    for (const char* ext : {".SYM", ".LST", ".EXP"}) std::filesystem::remove(c.folder + "/ZOO" + ext);
  }
  // A folder typed with the name is kept as typed, a relative one made whole.
  store.ThemePath = dir.File("OLD");
  // OLD is in the fixture's folder, yet the theme goes to `elsewhere`: a name typed with a
  // relative folder is resolved against the current folder, not the designated theme's.
  platform.dialog_scripts.push_back(Fill("sous/ZOO.", ""));
  std::filesystem::create_directory(elsewhere.File("sous"));
  EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
  std::filesystem::current_path(previous);
  EXPECT_EQ(store.ThemePath, elsewhere.File("sous/ZOO"));
  EXPECT_EQ(test::TempDir::Read(elsewhere.File("sous/ZOO.LST")), "FIN");
  EXPECT_TRUE(platform.message_boxes.empty());
}

TEST_F(ThemeFixture, CreateTheme_NameWithoutFinalPoint_GetsIt_SoTheThemeLoads) {
  platform.dialog_scripts.push_back(Fill(dir.File("THEME"), ""));
  EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
  EXPECT_EQ(store.ThemePath, dir.File("THEME"));
  // An empty description is still a file: four bytes holding the length 0.
  EXPECT_EQ(test::TempDir::Read(dir.File("THEME")), "\0\0\0\0"s);
  for (const char* ext : {".SYM", ".LST", ".EXP"}) EXPECT_EQ(test::TempDir::Read(dir.File("THEME"s + ext)), "FIN");
  // Loading proves that the components got their names with the point, as the loader looks for
  // them.
  EXPECT_TRUE(LoadTheme(store, status, store.ThemePath));
}

// Names that would give hidden files (".SYM", ".ZOO.SYM") or no name at all: refused
// with a message naming the fault; the dialog stays open and nothing is written.
class RefusedName : public ThemeFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedName, IsExplainedAndTheDialogStaysOpen) {
  // A parameter starting with '/' is put under the test's folder: "/.ZOO." becomes a full path
  // whose components would be the hidden .ZOO.SYM and its like. The others are typed as they are.
  const std::string name = std::string(GetParam()).starts_with('/') ? dir.path() + GetParam()
                                                                     : GetParam();
  const auto previous = std::filesystem::current_path();
  // A file written under a relative name would land in this folder and be seen by the emptiness
  // check at the end.
  std::filesystem::current_path(dir.path());
  store.ThemePath = "/old/THEME";
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       d.Type(930, name);
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Escape();
                                     }});
  const bool created = CreateTheme(platform, SystemFiles(), store);
  // Put back before the checks, because a failing ASSERT leaves the function at once and the
  // following tests would run in the wrong folder.
  std::filesystem::current_path(previous);
  EXPECT_FALSE(created);
  EXPECT_EQ(store.ThemePath, "/old/THEME");
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  // Either message will do, as the names fail for two reasons: a point at the start, or no name
  // left.
  EXPECT_TRUE(text.find("point au début") != std::string::npos ||
              text.find("Donnez le nom du thème") != std::string::npos)
      << text;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// "." and "/sous/." have nothing before the final point and "/" has nothing at all after the
// folder, while "/.ZOO." and "/.ZOO" have a name that starts with a point.
INSTANTIATE_TEST_SUITE_P(CreateTheme, RefusedName,
                         ::testing::Values(".", "", "..", "/.ZOO.", "/.ZOO", "/", "/sous/."));

TEST_F(ThemeFixture, CreateTheme_LongDescription_IsCutTo199CharactersWithCrLfLines) {
  std::string description = "é\n";  // a platform editor's line end becomes CR LF
  // 300 letters take the text well past the limit, so the cut falls among them and not in the line
  // end.
  for (int k = 0; k < 300; ++k) description += "x";
  platform.dialog_scripts.push_back(Fill(dir.File("T."), description));
  ASSERT_TRUE(CreateTheme(platform, SystemFiles(), store));
  const std::string file = test::TempDir::Read(dir.File("T"));
  // 0xC7 is 199: é as the one byte 0x82, CR LF 2, then 196 letters. The limit applies to the
  // converted text: the é counts once and the added CR counts too.
  EXPECT_EQ(file, "\xC7\0\0\0\x82\r\n"s + std::string(196, 'x'));
}

TEST_F(ThemeFixture, CreateTheme_Annuler_WritesNothingAndKeepsThemePath) {
  store.ThemePath = "/old/THEME";
  platform.dialog_scripts.push_back(Fill(dir.File("T."), "abc", DID_CANCEL));
  // The result tells the caller whether a theme was made; on Annuler it is false and the old theme
  // stays designated.
  EXPECT_FALSE(CreateTheme(platform, SystemFiles(), store));
  EXPECT_EQ(store.ThemePath, "/old/THEME");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Replacing a theme is asked first: Oui replaces its four files, Non keeps them all
// and leaves the dialog open.
TEST_F(ThemeFixture, CreateTheme_ExistingTheme_IsReplacedOnlyOnOui) {
  WriteTheme("T", "A\r\nFIN", "A\r\n*\r\nFIN", "FIN");
  dir.Write("T", "\x03\0\0\0old"s);
  // Taken in order: the first OK gets "Non", the second "Oui".
  platform.message_box_answers = {MBID_NO, MBID_YES};
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       d.Type(930, dir.File("T."));
                                       d.Type(931, "new");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       // Read while the dialog is still open, between the two
                                       // answers; after CreateTheme returns, the files would show
                                       // only the result of "Oui".
                                       EXPECT_EQ(test::TempDir::Read(dir.File("T")), "\x03\0\0\0old"s);
                                       EXPECT_EQ(test::TempDir::Read(dir.File("T.SYM")), "A\r\nFIN");
                                       // The same OK asks the question again: a "Non" is not
                                       // remembered, and the typed name and description are still
                                       // there.
                                       d.Press(DID_OK);
                                       EXPECT_TRUE(d.dismissed());
                                     }});
  ASSERT_TRUE(CreateTheme(platform, SystemFiles(), store));
  ASSERT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.message_boxes[0].text,
            "Le thème " + dir.File("T") +
                " existe déjà. Remplacer son descriptif, ses symboles, ses listes et ses exemples ?");
  EXPECT_EQ(platform.message_boxes[0].style, MB_MOVEABLE | MB_QUERY | MB_YESNO);
  EXPECT_EQ(test::TempDir::Read(dir.File("T")), "\x03\0\0\0new"s);
  EXPECT_EQ(test::TempDir::Read(dir.File("T.SYM")), "FIN");
  EXPECT_EQ(test::TempDir::Read(dir.File("T.LST")), "FIN");
}

// A name the description file can take but the components, 4 bytes longer, cannot: a
// half-made theme that no load would find whole.
TEST_F(ThemeFixture, CreateTheme_NameTooLongForTheComponents_WritesNothingAndNamesTheLimit) {
  std::string name;
  for (int k = 0; k < 126; ++k) name += "é";  // 252 bytes; NAME_MAX is 255
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       // The description's name has 252 bytes and would fit in
                                       // 255, but ".SYM" makes it 256. The check must cover the
                                       // longest of the four names before the first file is
                                       // written.
                                       d.Type(930, dir.File(name + "."));
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Escape();
                                     }});
  EXPECT_FALSE(CreateTheme(platform, SystemFiles(), store));
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_TRUE(text.starts_with("Le thème n'a pas été créé : le nom de fichier")) << text;
  // 251 is 255 less the 4 bytes of an extension. The limit is given in bytes, since each é takes
  // two.
  EXPECT_NE(text.find("dépasse 251 octets"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(store.ThemePath, "");
}

TEST_F(ThemeFixture, CreateTheme_NoFileWritten_SaysSoAndKeepsTheDialogAndThemePath) {
  test::FailingFiles files;
  // Every creation fails, so none of the four files exists and the whole operation counts as
  // failed: false returned, ThemePath kept, dialog open.
  files.fail_create = true;
  store.ThemePath = "/old/THEME";
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       d.Type(930, dir.File("T."));
                                       d.Type(931, "abc");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       EXPECT_EQ(d.ItemText(931), "abc");
                                       d.Escape();
                                     }});
  EXPECT_FALSE(CreateTheme(platform, files, store));
  EXPECT_EQ(store.ThemePath, "/old/THEME");
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_TRUE(text.starts_with("Le thème n'a pas été créé")) << text;
  // This wording belongs to a partial success and must not appear when no file was written.
  EXPECT_EQ(text.find("Le thème est créé"), std::string::npos) << text;
  // The space after "T" is deliberate: a bare "T" would also match T.SYM, while the description's
  // path is followed by a space in the message.
  for (const char* name : {"T ", "T.SYM", "T.LST", "T.EXP"}) {
    EXPECT_NE(text.find(dir.File(name)), std::string::npos) << text;
  }
  EXPECT_NE(text.find("accès refusé"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ThemeFixture, CreateTheme_SomeFilesUnwritable_CreatesTheRestAndNamesTheFailures) {
  // A description name the system refuses (a folder stands there), components that fit.
  std::filesystem::create_directory(dir.File("T"));
  platform.dialog_scripts.push_back(Fill(dir.File("T."), "abc"));
  // One file that can be written is enough for success: the result is true and the theme is
  // designated, although its description is missing.
  EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
  EXPECT_EQ(store.ThemePath, dir.File("T"));
  // Just the list of failures: the folder called T does not bring up the question about replacing
  // a theme.
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_TRUE(text.starts_with("Le thème est créé, mais ces fichiers n'ont pas pu être écrits :")) << text;
  EXPECT_NE(text.find(dir.File("T") + " : "), std::string::npos) << text;
  // The message names only what failed; a component that was written must not be listed.
  EXPECT_EQ(text.find("T.SYM"), std::string::npos) << text;
  EXPECT_EQ(test::TempDir::Read(dir.File("T.SYM")), "FIN");
}

TEST_F(ThemeFixture, CreateTheme_CharacterOutsideCp850_KeepsTheDialogOpenAndWritesNothing) {
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       d.Type(930, dir.File("T."));
                                       // The three bytes are the euro sign in UTF-8, which CP850
                                       // does not have.
                                       d.Type(931, "5 \xE2\x82\xAC");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       EXPECT_EQ(d.ItemText(931), "5 \xE2\x82\xAC");
                                       d.Escape();
                                     }});
  EXPECT_FALSE(CreateTheme(platform, SystemFiles(), store));
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find("« \xE2\x82\xAC »"), std::string::npos);
  // The description has to be converted before the first file is written, or the three components
  // would be left behind without it.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Components without their description are a theme too: any one of them standing under
// the new theme's names is asked about, and Non writes nothing, the description neither.
class ComponentsWithoutDescription : public ThemeFixture,
                                     public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ComponentsWithoutDescription, AreReplacedOnlyOnOui) {
  // Writes just the components of this case, each with a content that differs from the "FIN" of a
  // new theme.
  for (const std::string& suffix : GetParam()) dir.Write("T" + suffix, "A\r\nFIN");
  platform.message_box_answers = {MBID_NO};
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       d.Type(930, dir.File("T."));
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Escape();
                                     }});
  EXPECT_FALSE(CreateTheme(platform, SystemFiles(), store));
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text,
            "Le thème " + dir.File("T") +
                " existe déjà. Remplacer son descriptif, ses symboles, ses listes et ses exemples ?");
  EXPECT_FALSE(std::filesystem::exists(dir.File("T")));
  for (const char* suffix : {".SYM", ".LST", ".EXP"}) {
    // After "Non" a component exists exactly if it stood there before: old ones keep their
    // content, and the missing ones are not added.
    const bool existed = std::find(GetParam().begin(), GetParam().end(), suffix) != GetParam().end();
    EXPECT_EQ(std::filesystem::exists(dir.File("T"s + suffix)), existed) << suffix;
    if (existed) {
      EXPECT_EQ(test::TempDir::Read(dir.File("T"s + suffix)), "A\r\nFIN") << suffix;
    }
  }

  platform.message_box_answers = {MBID_YES};
  // A second run on the same files, now answered "Oui". The description is empty, as only the
  // components matter here.
  platform.dialog_scripts.push_back(Fill(dir.File("T."), ""));
  EXPECT_TRUE(CreateTheme(platform, SystemFiles(), store));
  // The list of boxes is not cleared between the runs: one question from each makes 2.
  EXPECT_EQ(platform.message_boxes.size(), 2u);
  // All three are checked whatever the case: those that stood there are replaced and those missing
  // are added.
  for (const char* suffix : {".SYM", ".LST", ".EXP"}) EXPECT_EQ(test::TempDir::Read(dir.File("T"s + suffix)), "FIN");
}

// The three together, then each alone, so that a check looking at a single extension would fail in
// at least one case.
INSTANTIATE_TEST_SUITE_P(CreateTheme, ComponentsWithoutDescription,
                         ::testing::Values(std::vector<std::string>{".SYM", ".LST", ".EXP"},
                                           std::vector<std::string>{".SYM"}, std::vector<std::string>{".LST"},
                                           std::vector<std::string>{".EXP"}));

}  // namespace
}  // namespace vemo
