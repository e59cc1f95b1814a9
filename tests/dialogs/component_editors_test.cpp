// The component editors: what they show, what a save writes, backups, read-only
// symbols, and saves that fail.
#include "dialogs/component_editor/component_editor_dialog.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>

#include "platform/files.h"
#include "report/theme_load_report.h"
#include "save_failures.h"
#include "support/as_nobody.h"
#include "theme/edit_text.h"
#include "theme/theme_fixture.h"

namespace vemo {
namespace {

using namespace std::string_literals;
using test::DialogScript;
using test::FakeDialog;
using test::TempDir;
using test::ThemeFixture;

using Editor = void (*)(Platform&, Files&, const ThemeStore&, const EditorFlags&);

// Builds the script for dialog 900. The lambda copies its arguments, but shown is a pointer, so
// the string behind it must outlive the editor call. The text is read before any typing, so *shown
// is what the editor opened with. A typed of nullopt leaves the text alone, which is how a test
// makes an unchanged save.
DialogScript Edit(std::string* shown, std::optional<std::string> typed, int button) {
  return {900, [=](FakeDialog& d) {
            if (shown) *shown = d.ItemText(768);
            if (typed) d.Type(768, *typed);
            d.Press(button);
          }};
}

class ComponentEditor : public ThemeFixture {
 protected:
  // The base SetUp runs first. ThemePath carries no extension: the editors add their own, so "T"
  // leads to T.SYM, T.LST and T.EXP in the test's directory.
  void SetUp() override {
    ThemeFixture::SetUp();
    store.ThemePath = dir.File("T");
  }
  // Queues the script before calling the editor, because the editor runs its dialog and returns
  // only when it is over. The script writes into the local shown through a pointer. If no dialog
  // opened, the result is empty too, so a test that must tell the two apart looks at
  // platform.dialogs_run.
  std::string Run(Editor editor, std::optional<std::string> typed, int button = DID_OK,
                  Files& files = SystemFiles()) {
    std::string shown;
    platform.dialog_scripts.push_back(Edit(&shown, std::move(typed), button));
    editor(platform, files, store, options);
    return shown;
  }
  // GoogleTest builds a new fixture object for each test, so a flag set in one test does not reach
  // the next.
  EditorFlags options;
};

// What differs between the three editors. Both extensions include their dot and are appended to
// the theme path: T.SYM is saved with its backup in T.SAK.
struct EditorRow {
  const char* name;
  Editor editor;
  const char* extension;
  const char* backup;
  const char* title;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
  // raw bytes.
  friend void PrintTo(const EditorRow& r, std::ostream* os) { *os << r.name; }
};

// A row added here goes through all the EachEditor tests, and its name becomes part of the test
// names.
const EditorRow EditorRows[] = {
    {"Symbols", EditSymbols, ".SYM", ".SAK", "Edition des symboles"},
    {"Lists", EditLists, ".LST", ".LAK", "Edition des listes"},
    {"Examples", EditExamples, ".EXP", ".EAK", "Edition des exemples"},
};

class EachEditor : public ComponentEditor, public ::testing::WithParamInterface<EditorRow> {
 protected:
  std::string File() const { return dir.File("T"s + GetParam().extension); }
  std::string Backup() const { return dir.File("T"s + GetParam().backup); }
};

// The first save starts from a file without a NUL and adds one: 3 + 3 + 5 bytes of text make 11,
// and the NUL makes 12. The second opens that result, so the NUL must be dropped on reading and
// put back once on saving, or the file would grow with each save.
TEST_P(EachEditor, ShowsItsFileUnderItsTitleAndSavesTheTextWithOneNul) {
  dir.Write("T"s + GetParam().extension, "A\r\nB\r\nFIN\r\n");
  std::string title;
  // Written out instead of using Run because the title can be read only while the dialog is open.
  platform.dialog_scripts.push_back({900, [&](FakeDialog& d) {
                                       title = d.title();
                                       EXPECT_EQ(d.ItemText(768), "A\r\nB\r\nFIN\r\n");
                                       d.Press(DID_OK);
                                     }});
  GetParam().editor(platform, SystemFiles(), store, options);
  EXPECT_EQ(title, GetParam().title);
  EXPECT_EQ(TempDir::Read(File()), "A\r\nB\r\nFIN\r\n\0"s);  // 12 bytes

  EXPECT_EQ(Run(GetParam().editor, std::nullopt), "A\r\nB\r\nFIN\r\n");
  EXPECT_EQ(TempDir::Read(File()), "A\r\nB\r\nFIN\r\n\0"s);  // still 12, not 13
  // CreateBackups was left at its default here, so neither of the two saves may leave a backup.
  EXPECT_FALSE(TempDir::Exists(Backup()));
}

// Two saves are needed to tell the rule apart. After "first" the file holds "first" and the backup
// "old"; if the second save copied again, the backup would become "first" and the user's original
// text would be gone.
TEST_P(EachEditor, BackupKeepsTheFileBeforeTheFirstSave) {
  options.CreateBackups = true;
  dir.Write("T"s + GetParam().extension, "old");
  Run(GetParam().editor, "first");
  Run(GetParam().editor, "second");
  if (GetParam().editor == EditSymbols) return;  // read-only is tested apart
  EXPECT_EQ(TempDir::Read(File()), "second\0"s);
  EXPECT_EQ(TempDir::Read(Backup()), "old");
}

// Backups are on so that one made at opening, or before the button is looked at, would show up.
// The file had no NUL and still has none, which proves that it was not even rewritten with the
// same text.
TEST_P(EachEditor, AnnulerAfterChangesLeavesTheFile) {
  options.CreateBackups = true;
  dir.Write("T"s + GetParam().extension, "A\r\nFIN");
  Run(GetParam().editor, "changed", DID_CANCEL);
  EXPECT_EQ(TempDir::Read(File()), "A\r\nFIN");
  EXPECT_FALSE(TempDir::Exists(Backup()));
}

// An empty ThemePath stands for no theme. The editor has to return before building a file name,
// since an extension added to an empty path would still name a file.
TEST_P(EachEditor, NoThemeOpensNothing) {
  store.ThemePath.clear();
  GetParam().editor(platform, SystemFiles(), store, options);
  EXPECT_TRUE(platform.dialogs_run.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A CR or LF that is not a CR LF pair is no line end for the loader: each editor shows
// it as its mark on its line, and an unchanged save writes it back where it was.
TEST_P(EachEditor, LoneLineEndBytes_ShowAsMarksAndSaveUnchanged) {
  // Two CR LF pairs stay line ends. The CR before x and the CR at the very end, with nothing after
  // it, become U+21A4; the LF between A and B becomes U+21A7.
  dir.Write("T"s + GetParam().extension, "C\rxD\r\nA\nB\r\nFIN\r");
  EXPECT_EQ(Run(GetParam().editor, std::nullopt), "C\u21A4xD\r\nA\u21A7B\r\nFIN\u21A4");
  EXPECT_EQ(TempDir::Read(File()), "C\rxD\r\nA\nB\r\nFIN\r\0"s);
  // Typed marks are those bytes too; a typed line break is CR LF.
  Run(GetParam().editor, "X\u21A4Y\n\u21A7");
  // The typed \n becomes \r\n, and the U+21A7 after it becomes a bare \n, hence \r\n\n. Line
  // breaks must not be widened after the marks are turned into bytes, or that last \n would come
  // out as a second \r\n.
  EXPECT_EQ(TempDir::Read(File()), "X\rY\r\n\n\0"s);
}

// The generator supplies the suffix of the test name. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(ComponentEditors, EachEditor, ::testing::ValuesIn(EditorRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The file holds FIN with no line end, and the save appends a NUL straight after it. The loader
// must still recognise that last line. The count is 1 because FIN is itself kept as a symbol, as
// SymbolNames shows further down.
TEST_F(ComponentEditor, EditSymbols_FinFromCreation_BecomesFourBytesThatStillLoad) {
  WriteTheme("T", "FIN", "FIN", "FIN");
  EXPECT_EQ(Run(EditSymbols, std::nullopt), "FIN");
  EXPECT_EQ(TempDir::Read(dir.File("T.SYM")), "FIN\0"s);
  ASSERT_TRUE(LoadTheme(store, status, store.ThemePath));
  EXPECT_EQ(store.NeuronCount, 1);
}

// A bare \n gains a \r, while the \r\n already there stays as it is and does not turn into \r\r\n.
// The two line feeds in a row keep the empty line between * and FIN.
TEST_F(ComponentEditor, EditLists_PlatformLineFeeds_AreSavedAsCrLfOnce) {
  Run(EditLists, "A\nB\r\n*\n\nFIN");
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")), "A\r\nB\r\n*\r\n\r\nFIN\0"s);
}

// A file that does not exist is no error: the editor opens empty and the save creates it. The
// dialog's text is UTF-8 and the file is code page 850, so the two bytes C3 A9 of é become the
// single byte 82.
TEST_F(ComponentEditor, EditExamples_MissingFile_ShowsEmptyTextAndIsCreated) {
  EXPECT_EQ(Run(EditExamples, "\xC3\xA9t\xC3\xA9\n*\nFIN"), "");  // "été"
  EXPECT_EQ(TempDir::Read(dir.File("T.EXP")), "\x82t\x82\r\n*\r\nFIN\0"s);
}

// The option concerns the symbols alone. With the same flags the list editor must stay writable,
// save and make its backup, so both run in one test. T.SYM keeping its length without a NUL shows
// that OK wrote nothing.
TEST_F(ComponentEditor, EditSymbols_ReadOnly_ClosesWithoutSavingWhileListsSave) {
  options.SymbolsReadOnly = true;
  options.CreateBackups = true;
  WriteTheme("T", "A\r\nFIN", "A\r\n*\r\nFIN", "FIN");
  platform.dialog_scripts.push_back({900, [](FakeDialog& d) {
                                       EXPECT_TRUE(d.ReadOnly(768));
                                       EXPECT_EQ(d.ItemText(769), "Lecture seule : option « Table des symboles en lecture seule ».");
                                       d.Type(768, "changed");
                                       // Typing into the read-only field has no effect, so the
                                       // file's text is still there when OK is pressed.
                                       EXPECT_EQ(d.ItemText(768), "A\r\nFIN");
                                       d.Press(DID_OK);
                                       EXPECT_TRUE(d.dismissed());
                                     }});
  EditSymbols(platform, SystemFiles(), store, options);
  EXPECT_EQ(TempDir::Read(dir.File("T.SYM")), "A\r\nFIN");
  EXPECT_FALSE(TempDir::Exists(dir.File("T.SAK")));

  platform.dialog_scripts.push_back({900, [](FakeDialog& d) {
                                       EXPECT_FALSE(d.ReadOnly(768));
                                       EXPECT_EQ(d.ItemText(769), "");
                                       d.Type(768, "B\r\n*\r\nFIN");
                                       d.Press(DID_OK);
                                     }});
  EditLists(platform, SystemFiles(), store, options);
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")), "B\r\n*\r\nFIN\0"s);
  EXPECT_EQ(TempDir::Read(dir.File("T.LAK")), "A\r\n*\r\nFIN");
}

// Saving writes the file only. The loaded store keeps A and FIN although T.SYM now lists X, Y and
// FIN; the new symbols count from the next load.
TEST_F(ComponentEditor, EditSymbols_Save_LeavesTheThemeInMemory) {
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", "A\r\nFIN", "FIN", "FIN")));
  Run(EditSymbols, "X\r\nY\r\nFIN");
  EXPECT_EQ(SymbolNames(), (test::Strings{"A", "FIN"}));
}

// What follows a NUL is not shown and a save cannot keep it: the note says how much.
TEST_F(ComponentEditor, EditLists_BytesAfterANul_AreCountedInTheNote) {
  const struct {
    std::string bytes;
    std::string note;
  } cases[] = {
      {"A\r\nFIN\0"s, ""},  // as an editor saves it
      {"A\r\nFIN"s, ""},
      {"A\0\0"s, "1 octet caché après le texte : « Sauver » le perdra."},
      {"A\0B\r\nFIN"s, "6 octets cachés après le texte : « Sauver » les perdra."},
  };
  for (const auto& c : cases) {
    dir.Write("T.LST", c.bytes);
    // Starts as a value no case expects, so a dialog that did not open cannot pass for one with an
    // empty note.
    std::string note = "?";
    platform.dialog_scripts.push_back({900, [&](FakeDialog& d) {
                                         note = d.ItemText(769);
                                         d.Press(DID_CANCEL);
                                       }});
    EditLists(platform, SystemFiles(), store, options);
    EXPECT_EQ(note, c.note) << testing::PrintToString(c.bytes);
  }
}

// Another program (or another Vemo) changed the file while it was in the editor: the
// save asks first. "Non" leaves that file and keeps the editor open with its text; "Oui"
// replaces it.
struct ChangeCase {
  // One way in which the file can differ between opening and saving. The change is a plain
  // function pointer, so its lambdas capture nothing and get all they need from the path.
  const char* name;
  void (*change)(const std::string& path);  // of T.LST, after the editor opened it
  // False makes the test open the editor on a missing file, so that the file's appearance is
  // itself the change.
  bool exists_at_open = true;
};

const ChangeCase ChangeCases[] = {
    {"Rewritten", [](const std::string& path) { test::WriteBytes(path, "theirs"); }},
    {"SameBytesUnderANewInode",
     [](const std::string& path) {
       // Same bytes, same size and, below, the same modification time: a check that compares only
       // those would take the replacement for the file it opened.
       test::WriteBytes(path + ".new", "A\r\n*\r\nFIN");
       struct stat old {};
       ::stat(path.c_str(), &old);
       // utimensat takes the access time first and the modification time second.
       const timespec times[2] = {old.st_atim, old.st_mtim};  // the very same time
       ::utimensat(AT_FDCWD, (path + ".new").c_str(), times, 0);
       // The rename puts the new file in place of the old one, so the path now leads to another
       // inode.
       std::filesystem::rename(path + ".new", path);
     }},
    {"SameBytesTimeMovedByOneNanosecond",
     [](const std::string& path) {
       struct stat old {};
       ::stat(path.c_str(), &old);
       timespec modified = old.st_mtim;
       // Flipping the lowest bit moves the time by one nanosecond and stays within 0 to 999999999:
       // 999999999 becomes 999999998, where adding one would give a value utimensat rejects.
       modified.tv_nsec ^= 1;
       // UTIME_OMIT leaves the access time as it is, so the modification time is the only one set
       // here.
       const timespec times[2] = {{0, UTIME_OMIT}, modified};
       ::utimensat(AT_FDCWD, path.c_str(), times, 0);
     }},
    {"Removed", [](const std::string& path) { std::filesystem::remove(path); }},
    {"Created", [](const std::string& path) { test::WriteBytes(path, "theirs"); }, false},
    {"LinkTargetRewritten",
     [](const std::string& path) {
       // The link's own status does not change; its target's bytes do.
       test::WriteBytes((std::filesystem::path(path).parent_path() / "shared.LST").string(), "B\r\n*\r\nFIN");
     }},
};

class ChangedMeanwhile : public ComponentEditor, public ::testing::WithParamInterface<ChangeCase> {};

// The script presses OK twice on one open dialog. The first answer, Non, must leave the other
// program's file and the typed text alone; the second, Oui, must write the text. Non does not
// count as having accepted the change, so the second save asks again.
TEST_P(ChangedMeanwhile, SaveAsksNonKeepsBothOuiReplaces) {
  const std::string path = dir.File("T.LST");
  if (std::string_view(GetParam().name) == "LinkTargetRewritten") {
    dir.Write("shared.LST", "A\r\n*\r\nFIN");
    // The target is relative, so it is resolved from the directory that holds the link.
    ASSERT_EQ(::symlink("shared.LST", path.c_str()), 0);
  } else if (GetParam().exists_at_open) {
    dir.Write("T.LST", "A\r\n*\r\nFIN");
  }
  platform.message_box_answers = {MBID_NO, MBID_YES};
  // "(none)" stands for a missing file, so the Removed case can compare its before and after like
  // the others.
  const auto bytes_now = [&path] { return TempDir::Exists(path) ? TempDir::Read(path) : "(none)"; };
  std::string theirs, after_non, kept_text;
  bool stayed_open = false;
  platform.dialog_scripts.push_back({900, [&](FakeDialog& d) {
                                       // The change must run inside the script: by then the editor
                                       // has read the file and noted its state. Made any earlier,
                                       // it would simply be the file that was opened.
                                       GetParam().change(path);
                                       // Recorded after the change, so the test needs no expected
                                       // bytes for each case: whatever is there now must still be
                                       // there after Non.
                                       theirs = bytes_now();
                                       d.Type(768, "mine");
                                       d.Press(DID_OK);
                                       stayed_open = !d.dismissed();
                                       kept_text = d.ItemText(768);
                                       after_non = bytes_now();
                                       d.Press(DID_OK);
                                     }});
  EditLists(platform, SystemFiles(), store, options);
  ASSERT_EQ(platform.message_boxes.size(), 2u) << "one question per save";
  for (const test::ShownMessageBox& box : platform.message_boxes) {
    EXPECT_EQ(box.text, "Le fichier " + path +
                            " a été modifié depuis son ouverture dans l'éditeur. Le remplacer par ce "
                            "texte ?");
    EXPECT_EQ(box.style & MB_BUTTON_MASK, MB_YESNO);
  }
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(kept_text, "mine");
  EXPECT_EQ(after_non, theirs);
  EXPECT_EQ(TempDir::Read(path), "mine\0"s);
}

INSTANTIATE_TEST_SUITE_P(EditLists, ChangedMeanwhile, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Oui" once is enough: a save that then fails, tried again, does not ask again.
TEST_F(ComponentEditor, EditLists_ChangedMeanwhile_OuiThenAFailedSaveAsksOnce) {
  // The first OK asks, gets Oui, and then fails at the rename. The second goes through with the
  // fault lifted. One answer is queued because one question is expected.
  dir.Write("T.LST", "A\r\n*\r\nFIN");
  test::FailingFiles files;
  platform.message_box_answers = {MBID_YES};
  platform.dialog_scripts.push_back({900, [&](FakeDialog& d) {
                                       dir.Write("T.LST", "theirs");
                                       d.Type(768, "mine");
                                       files.fail_rename = true;
                                       d.Press(DID_OK);
                                       files.fail_rename = false;
                                       d.Press(DID_OK);
                                       EXPECT_TRUE(d.dismissed());
                                     }});
  EditLists(platform, files, store, options);
  // A second question would make a third box.
  ASSERT_EQ(platform.message_boxes.size(), 2u);  // the question, then the failure
  EXPECT_NE(platform.message_boxes[1].text.find("accès refusé"), std::string::npos);
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")), "mine\0"s);
}

// One limit for opening and saving: what opens can be saved unchanged.
struct SizeCase {
  const char* name;
  std::string bytes;
  bool opens;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the list editor on files around the size limit; the bytes of each case are the file as it
// stands before opening.
class ComponentSize : public ComponentEditor, public ::testing::WithParamInterface<SizeCase> {};

// The saved text must be MaxEditTextBytes long, so the cases that open tie that constant to 65534.
// When a file is refused, the queued script is not run, the one message names the file, and its
// bytes stay as they were.
TEST_P(ComponentSize, OpensOnlyWhatSavesUnchangedAndLeavesTheRestAlone) {
  dir.Write("T.LST", GetParam().bytes);
  platform.dialog_scripts.push_back(Edit(nullptr, std::nullopt, DID_OK));
  EditLists(platform, SystemFiles(), store, options);
  if (GetParam().opens) {
    EXPECT_TRUE(platform.message_boxes.empty());
    EXPECT_EQ(TempDir::Read(dir.File("T.LST")), std::string(MaxEditTextBytes, 'a') + '\0');
    return;
  }
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(dir.File("T.LST")), std::string::npos);
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")), GetParam().bytes);
}

// A file may hold 65535 bytes, its NUL included. 65534 letters open with or without their NUL.
// 65535 letters fit in the file as it stands, but a save would add a NUL and reach 65536. The last
// case has a short enough text, yet the file is already 65536 bytes long.
INSTANTIATE_TEST_SUITE_P(
    EditLists, ComponentSize,
    ::testing::Values(SizeCase{"LongestText", std::string(65534, 'a'), true},
                      SizeCase{"LongestTextWithItsNul", std::string(65534, 'a') + '\0', true},
                      SizeCase{"TextThatCouldNotBeSaved", std::string(65535, 'a'), false},
                      SizeCase{"FileOverTheLimit", std::string(65534, 'a') + '\0' + 'b', false}),
    [](const auto& info) { return std::string(info.param.name); });

// An in-place save killed before its truncation: the new text followed by the old one's
// tail, and the old text kept whole beside it.
struct InterruptedCase {
  // The answer given to the question, and the text the editor must then open with.
  const char* name;
  int answer;
  const char* shown;
};

class ComponentEditorAfterAKill : public ComponentEditor,
                                  public ::testing::WithParamInterface<InterruptedCase> {};

// The question comes before the dialog, so the text shown already follows the answer, and
// cancelling the dialog does not undo it. After Non the file's own text is shown up to its first
// NUL. Whichever answer is given, the copy is used up, so the next opening has nothing left to ask
// about.
TEST_P(ComponentEditorAfterAKill, SaysSoAndOffersTheOldTextBack) {
  dir.Write("T.LST", "NEW\r\nFIN\r\n\0ext\r\nFIN\r\n\0"s);
  const std::string copy = dir.Write(".T.LST.vemo-old", "OLD TEXT\r\nFIN\r\n\0"s);
  platform.message_box_answers.push_back(GetParam().answer);
  EXPECT_EQ(Run(EditLists, std::nullopt, DID_CANCEL), GetParam().shown);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_NE(text.find(dir.File("T.LST") + " a été interrompu"), std::string::npos) << text;
  EXPECT_NE(text.find(copy), std::string::npos) << text;
  EXPECT_EQ(platform.message_boxes[0].style & MB_YESNO, MB_YESNO);
  EXPECT_FALSE(TempDir::Exists(copy));
  // The complete listing also rules out a temporary file left over from putting the old text back.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"T.LST"});
}

INSTANTIATE_TEST_SUITE_P(
    EditLists, ComponentEditorAfterAKill,
    ::testing::Values(InterruptedCase{"Restored", MBID_YES, "OLD TEXT\r\nFIN\r\n"},
                      InterruptedCase{"KeptAsItIs", MBID_NO, "NEW\r\nFIN\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that went through with 65536 bytes would leave a file the same editor refuses to open.
// The refusal must keep the dialog open so that the user can shorten the text, and one letter less
// is enough.
TEST_F(ComponentEditor, EditLists_TextWhoseFileWouldNotOpenAgain_IsRefusedAndDialogStaysOpen) {
  dir.Write("T.LST", "FIN");
  platform.dialog_scripts.push_back({900, [](FakeDialog& d) {
                                       d.Type(768, std::string(65535, 'a'));  // 65536 bytes with its NUL
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Type(768, std::string(65534, 'a'));
                                       d.Press(DID_OK);
                                     }});
  EditLists(platform, SystemFiles(), store, options);
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")).size(), 65535u);
  EXPECT_EQ(Run(EditLists, std::nullopt, DID_CANCEL).size(), 65534u);  // opens again whole
}

TEST_F(ComponentEditor, EditExamples_CharacterOutsideCp850_IsNamedAndNothingWritten) {
  // Beside a curly quote, which has a plain form: an arrow, shown, and a thin space,
  // invisible, named.
  const std::pair<const char*, const char*> cases[] = {
      {"A\r\n\xE2\x80\x9C \xE2\x86\x92\r\nFIN", "Le caractère « \xE2\x86\x92 » n'existe pas"},
      {"A\r\n\xE2\x80\x9C 1\u20092\r\nFIN", "Le caractère U+2009 espace fine n'existe pas"},
  };
  // With backups on, the test also shows that the text is converted before any file is touched: a
  // refused save must leave no T.EAK.
  options.CreateBackups = true;
  // One character without a plain form is enough to refuse the save. The curly quote beside it
  // must not bring up the question about replacements, hence exactly one box, an error with OK
  // alone.
  for (const auto& [typed, named] : cases) {
    dir.Write("T.EXP", "FIN");
    platform.message_boxes.clear();
    platform.dialog_scripts.push_back({900, [typed](FakeDialog& d) {
                                         d.Type(768, typed);
                                         d.Press(DID_OK);
                                         EXPECT_FALSE(d.dismissed());
                                         d.Press(DID_CANCEL);
                                       }});
    EditExamples(platform, SystemFiles(), store, options);
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    EXPECT_NE(platform.message_boxes[0].text.find(named), std::string::npos) << platform.message_boxes[0].text;
    EXPECT_EQ(platform.message_boxes[0].style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_EQ(TempDir::Read(dir.File("T.EXP")), "FIN");
    EXPECT_FALSE(TempDir::Exists(dir.File("T.EAK")));
  }
}

// What French text is full of and code page 850 lacks: one question names each.
TEST_F(ComponentEditor, EditLists_TypographicCharacters_OuiSavesPlainFormsNonSavesNothing) {
  for (const int answer : {MBID_NO, MBID_YES}) {
    dir.Write("T.LST", "FIN");
    // The platform lives for the whole test, so the boxes of the previous round have to go before
    // this round's are counted.
    platform.message_boxes.clear();
    platform.message_box_answers.push_back(answer);
    platform.dialog_scripts.push_back({900, [answer](FakeDialog& d) {
                                         d.Type(768, "cœur\r\nŒuf\r\nl’île\r\n“oui” ‘non’\r\n…\r\n– —\r\nFIN");
                                         d.Press(DID_OK);
                                         EXPECT_EQ(d.dismissed(), answer == MBID_YES);
                                         if (!d.dismissed()) d.Press(DID_CANCEL);
                                       }});
    EditLists(platform, SystemFiles(), store, options);
    ASSERT_EQ(platform.message_boxes.size(), 1u) << answer;
    const std::string& question = platform.message_boxes[0].text;
    EXPECT_EQ(platform.message_boxes[0].style, MB_YESNO | MB_QUERY | MB_MOVEABLE);
    EXPECT_NE(question.find(dir.File("T.LST")), std::string::npos) << question;
    // The list has its own order, not that of the text: ‘ comes right after ’ although the text
    // has “ and ” before it. A character is listed once even when it occurs twice, as ’ does in
    // l’île and non’.
    EXPECT_NE(question.find("« œ » par « oe », « Œ » par « OE », « ’ » par « ' », « ‘ » par « ' », "
                            "« “ » par « \" », « ” » par « \" », « … » par « ... », « – » par « - », "
                            "« — » par « - »"),
              std::string::npos)
        << question;
    // î exists in code page 850 as the byte 8C, so it is converted and does not appear in the
    // question. The length 47 is given because the literal ends in a NUL that a plain conversion
    // from char* would drop: 7 + 6 + 7 + 13 + 5 + 5 for the lines, then 4.
    EXPECT_EQ(TempDir::Read(dir.File("T.LST")),
              answer == MBID_YES ? std::string("coeur\r\nOEuf\r\nl'\x8Cle\r\n\"oui\" 'non'\r\n...\r\n- -\r\nFIN\0", 47)
                                 : std::string("FIN"));
  }
}

TEST_F(ComponentEditor, EditLists_ThemePathTooLongForItsNames_TouchesNoFile) {
  // Path, slash and filler add up to 252, and the 4 characters of ".LST" bring that to 256, one
  // more than allowed. The subtraction is unsigned, so the temporary directory's path must be
  // shorter than 251 characters.
  store.ThemePath = dir.path() + "/" + std::string(251 - dir.path().size(), 'x');
  ASSERT_EQ(store.ThemePath.size(), 252u);
  EditLists(platform, SystemFiles(), store, options);
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find("255 caractères"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The kind of file has to be found out without an open that waits, as opening a FIFO for reading
// blocks until a writer comes. A directory is refused in the same way, and each editor reports its
// own file.
TEST_F(ComponentEditor, NotARegularFile_IsNamedAndNoEditorOpens) {
  ASSERT_EQ(::mkfifo(dir.File("T.LST").c_str(), 0644), 0);  // would block an open for ever
  std::filesystem::create_directory(dir.File("T.EXP"));
  EditLists(platform, SystemFiles(), store, options);
  EditExamples(platform, SystemFiles(), store, options);
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_NE(platform.message_boxes[0].text.find(dir.File("T.LST") + " ne peut pas être ouvert : ce n'est pas un fichier ordinaire"),
            std::string::npos) << platform.message_boxes[0].text;
  EXPECT_NE(platform.message_boxes[1].text.find(dir.File("T.EXP")), std::string::npos);
}

TEST_F(ComponentEditor, EditLists_ReadFailure_IsNamedAndNoEditorOpens) {
  dir.Write("T.LST", "A\r\n*\r\nFIN");
  test::FailingFiles files;
  // The read stops after 2 of the 9 bytes. Opening the editor on that fragment would let a save
  // replace the complete file with it.
  files.bytes_before_read_failure = 2;
  EditLists(platform, files, store, options);
  EXPECT_TRUE(platform.dialogs_run.empty());
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(dir.File("T.LST")), std::string::npos);
  EXPECT_NE(platform.message_boxes[0].text.find("erreur d'entrée-sortie"), std::string::npos);
}

// The save has to follow the link: renaming a new file over T.LST would replace the link and leave
// the shared file with its old text. The backup goes beside the link, under the theme's name, not
// into the shared directory.
TEST_F(ComponentEditor, EditLists_ThroughASymbolicLink_SavesIntoItsTargetWithABackup) {
  options.CreateBackups = 1;
  std::filesystem::create_directory(dir.File("shared"));
  const std::string target = dir.Write("shared/L.LST", "A\r\n*\r\nFIN");
  ASSERT_EQ(::symlink("shared/L.LST", dir.File("T.LST").c_str()), 0);
  EXPECT_EQ(Run(EditLists, "B\r\n*\r\nFIN"), "A\r\n*\r\nFIN");
  EXPECT_EQ(TempDir::Read(target), "B\r\n*\r\nFIN\0"s);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("T.LST")));
  EXPECT_EQ(TempDir::Read(dir.File("T.LAK")), "A\r\n*\r\nFIN");
  EXPECT_TRUE(platform.message_boxes.empty());
}

// 251 bytes and an extension: the longest file name the system takes, and a theme allows.
TEST_F(ComponentEditor, EditLists_LongestThemeName_SavesWithItsBackup) {
  // A name this long fits only as a relative path, so the test moves into its directory. The
  // current directory belongs to the whole process: no ASSERT_ stands before it is put back,
  // because returning early would leave later tests in the wrong place.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  store.ThemePath = std::string(251, 'x');
  options.CreateBackups = 1;
  dir.Write(store.ThemePath + ".LST", "old");
  Run(EditLists, "new");
  std::filesystem::current_path(previous);
  // GoogleTest evaluates the streamed part only when the check fails, that is, when there is a
  // first box to index.
  EXPECT_TRUE(platform.message_boxes.empty()) << platform.message_boxes[0].text;
  EXPECT_EQ(TempDir::Read(dir.File(store.ThemePath + ".LST")), "new\0"s);
  EXPECT_EQ(TempDir::Read(dir.File(store.ThemePath + ".LAK")), "old");
}

// Root is not held back by permission bits, so the save runs through AsNobody. Under root the file
// is handed to that user first, and its mode 0444 is then what refuses the write. The directory's
// 0755 lets others reach the file without letting them create one beside it.
TEST_F(ComponentEditor, EditLists_ReadOnlyFileForANormalUser_IsRefusedAndTheTextStays) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string path = dir.Write("T.LST", "A\r\n*\r\nFIN");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
  }
  ::chmod(path.c_str(), 0444);
  std::string why;
  const auto refused = test::AsNobody(
      [&] {
        // The outcome leaves the body as a single bool: the dialog stayed open with its text, and
        // one box gave the reason.
        bool kept_open = false;
        platform.dialog_scripts.push_back({900, [&](FakeDialog& d) {
                                             d.Type(768, "B\r\n*\r\nFIN");
                                             d.Press(DID_OK);
                                             kept_open = !d.dismissed() && d.ItemText(768) == "B\r\n*\r\nFIN";
                                             d.Press(DID_CANCEL);
                                           }});
        EditLists(platform, SystemFiles(), store, options);
        return kept_open && platform.message_boxes.size() == 1 &&
               platform.message_boxes[0].text.find(path + " n'a pas été enregistré : accès refusé") !=
                   std::string::npos;
      },
      why);
  // No value means that the body could not be run as that user, which is a reason to skip, not a
  // failure.
  if (!refused) GTEST_SKIP() << why;
  EXPECT_TRUE(*refused);
  EXPECT_EQ(TempDir::Read(path), "A\r\n*\r\nFIN");
  EXPECT_EQ(dir.Names(), test::Strings{"T.LST"});
}

// Each parameter arranges one fault in FailingFiles and names the reason that the message must
// contain.
class ComponentSaveFailure : public ComponentEditor,
                             public ::testing::WithParamInterface<test::SaveFailure> {};

// Whatever step fails, the user must lose nothing: the text stays in the open dialog and the old
// file stays whole. Backups are on so that a copy made before the fault would be noticed.
TEST_P(ComponentSaveFailure, ReportsKeepsTheTextAndTheFiles) {
  test::FailingFiles files;
  GetParam().arrange(files);
  options.CreateBackups = true;
  dir.Write("T.LST", "A\r\n*\r\nFIN");
  platform.dialog_scripts.push_back({900, [](FakeDialog& d) {
                                       d.Type(768, "B\r\n*\r\nFIN");
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed()) << "the dialog closed on a failed save";
                                       EXPECT_EQ(d.ItemText(768), "B\r\n*\r\nFIN");
                                       d.Press(DID_CANCEL);
                                     }});
  EditLists(platform, files, store, options);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  const std::string& text = platform.message_boxes[0].text;
  EXPECT_NE(text.find(dir.File("T.LST")), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
  EXPECT_EQ(TempDir::Read(dir.File("T.LST")), "A\r\n*\r\nFIN");
  EXPECT_FALSE(TempDir::Exists(dir.File("T.LAK")));
  // One entry in the directory is T.LST itself, so no temporary file was left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(EditLists, ComponentSaveFailure, ::testing::ValuesIn(test::SaveFailures),
                         test::SaveFailureName);

// The same fault for real: a 64 KiB filesystem that the new text does not fit beside the old.
TEST_F(ComponentEditor, EditLists_FullFilesystem_ReportsAndKeepsTheFile) {
  const std::string mount_point = dir.File("small");
  std::filesystem::create_directory(mount_point);
  // Mounting needs privileges that an ordinary run lacks, hence the skip.
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  // The old file takes 40011 bytes and the new one 40001 with its NUL. Either fits in 65536 bytes,
  // but the two together do not, so the disk fills up while the new text is being written.
  const std::string old_text = "A\r\n*\r\n" + std::string(40000, 'a') + "\r\nFIN";
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file before
  // the editor opens it.
  std::ofstream(mount_point + "/T.LST", std::ios::binary) << old_text;
  store.ThemePath = mount_point + "/T";
  options.CreateBackups = true;
  platform.dialog_scripts.push_back({900, [](FakeDialog& d) {
                                       d.Type(768, std::string(40000, 'b'));
                                       d.Press(DID_OK);
                                       EXPECT_FALSE(d.dismissed());
                                       d.Press(DID_CANCEL);
                                     }});
  EditLists(platform, SystemFiles(), store, options);
  // The results are collected before the unmount and checked after it: a failing ASSERT_ returns
  // at once and would leave the filesystem mounted, and the files can no longer be read once it is
  // gone.
  const std::string kept = TempDir::Read(mount_point + "/T.LST");
  const bool backup_made = TempDir::Exists(mount_point + "/T.LAK");
  const bool temporary_left = std::distance(std::filesystem::directory_iterator(mount_point), {}) != 1;
  ::umount2(mount_point.c_str(), MNT_DETACH);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find("le disque est plein"), std::string::npos)
      << platform.message_boxes[0].text;
  EXPECT_EQ(kept, old_text);
  EXPECT_FALSE(backup_made);
  EXPECT_FALSE(temporary_left);
}

}  // namespace
}  // namespace vemo
