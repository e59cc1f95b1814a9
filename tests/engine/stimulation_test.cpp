// The parse of a descriptor list: the inputs it names and the descriptors naming no symbol.
#include "engine/stimulation.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace vemo::test {
namespace {

// Inputs holds 1-based symbol numbers in the order the list names them, repeats kept; unknown
// holds the texts that matched nothing. A list that is not well formed expects both to be empty.
struct ParseCase {
  const char* name;
  std::string list;
  bool well_formed;
  std::vector<int> inputs;
  std::vector<std::string> unknown;
  // GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead
  // of the raw bytes of the struct.
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

// The cases' numbers are positions in the symbol list written here: "é" is 5, "l'été" 6, "coeur"
// 7. Inserting or reordering a symbol changes what they must expect.
class DescriptorListParse : public EngineFixture, public ::testing::WithParamInterface<ParseCase> {
 protected:
  // "/2" twice: a symbol given twice is matched at its first place only.
  // "l'été" and "coeur" as a converted file holds them.
  void SetUp() override { WriteTheme({"/1", "/2", "/3", "/2", "é", "l'été", "coeur"}, {}, {}); }
};

TEST_P(DescriptorListParse, NamesTheInputsAndTheUnknownDescriptors) {
  const ParseCase& c = GetParam();
  const DescriptorParse parse = ParseDescriptorList(theme, c.list);
  EXPECT_EQ(parse.WellFormed, c.well_formed);
  EXPECT_EQ(parse.Inputs, c.inputs);
  // Matching folds typographic characters, but the text reported is the one typed: "l’hiver" keeps
  // its curly apostrophe.
  EXPECT_EQ(parse.Unknown, c.unknown);
}

// A descriptor is everything up to its semicolon, so "/1; /3;" gives "/1" and " /3", and the
// second matches nothing. Past the last semicolon blanks and line ends are ignored, but a tab or
// any other text makes the list ill-formed. The case names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorListParse,
    ::testing::Values(ParseCase{"Known", "/2;/3;", true, {2, 3}, {}},
                      ParseCase{"Empty", "", false, {}, {}},
                      ParseCase{"NoFinalSemicolon", "/2;/3", false, {}, {}},
                      ParseCase{"PresetSemicolonAlone", ";", true, {}, {}},
                      ParseCase{"BlankBelongsToTheNextDescriptor", "/1; /3;", true, {1}, {" /3"}},
                      ParseCase{"FinIsUnknown", "FIN;/1;", true, {1}, {"FIN"}},
                      ParseCase{"LineBreakBelongsToTheDescriptor", "/1;\n/3;", true, {1}, {"\n/3"}},
                      ParseCase{"SeveralUnknownInOrder", "x;/3;y;", true, {3}, {"x", "y"}},
                      ParseCase{"CaseAndAccentsCount", "é;e;", true, {5}, {"e"}},
                      ParseCase{"TwiceNamedSymbolMatchesItsFirstPlace", "/2;/2;", true, {2, 2}, {}},
                      ParseCase{"TypographicCharactersFoldedAsConverted", "l’été;cœur;", true, {6, 7}, {}},
                      ParseCase{"SeparateAccentComposed", "e\u0301;l'e\u0301te\u0301;", true, {5, 6}, {}},
                      ParseCase{"UnknownKeptAsTyped", "l’hiver;cœurs;", true, {}, {"l’hiver", "cœurs"}},
                      ParseCase{"ReturnAfterTheLastSemicolon", "/2;/3;\n", true, {2, 3}, {}},
                      ParseCase{"BlanksAndLineEndsAfterTheLast", "/2; \r\n \n", true, {2}, {}},
                      ParseCase{"ReturnAfterTextWithoutSemicolon", "/2;/3\n", false, {}, {}},
                      ParseCase{"LineEndsAlone", "\n \n", false, {}, {}},
                      ParseCase{"TabAfterTheLastIsNoBlank", "/2;\t", false, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A symbol that a typed list can switch on is one the network view lets the user tick:
// each answer is what the parse of its name alone does.
TEST_F(EngineFixture, DescriptorReaches_ExactlyTheSymbolsTheirNameAloneSwitchesOn) {
  // Symbol 4 repeats symbol 2, "a;b" is cut at its own semicolon into two descriptors, and the
  // empty name gives none, so none of these three can be reached. The leading blank of " /1" is
  // part of the name, which keeps it distinct from "/1".
  WriteTheme({"/1", "/2", "/3", "/2", "é", "a;b", "", " /1"}, {}, {});
  const std::vector<bool> reaches{true, true, true, false, true, false, false, true, false};  // FIN last
  ASSERT_EQ(NetworkSize(theme), static_cast<int>(reaches.size()));
  for (int k = 1; k <= NetworkSize(theme); ++k) {
    EXPECT_EQ(DescriptorReaches(theme, k), reaches[static_cast<std::size_t>(k - 1)]) << k;
    const DescriptorParse alone = ParseDescriptorList(theme, std::string(theme.SymbolName(k)) + ";");
    // The parse must give exactly k: for the repeated "/2" at 4 it gives {2}, so 4 counts as
    // unreached.
    EXPECT_EQ(alone.Inputs == std::vector<int>{k}, DescriptorReaches(theme, k)) << k;
  }
  // Numbers just outside 1 to the network size are answered with false.
  EXPECT_FALSE(DescriptorReaches(theme, 0));
  EXPECT_FALSE(DescriptorReaches(theme, NetworkSize(theme) + 1));
}

TEST_F(EngineFixture, GeneraliseInputs_NamesTheSymbolsSwitchedOnFinIncluded) {
  // With three symbols, "FIN" is neuron 4.
  WriteTheme({"/1", "/2", "/3"}, {}, {});
  net.LearningMode = 0;
  ApplyDescriptors(net, ParseDescriptorList(theme, "/2;"));
  // The first index is the neuron, the second its input: symbol 2 feeds itself and "FIN", while
  // neurons 1 and 3 get no weight here and stay out of the text.
  net.SetWeight(2, 2, 1.0f);
  net.SetWeight(4, 2, 0.5f);
  GeneraliseInputs(net, theme);
  EXPECT_EQ(net.RecallText, " /2 FIN");
}

}  // namespace
}  // namespace vemo::test
