// Converting a theme's component files that another editor wrote (UTF-8, line ends other
// than CR LF) to code page 850 with CR LF, through the safe save; and the French texts that ask for
// it and report it, shared by the window and vemo-batch.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "theme/foreign_text.h"

namespace vemo {

// What a load recognised in each component (symbols, lists, examples).
struct ForeignTheme {
  ForeignText Components[3];
  bool Any() const { return Components[0].Any() || Components[1].Any() || Components[2].Any(); }
};

// Recognises in each of the three files `names` what another editor leaves, reading them
// through `buffer` (`size` bytes) and allocating nothing; a file that cannot be read shows
// nothing. True when any does.
bool RecogniseTheme(Files& files, const char* const (&names)[3], char* buffer, std::size_t size,
                    ForeignTheme& found);

// "écrit en UTF-8", "aux lignes terminées par LF seul ou CR seul", or both joined.
std::string ForeignDescription(const ForeignText& found);

// What a conversion changes besides the encoding and the replacements, one French
// sentence each: the lines a CR alone ends, the byte-order mark dropped.
std::vector<std::string> ConversionNotes(const ConvertedText& converted);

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

  // Every component can be written: no character without a code page 850 form, no line
  // that the loader would refuse once converted.
  bool Convertible() const;
};

// Reads the three component files of the theme `path` whole and converts those that
// another editor wrote. A file that cannot be read stops it, with the reason.
ThemeConversion PrepareThemeConversion(Files& files, const std::string& path);

// The question the window asks: each file, what was recognised in it and what its
// conversion changes, the replacements.
std::string ConversionQuestion(const ThemeConversion& conversion);
// What stops a conversion: each character by code point and name, each line too long,
// with its file and line.
std::string UnconvertibleReport(const ThemeConversion& conversion);
// The same in a few words, for a status line.
std::string UnconvertibleReason(const ThemeConversion& conversion);

// Writes every converted component with ReplaceFile, keeping the previous file under its
// backup name when `backups` is set (as the editors' backups: only when none is there).
// Stops at the first failure and returns its French reason, naming the file; the files
// written before it stay converted.
std::optional<std::string> WriteThemeConversion(Files& files, const ThemeConversion& conversion,
                                                bool backups);

}  // namespace vemo
