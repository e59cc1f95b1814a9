// The user's own folders and what the program remembers of them between runs.
#pragma once

#include <QString>
#include <QStringList>

namespace vemo::qt {

class UserSettings;

// "Vemo" in the documents folder the desktop names when that is an absolute path, else in
// ~/Documents; empty when not even the home folder is absolute.
QString UserThemeFolderPath();

// The sample themes offered on earlier starts, and their record.
QStringList OfferedSampleNames(const UserSettings& settings);
void SetOfferedSampleNames(UserSettings& settings, const QStringList& names);

// The folder the theme file dialog opens in: the one a theme was last chosen in while it
// still exists, else the user's themes folder when it exists, else the current folder.
QString ThemeDialogFolder(const UserSettings& settings);
// Remembers the folder of the theme file `chosen` for the next dialog, in this run and
// the next ones.
void RememberThemeFolder(UserSettings& settings, const QString& chosen);

}  // namespace vemo::qt
