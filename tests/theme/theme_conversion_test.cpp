// A theme's recognition and conversion on the real file system: the bounds past which a
// file is left to the loader.
#include <gtest/gtest.h>

#include <string>

#include "support/failing_files.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "theme/load_theme.h"
#include "theme/theme_conversion.h"

namespace vemo {
namespace {

using test::FailingFiles;
using test::TempDir;

class ThemeConversionFiles : public ::testing::Test {
 protected:
  TempDir dir;
};

// What no conversion could make a component is not recognised, nor read past the bound,
// nor converted: the loader then refuses it as it is.
TEST_F(ThemeConversionFiles, Recognition_StopsWhereNoConversionCouldHelp) {
  struct Case {
    const char* name;
    std::string lists;
    bool recognised;
  };
  std::string many_lines;
  while (many_lines.size() <= 2 * MaxForeignComponentBytes) many_lines += "é\n";
  const std::string longest_line = std::string(MaxForeignLineBytes, 'a') + "\n";
  for (const Case& c : {Case{"the longest line a conversion takes", longest_line + longest_line, true},
                        Case{"a line one byte longer", "b\n" + std::string(MaxForeignLineBytes + 1, 'a') + "\n", false},
                        Case{"more bytes than any component", many_lines, false}}) {
    SCOPED_TRACE(c.name);
    const std::string base = test::WriteThemeFiles(dir.File("T"), {.symbols = "FIN\r\n", .lists = c.lists,
                                                                   .examples = "FIN\r\n"});
    const std::string names_text[3] = {base + ".SYM", base + ".LST", base + ".EXP"};
    const char* const names[3] = {names_text[0].c_str(), names_text[1].c_str(), names_text[2].c_str()};
    FailingFiles files;
    char buffer[4096];
    ForeignTheme found;
    EXPECT_EQ(RecogniseTheme(files, names, buffer, sizeof buffer, found), c.recognised);
    EXPECT_EQ(found.Components[ListsTable].LineFeedsAlone, c.recognised);
    EXPECT_LE(files.bytes_read, MaxForeignComponentBytes + 3 * sizeof buffer);
    EXPECT_EQ(PrepareThemeConversion(files, base).Components.size(), c.recognised ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vemo
