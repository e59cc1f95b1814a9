// Converting a theme's component files that another editor wrote (UTF-8, line ends other
// than CR LF) to code page 850 with CR LF, through the safe save; and the French texts that ask for
// it and report it, shared by the window and vemo-batch.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "theme/edit_text.h"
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

// "écrit en UTF-8", "aux lignes terminées par LF seul ou CR seul", or both joined.
std::string ForeignDescription(const ForeignText& found);

// What a conversion changes besides the encoding and the replacements, one French
// sentence each: the lines a CR alone ends, the byte-order mark dropped.
std::vector<std::string> ConversionNotes(const ConvertedText& converted);

// The theme's components read and converted in memory; nothing is written yet.
struct ThemeConversion {
  struct Component {
    std::string Name;    // the component file
    FileStatus Status;   // of its name, taken before its bytes were read
    std::string Bytes;   // the file as it was read
    ForeignText Found;
    ConvertedText Converted;
    std::string Original;  // where WriteThemeConversion kept Bytes; empty until then
    bool Description = false;  // a theme's description, Converted holding the file it becomes
  };
  std::vector<Component> Components;  // the recognised ones only, in file order
  std::string ReadFailure;            // why a component could not be read; empty if none

  // Every component can be written: no character without a code page 850 form, no line
  // that the loader would refuse once converted.
  bool Convertible() const;
};

// Takes the status of each of the three component files of the theme `path`, then reads
// it whole, and converts those that another editor wrote, as RecogniseTheme recognises
// them. A file that cannot be read stops it, with the reason.
ThemeConversion PrepareThemeConversion(Files& files, const std::string& path);

// Whether a description file's `bytes` are plain text that an editor wrote: bytes without
// a NUL, where every description has one (its length's high bytes, its text's end).
bool PlainTextDescription(std::string_view bytes);

// The plain-text description `file`, as the description editor read it, converted: its
// one component's Converted.Bytes are the description the editor saves (the length, the
// text in code page 850 with CR LF, its NUL); its lines have no limit.
ThemeConversion PrepareDescriptionConversion(const EditedFile& file);

// The question the window asks: each file, what was recognised in it and what its
// conversion changes, the replacements.
std::string ConversionQuestion(const ThemeConversion& conversion);
// What stops a conversion: each character by code point and name, each line too long,
// with its file and line.
std::string UnconvertibleReport(const ThemeConversion& conversion);
// The same in a few words, for a status line.
std::string UnconvertibleReason(const ThemeConversion& conversion);

// What WriteThemeConversion did when it did not convert everything.
struct ConversionFailure {
  // The components whose file changed since it was read (size, modification time, inode
  // or bytes), someone having saved it meanwhile: then nothing was written at all.
  std::vector<std::string> Changed;
  // Otherwise the French reason, naming the file, and those already converted.
  std::string Reason;
};

// Writes every converted component, unless one of them changed since it was read. First
// keeps each original whole, never over an existing name, under the first free one of
// NAME.orig, NAME.orig-2, ... (`Original`), with the file's mode when its name is no
// link; a conversion whose originals cannot all be kept writes nothing. Then replaces
// each file with ReplaceFile, stopping at the first failure: the files written before it
// stay converted, their originals kept; the others' copies are removed.
std::optional<ConversionFailure> WriteThemeConversion(Files& files, ThemeConversion& conversion);

}  // namespace vemo
