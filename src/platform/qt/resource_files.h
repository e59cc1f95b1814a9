// Where the program's pictures and help library are found at run time: beside the
// executable (where the build copies them), else in the source tree's resources/.
#pragma once

#include <QString>

namespace vemo::qt {

// Full paths, or empty when the file is in neither place.
QString FindImage(const QString& name);        // images/<name>
QString FindHelpLibrary(const QString& name);  // <name> beside the executable, resources/help/<name>

}  // namespace vemo::qt
