// The store's readers after a load: the cursor through each table and the symbol index.
#include <string>
#include <string_view>
#include <vector>

#include "report/theme_load_report.h"
#include "theme_fixture.h"

namespace vemo {
namespace {

using test::Strings;
using test::ThemeFixture;

TEST_F(ThemeFixture, NextToken_SelectTableAgain_StartsTheTableAgain) {
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", "A\r\nB\r\nFIN", "FIN", "FIN")));
  store.SelectTable(SymbolsTable);
  EXPECT_EQ(store.NextToken(), "A");
  store.SelectTable(SymbolsTable);
  EXPECT_EQ(store.NextToken(), "A");
  EXPECT_EQ(store.NextToken(), "B");
}

// What FindSymbol must give: the first slot holding the token, as a scan finds it.
int ScanForSymbol(const ThemeStore& store, std::string_view token) {
  for (int k = 1; k <= store.NeuronCount; ++k) {
    if (store.SymbolName(k) == token) return k;
  }
  return 0;
}

TEST_F(ThemeFixture, FindSymbol_GivesTheFirstSlotOfEveryNameAsTheScanDoes) {
  // 120 names with repeats, an empty one, accents, names that differ by a byte, and
  // enough of them that the index's probes meet; then tokens that are no symbol.
  std::string symbols;
  Strings names;
  for (int k = 1; k <= 119; ++k) {
    std::string name = std::string("S").append(std::to_string(k % 10 == 0 ? k / 2 : k));
    if (k == 7) name = "";
    if (k == 8) name = "\x82t\x82";  // été
    if (k == 9) name = "S1 ";
    symbols += name + "\r\n";
  }
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("T", symbols + "FIN", "FIN", "FIN")));
  ASSERT_EQ(store.NeuronCount, 120);
  std::vector<std::string> tokens = {"FIN", "été", "", "s1", "S", "S1000", "inconnu", "FIN "};
  for (int k = 1; k <= 120; ++k) tokens.emplace_back(store.SymbolName(k));
  for (const std::string& token : tokens) {
    EXPECT_EQ(store.FindSymbol(token), ScanForSymbol(store, token)) << '"' << token << '"';
  }
  EXPECT_EQ(store.FindSymbol("FIN"), 120);
  EXPECT_EQ(store.FindSymbol("S5"), 5);  // before the S5 that slot 10 repeats
}

TEST_F(ThemeFixture, FindSymbol_AfterASecondLoad_KnowsOnlyTheSecondThemesNames) {
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("ONE", "A\r\nB\r\nFIN", "FIN", "FIN")));
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("TWO", "B\r\nFIN", "FIN", "FIN")));
  EXPECT_EQ(store.FindSymbol("A"), 0);
  EXPECT_EQ(store.FindSymbol("B"), 1);
  EXPECT_EQ(store.FindSymbol("FIN"), 2);
  EXPECT_EQ(store.SymbolName(3), "");
}

TEST_F(ThemeFixture, NextToken_PastTheFinOfAShorterTheme_YieldsFinNotTheEarlierTokens) {
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("ONE", "FIN", "A\r\nB\r\nC\r\nD\r\nFIN", "FIN")));
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("TWO", "FIN", "X\r\nFIN", "FIN")));
  ASSERT_TRUE(LoadTheme(store, status, WriteTheme("THREE", "FIN", "Y\r\nFIN", "FIN")));  // ONE's set again
  store.SelectTable(ListsTable);
  EXPECT_EQ(store.NextToken(), "Y");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(store.NextToken(), "FIN");
}

}  // namespace
}  // namespace vemo
