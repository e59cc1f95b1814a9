// Dialog 904 "Personnalisation": the main window's background colour.
#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "resources/dialogs/personalisation_items.h"

namespace vemo {

class Platform;

class PersonalisationDlgProc final : public DialogProc {
 public:
  explicit PersonalisationDlgProc(std::int32_t& background_colour_index)
      : background_colour_index_(background_colour_index) {}
  // Lists the colour names in table order, none selected.
  void Init(DialogWindow& dialog) override;
  // OK takes the selected colour, or keeps the previous one when none is selected;
  // the index never leaves 0..5. Escape (2) is ignored.
  void Command(DialogWindow& dialog, int id) override;

 private:
  std::int32_t& background_colour_index_;
};

// The command "Personnaliser" (257).
void ShowPersonalisation(Platform& platform, std::int32_t& BackgroundColourIndex);

}  // namespace vemo
