// The example that "FIN" ends instead of "*": which one, in which file, on which lines.
#include <gtest/gtest.h>

#include "engine/unclosed_example.h"
#include "engine_fixture.h"

namespace vemo::test {
namespace {

struct Found {
  int table, number, first, last;
  bool operator==(const Found&) const = default;
  friend void PrintTo(const Found& f, std::ostream* os) {
    *os << f.table << ":" << f.number << ":" << f.first << "-" << f.last;
  }
};

// Example numbers and lines both count from 1 within their own file, and what the lists leave open
// comes before what the examples do.
TEST_F(EngineFixture, UnclosedExamples_NameTheLastRunThatFinEndsInEachFile) {
  struct Case {
    const char* name;
    std::vector<std::string> lists, examples;
    std::vector<Found> expected;
  };
  const Case cases[] = {
      {"AllClosed", {"A", "*", "B", "*"}, {"A", "B", "*"}, {}},
      {"ListsLastStarForgotten", {"A", "*", "A", "B"}, {"A", "*"}, {{ListsTable, 2, 3, 4}}},
      {"OneLine", {"A", "*"}, {"A", "*", "B", "*", "B"}, {{ExamplesTable, 3, 5, 5}}},
      {"Both", {"A"}, {"B", "A"}, {{ListsTable, 1, 1, 1}, {ExamplesTable, 1, 1, 2}}},
      {"EmptyLineBeforeFin", {"A", "*", ""}, {}, {{ListsTable, 2, 3, 3}}},
      {"EmptyExamplesCount", {"*", "*", "B"}, {}, {{ListsTable, 3, 3, 3}}},
      {"NoExampleAtAll", {}, {}, {}},
  };
  for (const Case& c : cases) {
    WriteTheme({"A", "B"}, c.lists, c.examples);
    std::vector<Found> found;
    for (const UnclosedExample& e : UnclosedExamples(theme)) found.push_back({e.Table, e.Number, e.FirstLine, e.LastLine});
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

// Tokens past a file's last line are no example: a file without "FIN" ends at its lines.
TEST_F(EngineFixture, UnclosedExamples_FileWithoutFin_EndsAtItsLastLine) {
  // The lists' third line opens example 2 and is also the last, so the example must end there. The
  // examples file closes its only one, so a single result is expected.
  const std::string base = WriteThemeFiles(folder.File("NOFIN"), {.symbols = "A\r\nFIN\r\n", .lists = "A\r\n*\r\nA\r\n",
                                                                  .examples = "A\r\n*\r\n"});
  const ThemeLoad load = LoadTheme(theme, base);
  ASSERT_TRUE(load.Loaded) << load.Reason;
  const std::vector<UnclosedExample> found = UnclosedExamples(theme);
  // Asserted, not just expected, because the lines below index the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Table, ListsTable);
  EXPECT_EQ(found[0].FirstLine, 3);
  EXPECT_EQ(found[0].LastLine, 3);
}

}  // namespace
}  // namespace vemo::test
