// The entry point of the module that draws vemo-batch's pictures with Qt, which
// vemo-batch loads only for the commands that draw, so that the others start without Qt.
#pragma once

#include "platform/platform.h"

namespace vemo {

// The entry point's name, as the loader looks it up.
inline constexpr const char* MakePicturesSymbol = "vemo_make_pictures";

}  // namespace vemo

// Makes the module's pictures; the caller owns them and deletes them before it exits.
extern "C" vemo::Pictures* vemo_make_pictures();
