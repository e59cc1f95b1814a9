// The personalisation dialog's procedure.
#include "dialogs/personalisation/personalisation_dialog.h"

#include <cmath>

#include "dialogs/personalisation/background_colours.h"
#include "dialogs/templates.h"
#include "platform/platform.h"

namespace vemo {

std::string ZoomLabel(int zoom_percent, int in_force, double desktop_scale) {
  const auto scaled = [desktop_scale](int percent) { return std::to_string(std::lround(percent * desktop_scale)); };
  if (in_force <= 0 || in_force == zoom_percent) return "zoom : " + scaled(zoom_percent) + " %";
  // The screen caps the zoom: the one shown is the one the windows are drawn at.
  return "zoom : " + scaled(in_force) + " %\n(" + scaled(zoom_percent) + " % demandé)";
}

void PersonalisationDlgProc::Init(DialogWindow& dialog) {
  for (const std::string_view name : ColourNames) dialog.InsertListItem(ColourListBox, name);
  dialog.SetItemText(ZoomText, ZoomLabel(appearance_.zoom_percent, dialog.ZoomInForce(), dialog.DesktopScale()));
  dialog.SetChecked(HighContrastBox, appearance_.high_contrast);
}

void PersonalisationDlgProc::Command(DialogWindow& dialog, int id) {
  if (id != DID_OK) return;
  const int selection = dialog.ListSelection(ColourListBox);
  // No selection (-1) keeps the colour shown: the table has no entry for it.
  if (selection >= 0 && selection < BackgroundColourCount) background_colour_index_ = selection;
  appearance_.high_contrast = dialog.IsChecked(HighContrastBox);
  dialog.Dismiss(1);
}

void ShowPersonalisation(Platform& platform, std::int32_t& BackgroundColourIndex) {
  Appearance appearance = platform.CurrentAppearance();
  PersonalisationDlgProc procedure(BackgroundColourIndex, appearance);
  platform.RunDialog(PersonalisationDialog, procedure);
  if (appearance != platform.CurrentAppearance()) platform.SetAppearance(appearance);
}

}  // namespace vemo
