// Dialog 909: the credit, the picture's file and what it shows, the coprocessor line, only
// OK closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/about/about_dialog.h"
#include "dialogs/templates.h"
#include "support/fake_platform.h"

namespace vemo {
namespace {

using test::FakeDialog;
using test::FakePlatform;

// Returns the first template entry with this id, or null when there is none, so callers assert the
// result before reading through it.
const DialogItem* Item(int id) {
  for (const DialogItem& item : AboutDialog.items)
    if (item.id == id) return &item;
  return nullptr;
}

TEST(AboutDialog, TemplateNamesAPictureThatExistsAndCreditsTheWork) {
  const DialogItem* picture = Item(AboutPictureItem);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, ItemClass::Bitmap);
  // The item's text is a file name relative to resources/images, so this check needs the source
  // tree on disk.
  EXPECT_TRUE(std::filesystem::exists(std::string(VEMO_SOURCE_DIR) + "/resources/images/" +
                                      std::string(picture->text)));
  const DialogItem* text = Item(101);
  ASSERT_NE(text, nullptr);
  // With position 0, rfind can match only at the start: this is a prefix test, and whatever
  // follows the two spaces is left free.
  EXPECT_EQ(text->text.rfind("Vemo réseau de neurones. modèle rétropropagation  ", 0), 0u);
  ASSERT_NE(Item(103), nullptr);
  ASSERT_NE(Item(CoprocessorItem), nullptr);
}

TEST(AboutDialog, ShowsTheCoprocessorLineNamesThePictureAndIgnoresEscape) {
  for (const bool available : {true, false}) {
    FakePlatform platform;
    // Availability is passed in, so both wordings are covered whatever the processor running the
    // test.
    AboutDlgProc procedure(available);
    std::string line;
    std::string picture;
    bool open_after_escape = false;
    // The script must be queued before RunDialog; it copies what it sees into the locals, which
    // are checked afterwards.
    platform.dialog_scripts.push_back({909, [&](FakeDialog& dialog) {
      line = dialog.ItemText(CoprocessorItem);
      picture = dialog.ItemText(AboutPictureItem);
      dialog.Escape();
      // Read before OK is pressed, since OK closes the dialog too; the initial false makes the
      // test fail if this is never reached.
      open_after_escape = !dialog.dismissed();
      dialog.Press(DID_OK);
    }});
    platform.RunDialog(AboutDialog, procedure);
    EXPECT_EQ(line, available ? "coprocesseur disponible : oui" : "coprocesseur disponible : non");
    EXPECT_EQ(picture, AboutPictureDescription);
    EXPECT_TRUE(open_after_escape);
  }
}

TEST(AboutDialog, ShowAboutAnswersFromThisProcessor) {
  FakePlatform platform;
  std::string line;
  platform.dialog_scripts.push_back({909, [&](FakeDialog& dialog) {
    line = dialog.ItemText(CoprocessorItem);
    dialog.Press(DID_OK);
  }});
  ShowAbout(platform);
  // The expected text comes from the same query, so the test holds with or without a coprocessor.
  EXPECT_EQ(line, CoprocessorText(QueryCoprocessor()));
}

}  // namespace
}  // namespace vemo
