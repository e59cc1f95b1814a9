// The client window's behaviour through the fake platform: creation, every command,
// the confirmations, menu enabling and the confirmed close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/button_row.h"
#include "app/main_window_paint.h"
#include "app_fixture.h"
#include "support/as_nobody.h"

namespace vemo {
namespace {

using test::AppFixture;
using test::Close;
using test::DialogScript;
using test::FakeDialog;

// Drives a client window over a fake platform that records what it is asked to do. A test queues
// the user's answers (file choices, message box replies, dialog scripts), sends a command by its
// number, then reads the recorded calls and the program's state. The answers must be queued first,
// since the boxes and dialogs run inside the command. The fixture has created the window before a
// test body starts, and recordings pile up until Forget clears some of them, so counts are
// meaningful only from the last clearing. This constant is the box style the confirmations are
// compared with.
constexpr std::uint32_t QueryYesNo = 0x4014;

// A blank status line is one space, not an empty string: a line left empty makes this return
// false.
bool Blank(const StatusPanel& status) {
  for (int k = 1; k <= 4; ++k) {
    if (status.Line(k) != " ") return false;
  }
  return true;
}

// The fixture's SetUp has already called Create, so the body just inspects the result. The buttons
// are laid edge to edge, 80 wide: the one at index 7 covers 560 to 640 across and 20 to 60 up.
TEST_F(AppFixture, Create_SetsTheInitialStateAndTheButtonRow) {
  ASSERT_EQ(platform.buttons.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(platform.buttons[i].id, 4096 + i);
    EXPECT_EQ(platform.buttons[i].label, ButtonLabels[i]);
    // The help texts are indexed one higher than the labels: button 0 takes entry 1.
    EXPECT_EQ(platform.buttons[i].help, ButtonHelpTexts[i + 1]);
    EXPECT_EQ(platform.buttons[i].area, (Rect{80 * i, 20, 80 * i + 80, 60}));
  }
  // The loop above compares the buttons with the ButtonLabels table itself, so it would follow a
  // change to that table. The literal list here is what holds the wording and the order.
  EXPECT_EQ(std::vector<std::string_view>(ButtonLabels.begin(), ButtonLabels.end()),
            (std::vector<std::string_view>{"Charge", "Apprend", "Stimule", "Cycles", "Symboles",
                                           "Listes", "? F1", "Quit F3"}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(program->status.ColourOf(k), CLR_NEUTRAL);
  EXPECT_TRUE(CycleTableIsEmpty());
  EXPECT_EQ(program->network.Epsilon, 0.01f);
  EXPECT_TRUE(program->theme.ThemePath.empty());
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(platform.quit_requests, 0);
}

// State is first set to values that differ from the initial ones, then Create is called a second
// time. EpsilonDivided goes back to 0 along with Epsilon, while ConfirmLearning and CreateBackups
// must come through unchanged.
TEST_F(AppFixture, Create_AgainOnAProgramInUse_ResetsItsStateAndKeepsTheOtherOptions) {
  Program& p = *program;
  p.window.HelpBarOnly = p.window.ThemeLoaded = p.window.HoverIndex = 1;
  p.window.BackgroundColourIndex = 4;
  p.options.EpsilonDivided = p.options.ConfirmLearning = p.options.CreateBackups = 1;
  p.status.SetColours(1, 2, 3, 4);
  p.theme.ThemePath = "T";
  p.network.Epsilon = 0.5f;
  p.network.CycleNumber = p.network.ExamplesTested = p.network.ExamplesRecalled = 3;
  p.network.PropagationCount = p.network.ExampleIndex = 3;
  FillCycleTable(9);
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(p.window.HelpBarOnly, 0);
  EXPECT_EQ(p.window.ThemeLoaded, 0);
  EXPECT_EQ(p.window.HoverIndex, 0);
  EXPECT_EQ(p.window.BackgroundColourIndex, 0);
  EXPECT_EQ(p.options.EpsilonDivided, 0);
  EXPECT_EQ(p.options.ConfirmLearning, 1);
  EXPECT_EQ(p.options.CreateBackups, 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.status.ColourOf(k), CLR_NEUTRAL);
  EXPECT_TRUE(p.theme.ThemePath.empty());
  EXPECT_EQ(p.network.Epsilon, 0.01f);
  // The five counters were each set to 3, so a single one left alone would make this sum 3 instead
  // of 0.
  EXPECT_EQ(p.network.CycleNumber + p.network.ExamplesTested + p.network.ExamplesRecalled +
                p.network.PropagationCount + p.network.ExampleIndex,
            0);
  EXPECT_TRUE(CycleTableIsEmpty());
}

// The menu command and the last button of the row do the same thing: they post a request to close.
// The question to the user belongs to Close, tested at the end, so no message box may appear here.
TEST_F(AppFixture, QuitCommands_PostTheCloseRequestWithoutRepaint) {
  for (const int id : {258, 4103}) {
    Forget();
    // Forget leaves the close requests alone, so the count is reset by hand for the second
    // command.
    platform.close_requests = 0;
    window.Command(id);
    EXPECT_EQ(platform.close_requests, 1) << id;
    EXPECT_EQ(platform.client_invalidations, 0) << id;
    EXPECT_TRUE(platform.message_boxes.empty()) << id;
  }
}

// A theme is loaded first, so that a command doing nothing cannot be put down to a missing theme.
// 4095 and 4104 lie just outside the button commands, 4096 to 4103, and 255 just below the first
// menu command used here.
TEST_F(AppFixture, F6AndUnknownCommands_DoNothing) {
  LoadSmallTheme();
  for (const int id : {263, 0, 255, 267, 274, 4095, 4104}) {
    window.Command(id);
    // The repaint count was cleared once, before the loop, so a repaint by an earlier command
    // would also show here.
    EXPECT_EQ(platform.client_invalidations, 0) << id;
  }
  EXPECT_TRUE(platform.dialogs_run.empty());
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_EQ(platform.close_requests, 0);
}

// Confirmation is switched on to check the order of the tests in the command: without a theme,
// learning must give up before it asks anything.
TEST_F(AppFixture, NetworkCommandsWithoutTheme_OnlyRepaint) {
  program->options.ConfirmLearning = 1;
  for (const int id : {264, 4097, 265, 4098, 272}) {
    Forget();
    // Set again on each pass, because stimulation and demonstration put it to 0 even when there is
    // no theme to work on, whereas learning leaves it at 1.
    program->network.LearningMode = 1;
    window.Command(id);
    EXPECT_EQ(platform.client_invalidations, 1) << id;
    EXPECT_TRUE(platform.dialogs_run.empty()) << id;
    EXPECT_TRUE(platform.message_boxes.empty()) << id;
    EXPECT_TRUE(platform.pointers.empty()) << id;
    const bool learning = id == 264 || id == 4097;
    EXPECT_EQ(program->network.LearningMode, learning ? 1 : 0) << id;
  }
}

// A command's number with the number of the dialog it must run; several commands may share one
// dialog, as the editor commands do with 900.
struct DialogCommand {
  int id;
  int dialog;
};

// The theme is needed because the editor commands open nothing without one. A menu command and its
// button, such as 260 and 4100, are listed separately as both must reach the dialog.
TEST_F(AppFixture, DialogCommands_RunTheirDialogThenRepaint) {
  LoadSmallTheme();
  const std::vector<DialogCommand> commands = {
      {256, 909}, {257, 904}, {260, 900}, {4100, 900}, {261, 900}, {4101, 900},
      {262, 900}, {269, 902}, {4099, 902}, {273, 905}, {266, 901}};
  for (const DialogCommand& c : commands) {
    Forget();
    // Close presses Escape, then OK for a dialog that ignores Escape, so one script ends any of
    // these dialogs and the command can return.
    platform.dialog_scripts.push_back(Close(c.dialog));
    window.Command(c.id);
    EXPECT_EQ(platform.dialogs_run, std::vector<int>{c.dialog}) << c.id;
    EXPECT_GE(platform.client_invalidations, 1) << c.id;
    // An empty queue shows that the script was used up, so the dialog really ran its course and
    // leaves nothing to the next command.
    EXPECT_TRUE(platform.dialog_scripts.empty()) << c.id;
  }
}

TEST_F(AppFixture, EditorCommandsWithoutTheme_OpenNothingAndRepaint) {
  for (const int id : {260, 4100, 261, 4101, 262}) {
    Forget();
    window.Command(id);
    EXPECT_TRUE(platform.dialogs_run.empty()) << id;
    EXPECT_EQ(platform.client_invalidations, 1) << id;
  }
}

// The cases run in order on the same program and depend on each other: the second finds the option
// switched on by the first, and the fourth finds it off after the third.
TEST_F(AppFixture, Options_SetEpsilonFromTheOptionAtEveryClosing) {
  struct Case {
    const char* what;
    std::function<void(FakeDialog&)> actions;
    float epsilon;
  };
  const std::vector<Case> cases = {
      {"divided on", [](FakeDialog& d) { d.Check(770, true), d.Press(DID_OK); }, 0.001f},
      {"Escape keeps it on", [](FakeDialog& d) { d.Check(770, false), d.Escape(); }, 0.001f},
      {"divided off", [](FakeDialog& d) { d.Check(770, false), d.Press(DID_OK); }, 0.01f},
      {"OK without change", [](FakeDialog& d) { d.Press(DID_OK); }, 0.01f},
  };
  for (const Case& c : cases) {
    // A value that neither state of the option gives, so that the expected one can come only from
    // this closing of the dialog, even when the option did not change.
    program->network.Epsilon = 0.5f;
    platform.dialog_scripts.push_back({901, c.actions});
    window.Command(266);
    EXPECT_EQ(program->network.Epsilon, c.epsilon) << c.what;
  }
}

// The position selected in the list is stored as it stands, without an offset: choosing 5 gives
// index 5.
TEST_F(AppFixture, Personalisation_ChosenColourBecomesTheBackgroundIndex) {
  platform.dialog_scripts.push_back({904, [](FakeDialog& d) {
                                       d.Select(940, 5);
                                       d.Press(DID_OK);
                                     }});
  window.Command(257);
  EXPECT_EQ(program->window.BackgroundColourIndex, 5);
}

// With no theme designated there is nothing to fall back on, so cancelling the file dialog must
// leave the cycle table filled with 4. Once a theme is designated, cancelling reloads it instead,
// as a later test shows.
TEST_F(AppFixture, LoadTheme_CancelWithNoThemeDesignated_ChangesNothing) {
  FillCycleTable(4);
  Load(std::nullopt);
  EXPECT_TRUE(platform.titles.empty());
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  EXPECT_EQ(program->theme.NeuronCount, 0);
  EXPECT_EQ(program->cycles.Cell(1, 0), 4);
  EXPECT_GE(platform.client_invalidations, 1);
}

// Uses the button's command, 4096, where the fixture's Load sends the menu's, 259. The letters on
// the status lines and the 4s in the cycle table are there so that blanking and clearing can be
// seen.
TEST_F(AppFixture, LoadTheme_ChosenTheme_LoadsRetitlesBlanksTheLinesAndClearsTheCycles) {
  const std::string path = WriteSmallTheme();
  program->status.SetStatusLines("a", "b", "c", "d");
  FillCycleTable(4);
  platform.file_choices.push_back(path);
  window.Command(4096);
  EXPECT_EQ(platform.file_dialog_titles, std::vector<std::string>{"Chargement d'un thème"});
  EXPECT_EQ(program->theme.ThemePath, path);
  EXPECT_EQ(platform.titles, std::vector<std::string>{"Vemo v2.2s -[" + path + "]"});
  // The count is one more than the symbols before FIN: three symbols give 4.
  EXPECT_EQ(program->theme.NeuronCount, 4);
  EXPECT_EQ(program->window.ThemeLoaded, 1);
  EXPECT_TRUE(Blank(program->status));
  EXPECT_TRUE(CycleTableIsEmpty());
}

TEST_F(AppFixture, LoadTheme_ComponentLeftTornByAKill_IsOfferedBackWholeBeforeLoading) {
  const std::string path = WriteSmallTheme();
  // An in-place save of the lists killed before its truncation: the old bytes whole
  // beside a file that no longer loads.
  const std::string lists = test::TempDir::Read(path + ".LST");
  // The copy sits in the theme's folder under the file's own name, with a dot in front and
  // ".vemo-old" behind. The load finds it by that name.
  const std::string copy = dir.Write(".ANIMAUX.LST.vemo-old", lists);
  dir.Write("ANIMAUX.LST", "CHAT\r\n*\r\nFIN\r\n" + lists.substr(15));
  platform.message_box_answers.push_back(MBID_YES);
  Load(path);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_NE(platform.message_boxes[0].text.find(path + ".LST a été interrompu"), std::string::npos);
  // Enter answers Non: it never puts the older text back by itself.
  EXPECT_EQ(platform.message_boxes[0].style & (MB_YESNO | MB_DEFBUTTON2), MB_YESNO | MB_DEFBUTTON2);
  // Yes puts the old bytes back before the theme is read, and the copy is then removed so that the
  // question is not asked again at the next load.
  EXPECT_EQ(test::TempDir::Read(path + ".LST"), lists);
  EXPECT_FALSE(test::TempDir::Exists(copy));
  EXPECT_EQ(program->theme.NeuronCount, 4);
  EXPECT_EQ(program->window.ThemeLoaded, 1);
}

// A copy a kill left a week ago, the lists saved by another program since: it is stale,
// removed without a question, and today's lists are loaded.
TEST_F(AppFixture, LoadTheme_CopyOutlivedByALaterSave_IsRemovedWithoutAQuestion) {
  const std::string path = WriteSmallTheme();
  const std::string lists = test::TempDir::Read(path + ".LST");
  // The copy's text differs from the lists file, so putting it back by mistake would show in the
  // comparison below.
  const std::string copy = dir.Write(".ANIMAUX.LST.vemo-old", "CHAT\r\nFIN\r\n");
  // Sets both the access and the modification time of the copy back by 7 × 24 × 3600 = 604800
  // seconds. The copy has just been written, so without this it would not look older than the
  // lists.
  const timespec week_ago[2] = {{::time(nullptr) - 7 * 24 * 3600, 0}, {::time(nullptr) - 7 * 24 * 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), week_ago, 0), 0);
  Load(path);
  EXPECT_TRUE(platform.message_boxes.empty());
  EXPECT_FALSE(test::TempDir::Exists(copy));
  EXPECT_EQ(test::TempDir::Read(path + ".LST"), lists);
  EXPECT_EQ(program->window.ThemeLoaded, 1);
}

// A teacher's theme that students read: the copy beside it is neither theirs to put back
// nor to remove. The load asks nothing, says it on the status lines, and leaves it.
TEST_F(AppFixture, LoadTheme_CopyTheUserCannotRestore_IsSaidOnTheStatusLinesNotAsked) {
  // Files created by root and then read as another user give the two users needed; an ordinary
  // user cannot switch, so the test is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  // Lets the other user enter and list the folder but not write in it, which is the situation
  // under test: the theme can be read, the copy can be neither restored nor removed.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string path = WriteSmallTheme();
  const std::string copy = dir.Write(".ANIMAUX.LST.vemo-old", test::TempDir::Read(path + ".LST"));
  std::string why;
  std::string lines;
  // The load and its checks run together as the other user and come back as one yes or no. The
  // four lines are joined with "|" so that a single comparison covers their text and their order.
  const auto said = test::AsNobody(
      [&] {
        Load(path);
        for (int k = 1; k <= 4; ++k) lines += std::string(program->status.Line(k)) + "|";
        return platform.message_boxes.empty() && program->window.ThemeLoaded == 1 &&
               lines == "Thème chargé, mais l'enregistrement de ANIMAUX.LST a été interrompu :|"
                        "ce fichier peut être incomplet ; son ancien contenu, gardé dans .ANIMAUX.LST.vemo-old,|"
                        "ne peut être remis que par qui peut écrire ce fichier (son propriétaire),|"
                        "en chargeant ce thème : rien ne vous sera demandé.|";
      },
      why);
  // No result means the body could not be run as the other user; that skips the test with the
  // reason given, whereas a result of false fails it below.
  if (!said) GTEST_SKIP() << why;
  EXPECT_TRUE(*said);
  EXPECT_TRUE(test::TempDir::Exists(copy));
}

// LoadSmallTheme forgets the title it set, so the one title expected here comes from the reload.
// The reload is a full one: it also clears the cycle table.
TEST_F(AppFixture, LoadTheme_CancelWithAThemeDesignated_ReloadsThatTheme) {
  const std::string path = LoadSmallTheme();
  FillCycleTable(4);
  Load(std::nullopt);
  EXPECT_EQ(platform.titles, std::vector<std::string>{"Vemo v2.2s -[" + path + "]"});
  EXPECT_TRUE(CycleTableIsEmpty());
  EXPECT_EQ(program->theme.NeuronCount, 4);
}

// The refused load names the .SYM file and leaves no theme designated. The loop then checks that
// learning, stimulation and demonstration behave as if no load had been tried.
TEST_F(AppFixture, LoadTheme_FilesMissingAtTheFirstLoad_ReportsAndDesignatesNothing) {
  Load(dir.File("ABSENT"));
  EXPECT_EQ(program->status.Line(2), "erreur d'ouverture des fichiers");
  EXPECT_NE(program->status.Line(3).find(dir.File("ABSENT.SYM")), std::string::npos);
  EXPECT_TRUE(program->theme.ThemePath.empty());
  EXPECT_TRUE(platform.titles.empty());
  EXPECT_EQ(program->window.ThemeLoaded, 0);
  for (const int id : {264, 265, 272}) {
    Forget();
    window.Command(id);
    EXPECT_EQ(platform.client_invalidations, 1) << id;
    EXPECT_TRUE(platform.message_boxes.empty() && platform.dialogs_run.empty()) << id;
  }
}

// A refused load after a good one: F9 would learn the old theme and F11 write its
// statistics, so its path, title, tables and cycles all stay.
TEST_F(AppFixture, LoadTheme_RefusedAfterAGoodTheme_KeepsPathTitleTablesAndCycles) {
  const std::string path = LoadSmallTheme();
  FillCycleTable(3);
  // Only the symbols file is at fault: its lines end in LF alone, and this is refused. The same
  // line ends in a lists file are merely reported, as a later test shows.
  Load(WriteTheme("CASSE", "A\nB\nFIN\n", "A\r\n*\r\nFIN\r\n", "FIN\r\n"));
  EXPECT_NE(program->status.Line(2).find("LF seul"), std::string::npos) << program->status.Line(2);
  EXPECT_EQ(program->status.Line(4), "Le thème chargé auparavant reste en mémoire.");
  EXPECT_EQ(program->theme.ThemePath, path);
  EXPECT_TRUE(platform.titles.empty());
  EXPECT_EQ(program->theme.NeuronCount, 4);
  EXPECT_FALSE(CycleTableIsEmpty());

  platform.dialog_scripts.push_back(Close(902));
  window.Command(269);  // the statistics go under the theme in memory
  EXPECT_TRUE(std::filesystem::exists(path + ".STA"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("CASSE.STA")));
}

TEST_F(AppFixture, LoadTheme_TokenNamingNoSymbol_IsQuotedWithItsFileLineAndColours) {
  // Colours other than the expected ones, so that the load must set all four: red for the line
  // quoting the token, neutral for the others.
  program->status.SetColours(CLR_DARKGREEN, CLR_DARKGREEN, CLR_DARKGREEN, CLR_DARKGREEN);
  const std::string path =
      WriteTheme("T", "CHAT\r\nFIN\r\n", "CHAT\r\nOISEAU\r\n*\r\nFIN\r\n", "CHAT\r\n*\r\nFIN\r\n");
  Load(path);
  EXPECT_EQ(program->status.Line(1), "Thème chargé, mais un élément ne nomme aucun symbole :");
  EXPECT_EQ(program->status.Line(2), "Symbole « OISEAU » illégal.");
  EXPECT_EQ(program->status.Line(3), "ligne 2 de " + path + ".LST : cet élément n'allume aucune entrée du réseau.");
  EXPECT_EQ(program->status.Line(4), "Majuscules, accents et espaces comptent.");
  EXPECT_EQ(program->status.StatusColours, (std::array<Colour, 4>{CLR_NEUTRAL, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL}));
  EXPECT_EQ(program->theme.NeuronCount, 2);  // loaded all the same

  // Here the fault is in the examples file, and there are two unknown tokens: "CHAT " with a
  // trailing space, and "chat" in lower case. The first is quoted with its space kept, hence two
  // spaces before the closing mark, and the fourth line gives the total instead of the advice.
  Load(WriteTheme("U", "CHAT\r\nFIN\r\n", "CHAT\r\n*\r\nFIN\r\n", "CHAT \r\nchat\r\n*\r\nFIN\r\n"));
  EXPECT_EQ(program->status.Line(2), "Symbole « CHAT  » illégal.");
  EXPECT_EQ(program->status.Line(3).substr(0, 11), "ligne 1 de ");
  EXPECT_NE(program->status.Line(3).find("U.EXP"), std::string::npos);
  EXPECT_EQ(program->status.Line(4).substr(0, 11), "En tout, 2 ");
}

// An example whose "*" was forgotten is still dropped, and the load says which; a token
// naming no symbol is said before it.
TEST_F(AppFixture, LoadTheme_ExampleThatFinCloses_IsNamedWithItsFileAndLines) {
  const std::string one = WriteTheme("T", "A\r\nB\r\nFIN\r\n", "A\r\n*\r\nA\r\nB\r\nFIN\r\n", "A\r\n*\r\nFIN\r\n");
  Load(one);
  EXPECT_EQ(program->status.Line(1), "Thème chargé, mais FIN termine un exemple au lieu d'une ligne « * » :");
  EXPECT_EQ(program->status.Line(2), "l'exemple 2 de " + one + ".LST (lignes 3 à 4) n'est pas appris.");
  EXPECT_EQ(program->status.Line(3),
            "Ajoutez une ligne « * » avant FIN : chaque exemple, le dernier aussi, se termine par « * ».");
  EXPECT_EQ(program->status.Line(4), " ");
  EXPECT_EQ(program->status.StatusColours, (std::array<Colour, 4>{CLR_NEUTRAL, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL}));

  const std::string both = WriteTheme("U", "A\r\nB\r\nFIN\r\n", "A\r\nFIN\r\n", "B\r\n*\r\nA\r\nB\r\nFIN\r\n");
  Load(both);
  EXPECT_EQ(program->status.Line(1), "Thème chargé, mais FIN termine deux exemples au lieu d'une ligne « * » :");
  EXPECT_EQ(program->status.Line(2), "l'exemple 1 de " + both + ".LST (ligne 1) n'est pas appris.");
  EXPECT_EQ(program->status.Line(3),
            "l'exemple 2 de " + both + ".EXP (lignes 3 à 4) n'est pas montré en démonstration.");
  EXPECT_TRUE(program->status.Line(4).starts_with("Ajoutez une ligne « * »"));
  EXPECT_EQ(program->status.ColourOf(3), CLR_RED);

  // The last example both names an unknown symbol and lacks its "*": the unknown symbol is the one
  // reported.
  Load(WriteTheme("V", "A\r\nFIN\r\n", "A\r\n*\r\nX\r\nFIN\r\n", "FIN\r\n"));
  EXPECT_EQ(program->status.Line(2), "Symbole « X » illégal.");
}

// A lists file without "FIN" loads, read as empty tokens past its end: those are no
// elements of the file, and a line feed in a token is shown, not obeyed.
TEST_F(AppFixture, LoadTheme_ListsWithoutFin_ReportOnlyTheFilesOwnLines) {
  struct Case {
    std::string lists, symbol, advice;
  };
  // The first file has no CR LF, so it is read as one long token, quoted with each LF made
  // visible, and the advice is about line ends. The second has proper line ends and only lacks
  // FIN, so X is reported with the usual advice.
  for (const Case& c : {Case{"A\nB\n*\nFIN\n", "Symbole « A␊B␊*␊FIN␊ » illégal.",
                             "Ses lignes se terminent par LF seul : enregistrez-le avec des fins de ligne CR LF "
                             "(format DOS)."},
                        Case{"CHAT\r\nX\r\n*\r\n", "Symbole « X » illégal.", "Majuscules, accents et espaces comptent."}}) {
    const std::string path = WriteTheme("T", "CHAT\r\nFIN\r\n", c.lists, "FIN");
    Load(path);
    EXPECT_EQ(program->status.Line(1), "Thème chargé, mais un élément ne nomme aucun symbole :");
    EXPECT_EQ(program->status.Line(2), c.symbol);
    EXPECT_EQ(program->status.Line(4), c.advice);
  }
}

// The name is 301 characters long, over the limit of 255. Cancelling would reload the designated
// theme and blank the status lines; a refused name must not, or the user would lose the message.
// The untouched cycle table shows that no reload took place.
TEST_F(AppFixture, LoadTheme_NameRefused_KeepsTheRefusalInViewWithoutReloading) {
  const std::string path = LoadSmallTheme();
  FillCycleTable(3);
  Load("/" + std::string(300, 'x'));
  EXPECT_EQ(program->theme.ThemePath, path);
  EXPECT_NE(program->status.Line(2).find("255 caractères"), std::string::npos);
  EXPECT_TRUE(platform.titles.empty());
  EXPECT_FALSE(CycleTableIsEmpty());
}

TEST_F(AppFixture, LoadTheme_LongestPath_TitleHoldsItWhole) {
  // A theme path of 255 characters: folders under the test's own, then the name.
  std::string folder = dir.path();
  // Each pass adds 51 characters and the loop stops at 195 or more, so a folder that started below
  // 195 ends at 245 at most. That leaves at least 255 - 245 - 1 = 9 characters for the theme's
  // name.
  while (folder.size() < 255 - 60) {
    folder += "/" + std::string(50, 'd');
    std::filesystem::create_directory(folder);
  }
  const std::string name = std::string(255 - folder.size() - 1, 'p');
  for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
    // Write takes a path relative to the temporary folder, so that prefix and its slash are cut
    // off. The file without a suffix gets four zero bytes, the three others just FIN, which is
    // enough for the theme to load.
    dir.Write(folder.substr(dir.path().size() + 1) + "/" + name + suffix, suffix[0] ? "FIN" : std::string(4, '\0'));
  }
  const std::string path = folder + "/" + name;
  ASSERT_EQ(path.size(), 255u);
  Load(path);
  ASSERT_EQ(program->theme.ThemePath, path);
  ASSERT_EQ(platform.titles.size(), 1u);
  EXPECT_EQ(platform.titles[0], "Vemo v2.2s -[" + path + "]");
  // The fixed part of the title takes 14 characters, 13 before the path and the closing bracket
  // after it: 255 + 14 = 269.
  EXPECT_EQ(platform.titles[0].size(), 269u);
}

// The same two lists are asked before and after a load. The items that work on a theme must change
// from disabled to enabled, and the others must be enabled both times.
TEST_F(AppFixture, ItemEnabled_ThemeItemsWaitForTheFirstLoad) {
  const std::vector<int> theme_items = {264, 269, 272, 265, 273, 260, 261, 262};
  const std::vector<int> other_items = {256, 257, 258, 259, 266, 268, 270, 271};
  for (const int id : theme_items) EXPECT_FALSE(window.ItemEnabled(id)) << id;
  for (const int id : other_items) EXPECT_TRUE(window.ItemEnabled(id)) << id;
  LoadSmallTheme();
  for (const int id : theme_items) EXPECT_TRUE(window.ItemEnabled(id)) << id;
  for (const int id : other_items) EXPECT_TRUE(window.ItemEnabled(id)) << id;
}

TEST_F(AppFixture, Learning_WithoutConfirmation_RunsUnderTheWaitPointer) {
  LoadSmallTheme();
  for (const int id : {264, 4097}) {
    Forget();
    // Put back to 0 so that the second command has to set it again. Forget has also emptied the
    // pointer list, so each run must show exactly one wait pointer followed by the arrow.
    program->network.LearningMode = 0;
    window.Command(id);
    EXPECT_EQ(platform.pointers, (std::vector<Pointer>{Pointer::Wait, Pointer::Arrow})) << id;
    EXPECT_EQ(program->status.Line(1), "Apprentissage terminé.") << id;
    EXPECT_EQ(program->network.LearningMode, 1) << id;
    EXPECT_TRUE(platform.message_boxes.empty()) << id;
  }
}

TEST_F(AppFixture, Learning_ConfirmationDeclined_OnlyRepaints) {
  LoadSmallTheme();
  program->options.ConfirmLearning = 1;
  // Cancel counts as a refusal just like No. Either way no pointer changes, the status lines stay
  // blank from the load, and the one repaint still happens.
  for (const int answer : {MBID_NO, MBID_CANCEL}) {
    Forget();
    platform.message_box_answers.push_back(answer);
    window.Command(264);
    ASSERT_EQ(platform.message_boxes.size(), 1u);
    EXPECT_EQ(platform.message_boxes[0].text, "confirmez la demande d'apprentissage");
    EXPECT_EQ(platform.message_boxes[0].title, "Protection");
    EXPECT_EQ(platform.message_boxes[0].window_id, 1000);
    EXPECT_EQ(platform.message_boxes[0].style, QueryYesNo);
    EXPECT_TRUE(platform.pointers.empty());
    EXPECT_EQ(platform.client_invalidations, 1);
    EXPECT_TRUE(Blank(program->status));
  }
}

TEST_F(AppFixture, Learning_ConfirmationAccepted_Runs) {
  LoadSmallTheme();
  program->options.ConfirmLearning = 1;
  platform.message_box_answers.push_back(MBID_YES);
  window.Command(4097);
  EXPECT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.pointers, (std::vector<Pointer>{Pointer::Wait, Pointer::Arrow}));
  EXPECT_EQ(program->status.Line(1), "Apprentissage terminé.");
}

TEST_F(AppFixture, Stimulation_ConfirmedList_Generalises) {
  LoadSmallTheme();
  // Starts in learning mode so that the switch to 0 by the stimulation command can be seen.
  program->network.LearningMode = 1;
  platform.dialog_scripts.push_back({100, [](FakeDialog& d) {
                                       d.Type(101, "CHAT;");
                                       d.Press(DID_OK);
                                     }});
  window.Command(4098);
  EXPECT_EQ(platform.dialogs_run, std::vector<int>{100});
  EXPECT_EQ(program->network.LearningMode, 0);
  EXPECT_EQ(program->status.Line(1), "Généralisation des résultats : ");
}

// The load left the status lines blank, so the generalisation heading could come only from a run
// that the cancelled dialog should have prevented.
TEST_F(AppFixture, Stimulation_Cancelled_DoesNotGeneralise) {
  LoadSmallTheme();
  platform.dialog_scripts.push_back(Close(100));
  window.Command(265);
  EXPECT_EQ(platform.dialogs_run, std::vector<int>{100});
  EXPECT_NE(program->status.Line(1), "Généralisation des résultats : ");
  EXPECT_GE(platform.client_invalidations, 1);
}

TEST_F(AppFixture, Demonstration_RunsTheExamplesInDemonstrationMode) {
  LoadSmallTheme();
  program->network.LearningMode = 1;
  // Starts on the other table, so that finding the cursor on the examples afterwards proves that
  // the demonstration selected them.
  program->theme.SelectTable(ListsTable);
  window.Command(272);
  EXPECT_EQ(program->network.LearningMode, 0);
  EXPECT_EQ(program->theme.Cursor.Table, ExamplesTable);
  EXPECT_EQ(platform.message_boxes.size(), 1u);  // the one demonstration example
  EXPECT_GE(platform.client_invalidations, 1);
}

TEST_F(AppFixture, NewTheme_Cancelled_OnlyRepaints) {
  platform.dialog_scripts.push_back({903, [](FakeDialog& d) { d.Press(DID_CANCEL); }});
  window.Command(268);
  EXPECT_TRUE(platform.titles.empty());
  EXPECT_TRUE(program->theme.ThemePath.empty());
  EXPECT_EQ(platform.client_invalidations, 1);
}

TEST_F(AppFixture, NewTheme_Created_DesignatesItWithoutLoadingIt) {
  LoadSmallTheme();
  program->network.CycleNumber = program->network.ExampleIndex = 2;
  FillCycleTable(3);
  const std::string name = dir.File("NOUVEAU");
  platform.dialog_scripts.push_back({903, [&](FakeDialog& d) {
                                       // The name is typed with a dot at its end, and the path
                                       // expected below has none: the dot is dropped before the
                                       // theme is designated.
                                       d.Type(930, name + ".");
                                       d.Press(DID_OK);
                                     }});
  window.Command(268);
  EXPECT_EQ(program->theme.ThemePath, name);
  EXPECT_EQ(platform.titles, std::vector<std::string>{"Vemo v2.2s -[" + name + "]"});
  EXPECT_EQ(program->status.Line(1), "Thème créé : " + name);
  EXPECT_TRUE(CycleTableIsEmpty());
  EXPECT_EQ(program->network.CycleNumber, 0);
  EXPECT_EQ(program->network.ExampleIndex, 0);
  // InputCount falls to 0 while ThemeLoaded stays 1. In this state learning does nothing but
  // repaint, and stimulation still opens its dialog.
  EXPECT_EQ(program->theme.InputCount, 0);
  EXPECT_EQ(program->window.ThemeLoaded, 1);

  // Learning waits for a load; stimulation still works on the theme read before.
  Forget();
  window.Command(264);
  EXPECT_TRUE(platform.pointers.empty());
  EXPECT_EQ(platform.client_invalidations, 1);
  platform.dialog_scripts.push_back(Close(100));
  window.Command(265);
  EXPECT_EQ(platform.dialogs_run, std::vector<int>{100});
}

// Declining the reset returns without a repaint, unlike declining learning, which repaints once.
// The letters, the counter and the filled cycle table are there to show that nothing was touched.
TEST_F(AppFixture, NetworkReset_Declined_ChangesNothingAndDoesNotRepaint) {
  program->status.SetStatusLines("a", "b", "c", "d");
  program->network.CycleNumber = 4;
  FillCycleTable(2);
  Forget();
  platform.message_box_answers.push_back(MBID_NO);
  window.Command(270);
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text, "confirmez la remise à zéro du réseau");
  EXPECT_EQ(platform.message_boxes[0].title, "Attention");
  EXPECT_EQ(platform.message_boxes[0].window_id, 1000);
  EXPECT_EQ(platform.message_boxes[0].style, QueryYesNo);
  EXPECT_EQ(platform.client_invalidations, 0);
  EXPECT_EQ(program->status.Line(1), "a");
  EXPECT_EQ(program->status.ColourOf(1), CLR_NEUTRAL);
  EXPECT_EQ(program->network.CycleNumber, 4);
  EXPECT_EQ(program->cycles.Cell(1, 0), 2);
}

TEST_F(AppFixture, NetworkReset_Accepted_ClearsCountersCyclesAndReports) {
  const std::string path = LoadSmallTheme();
  NetworkState& net = program->network;
  net.CycleNumber = net.ExamplesTested = net.ExamplesRecalled = 5;
  net.PropagationCount = net.ExampleIndex = 5;
  FillCycleTable(2);
  platform.message_box_answers.push_back(MBID_YES);
  window.Command(270);
  EXPECT_TRUE(CycleTableIsEmpty());
  EXPECT_EQ(net.CycleNumber + net.ExamplesTested + net.ExamplesRecalled + net.PropagationCount +
                net.ExampleIndex,
            0);
  const std::array<Colour, 4> colours = {CLR_DARKBLUE, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL};
  EXPECT_EQ(program->status.StatusColours, colours);
  EXPECT_EQ(program->status.Line(1), "réseau dans un état aléatoire");
  EXPECT_EQ(program->status.Line(2), " ");
  EXPECT_EQ(program->status.Line(4), " ");
  EXPECT_EQ(program->theme.ThemePath, path);
  // The reset concerns the network and its records, not the theme: the path and the four inputs
  // remain, so learning can start again without a load.
  EXPECT_EQ(program->theme.InputCount, 4);
}

TEST_F(AppFixture, Help_EveryUseOpensTheHelpAndShowsItsContents) {
  for (const int id : {271, 4102}) {
    // Forget does not clear the help calls. Emptying them here makes the count below apply to this
    // use alone, so the second use must create the help once again.
    platform.help_calls.clear();
    Forget();
    window.Command(id);
    ASSERT_FALSE(platform.help_calls.empty()) << id;
    EXPECT_EQ(std::count(platform.help_calls.begin(), platform.help_calls.end(),
                         "create vemo22.hlp|Vemo v2.2s pour OS/2"),
              1)
        << id;
    // Searching backwards from position 0 can match only at the start, so this tests that the last
    // help call begins with "contents".
    EXPECT_EQ(platform.help_calls.back().rfind("contents", 0), 0u) << id;
    EXPECT_EQ(platform.client_invalidations, 1) << id;
  }
}

TEST_F(AppFixture, Close_DeclinedThenAccepted_EndsOnlyTheSecondTime) {
  const std::string path = LoadSmallTheme();
  // Opens the help so that there is an instance to destroy: the refused close must leave it alone,
  // and the accepted one must end with its destruction.
  window.Command(271);
  platform.message_box_answers = {MBID_NO, MBID_YES};
  window.Close();
  ASSERT_EQ(platform.message_boxes.size(), 1u);
  EXPECT_EQ(platform.message_boxes[0].text, "Etes vous certains ?");
  EXPECT_EQ(platform.message_boxes[0].title, "Quitter Vemo v2.2s");
  EXPECT_EQ(platform.message_boxes[0].window_id, 1);
  EXPECT_EQ(platform.message_boxes[0].style, QueryYesNo);
  EXPECT_EQ(platform.quit_requests, 0);
  EXPECT_NE(platform.help_calls.back(), "destroy 1");
  // Everything is still there: the theme reloads.
  Load(path);
  EXPECT_EQ(program->theme.NeuronCount, 4);
  EXPECT_TRUE(Blank(program->status));

  window.Close();
  // The count runs over the whole test: one question for each close, and none from the reload
  // between them.
  EXPECT_EQ(platform.message_boxes.size(), 2u);
  EXPECT_EQ(platform.quit_requests, 1);
  EXPECT_EQ(platform.help_calls.back(), "destroy 1");  // the help instance goes too
}

}  // namespace
}  // namespace vemo
