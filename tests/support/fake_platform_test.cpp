// The fake dialog holds procedures to their templates: an item the template lacks, or
// one of another kind, fails the test that asks for it.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <functional>

#include "support/fake_platform.h"

namespace vemo::test {
namespace {

// Drives a fake dialog directly, with a small template and a procedure that reacts to OK alone.
// One test makes each kind of wrong access and requires it to be reported as a failure; the other
// makes matching accesses and must pass without one. Both go through the same item lookup, from
// the user's side and from the procedure's.
constexpr DialogItem Items[] = {
    {ItemClass::EntryField, 10, "", 0, 0, 10, 10, 0},
    {ItemClass::CheckBox, 11, "", 0, 0, 10, 10, 0},
    {ItemClass::ListBox, 12, "", 0, 0, 10, 10, 0},
    {ItemClass::PushButton, DID_OK, "OK", 0, 0, 10, 10, 0},
};
// The id 50 reappears in the expected failure messages.
constexpr DialogTemplate Dialog = {50, "Essai", 0, 0, 100, 100, 0, Items};

class DismissOnOk final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int id) override {
    // Other commands are ignored, which lets Escape and a missing cancel button leave the dialog
    // open.
    if (id == DID_OK) dialog.Dismiss(DID_OK);
  }
};

TEST(FakeDialog, ItemMissingOrOfAnotherKind_FailsTheTest) {
  struct Case {
    const char* what;
    std::function<void(FakeDialog&)> act;
    const char* failure;
  };
  // The last field needs to be only a part of the failure message. The casts reach the dialog as a
  // procedure does, through the DialogWindow interface.
  const Case cases[] = {
      {"typed into a missing item", [](FakeDialog& d) { d.Type(13, "x"); }, "has no item 13"},
      {"set by the procedure", [](FakeDialog& d) { static_cast<DialogWindow&>(d).SetItemText(13, "x"); },
       "has no item 13"},
      {"read by the procedure", [](FakeDialog& d) { static_cast<DialogWindow&>(d).ItemText(13); },
       "has no item 13"},
      {"entry field checked", [](FakeDialog& d) { d.Check(10, true); }, "item 10 of dialog 50 is of another kind"},
      {"check box listed", [](FakeDialog& d) { d.InsertListItem(11, "x"); }, "item 11 of dialog 50 is of another kind"},
      {"list box made read-only", [](FakeDialog& d) { d.SetReadOnly(12, true); }, "item 12 of dialog 50 is of another kind"},
      {"check box pressed", [](FakeDialog& d) { d.Press(11); }, "item 11 of dialog 50 is of another kind"},
      {"missing button pressed", [](FakeDialog& d) { d.Press(DID_CANCEL); }, "has no item 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so no state carries over. The procedure comes first because the dialog
    // refers to it.
    DismissOnOk procedure;
    FakeDialog dialog(Dialog, procedure);
    // Catches the failure so that this test passes; it fails if the action reports none, more than
    // one, or one without the given text.
    EXPECT_NONFATAL_FAILURE(c.act(dialog), c.failure);
  }
}

TEST(FakeDialog, ItemsOfTheirKind_AndEscape_Pass) {
  DismissOnOk procedure;
  FakeDialog dialog(Dialog, procedure);
  dialog.Type(10, "texte");
  dialog.Check(11, true);
  dialog.InsertListItem(12, "rouge");
  dialog.Select(12, 0);
  dialog.Escape();  // every dialog receives Escape, with or without a cancel button
  // The command was sent but the procedure ignored it, so Escape alone does not close a dialog.
  EXPECT_FALSE(dialog.dismissed());
  dialog.Press(DID_OK);
  // The items can still be read after the dialog is dismissed.
  EXPECT_EQ(dialog.ItemText(10), "texte");
  EXPECT_TRUE(dialog.IsChecked(11));
  EXPECT_EQ(dialog.ListSelection(12), 0);
  EXPECT_TRUE(dialog.dismissed());
}

}  // namespace
}  // namespace vemo::test
