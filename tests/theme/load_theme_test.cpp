// The component file format to the byte, and the loader's refusals.
#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "report/theme_load_report.h"
#include "support/failing_files.h"
#include "theme/theme_conversion.h"
#include "theme_fixture.h"

namespace vemo {
namespace {

using test::Strings;
using test::ThemeFixture;

// One content of the symbols file and the tokens it must give. The lists and examples files are a
// bare FIN in each case, so a failure can come from the symbols bytes alone.
struct ByteCase {
  const char* name;
  // A std::string and not a char pointer, because some cases hold a NUL in the middle: "AB\0CD"s
  // keeps all five bytes, where a pointer would end after AB.
  std::string symbols;  // the bytes of the .SYM file
  Strings expected;     // SymbolNames, "FIN" last
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }
};

class LoadThemeBytes : public ThemeFixture, public ::testing::WithParamInterface<ByteCase> {};

// Loads the case and reads it back two ways, through SymbolNames and through the symbols table's
// tokens, so that the network's names and the stored tokens cannot drift apart.
TEST_P(LoadThemeBytes, ReadsTheTokensOfTheFile) {
  const ByteCase& c = GetParam();
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", c.symbols, "FIN", "FIN")));
  EXPECT_EQ(SymbolNames(), c.expected);
  // The closing FIN counts as a neuron too: A, B, FIN gives 3.
  EXPECT_EQ(store.NeuronCount, static_cast<int>(c.expected.size()));
  EXPECT_EQ(store.InputCount, store.NeuronCount);
  EXPECT_EQ(Tokens(SymbolsTable), c.expected);
}

using namespace std::string_literals;

// A token ends at CR and the one byte after it is dropped, whatever it is: AB CR X CD CR LF gives
// AB and CD. FIN closes the file when the whole token is those three bytes, so "FIN " and "fin"
// are ordinary symbols. What follows the closing FIN does not count, even a line over the 24 bytes
// that would otherwise be refused.
INSTANTIATE_TEST_SUITE_P(
    ComponentFormat, LoadThemeBytes,
    ::testing::Values(
        ByteCase{"LinesEndedByCrLf", "A\r\nB\r\nFIN\r\n", {"A", "B", "FIN"}},
        ByteCase{"ThreeBytesFinWithoutLineEnd", "FIN", {"FIN"}},
        ByteCase{"FinWithBlankOrSmallLettersDoesNotClose", "FIN \r\nfin\r\nFIN\r\n", {"FIN ", "fin", "FIN"}},
        ByteCase{"EmptyLineIsEmptyToken", "\r\nA\r\nFIN\r\n", {"", "A", "FIN"}},
        ByteCase{"ByteAfterCrIsDiscarded", "AB\rXCD\r\nFIN\r\n", {"AB", "CD", "FIN"}},
        ByteCase{"CrAtEndOfFileEndsTheLine", "A\r\nFIN\r", {"A", "FIN"}},
        ByteCase{"BareLineFeedIsPartOfTheToken", "A\nB\r\nFIN\r\n", {"A\nB", "FIN"}},
        ByteCase{"NulEndsTheTokensText", "AB\0CD\r\nFIN\r\n"s, {"AB", "FIN"}},
        ByteCase{"EditorsFinalNulDoesNotHinder", "A\r\nFIN\0"s, {"A", "FIN"}},
        ByteCase{"NothingAfterFinIsRead",
                 "A\r\nFIN\r\nthis line is far longer than twenty-four bytes\r\n", {"A", "FIN"}},
        ByteCase{"Cp850BecomesUtf8", "\x82t\x82\r\n\x8A\r\nFIN\r\n", {"été", "è", "FIN"}},
        ByteCase{"TwentyFourBytesFit", std::string(24, '\x82') + "\r\nFIN",
                 {[] {
                    // 24 bytes of code page 850 become 24 letters of two bytes each in UTF-8, 48
                    // in all: the limit counts the bytes of the file, not those of the converted
                    // token.
                    std::string s;
                    for (int i = 0; i < 24; ++i) s += "é";
                    return s;
                  }(),
                  "FIN"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing FIN is no refusal in the lists file, unlike in the symbols file (see SymbolsWithoutFin
// below).
TEST_F(ThemeFixture, LoadTheme_FileWithoutFin_ReadsEmptyTokensUpToTheLastSlot) {
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", "FIN", "A\r\n*\r\n", "FIN")));
  store.SelectTable(ListsTable);
  EXPECT_EQ(store.NextToken(), "A");
  EXPECT_EQ(store.NextToken(), "*");
  // Two tokens are already taken, so this starts at slot 3. ASSERT leaves at the first wrong slot,
  // where EXPECT could report up to 14398 of them.
  for (int k = 3; k <= TokenSlots; ++k) ASSERT_EQ(store.NextToken(), "") << "slot " << k;
  EXPECT_EQ(store.NextToken(), "FIN");  // past slot 14400 every reader comes to an end
}

TEST_F(ThemeFixture, LoadTheme_MoreLinesThanSlots_ReadsExactly14400Tokens) {
  std::string lists;
  for (int k = 1; k <= TokenSlots; ++k) lists += std::to_string(k) + "\r\n";
  // This line would be refused for its length if it were read, so a successful load shows that
  // reading stops once the slots are full.
  lists += "this line is far longer than twenty-four bytes\r\nFIN\r\n";
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", "FIN", lists, "FIN")));
  const Strings tokens = Tokens(ListsTable);
  // One more than the slots: the last entry is the FIN a reader gets past slot 14400, not one
  // stored from the file.
  ASSERT_EQ(tokens.size(), static_cast<std::size_t>(TokenSlots) + 1);
  EXPECT_EQ(tokens[TokenSlots - 1], std::to_string(TokenSlots));
  EXPECT_EQ(tokens[TokenSlots], "FIN");
}

// The lines S1 .. S<count>, each with CR LF.
std::string ManySymbols(int count) {
  // No FIN is added, so the caller decides whether the file is closed: ManySymbols(2) is
  // "S1\r\nS2\r\n".
  std::string s;
  for (int k = 1; k <= count; ++k) {
    s += 'S';
    s += std::to_string(k);
    s += "\r\n";
  }
  return s;
}

TEST_F(ThemeFixture, LoadTheme_OneHundredAndTwentySymbols_FitTheNetwork) {
  // 119 names and FIN make exactly 120, the most that fit; the refusal MoreThan120Symbols has one
  // name more. Symbol numbers start at 1, so FIN is number 120.
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", ManySymbols(119) + "FIN", "FIN", "FIN")));
  EXPECT_EQ(store.NeuronCount, 120);
  EXPECT_EQ(store.SymbolName(119), "S119");
  EXPECT_EQ(store.SymbolName(120), "FIN");
}

// The second theme is shorter in all three tables, so a token or a count left over from the first,
// such as the symbol C, would show.
TEST_F(ThemeFixture, LoadTheme_SecondThemeWithFewerTokens_ReadersSeeOnlyTheSecond) {
  ASSERT_TRUE(LoadTheme(store, status,
                        WriteTheme("ONE", "A\r\nB\r\nC\r\nFIN\r\n", "A\r\nB\r\n*\r\nC\r\n*\r\nFIN\r\n",
                                   "A\r\n*\r\nFIN\r\n")));
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("TWO", "X\r\nFIN\r\n", "X\r\n*\r\nFIN", "FIN")));
  EXPECT_EQ(SymbolNames(), (Strings{"X", "FIN"}));
  EXPECT_EQ(store.NeuronCount, 2);
  EXPECT_EQ(Tokens(SymbolsTable), (Strings{"X", "FIN"}));
  EXPECT_EQ(Tokens(ListsTable), (Strings{"X", "*", "FIN"}));
  EXPECT_EQ(Tokens(ExamplesTable), (Strings{"FIN"}));
}

// Refusals: status line 2 says why, every line is replaced, the theme in memory stays.
struct Refusal {
  const char* name;
  // An empty examples text stands for a missing file, so a case cannot ask for an .EXP file that
  // exists and is empty.
  std::string symbols, lists, examples;  // no examples: the file is missing
  Strings message_parts;  // each must appear in status line 2
  bool exact = false;     // line 2 is exactly the single part
  std::string absent = "";  // a wrong reason that line 2 must not give
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class PreviousTheme : public ThemeFixture {
 protected:
  void LoadPrevious() {
    // A failed ASSERT here leaves this helper and not the test that called it, which then goes on.
    ASSERT_TRUE(LoadTheme(store, status, WriteTheme("OLD", "A\r\nB\r\nFIN\r\n", "A\r\n*\r\nFIN", "B\r\n*\r\nFIN")));
    status.SetStatusLines("un", "deux", "trois", "quatre");
  }
  void ExpectPreviousTheme() {
    EXPECT_EQ(SymbolNames(), (Strings{"A", "B", "FIN"}));
    EXPECT_EQ(store.NeuronCount, 3);
    EXPECT_EQ(store.InputCount, 3);
    EXPECT_EQ(Tokens(SymbolsTable), (Strings{"A", "B", "FIN"}));
    EXPECT_EQ(Tokens(ListsTable), (Strings{"A", "*", "FIN"}));
    EXPECT_EQ(Tokens(ExamplesTable), (Strings{"B", "*", "FIN"}));
    // These lines belong to a refusal. A load that stops to report a foreign theme leaves the
    // status as it was, so this helper does not fit there.
    EXPECT_EQ(status.Line(1), "Le thème n'a pas été chargé :");
    EXPECT_NE(status.Line(3), "trois");
    EXPECT_EQ(status.Line(4), "Le thème chargé auparavant reste en mémoire.");
    EXPECT_EQ(status.StatusColours, (std::array<Colour, 4>{CLR_RED, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL}));
  }
};

class LoadThemeRefusal : public PreviousTheme, public ::testing::WithParamInterface<Refusal> {};

// Counts the entries of the process's descriptor folder, which include ".", ".." and the
// descriptor opened to read it. The number is therefore of use only when compared with another
// call's. It is 0 when the folder cannot be opened.
int OpenFileCount() {
  int count = 0;
  DIR* fds = ::opendir("/proc/self/fd");
  while (fds != nullptr && ::readdir(fds) != nullptr) ++count;
  if (fds != nullptr) ::closedir(fds);
  return count;
}

TEST_P(LoadThemeRefusal, KeepsPreviousTheme) {
  const Refusal& r = GetParam();
  LoadPrevious();
  // Counted after the previous theme is loaded, so that the comparison covers the refused load and
  // not the one before it.
  const int open_before = OpenFileCount();
  const std::string base = test::WriteThemeFiles(
      dir.File("NEW"), {.description = std::nullopt,
                        .symbols = r.symbols,
                        .lists = r.lists,
                        .examples = r.examples.empty() ? std::nullopt : std::optional<std::string_view>(r.examples)});
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_EQ(OpenFileCount(), open_before) << "a component file was left open";
  const std::string line2(status.Line(2));
  if (r.exact) {
    // at(0) throws when a case marked exact gives no message part.
    EXPECT_EQ(line2, r.message_parts.at(0));
  }
  for (const std::string& part : r.message_parts) EXPECT_NE(line2.find(part), std::string::npos) << line2;
  if (!r.absent.empty()) {
    // The test folder's random name may hold the wrong reason's letters ("LF"): only the
    // rest of the line counts.
    std::string reason = line2;
    // Each pass removes one occurrence of the folder and searches again from the start. The work
    // is done on a copy, so that a failure still prints the whole line.
    for (std::size_t at = reason.find(dir.path()); at != std::string::npos; at = reason.find(dir.path())) {
      reason.erase(at, dir.path().size());
    }
    EXPECT_EQ(reason.find(r.absent), std::string::npos) << line2;
  }
  ExpectPreviousTheme();
}

// Several cases break two rules at once, and absent names the reason that must not win. The 200
// symbols without FIN are refused for the missing FIN, not for their number. A lists file with LF
// alone holds no CR, so its 28 bytes are one line, too long as well, yet the message must speak of
// the LF. In "Z\nFIN\n" the line is short enough and the file ends without a FIN token, and again
// the LF is the reason to give.
INSTANTIATE_TEST_SUITE_P(
    LoadTheme, LoadThemeRefusal,
    ::testing::Values(
        Refusal{"MissingExamplesFile", "X\r\nFIN", "FIN", "", {"erreur d'ouverture des fichiers"}, true},
        Refusal{"LineOver24Bytes", "X\r\nFIN", "FIN", "X\r\n*\r\n0123456789012345678901234\r\nFIN",
                {"NEW.EXP", "ligne 3", "24 octets"}, false, "LF"},
        Refusal{"MoreThan120Symbols", ManySymbols(120) + "FIN", "FIN", "FIN", {"NEW.SYM", "120 symboles"}},
        Refusal{"SymbolsWithoutFin", "X\r\nY\r\n", "FIN", "FIN", {"NEW.SYM", "FIN"}, false, "120"},
        Refusal{"ManySymbolsWithoutFin", ManySymbols(200), "FIN", "FIN", {"NEW.SYM", "FIN"}, false, "120"},
        Refusal{"LineFeedsAloneInALongFile", "X\r\nFIN", "A\nB\n*\nC\nD\n*\nE\nF\n*\nG\nH\n*\nFIN\n", "FIN",
                {"ligne 1 de", "NEW.LST", "LF seul", "CR LF"}, false, "octets"},
        Refusal{"LineFeedsAloneAfterGoodLines", "X\r\nY\r\nZ\nFIN\n", "FIN", "FIN",
                {"ligne 3 de", "NEW.SYM", "LF seul"}, false, "FIN"},
        Refusal{"LineFeedsAloneInALongSymbolsFile", ManySymbols(2) + "FIRST SYMBOL WITH A LONG NAME\nFIN\n", "FIN",
                "FIN", {"ligne 3 de", "NEW.SYM", "LF seul"}, false, "octets"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeFixture, LoadTheme_MissingFileWithNoThemeBefore_NamesTheFileAndSaysNoneIsLoaded) {
  status.SetStatusLines("un", "deux", "trois", "quatre");
  const std::string base = WriteTheme("NEW", "X\r\nFIN", "FIN", "FIN");
  std::remove((base + ".LST").c_str());
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_EQ(status.Line(2), "erreur d'ouverture des fichiers");
  EXPECT_EQ(status.Line(3), "Le fichier " + base + ".LST n'existe pas.");
  EXPECT_EQ(status.Line(4), "Aucun thème n'est chargé.");
}

TEST_F(PreviousTheme, LoadTheme_PathOver255Characters_KeepsPreviousTheme) {
  LoadPrevious();
  // The slash and the padding bring the path to 301 characters whatever the folder's length, as
  // long as that is at most 300. No such files exist, so the length must be reported before their
  // absence.
  const std::string long_path = dir.path() + "/" + std::string(300 - dir.path().size(), 'x');
  EXPECT_FALSE(LoadTheme(store, status, long_path));
  EXPECT_NE(status.Line(2).find("255 caractères"), std::string::npos) << status.Line(2);
  ExpectPreviousTheme();
}

// A name of 1021 bytes that count as few characters (bytes that are not UTF-8): cut to
// fit, it would name the files T.SY, T.LS and T.EX, which stand beside it.
TEST_F(PreviousTheme, LoadTheme_PathOverTheBytesItsFilesHold_IsRefusedNotCut) {
  LoadPrevious();
  std::string folder = dir.path();
  while (1019 - folder.size() > 200) folder += "/" + std::string(200, '\x80');
  std::filesystem::create_directories(folder);
  // The slash and 1019 less the folder's size bring the path to exactly 1020 bytes. The loop above
  // leaves at most 200 of them for this name, so it and its suffix stay within what a folder takes
  // as one name.
  const std::string base = folder + "/" + std::string(1019 - folder.size(), 'T');
  ASSERT_EQ(base.size(), 1020u);
  const std::string over = base + "T";
  // With a four-byte suffix 1020 becomes 1024, and 1021 becomes 1025: cut to 1024, the name would
  // end in .SY. These files hold well-formed content, so a loader that cut the name would find
  // something to load.
  for (const char* cut : {".SY", ".LS", ".EX"}) std::ofstream(over + cut) << "A\r\n*\r\nFIN";
  EXPECT_FALSE(LoadTheme(store, status, over));
  EXPECT_NE(status.Line(2).find("dépasse 1020 octets."), std::string::npos) << status.Line(2);
  ExpectPreviousTheme();
  // 1020 bytes fit.
  ASSERT_TRUE(LoadTheme(store, status, test::WriteThemeFiles(base, {.description = std::nullopt, .symbols = "Z\r\nFIN",
                                                               .lists = "FIN", .examples = "FIN"})));
  EXPECT_EQ(store.SymbolName(1), "Z");
}

// A line ended by CR CR LF is not a line ended by LF alone: the advice names what is there.
TEST_F(ThemeFixture, LoadTheme_LinesEndedByCrCrLf_AreNamedSoWithAdviceThatFits) {
  // By the format's rule the first CR ends the line and the second is the byte dropped, so each LF
  // would open the next token: X, then LF Y, then LF FIN, which closes nothing.
  const std::string base = WriteTheme("NEW", "X\r\r\nY\r\r\nFIN\r\r\n", "FIN", "FIN");
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_EQ(status.Line(2), "la ligne 1 de " + base + ".SYM se termine par CR CR LF, là où CR LF est attendu.");
  EXPECT_EQ(status.Line(3), "Acceptez sa conversion au chargement, ou enregistrez-le avec un seul CR avant chaque LF.");
}

// Asked to, the loader stops before a theme another editor wrote and says what it saw;
// its caller then asks the user.
TEST_F(PreviousTheme, LoadTheme_ForeignComponentWhenAsked_SaysWhatAndChangesNothing) {
  LoadPrevious();
  // One kind of foreignness per file: the symbols are UTF-8 with proper CR LF, the lists have LF
  // alone, and the examples are plain code page 850, since a lone \x82 is not valid UTF-8.
  const std::string base = WriteTheme("NEW", "\xC3\xA9\r\nFIN\r\n", "X\n*\nFIN", "\x82\r\nFIN");
  ForeignTheme foreign;
  EXPECT_FALSE(LoadTheme(store, status, base, SystemFiles(), &foreign));
  EXPECT_TRUE(foreign.Components[SymbolsTable].Utf8);
  EXPECT_FALSE(foreign.Components[SymbolsTable].LineFeedsAlone);
  EXPECT_TRUE(foreign.Components[ListsTable].LineFeedsAlone);
  EXPECT_FALSE(foreign.Components[ExamplesTable].Any());
  // The result is false as for a refusal, but the status lines are untouched; the caller tells the
  // two apart by what foreign holds.
  EXPECT_EQ(status.Line(1), "un");
  EXPECT_EQ(status.Line(4), "quatre");
  EXPECT_EQ(SymbolNames(), (Strings{"A", "B", "FIN"}));
  EXPECT_EQ(Tokens(ListsTable), (Strings{"A", "*", "FIN"}));

  const std::string plain = WriteTheme("PLAIN", "\x82\r\nFIN\r\n", "FIN", "FIN");
  // The same foreign is passed again with the flags of the first call still set, so the check
  // below also shows that a load clears them.
  EXPECT_TRUE(LoadTheme(store, status, plain, SystemFiles(), &foreign));
  EXPECT_FALSE(foreign.Any());
  EXPECT_EQ(SymbolNames(), (Strings{"é", "FIN"}));
}

// A FIFO would block an open for ever waiting for a writer; a folder has no tokens.
TEST_F(PreviousTheme, LoadTheme_ComponentThatIsNotARegularFile_IsNamedAndKeepsPreviousTheme) {
  LoadPrevious();
  const int open_before = OpenFileCount();
  const std::string base = WriteTheme("NEW", "X\r\nFIN", "FIN", "FIN");
  std::filesystem::remove(base + ".LST");
  // The regular file had to go first, as mkfifo fails on a name that exists. A loader that waited
  // on the FIFO would hang this test, not fail it.
  ASSERT_EQ(::mkfifo((base + ".LST").c_str(), 0644), 0);
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_NE(status.Line(2).find(base + ".LST n'est pas un fichier ordinaire"), std::string::npos)
      << status.Line(2);
  ExpectPreviousTheme();

  std::filesystem::remove(base + ".EXP");
  std::filesystem::create_directory(base + ".EXP");
  // Two components are wrong now, the FIFO and the folder, and the lists file is the one named. It
  // must become a regular file again before the folder can be reached.
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_NE(status.Line(2).find(base + ".LST"), std::string::npos) << status.Line(2);
  std::filesystem::remove(base + ".LST");
  dir.Write("NEW.LST", "FIN");
  EXPECT_FALSE(LoadTheme(store, status, base));
  EXPECT_NE(status.Line(2).find(base + ".EXP n'est pas un fichier ordinaire"), std::string::npos)
      << status.Line(2);
  EXPECT_EQ(OpenFileCount(), open_before) << "a component file was left open";
  ExpectPreviousTheme();
}

TEST_F(PreviousTheme, LoadTheme_ReadFailure_NamesTheFileAndKeepsPreviousTheme) {
  LoadPrevious();
  test::FailingFiles files;
  // Three bytes are the first line, X CR LF. The failure must be reported as such and not taken
  // for the end of a file without FIN.
  files.bytes_before_read_failure = 3;
  const std::string base = WriteTheme("NEW", "X\r\nY\r\nFIN", "FIN", "FIN");
  EXPECT_FALSE(LoadTheme(store, status, base, files));
  EXPECT_NE(status.Line(2).find("erreur de lecture de " + base + ".SYM"), std::string::npos)
      << status.Line(2);
  ExpectPreviousTheme();
}

// A component whose line never ends (4 GiB of NULs, a sparse file) is refused at the
// line's 25th byte, not read to its end, and neither is it by the recognition of other
// editors' files that comes first, even when the theme's other files are such files.
TEST_F(PreviousTheme, LoadTheme_LineWithNoEndInAHugeFile_IsRefusedWithoutReadingOn) {
  LoadPrevious();
  constexpr std::uintmax_t Huge = std::uintmax_t{4} << 30;
  struct Case {
    std::string symbols, lists;  // the lists file grows to 4 GiB when the symbols do not
    std::string examples;
    std::string line;
    bool foreign;  // what the recognition finds in the other files
  };
  for (const Case& c : {Case{"", "FIN", "FIN", "ligne 1 de ", false},
                        Case{"X\r\nFIN", "X\r\n*\r\n", "FIN", "ligne 3 de ", false},
                        Case{"X\r\nFIN", "X\r\n*\r\n", "élève\n*\nFIN\n", "ligne 3 de ", true}}) {
    const std::string base = WriteTheme("HUGE", c.symbols, c.lists, c.examples);
    const std::string grown = base + (c.symbols.empty() ? ".SYM" : ".LST");
    // Growing a file this way fills it with NULs without writing them, so the 4 GiB take next to
    // no room on a file system with sparse files.
    std::filesystem::resize_file(grown, Huge);
    test::FailingFiles files;
    ForeignTheme foreign;
    EXPECT_FALSE(LoadTheme(store, status, base, files, &foreign));
    EXPECT_FALSE(foreign.Components[c.symbols.empty() ? SymbolsTable : ListsTable].Any());
    EXPECT_EQ(foreign.Any(), c.foreign);
    // Loaded as it is, as after a Non, or when nothing was recognised.
    if (c.foreign) {
      // The first call stopped at the foreign examples and left the status alone; without the last
      // argument the loader goes on to the refusal checked below.
      EXPECT_FALSE(LoadTheme(store, status, base, files));
    }
    EXPECT_EQ(status.Line(2), "la " + c.line + grown + " dépasse 24 octets.");
    // The bound is for the whole case: where the theme is loaded twice, both loads together must
    // stay under 64 KiB.
    EXPECT_LE(files.bytes_read, 64u * 1024u);
    ExpectPreviousTheme();
  }
}

TEST_F(PreviousTheme, LoadTheme_GoodThemeAfterARefusal_IsLoadedWhole) {
  LoadPrevious();
  // Refused for want of FIN after four symbols were there to read, so a trace of them, or of the
  // theme before, would show in the shorter theme loaded next.
  ASSERT_FALSE(LoadTheme(store, status, WriteTheme("BAD", "P\r\nQ\r\nR\r\nS", "FIN", "FIN")));
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("GOOD", "Z\r\nFIN", "Z\r\n*\r\nFIN", "FIN")));
  EXPECT_EQ(SymbolNames(), (Strings{"Z", "FIN"}));
  EXPECT_EQ(Tokens(ListsTable), (Strings{"Z", "*", "FIN"}));
  EXPECT_EQ(Tokens(ExamplesTable), (Strings{"FIN"}));
}

}  // namespace
}  // namespace vemo
