// The description editor: the file it shows and writes, and saves that fail.
#include "dialogs/description/description_dialog.h"

#include <sys/stat.h>

#include <filesystem>

#include "dialogs/create_theme/create_theme_dialog.h"
#include "platform/files.h"
#include "save_failures.h"
#include "theme/theme_fixture.h"

namespace vemo {
namespace {

using namespace std::string_literals;
using test::DialogScript;
using test::FakeDialog;
using test::TempDir;
using test::ThemeFixture;

// Opens the editor, records the text shown, optionally types a text, presses a button.
DialogScript EditDescription(std::string* shown, std::optional<std::string> typed, int button) {
  // The lambda copies its captures because it runs later, when dialog 905 opens and this function
  // has returned. `shown` is copied as a pointer, so the string behind it must outlive that run. A
  // null `shown` skips the recording, and an empty `typed` leaves the text as loaded. The
  // program's own EditDescription has the same name; the argument types tell the two apart.
  return {905, [=](FakeDialog& d) {
            if (shown) *shown = d.ItemText(950);
            if (typed) d.Type(950, *typed);
            d.Press(button);
          }};
}

// Creation and the editor store the length differently: creation counts the text alone, the editor
// counts the closing NUL too. One unchanged save moves the file to the second form, and a further
// save must leave it there.
TEST_F(ThemeFixture, EditDescription_CreatedDescriptionSavedUnchanged_GainsItsNul) {
  platform.dialog_scripts.push_back(
      {903, [&](FakeDialog& d) { d.Type(930, dir.File("THEME.")), d.Type(931, "abcde"), d.Press(DID_OK); }});
  ASSERT_TRUE(CreateTheme(platform, SystemFiles(), store));
  // Four length bytes and the five of "abcde": creation wrote no NUL.
  ASSERT_EQ(TempDir::Read(dir.File("THEME")).size(), 9u);

  std::string first, second;
  platform.dialog_scripts.push_back(EditDescription(&first, std::nullopt, DID_OK));
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(first, "abcde");
  // The length goes from 5 to 6 for the added NUL, ten bytes in all. The `s` suffix is needed:
  // without it the literal would end at its first zero byte.
  EXPECT_EQ(TempDir::Read(dir.File("THEME")), "\x06\0\0\0abcde\0"s);

  platform.dialog_scripts.push_back(EditDescription(&second, std::nullopt, DID_OK));
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(second, "abcde");
  // The NUL read back is the end of the text and no part of it; were it counted as text, the
  // length would grow to 7 here.
  EXPECT_EQ(TempDir::Read(dir.File("THEME")), "\x06\0\0\0abcde\0"s);
}

TEST_F(ThemeFixture, EditDescription_NoTheme_ShowsEmptyReadOnlyTextAndSavesNothing) {
  // A start value the editor would not show: if the script did not run, the comparison with ""
  // below would fail.
  std::string shown = "?";
  platform.dialog_scripts.push_back({905, [&](FakeDialog& d) {
                                       shown = d.ItemText(950);
                                       EXPECT_TRUE(d.ReadOnly(950));
                                       EXPECT_EQ(d.ItemText(951), "Lecture seule : aucun thème n'est désigné.");
                                       // OK is pressed on purpose: with no theme designated it has
                                       // to close the dialog without writing a file, which the
                                       // empty folder confirms.
                                       d.Press(DID_OK);
                                     }});
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(platform.dialogs_run, (std::vector<int>{905}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A designated path with no file behind it opens as an empty text, without an error box standing
// in the way of the save.
TEST_F(ThemeFixture, EditDescription_MissingFile_IsCreatedOnSave) {
  store.ThemePath = dir.File("T");
  std::string shown = "?";
  platform.dialog_scripts.push_back(EditDescription(&shown, std::nullopt, DID_OK));
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(shown, "");
  // An empty text still has its NUL, so the length is 1 and the file is five bytes long.
  EXPECT_EQ(TempDir::Read(dir.File("T")), "\x01\0\0\0\0"s);
}

TEST_F(ThemeFixture, EditDescription_LinesAndAccents_AreSavedAsCrLfAndCp850) {
  store.ThemePath = dir.File("T");
  // One bare LF and one ready CR LF: the first must gain its CR, the second must not get another.
  platform.dialog_scripts.push_back(EditDescription(nullptr, "thème\nsuite\r\nfin", DID_OK));
  EditDescription(platform, SystemFiles(), store);
  // 0x12 is 18: "thème" 5, CR LF 2, "suite" 5, CR LF 2, "fin" 3, NUL 1. The è is two bytes in
  // UTF-8 but one, 0x8A, in the file, so the length counts converted bytes.
  EXPECT_EQ(TempDir::Read(dir.File("T")), "\x12\0\0\0th\x8Ame\r\nsuite\r\nfin\0"s);

  std::string shown;
  platform.dialog_scripts.push_back(EditDescription(&shown, std::nullopt, DID_CANCEL));
  EditDescription(platform, SystemFiles(), store);
  // Reading turns CP850 back into UTF-8 but keeps CR LF, so the text shown differs from the one
  // typed at its first line end.
  EXPECT_EQ(shown, "thème\r\nsuite\r\nfin");
}

TEST_F(ThemeFixture, EditDescription_FileShorterThanItsLength_ShowsWhatCouldBeRead) {
  // The length announces 10 bytes and only 3 follow. The editor settles for those 3 instead of
  // refusing the file.
  store.ThemePath = dir.Write("T", "\x0A\0\0\0abc"s);
  std::string shown;
  platform.dialog_scripts.push_back(EditDescription(&shown, std::nullopt, DID_CANCEL));
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(shown, "abc");
  EXPECT_EQ(TempDir::Read(dir.File("T")), "\x0A\0\0\0abc"s);  // Annuler touches nothing
}

TEST_F(ThemeFixture, EditDescription_LongestStoredLength_OpensWhenItsTextCanBeSaved) {
  // 0xFFFF is 65535: 65534 letters and the NUL, the greatest length the editor accepts.
  store.ThemePath = dir.Write("T", "\xFF\xFF\0\0"s + std::string(65534, 'a') + '\0');
  std::string shown;
  platform.dialog_scripts.push_back(EditDescription(&shown, std::nullopt, DID_CANCEL));
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(shown.size(), 65534u);

  // The same length without its NUL: a text one byte too long to be saved unchanged.
  const std::string unsavable = "\xFF\xFF\0\0"s + std::string(65535, 'a');
  dir.Write("T", unsavable);
  // No script is queued because no dialog may open: saving 65535 letters would need a length of
  // 65536 with the NUL. The count of dialogs run therefore stays at the 1 of the first opening.
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(platform.dialogs_run.size(), 1u);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(dir.File("T")), std::string::npos);
  EXPECT_EQ(TempDir::Read(dir.File("T")), unsavable);
}

TEST_F(ThemeFixture, EditDescription_LongestText_SavesALengthItOpensAgain) {
  store.ThemePath = dir.File("T");
  platform.dialog_scripts.push_back({905, [](FakeDialog& d) {
                                       // With its NUL this text would need 65536, one above the
                                       // limit, so OK shows a message and the dialog stays open.
                                       // One letter less gives 65535 and is saved by the second
                                       // OK.
                                       d.Type(950, std::string(65535, 'a'));
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Type(950, std::string(65534, 'a'));
                                       d.Press(DID_OK);
                                     }});
  EditDescription(platform, SystemFiles(), store);
  // One box for two presses of OK: the second save went through without a message.
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(TempDir::Read(dir.File("T")).substr(0, 4), "\xFF\xFF\0\0"s);
  std::string shown;
  platform.dialog_scripts.push_back(EditDescription(&shown, std::nullopt, DID_CANCEL));
  // Opening the file again proves that the save and load limits agree: what the editor writes at
  // its limit it can also read.
  EditDescription(platform, SystemFiles(), store);
  EXPECT_EQ(shown.size(), 65534u);
}

TEST_F(ThemeFixture, EditDescription_NotARegularFile_IsNamedAndNoEditorOpens) {
  store.ThemePath = dir.File("T");
  ASSERT_EQ(::mkfifo(store.ThemePath.c_str(), 0644), 0);  // would block an open for ever
  // The kind of file has to be checked before opening it; if this test hangs, the FIFO was opened.
  // No script is queued, as the refusal comes before the dialog.
  EditDescription(platform, SystemFiles(), store);
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(store.ThemePath + " ne peut pas être ouvert : ce n'est pas un fichier ordinaire"),
            std::string::npos) << platform.message_boxes[0].text;
}

// Bytes after the text's NUL, and bytes past the stored length, are not shown and a save
// does not write them back: the note counts them. The file as the editor saves it has none.
TEST_F(ThemeFixture, EditDescription_BytesTheTextLeavesOut_AreCountedInTheNote) {
  // Lengths 4 and 3 take in "abc" with and without its NUL, so nothing is hidden. Length 7 covers
  // "xyz" after the NUL: 3 bytes. Length 3 before "abcx" leaves the x outside: 1 byte, with the
  // singular wording. Length 5 covers the NUL and x and leaves "yz" outside: 1 + 2 = 3, both kinds
  // added up.
  const struct {
    std::string bytes;
    std::string note;
  } cases[] = {
      {"\x04\0\0\0abc\0"s, ""},
      {"\x03\0\0\0abc"s, ""},
      {"\x07\0\0\0abc\0xyz"s, "3 octets cachés après le texte : « Sauver » les perdra."},
      {"\x03\0\0\0abcx"s, "1 octet caché après le texte : « Sauver » le perdra."},
      {"\x05\0\0\0abc\0xyz"s, "3 octets cachés après le texte : « Sauver » les perdra."},
  };
  store.ThemePath = dir.File("T");
  for (const auto& c : cases) {
    dir.Write("T", c.bytes);
    // The first two cases expect an empty note, so the start value must not be empty or a script
    // that did not run would pass.
    std::string note = "?";
    platform.dialog_scripts.push_back({905, [&](FakeDialog& d) {
                                         note = d.ItemText(951);
                                         // Cancel leaves the bytes as they are; the note is about
                                         // what a save would lose, and none is made here.
                                         d.Press(DID_CANCEL);
                                       }});
    EditDescription(platform, SystemFiles(), store);
    EXPECT_EQ(note, c.note) << testing::PrintToString(c.bytes);
  }
}

// Changed by someone else while in the editor: the save asks; "Non" keeps their file.
TEST_F(ThemeFixture, EditDescription_ChangedMeanwhile_AsksBeforeReplacing) {
  store.ThemePath = dir.Write("T", "\x03\0\0\0old"s);
  platform.message_box_answers = {MBID_NO};
  platform.dialog_scripts.push_back({905, [&](FakeDialog& d) {
                                       // Written from inside the script, so after the editor has
                                       // read "old" and before it saves: the moment at which
                                       // another program's change would be lost.
                                       dir.Write("T", "\x06\0\0\0theirs"s);
                                       d.Type(950, "mine");
                                       d.Press(DID_OK);
                                       // "Non" refuses the replacement, not the edit: the dialog
                                       // stays open with the typed text, and Cancel is needed to
                                       // end the run.
                                       EXPECT_FALSE(d.dismissed());
                                       d.Press(DID_CANCEL);
                                     }});
  EditDescription(platform, SystemFiles(), store);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(store.ThemePath + " a été modifié"), std::string::npos);
  EXPECT_EQ(TempDir::Read(store.ThemePath), "\x06\0\0\0theirs"s);
}

// The parameter is the four length bytes at the head of the file.
class DamagedDescription : public ThemeFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedDescription, IsRefusedWithAMessageAndLeftAlone) {
  // The length bytes are followed by nine readable ones, so the refusal cannot come from a file
  // too short to hold a length.
  const std::string bytes = GetParam() + "some text";
  store.ThemePath = dir.Write("T", bytes);
  EditDescription(platform, SystemFiles(), store);
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(dir.File("T")), std::string::npos);
  EXPECT_EQ(TempDir::Read(dir.File("T")), bytes);
}

// The lengths are little-endian. The second is 0x00010000, or 65536, the first value above the
// limit of 65535. The first and third, 0xFFFFFFFF and 0x80000000, have the top bit set and would
// be negative in a signed 32-bit integer. The `s` suffix keeps their zero bytes.
INSTANTIATE_TEST_SUITE_P(EditDescription, DamagedDescription,
                         ::testing::Values("\xFF\xFF\xFF\xFF"s, "\x00\x00\x01\x00"s, "\x00\x00\x00\x80"s));

TEST_F(ThemeFixture, EditDescription_CharacterOutsideCp850_KeepsDialogOpenAndFile) {
  store.ThemePath = dir.Write("T", "\x03\0\0\0old"s);
  platform.dialog_scripts.push_back({905, [](FakeDialog& d) {
                                       // CP850 has no Ω. The save is given up as a whole, with a
                                       // message quoting the character, and no substitute is
                                       // written.
                                       d.Type(950, "Ω");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Press(DID_CANCEL);
                                     }});
  EditDescription(platform, SystemFiles(), store);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find("« Ω »"), std::string::npos);
  EXPECT_EQ(TempDir::Read(dir.File("T")), "\x03\0\0\0old"s);
}

// A description written as plain text in another editor has no length at its head: the
// question of the components' conversion, then Oui writes it as the editor saves it and
// opens it, the original kept beside; Non leaves it and opens nothing.
TEST_F(ThemeFixture, EditDescription_PlainText_IsOfferedForConversion) {
  struct Case {
    // Used both as the trace label and as the file's name, so each case has a file of its own and
    // finds no .orig left by an earlier one.
    const char* name;
    std::string bytes;
    int answer;
    std::string question;   // a part of it
    std::string converted;  // the file afterwards
    std::string shown;      // the editor's text, none when it stays closed
  };
  // First row: "Thème des oiseaux" 17, CR LF 2, "l'été" 5, CR LF 2, NUL 1 make 27, or 0x1B; the
  // curly apostrophe becomes a straight one, as CP850 lacks it. Second row: a lone 0x82 is not
  // valid UTF-8, so it is read as CP850 é; 6 bytes and the NUL make 7. Third row: two bytes cannot
  // even hold a length. Fourth row: "Non" keeps the bytes.
  const Case cases[] = {
      {"Utf8Lf", "Thème des oiseaux\nl’été\n", MBID_YES,
       "est un texte simple, écrit en UTF-8, aux lignes terminées par LF seul, sans la longueur",
       "\x1B\0\0\0Th\x8Ame des oiseaux\r\nl'\x82t\x82\r\n\0"s, "Thème des oiseaux\r\nl'été\r\n"},
      {"Cp850CrLf", "ab\r\nc\x82", MBID_YES, "est un texte simple, sans la longueur", "\x07\0\0\0ab\r\nc\x82\0"s,
       "ab\r\ncé"},
      {"ShorterThanALength", "ab", MBID_YES, "La convertir ?", "\x03\0\0\0ab\0"s, "ab"},
      {"Declined", "Thème\n", MBID_NO, "La convertir ?", "Thème\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.ThemePath = dir.Write(c.name, c.bytes);
    platform.message_boxes.clear();
    platform.message_box_answers = {c.answer};
    // Both stay empty when no dialog opens, which is what the Declined row expects of `shown`.
    std::string shown, note;
    platform.dialog_scripts.push_back({905, [&](FakeDialog& d) {
                                         shown = d.ItemText(950);
                                         note = d.ItemText(951);
                                         d.Press(DID_CANCEL);
                                       }});
    EditDescription(platform, SystemFiles(), store);
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    const std::string& question = platform.message_boxes[0].text;
    EXPECT_TRUE(question.starts_with("Le fichier " + store.ThemePath + " est un texte simple")) << question;
    EXPECT_NE(question.find(c.question), std::string::npos) << question;
    EXPECT_NE(question.find("sous le nom suivi de .orig"), std::string::npos) << question;
    EXPECT_EQ(TempDir::Read(store.ThemePath), c.converted);
    EXPECT_EQ(shown, c.shown);
    const bool converted = c.answer == MBID_YES;
    EXPECT_EQ(std::filesystem::exists(store.ThemePath + ".orig"), converted);
    if (converted) {
      EXPECT_EQ(TempDir::Read(store.ThemePath + ".orig"), c.bytes);
      // The note gives the bare file name, while the question gave the full path.
      EXPECT_EQ(note, "Texte simple converti ; original gardé dans " + std::string(c.name) + ".orig.");
    }
    // In the Declined case no dialog opens and the script stays queued. It refers to locals of
    // this iteration, so it must go before they do.
    platform.dialog_scripts.clear();
  }
}

// What no conversion can write is listed and nothing changes; a file with a NUL is no
// plain text, and a length it cannot hold is still refused.
TEST_F(ThemeFixture, EditDescription_PlainTextUnconvertibleOrNotPlain_IsRefused) {
  // The Ω is valid UTF-8 but has no CP850 byte, so the message lists its code point. The second
  // file holds a NUL, so its first four bytes are taken as a length, 0x789FC3A8, far above 65535.
  const std::pair<std::string, std::string> cases[] = {
      {"Ω grec\n", "U+03A9"},
      {"\xA8\xC3\x9Fxtexte\0"s, "longueur enregistrée"},
  };
  for (const auto& [bytes, reason] : cases) {
    store.ThemePath = dir.Write("T", bytes);
    platform.message_boxes.clear();
    EditDescription(platform, SystemFiles(), store);
    EXPECT_TRUE(platform.dialogs_run.empty());
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    EXPECT_NE(platform.message_boxes[0].text.find(reason), std::string::npos) << platform.message_boxes[0].text;
    EXPECT_EQ(TempDir::Read(store.ThemePath), bytes);
    // The copy is part of a conversion that goes through; a refusal must not leave one.
    EXPECT_FALSE(std::filesystem::exists(store.ThemePath + ".orig"));
  }
}

class DescriptionSaveFailure : public ThemeFixture,
                               public ::testing::WithParamInterface<test::SaveFailure> {};

TEST_P(DescriptionSaveFailure, ReportsKeepsTheTextAndTheFile) {
  test::FailingFiles files;
  // Sets the one failure of this case before the editor gets `files`; reading "old" still works,
  // since the dialog opens.
  GetParam().arrange(files);
  store.ThemePath = dir.Write("T", "\x03\0\0\0old"s);
  platform.dialog_scripts.push_back({905, [](FakeDialog& d) {
                                       d.Type(950, "nouveau texte");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed()) << "the dialog closed on a failed save";
                                       // The typed text must survive the failure, or the user
                                       // could not try again.
                                       EXPECT_EQ(d.ItemText(950), "nouveau texte");
                                       d.Press(DID_CANCEL);
                                     }});
  EditDescription(platform, files, store);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_NE(text.find(dir.File("T")), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
  EXPECT_EQ(platform.message_boxes[0].window_id, MessageBoxId);
  EXPECT_EQ(TempDir::Read(dir.File("T")), "\x03\0\0\0old"s);
  // A single entry means that no partly written new file stays beside the old one. The `{}` is a
  // default directory_iterator, which marks the end.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Each row of the shared table becomes a test named after its failure.
INSTANTIATE_TEST_SUITE_P(EditDescription, DescriptionSaveFailure, ::testing::ValuesIn(test::SaveFailures),
                         test::SaveFailureName);

}  // namespace
}  // namespace vemo
