// Loading a theme allocates nothing: every allocation of this program is counted.
#include <utility>

#include "report/theme_load_report.h"
#include "support/allocation_counter.h"
#include "theme/theme_conversion.h"
#include "theme_fixture.h"

namespace vemo {
namespace {

using test::ThemeFixture;

TEST_F(ThemeFixture, LoadTheme_GoodOrRefused_AllocatesNothing) {
  std::string lists;
  for (int k = 0; k < 5000; ++k) lists += "\x82l\x82ment\r\n*\r\n";
  const std::string good = WriteTheme("GOOD", "A\r\nB\r\nFIN\r\n", lists + "FIN", "A\r\n*\r\nFIN");
  const std::string long_line = WriteTheme("LONG", "A\r\nFIN", std::string(30, 'x'), "FIN");
  const std::string missing = dir.File("MISSING");
  const std::pair<std::string, bool> cases[] = {{good, true}, {long_line, false}, {missing, false}};
  for (const auto& c : cases) {
    bool loaded = !c.second;
    EXPECT_EQ(test::AllocationsDuring([&] { loaded = LoadTheme(store, status, c.first); }), 0) << c.first;
    EXPECT_EQ(loaded, c.second) << c.first;
  }
  EXPECT_EQ(store.SymbolName(2), "B");

  // Recognising a file another editor wrote reads it through the same buffer.
  const std::string foreign_theme = WriteTheme("UTF", "A\nB\n", lists + "\xC3\xA9\r\n", "FIN");
  for (const std::string& path : {good, foreign_theme}) {
    ForeignTheme foreign;
    EXPECT_EQ(test::AllocationsDuring([&] { LoadTheme(store, status, path, SystemFiles(), &foreign); }), 0) << path;
    EXPECT_EQ(foreign.Any(), path == foreign_theme);
  }
}

}  // namespace
}  // namespace vemo
