// What the theme's dialogs share: the editors' size limit, reading a file for an editor,
// turning a control's text into a file's bytes and back, and the error box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace vemo {

class Platform;

// The one limit of both editors: a text of at most MaxEditTextBytes, which a save follows
// with its NUL (MaxEditBytes in all), so that every file an editor writes opens again and
// every text it opens can be saved unchanged.
inline constexpr std::size_t MaxEditBytes = 65535;
inline constexpr std::size_t MaxEditTextBytes = MaxEditBytes - 1;

// What a control shows for a CR or an LF byte that is not half of a CR LF pair: the
// loader ends no line there (a lone CR ends the token and swallows the byte after it, a
// lone LF belongs to the token), so the control shows no line break but a mark, which a
// save writes back as its byte. Neither character exists in code page 850, so no other
// byte of a file can look like them; both are in the program's font.
inline constexpr std::string_view LoneCarriageReturnMark = "\u21A4";  // ↤
inline constexpr std::string_view LoneLineFeedMark = "\u21A7";        // ↧

void ShowThemeError(Platform& platform, const std::string& text);

// The text a control shows for a file's bytes: up to the first NUL, as UTF-8, lines
// ended by CR LF, a lone CR or LF shown as its mark.
std::string DecodeEditText(std::string_view bytes);

// A control's text as a file holds it: lines ended by CR LF (the lone LF of a platform
// editor becomes CR LF, an existing CR LF stays), the marks above back to their bytes,
// in code page 850. The characters of PlainReplacements are replaced after a question
// naming each (Non: false). On another character code page 850 cannot hold, or a text
// over MaxEditTextBytes, shows a message naming `file_name` and returns false.
bool EncodeEditText(Platform& platform, std::string_view text, const std::string& file_name,
                    std::string& bytes);

// An editor's file as the editor opened it: what the file system said of its name,
// taken before its bytes were read, and those bytes; so that a save can tell whether
// someone (another Vemo, another program) changed it meanwhile.
struct EditedFile {
  std::string Path;
  std::size_t Limit = 0;  // the most bytes the editor takes
  bool Exists = false;
  FileStatus Status;   // of the name itself (a link's own status); valid when Exists
  std::string Bytes;   // the whole file, which also tells a link's target changed
};

// Whether two statuses of one name show the same version of the file: the same size,
// modification time and inode.
bool SameVersion(const FileStatus& a, const FileStatus& b);

// When a save of `path` made in place was killed midway and left the old bytes whole
// beside the file, says so and offers to put them back (Oui); Non, the default, keeps the
// file as it is and removes the copy. A failed restoration is shown, the copy then kept.
// A copy that a later save outlived is removed without a word. A copy this user cannot
// put back is left alone without a question, and returned, for the caller to mention.
std::optional<std::string> OfferInterruptedSave(Platform& platform, Files& files, const std::string& path);

// Writes an editor's file safely (see ReplaceFile). When the file changed since it was
// opened, asks first whether to replace it; "Non" saves nothing, "Oui" takes the file as
// it now is for the one opened. On a failure shows a message naming the file and the
// reason. False when nothing was saved: the editor then stays open with its text.
bool SaveEditedFile(Platform& platform, Files& files, EditedFile& file, const std::string& bytes,
                    const std::string* backup = nullptr);

// `path` for an editor, after OfferInterruptedSave (a copy it returns is left to the
// theme's load to mention), at most `limit` of its bytes; a missing
// file gives none (the editor starts empty). nullopt after a message naming the file when it exists but
// cannot be read whole: not a regular file, unreadable, or over `limit` bytes.
std::optional<EditedFile> OpenForEditing(Platform& platform, Files& files, const std::string& path,
                                         std::size_t limit);

// The note an editor shows when `hidden` bytes of its file come after the text it shows
// (after a NUL) and a save will therefore not write them back; empty when there are none.
std::string HiddenBytesNote(std::size_t hidden);

// How many bytes of `stored` follow its first NUL: 0 when it has none.
std::size_t BytesAfterNul(std::string_view stored);

// The text an editor shows of a file's stored bytes, or nullopt after a message naming
// the file when that text could not be saved unchanged (over MaxEditTextBytes).
std::optional<std::string> EditableText(Platform& platform, std::string_view stored,
                                        const std::string& path);

}  // namespace vemo
