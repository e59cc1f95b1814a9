// The open-file and save-file dialogs, Qt's own (never a desktop's native one, which
// tests cannot drive).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace vemo::qt {

// Both dialogs draw their texts and icons `zoom` times their size (1 is the program's
// own) and open within the screen's free area.

// Opens in `folder`. The mask "*." lists only names without an extension, and NAME.SYM
// where no NAME exists (directories are always listed); any other mask is a name filter such as "*.SYM".
// Returns the chosen file's full path, or nothing when the dialog was cancelled.
std::optional<QString> ChooseFileName(QWidget* owner, const QString& title, const QString& mask,
                                      const QString& folder, double zoom);
// Qt's own save-file dialog (never the desktop's), starting on `suggested`, listing the
// files of the filter chosen among `filters` ("Fichiers CSV (*.csv)", several separated
// by ";;"), whose extension a typed name gets when it has none; `filter` is the one
// offered first and, once accepted, the one chosen. Returns the full name chosen.
std::optional<QString> ChooseSaveFileName(QWidget* owner, const QString& title, const QString& suggested,
                                          const QString& filters, int& filter, double zoom);

}  // namespace vemo::qt
