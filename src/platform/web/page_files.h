// The file layer of the page: the system's, over emscripten's file system, which has no
// second names for a file (hard links) and keeps its files in memory until the page
// writes them to IndexedDB.
#pragma once

#include "platform/files.h"

namespace vemo::web {

// The page's one file layer.
Files& PageFiles();

}  // namespace vemo::web
