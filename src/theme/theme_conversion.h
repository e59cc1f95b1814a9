// Converting a theme's component files that another editor wrote (UTF-8, LF line ends)
// to code page 850 with CR LF, through the safe save; and the French texts that ask for
// it and report it, shared by the window and vemo-batch.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "theme/foreign_text.h"
#include "theme/theme_store.h"

namespace vemo {

// What a load recognised in each component (symbols, lists, examples).
struct ForeignTheme {
  ForeignText Components[3];
  bool Any() const { return Components[0].Any() || Components[1].Any() || Components[2].Any(); }
};

// The most bytes of a component a conversion reads: more than any component the loader
// reads whole, even at four bytes a character. A longer file is not a theme's.
inline constexpr std::size_t MaxForeignComponentBytes = 4 * TokenSlots * (TokenFileBytes + 2);
// The longest line a conversion could still bring within a token's bytes (four bytes a
// character); the loader refuses a longer one in any reading.
inline constexpr std::size_t MaxForeignLineBytes = 4 * TokenFileBytes;

// Recognises in each of the three files `names` what another editor leaves, reading them
// through `buffer` (`size` bytes) and allocating nothing. A file that cannot be read
// shows nothing; nor does one that no conversion could make a component (over
// MaxForeignComponentBytes, or a line over MaxForeignLineBytes), read no further than
// that, so that the loader refuses it at once. True when any shows something.
bool RecogniseTheme(Files& files, const char* const (&names)[3], char* buffer, std::size_t size,
                    ForeignTheme& found);

// "écrit en UTF-8", "aux lignes terminées par LF seul", or both joined.
std::string ForeignDescription(const ForeignText& found);

// The theme's components read and converted in memory; nothing is written yet.
struct ThemeConversion {
  struct Component {
    std::string Name;    // the component file
    std::string Backup;  // its backup's name
    ForeignText Found;
    ConvertedText Converted;
  };
  std::vector<Component> Components;  // the recognised ones only, in file order
  std::string ReadFailure;            // why a component could not be read; empty if none

  // No component holds a character without a code page 850 form.
  bool Convertible() const;
};

// Reads the three component files of the theme `path` whole and converts those that
// another editor wrote, as RecogniseTheme recognises them. A file that cannot be read
// stops it, with the reason.
ThemeConversion PrepareThemeConversion(Files& files, const std::string& path);

// The question the window asks: each file, what was recognised in it, the replacements.
std::string ConversionQuestion(const ThemeConversion& conversion);
// The characters that stop a conversion, each with its file and line.
std::string UnconvertibleReport(const ThemeConversion& conversion);

// Writes every converted component with ReplaceFile, keeping the previous file under its
// backup name when `backups` is set (as the editors' backups: only when none is there).
// Stops at the first failure and returns its French reason, naming the file; the files
// written before it stay converted.
std::optional<std::string> WriteThemeConversion(Files& files, const ThemeConversion& conversion,
                                                bool backups);

}  // namespace vemo
