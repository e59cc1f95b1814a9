// The editors of the three component files (dialog 900), with their backups.
#pragma once

namespace vemo {

class Files;
class Platform;
class ThemeStore;

// The two program options the editors follow.
struct EditorFlags {
  bool CreateBackups = false;    // keep the previous file under its backup name
  bool SymbolsReadOnly = false;  // the symbols editor closes on OK without saving
};

// Each edits ThemePath + ".SYM" / ".LST" / ".EXP", keeping the previous file as
// ".SAK" / ".LAK" / ".EAK" when CreateBackups is set. With ThemePath empty they
// return at once. A failed save is reported in a message box naming the file and the
// reason; the dialog then stays open with the user's text and the files are as they were.
// The theme in memory is never touched.
void EditSymbols(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options);
void EditLists(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options);
void EditExamples(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options);

}  // namespace vemo
