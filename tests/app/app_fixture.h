// A fresh Program with its client window created over the fake platform, and small
// themes written into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/client_window.h"
#include "app/program.h"
#include "platform/files.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"

namespace vemo::test {

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create()); }

  // Writes the three component files of theme `name`; returns its base name.
  std::string WriteTheme(const std::string& name, std::string_view symbols, std::string_view lists,
                         std::string_view examples) {
    return WriteThemeFiles(dir.File(name), {.symbols = symbols, .lists = lists, .examples = examples});
  }
  // Three symbols, two training examples, one demonstration example.
  std::string WriteSmallTheme(const std::string& name = "ANIMAUX") {
    return WriteTheme(name, "CHAT\r\nCHIEN\r\nPOISSON\r\nFIN\r\n",
                      "CHAT\r\nCHIEN\r\n*\r\nPOISSON\r\n*\r\nFIN\r\n", "CHAT\r\n*\r\nFIN\r\n");
  }
  // The theme-loading command with the file dialog answering `choice`.
  void Load(std::optional<std::string> choice) {
    platform.file_choices.push_back(std::move(choice));
    window.Command(259);
  }
  // Loads the small theme and forgets what that load showed and asked for.
  std::string LoadSmallTheme() {
    const std::string path = WriteSmallTheme();
    Load(path);
    EXPECT_EQ(program->theme.NeuronCount, 4);
    Forget();
    return path;
  }
  void Forget() {
    platform.client_invalidations = 0;
    platform.invalidated_rects.clear();
    platform.message_boxes.clear();
    platform.dialogs_run.clear();
    platform.titles.clear();
    platform.pointers.clear();
  }
  void FillCycleTable(std::int32_t value) {
    for (auto& row : program->cycles.Cells) row.fill(value);
  }
  bool CycleTableIsEmpty() const {
    for (const auto& row : program->cycles.Cells) {
      for (const std::int32_t cell : row) {
        if (cell != EmptyCell) return false;
      }
    }
    return true;
  }

  TempDir dir;
  FakePlatform platform;
  // Heap: the program's state is a few hundred kilobytes.
  std::unique_ptr<Program> program = std::make_unique<Program>(platform, SystemFiles());
  ClientWindowProc window{*program};
};

// Escape, then OK when the dialog ignores Escape: closes any of the program's dialogs.
inline DialogScript Close(int dialog_id) {
  return {dialog_id, [](FakeDialog& d) {
            d.Escape();
            d.Press(DID_OK);
          }};
}

}  // namespace vemo::test
