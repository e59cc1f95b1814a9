// A fresh engine over a theme written into a temporary folder, and the same theme as
// the reference engine sees it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/learning_run.h"
#include "reference_engine.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "theme/load_theme.h"
#include "theme/theme_store.h"

namespace vemo::test {

// The symbol names s1 to sN.
inline std::vector<std::string> FirstSymbols(int n) {
  std::vector<std::string> names;
  for (int k = 1; k <= n; ++k) names.push_back("s" + std::to_string(k));
  return names;
}

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { EXPECT_TRUE(theme.AllocateTables()); }

  // Writes and loads a theme; the examples file defaults to the lists.
  void Load(const reference::Theme& t, const std::vector<std::vector<std::string>>* demo = nullptr) {
    reference_theme = t;
    WriteTheme(t.Symbols, ExampleTokens(t.Examples), ExampleTokens(demo ? *demo : t.Examples));
  }
  void WriteTheme(const std::vector<std::string>& symbols, const std::vector<std::string>& lists,
                  const std::vector<std::string>& examples) {
    const std::string base = WriteThemeFiles(folder.File("THEME"), {.symbols = ComponentBytes(symbols),
                                                                     .lists = ComponentBytes(lists),
                                                                     .examples = ComponentBytes(examples)});
    const ThemeLoad load = LoadTheme(theme, base);
    ASSERT_TRUE(load.Loaded) << load.Reason;
  }

  TempDir folder;
  ThemeStore theme;
  std::unique_ptr<NetworkState> net_storage = std::make_unique<NetworkState>();
  NetworkState& net = *net_storage;
  CycleTable cycles = [] {
    CycleTable table;
    ClearCycleTable(table);
    return table;
  }();
  reference::Theme reference_theme;
};

}  // namespace vemo::test
