// The personalisation dialog's procedure.
#include "app/dialogs/personalisation_dialog.h"

#include "app/dialogs/background_colours.h"
#include "platform/platform.h"
#include "resources/templates.h"

namespace vemo {

void PersonalisationDlgProc::Init(DialogWindow& dialog) {
  for (const std::string_view name : ColourNames) dialog.InsertListItem(ColourListBox, name);
}

void PersonalisationDlgProc::Command(DialogWindow& dialog, int id) {
  if (id != DID_OK) return;
  const int selection = dialog.ListSelection(ColourListBox);
  // No selection (-1) keeps the colour shown: the table has no entry for it.
  if (selection >= 0 && selection < BackgroundColourCount) background_colour_index_ = selection;
  dialog.Dismiss(1);
}

void ShowPersonalisation(Platform& platform, std::int32_t& BackgroundColourIndex) {
  PersonalisationDlgProc procedure(BackgroundColourIndex);
  platform.RunDialog(PersonalisationDialog, procedure);
}

}  // namespace vemo
