// Creating the buttons of the main window's row.
#include "app/button_row.h"

#include "app/main_window_paint.h"
#include "platform/platform.h"

namespace vemo {

bool CreateCommandButton(Platform& platform, int index, int id) {
  if (index < 0 || index >= ButtonCount) return false;
  return platform.CreatePushButton(id, ButtonLabels[index], ButtonHelpTexts[index + 1], ButtonRect(index));
}

}  // namespace vemo
