// Where the program's pictures and help library are found at run time: in its data
// folder, ../share/vemo from the executable's own folder, installed or in the build tree.
#pragma once

#include <QString>

namespace vemo::qt {

// Full paths, or empty when the file is not in the data folder.
QString FindImage(const QString& name);        // images/<name>
QString FindHelpLibrary(const QString& name);  // <name>
// The data folder itself, where the sample themes lie; empty when it does not exist.
QString FindDataFolder();

}  // namespace vemo::qt
