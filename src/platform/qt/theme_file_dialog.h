// The open-file dialog, Qt's own (never a desktop's native one, which tests cannot drive).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace vemo::qt {

// Opens in the current directory. The mask "*." lists only names without an extension
// (directories are always listed); any other mask is a name filter such as "*.SYM".
// Returns the chosen file's full path, or nothing when the dialog was cancelled.
std::optional<QString> ChooseFileName(QWidget* owner, const QString& title, const QString& mask);

}  // namespace vemo::qt
