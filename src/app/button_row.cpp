// Creating the buttons of the main window's row.
#include "app/button_row.h"

#include "platform/platform.h"

namespace vemo {

bool CreateCommandButton(Platform& platform, int index, int id) {
  if (index < 0 || index >= ButtonCount) return false;
  return platform.CreatePushButton(id, ButtonLabels[index], ButtonRect(index));
}

}  // namespace vemo
