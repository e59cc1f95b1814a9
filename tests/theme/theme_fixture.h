// A fresh theme store, status panel and fake platform over a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "status/status_panel.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "theme/theme_store.h"

namespace vemo::test {

class ThemeFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store.AllocateTables()); }

  // Writes the three component files of theme `name`; returns its base name.
  std::string WriteTheme(const std::string& name, std::string_view symbols, std::string_view lists,
                         std::string_view examples) {
    return WriteThemeFiles(dir.File(name), {.description = std::nullopt,
                                            .symbols = symbols,
                                            .lists = lists,
                                            .examples = examples});
  }

  // What a reader sees: the tokens of `table` up to and including "FIN".
  std::vector<std::string> Tokens(int table) {
    std::vector<std::string> tokens;
    store.SelectTable(table);
    for (int k = 0; k <= TokenSlots; ++k) {
      tokens.emplace_back(store.NextToken());
      if (tokens.back() == "FIN") break;
    }
    return tokens;
  }
  std::vector<std::string> SymbolNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= store.NeuronCount; ++k) names.emplace_back(store.SymbolName(k));
    return names;
  }

  TempDir dir;
  FakePlatform platform;
  StatusPanel status{platform};
  ThemeStore store;
};

using Strings = std::vector<std::string>;

}  // namespace vemo::test
