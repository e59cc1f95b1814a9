// vemo-batch's picture module: its one entry point gives the offscreen pictures.
#include "platform/pictures_module.h"

#include "platform/qt/pictures.h"

extern "C" vemo::Pictures* vemo_make_pictures() { return new vemo::qt::OffscreenPictures(); }
