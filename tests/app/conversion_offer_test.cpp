// Loading a theme that another editor wrote: the question, the conversion and the originals kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::TempDir;
using test::WriteBytes;

// As gedit or nano save it: UTF-8, lines ended by LF alone.
class ForeignThemeLoad : public AppFixture {
 protected:
  // Each line ends in LF and « œ » does not exist in code page 850, so this theme needs both new
  // line ends and a replacement. « élève » and « maître » share the first example, « cœur » stands
  // alone in the second. The path returned has no extension.
  std::string WriteEditorTheme() {
    return WriteTheme("CLASSE", "élève\nmaître\ncœur\nFIN\n", "élève\nmaître\n*\ncœur\n*\nFIN\n",
                      "élève\n*\nFIN\n");
  }
};

// The originals are kept whatever "Sauvegarde" says, beside the files and apart from the
// editors' backups, and the status lines say where.
TEST_F(ForeignThemeLoad, Oui_ConvertsKeepingEachOriginalThenLoads) {
  // Each pass takes its own theme, CLASSE0 then CLASSE1, so the second finds no .orig file left by
  // the first.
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

    // In code page 850 é is 0x82, è 0x8A and î 0x8C, one byte each where UTF-8 takes two. « cœur »
    // grows from four characters to five, as « œ » becomes two letters.
    EXPECT_EQ(TempDir::Read(path + ".SYM"), "\x82l\x8Ave\r\nma\x8Ctre\r\ncoeur\r\nFIN\r\n");
    EXPECT_EQ(TempDir::Read(path + ".SYM.orig"), "élève\nmaître\ncœur\nFIN\n");
    EXPECT_EQ(TempDir::Read(path + ".LST.orig"), "élève\nmaître\n*\ncœur\n*\nFIN\n");
    EXPECT_EQ(TempDir::Read(path + ".EXP.orig"), "élève\n*\nFIN\n");
    for (const char* backup : {".SAK", ".LAK", ".EAK"}) EXPECT_FALSE(TempDir::Exists(path + backup));
    EXPECT_EQ(program->window.ThemeLoaded, 1);
    // FIN counts as a neuron too: élève, maître, coeur and FIN make 4, numbered from 1.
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
  // The hook writes the file while the box is up, between the reading that led to the question and
  // the conversion that Oui asks for. It holds path and saved by reference, so both must outlive
  // Load.
  platform.while_message_box_shown = [&](const test::ShownMessageBox&) { WriteBytes(path + ".LST", saved); };
  platform.message_box_answers.push_back(MBID_YES);
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(TempDir::Read(path + ".LST"), saved);
  // A conversion that checked each file just before writing it could have changed .SYM before
  // meeting the new .LST; this catches it.
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "élève\nmaître\ncœur\nFIN\n");
  for (const char* original : {".SYM.orig", ".LST.orig", ".EXP.orig"}) EXPECT_FALSE(TempDir::Exists(path + original));
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :");
  EXPECT_EQ(program->status.Line(2), "le fichier " + path + ".LST a changé pendant la question.");
  EXPECT_EQ(program->status.Line(3), "Rien n'a été converti ; chargez le thème à nouveau pour le voir tel qu'il est.");
}

// The file now holds « é » as the byte 0x82 while the name is typed here as UTF-8, so a match
// needs both in one form. Learning comes first: élève recalls maître, its partner in an example,
// and not coeur, learnt apart.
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
  // The lines already end in CR LF, so the encoding alone raises the question, and declining it
  // leaves a theme that can still be loaded, unlike the LF one above.
  const std::string path = WriteTheme("UTF", "é\r\nFIN\r\n", "é\r\n*\r\nFIN\r\n", "FIN\r\n");
  platform.message_box_answers.push_back(MBID_NO);
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(path + ".SYM est écrit en UTF-8."), std::string::npos);
  EXPECT_EQ(platform.message_boxes[0].text.find(".EXP"), std::string::npos);  // ASCII: not asked about
  EXPECT_EQ(TempDir::Read(path + ".SYM"), "é\r\nFIN\r\n");
  EXPECT_EQ(program->window.ThemeLoaded, 1);
  // « é » is the two bytes 0xC3 0xA9 in UTF-8; read one by one in code page 850 they are « ├ » and
  // « ® ».
  EXPECT_EQ(program->theme.SymbolName(1), "├®");
}

struct ShownChangeCase {
  // Also the theme's file name, so it must differ from row to row to keep the .orig files of one
  // case away from the next.
  const char* name;
  std::string symbols;
  std::string said;       // in the question, before it
  std::string converted;  // the symbols file then
  std::vector<std::string> symbol_names;
};

// The question says what the conversion changes, and the load then reads the lines the
// user's editor showed.
TEST_F(ForeignThemeLoad, Oui_ReadsTheLinesTheEditorShowed) {
  // LoneCrInsideALine holds two lines before FIN, so three names are read. In CrCrLf each CR CR LF
  // gives one line end, with no empty line between. DecomposedAccent writes é once as e plus
  // U+0301 and once as U+00E9, and both become 0x82. The byte order mark literal is split before «
  // A », which would otherwise be taken as another hex digit of the escape.
  const ShownChangeCase cases[] = {
      {"LoneCrInsideALine", "a\rb\nFIN\n", "Un CR seul termine la ligne 1 : il devient CR LF", "a\r\nb\r\nFIN\r\n",
       {"a", "b", "FIN"}},
      {"CrCrLf", "évier\r\r\nFIN\r\r\n", "est écrit en UTF-8, aux lignes terminées par CR CR LF.\n",
       "\x82vier\r\nFIN\r\n", {"évier", "FIN"}},
      {"ByteOrderMark", "\xEF\xBB\xBF" "A\nFIN\n", "L'indicateur d'ordre des octets (U+FEFF) qui ouvre le fichier est retiré",
       "A\r\nFIN\r\n", {"A", "FIN"}},
      {"DecomposedAccent", "e\xCC\x81t\xC3\xA9\nFIN\n", "est écrit en UTF-8", "\x82t\x82\r\nFIN\r\n", {"été", "FIN"}},
      {"NarrowNoBreakSpace", "«\u202Foui\u202F»\nFIN\n", "U+202F espace fine insécable par U+00A0 espace insécable",
       "\xAE\xFF" "oui\xFF\xAF\r\nFIN\r\n", {"«\u00A0oui\u00A0»", "FIN"}},
  };
  for (const ShownChangeCase& c : cases) {
    // The other two files are ASCII with CR LF, so the question concerns the symbols file alone.
    const std::string path = WriteTheme(c.name, c.symbols, "FIN\r\n", "FIN\r\n");
    platform.message_boxes.clear();
    platform.message_box_answers.push_back(MBID_YES);
    Load(path);
    ASSERT_EQ(platform.message_boxes.size(), 1u) << c.name;
    const std::string& question = platform.message_boxes[0].text;
    // find gives npos, the largest value, when the words are missing, so this comparison fails for
    // an absent phrase as well as for one placed after the closing question.
    EXPECT_LT(question.find(c.said), question.find("Le convertir ?")) << c.name << "\n" << question;
    EXPECT_EQ(TempDir::Read(path + ".SYM"), c.converted) << c.name;
    ASSERT_EQ(program->theme.NeuronCount, static_cast<int>(c.symbol_names.size())) << c.name;
    for (std::size_t k = 0; k < c.symbol_names.size(); ++k) {
      EXPECT_EQ(program->theme.SymbolName(static_cast<int>(k + 1)), c.symbol_names[k]) << c.name;
    }
  }
}

struct StopCase {
  const char* name;
  std::string symbols;
  std::string listed;  // in the report, after the theme's folder
  std::string reason;  // on status line 2
};

// What cannot be written is known before any question: listed, and nothing converted.
TEST_F(ForeignThemeLoad, WhatCannotBeWritten_IsListedWithoutAQuestionAndNothingConverted) {
  // NulBeforeLineFeeds passes its length, 8, because a plain literal would end at the NUL and
  // leave only « a ». In LongerOnceConverted the letters a to v make 22 bytes and « … » takes
  // three more once converted: 25, one above the limit of 24.
  const StopCase cases[] = {
      {"Arrow", "A\nB → C\nFIN\n", "U+2192 flèche vers la droite « → », ligne 2 de {}.SYM",
       "des caractères de ses fichiers n'existent pas en page de code 850."},
      {"ThinSpace", "A\u2009B\nFIN\n", "U+2009 espace fine, ligne 1 de {}.SYM",
       "des caractères de ses fichiers n'existent pas en page de code 850."},
      {"NulBeforeLineFeeds", std::string("a\0b\nFIN\n", 8), "U+0000 caractère nul, ligne 1 de {}.SYM",
       "des caractères de ses fichiers n'existent pas en page de code 850."},
      {"LongerOnceConverted", "A\nabcdefghijklmnopqrstuv…\nFIN\n", "ligne 2 de {}.SYM : 25 octets",
       "des lignes de ses fichiers dépasseraient 24 octets une fois converties."},
  };
  for (const StopCase& c : cases) {
    const std::string path = WriteTheme(c.name, c.symbols, "A\n*\nFIN\n", "FIN\n");
    platform.message_boxes.clear();
    Load(path);
    ASSERT_EQ(platform.message_boxes.size(), 1u) << c.name;
    EXPECT_EQ(platform.message_boxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE) << c.name;
    std::string listed = c.listed;
    listed.replace(listed.find("{}"), 2, path);
    EXPECT_NE(platform.message_boxes[0].text.find(listed), std::string::npos) << platform.message_boxes[0].text;
    EXPECT_EQ(TempDir::Read(path + ".SYM"), c.symbols) << c.name;
    EXPECT_EQ(TempDir::Read(path + ".LST"), "A\n*\nFIN\n") << c.name;
    EXPECT_EQ(program->window.ThemeLoaded, 0) << c.name;
    EXPECT_EQ(program->status.Line(1), "Le thème n'a pas été chargé :") << c.name;
    EXPECT_EQ(program->status.Line(2), c.reason) << c.name;
  }
}

TEST_F(ForeignThemeLoad, Cp850ThemeWithCrLf_IsLoadedWithoutAQuestion) {
  // 0x82 cannot begin a character in UTF-8, so these bytes have no valid UTF-8 reading. The last
  // file's FIN has no line end, and that raises no question either.
  Load(WriteTheme("PC", "\x82l\x8Ave\r\nFIN\r\n", "\x82l\x8Ave\r\n*\r\nFIN\r\n", "FIN"));
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(program->theme.SymbolName(1), "élève");
}

}  // namespace
}  // namespace vemo
