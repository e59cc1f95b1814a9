// Dialog 904 "Personnalisation": the main window's background colour, the windows' zoom
// (shown) and their high-contrast colours.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/personalisation/personalisation_items.h"
#include "platform/appearance.h"
#include "platform/dialog.h"

namespace vemo {

class Platform;

class PersonalisationDlgProc final : public DialogProc {
 public:
  PersonalisationDlgProc(std::int32_t& background_colour_index, Appearance& appearance)
      : background_colour_index_(background_colour_index), appearance_(appearance) {}
  // Lists the colour names in table order, none selected; shows the zoom and whether
  // the colours are the high-contrast ones.
  void Init(DialogWindow& dialog) override;
  // OK takes the selected colour, or keeps the previous one when none is selected
  // (the index never leaves 0..5), and the high-contrast choice. Escape (2) is ignored.
  void Command(DialogWindow& dialog, int id) override;

 private:
  std::int32_t& background_colour_index_;
  Appearance& appearance_;
};

// The zoom as the dialog shows it: "zoom : 150 %"; the zoom in force first when the screen
// caps the one asked for (`in_force`, 0 when unknown): "zoom : 200 %\n(300 % demandé)".
// Both count the scale the desktop draws every window at: 100 % at a scale of 1.5 is 150 %.
std::string ZoomLabel(int zoom_percent, int in_force, double desktop_scale = 1.0);

// The command "Personnaliser" (257). The appearance chosen goes to the platform, which redraws with it.
void ShowPersonalisation(Platform& platform, std::int32_t& BackgroundColourIndex);

}  // namespace vemo
