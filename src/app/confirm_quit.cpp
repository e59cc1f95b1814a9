// The confirmation every way of closing the main window passes through.
#include "app/confirm_quit.h"

#include "platform/platform.h"

namespace vemo {

bool ConfirmQuit(Platform& platform) {
  return platform.MessageBox("Etes vous certains ?", "Quitter Vemo v2.2s", QuitBoxId,
                             MB_MOVEABLE | MB_QUERY | MB_YESNO) == MBID_YES;
}

}  // namespace vemo
