// Loading a theme that another editor wrote: the question, the conversion and its backups.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::TempDir;

// As gedit or nano save it: UTF-8, lines ended by LF alone.
class ForeignThemeLoad : public AppFixture {
 protected:
  // The three texts become the .SYM, .LST and .EXP files; the returned path has no extension, so
  // callers append one. Each text holds "é" in UTF-8 and bare line feeds, so all three files need
  // conversion. "œ" in the first two also needs a replacement, as code page 850 lacks it.
  std::string WriteEditorTheme() {
    return WriteTheme("CLASSE", "élève\nmaître\ncœur\nFIN\n", "élève\nmaître\n*\ncœur\n*\nFIN\n",
                      "élève\n*\nFIN\n");
  }
};

TEST_F(ForeignThemeLoad, Oui_ConvertsKeepingBackupsThenLoads) {
  const std::string path = WriteEditorTheme();
  program->options.CreateBackups = 1;
  // The answer must be queued before Load, because the question is put and answered inside that
  // call.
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

  // In code page 850 é is 0x82, è is 0x8A and î is 0x8C, one byte each. Each LF has become CR LF,
  // and "cœur" is spelled with plain letters.
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "\x82l\x8Ave\r\nma\x8Ctre\r\ncoeur\r\nFIN\r\n");
  // The backups must hold the bytes from before the conversion, UTF-8 and LF included.
  EXPECT_EQ(TempDir::Read(path + ".SAK"), "élève\nmaître\ncœur\nFIN\n");
  EXPECT_EQ(TempDir::Read(path + ".LAK"), "élève\nmaître\n*\ncœur\n*\nFIN\n");
  EXPECT_EQ(TempDir::Read(path + ".EAK"), "élève\n*\nFIN\n");
  EXPECT_EQ(program->window.ThemeLoaded, 1);
  // Three names plus the closing FIN give 4, so the end marker counts as well. Names are numbered
  // from 1.
  ASSERT_EQ(program->theme.NeuronCount, 4);
  EXPECT_EQ(program->theme.SymbolName(1), "élève");
  EXPECT_EQ(program->theme.SymbolName(3), "coeur");
}

TEST_F(ForeignThemeLoad, OuiWithoutTheBackupOption_KeepsNoBackup) {
  const std::string path = WriteEditorTheme();
  platform.message_box_answers.push_back(MBID_YES);
  Load(path);
  EXPECT_EQ(program->theme.NeuronCount, 4);
  EXPECT_FALSE(TempDir::Exists(path + ".SAK"));
}

// The name is typed in UTF-8 while the file now holds code page 850, so both must meet in one
// encoding. The first example pairs "élève" with "maître", hence typing one recalls both.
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

// Once the conversion is declined, the line ends alone are enough to keep the theme from loading.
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
  // UTF-8 writes é as the bytes C3 A9, which code page 850 reads as two characters, ├ and ®.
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
  // This file has only its line ends to convert, yet it stays untouched: one character without a
  // form in .SYM holds back the whole theme.
  EXPECT_EQ(TempDir::Read(path + ".LST"), "A\n*\nFIN\n");
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :");
  EXPECT_NE(program->status.Line(2).find("page de code 850"), std::string::npos);
}

// 0x82 and 0x8A cannot begin a UTF-8 character, so these bytes have only the code page 850
// reading. The last FIN needs no line end.
TEST_F(ForeignThemeLoad, Cp850ThemeWithCrLf_IsLoadedWithoutAQuestion) {
  Load(WriteTheme("PC", "\x82l\x8Ave\r\nFIN\r\n", "\x82l\x8Ave\r\n*\r\nFIN\r\n", "FIN"));
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(program->theme.SymbolName(1), "élève");
}

}  // namespace
}  // namespace vemo
