// Loading a theme that another editor wrote: the question, the conversion and the originals kept.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::TempDir;
using test::WriteBytes;

// As gedit or nano save it: UTF-8, lines ended by LF alone.
class ForeignThemeLoad : public AppFixture {
 protected:
  std::string WriteEditorTheme() {
    return WriteTheme("CLASSE", "élève\nmaître\ncœur\nFIN\n", "élève\nmaître\n*\ncœur\n*\nFIN\n",
                      "élève\n*\nFIN\n");
  }
};

// The originals are kept whatever "Sauvegarde" says, beside the files and apart from the
// editors' backups, and the status lines say where.
TEST_F(ForeignThemeLoad, Oui_ConvertsKeepingEachOriginalThenLoads) {
  for (const int backups : {0, 1}) {
    SCOPED_TRACE(backups);
    const std::string path = WriteTheme("CLASSE" + std::to_string(backups), "élève\nmaître\ncœur\nFIN\n",
                                        "élève\nmaître\n*\ncœur\n*\nFIN\n", "élève\n*\nFIN\n");
    const std::string name = path.substr(path.rfind('/') + 1);
    program->options.CreateBackups = backups;
    platform.message_boxes.clear();
    platform.message_box_answers.push_back(MBID_YES);
    Load(path);
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    const test::ShownMessageBox& box = platform.message_boxes[0];
    EXPECT_EQ(box.style, MB_YESNO | MB_QUERY | MB_MOVEABLE);
    for (const char* extension : {".SYM", ".LST", ".EXP"}) {
      EXPECT_NE(box.text.find("Le fichier " + path + extension + " est écrit en UTF-8, aux lignes terminées par LF seul."),
                std::string::npos) << box.text;
    }
    EXPECT_NE(box.text.find("« œ » par « oe »"), std::string::npos) << box.text;

    EXPECT_EQ(TempDir::Read(path + ".SYM"), "\x82l\x8Ave\r\nma\x8Ctre\r\ncoeur\r\nFIN\r\n");
    EXPECT_EQ(TempDir::Read(path + ".SYM.orig"), "élève\nmaître\ncœur\nFIN\n");
    EXPECT_EQ(TempDir::Read(path + ".LST.orig"), "élève\nmaître\n*\ncœur\n*\nFIN\n");
    EXPECT_EQ(TempDir::Read(path + ".EXP.orig"), "élève\n*\nFIN\n");
    for (const char* backup : {".SAK", ".LAK", ".EAK"}) EXPECT_FALSE(TempDir::Exists(path + backup));
    EXPECT_EQ(program->window.ThemeLoaded, 1);
    ASSERT_EQ(program->theme.NeuronCount, 4);
    EXPECT_EQ(program->theme.SymbolName(1), "élève");
    EXPECT_EQ(program->theme.SymbolName(3), "coeur");
    EXPECT_EQ(program->status.Line(1), "Thème converti en page de code 850, aux lignes terminées par CR LF, puis chargé.");
    EXPECT_EQ(program->status.Line(2), "Fichiers convertis : " + path + ".SYM, " + path + ".LST et " + path + ".EXP");
    EXPECT_EQ(program->status.Line(3), "Originaux gardés tels quels à côté : " + name + ".SYM.orig, " + name +
                                           ".LST.orig et " + name + ".EXP.orig");
    EXPECT_EQ(program->status.Line(4), "Remplacés : « œ » par « oe ».");
  }
}

// An editor (or any program) saves a file while the question is shown: Oui then writes
// nothing over it, converts none of the others, and says which file changed.
TEST_F(ForeignThemeLoad, FileSavedWhileTheQuestionIsShown_KeepsWhatWasSavedAndNothingIsConverted) {
  const std::string path = WriteEditorTheme();
  const std::string saved = "élève\r\n*\r\nFIN\r\n";
  platform.while_message_box_shown = [&](const test::ShownMessageBox&) { WriteBytes(path + ".LST", saved); };
  platform.message_box_answers.push_back(MBID_YES);
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(TempDir::Read(path + ".LST"), saved);
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "élève\nmaître\ncœur\nFIN\n");
  for (const char* original : {".SYM.orig", ".LST.orig", ".EXP.orig"}) EXPECT_FALSE(TempDir::Exists(path + original));
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :");
  EXPECT_EQ(program->status.Line(2), "le fichier " + path + ".LST a changé pendant la question.");
  EXPECT_EQ(program->status.Line(3), "Rien n'a été converti ; chargez le thème à nouveau pour le voir tel qu'il est.");
}

TEST_F(ForeignThemeLoad, AfterConversion_TypingTheAccentedNameMatches) {
  const std::string path = WriteEditorTheme();
  platform.message_box_answers.push_back(MBID_YES);
  Load(path);
  window.Command(264);  // learn
  platform.dialog_scripts.push_back({100, [](test::FakeDialog& d) {
                                       d.Type(101, "élève;");
                                       d.Press(DID_OK);
                                     }});
  window.Command(265);
  EXPECT_EQ(program->status.Line(1), "Généralisation des résultats : ");
  EXPECT_EQ(program->status.Line(2), " élève maître");
}

TEST_F(ForeignThemeLoad, Non_LeavesTheFilesAndRefusesLineFeedsNamingTheCause) {
  const std::string path = WriteEditorTheme();
  platform.message_box_answers.push_back(MBID_NO);
  Load(path);
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "élève\nmaître\ncœur\nFIN\n");
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :");
  EXPECT_NE(program->status.Line(2).find(path + ".SYM se termine par LF seul"), std::string::npos)
      << program->status.Line(2);
}

// Valid in both readings: taken as code page 850, as the format says, once declined.
TEST_F(ForeignThemeLoad, NonOnUtf8WithCrLf_LoadsTheBytesAsCp850) {
  const std::string path = WriteTheme("UTF", "é\r\nFIN\r\n", "é\r\n*\r\nFIN\r\n", "FIN\r\n");
  platform.message_box_answers.push_back(MBID_NO);
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(path + ".SYM est écrit en UTF-8."), std::string::npos);
  EXPECT_EQ(platform.message_boxes[0].text.find(".EXP"), std::string::npos);  // ASCII: not asked about
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "é\r\nFIN\r\n");
  EXPECT_EQ(program->window.ThemeLoaded, 1);
  EXPECT_EQ(program->theme.SymbolName(1), "├®");
}

TEST_F(ForeignThemeLoad, CharacterWithoutCp850Form_IsListedAndNothingConverted) {
  const std::string path = WriteTheme("FLECHE", "A\nB → C\nFIN\n", "A\n*\nFIN\n", "FIN\n");
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
  EXPECT_NE(platform.message_boxes[0].text.find("« → », ligne 2 de " + path + ".SYM"), std::string::npos)
      << platform.message_boxes[0].text;
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "A\nB → C\nFIN\n");
  EXPECT_EQ(TempDir::Read(path + ".LST"), "A\n*\nFIN\n");
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :");
  EXPECT_NE(program->status.Line(2).find("page de code 850"), std::string::npos);
}

TEST_F(ForeignThemeLoad, Cp850ThemeWithCrLf_IsLoadedWithoutAQuestion) {
  Load(WriteTheme("PC", "\x82l\x8Ave\r\nFIN\r\n", "\x82l\x8Ave\r\n*\r\nFIN\r\n", "FIN"));
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(program->theme.SymbolName(1), "élève");
}

}  // namespace
}  // namespace vemo
