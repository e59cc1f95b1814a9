// What the theme's dialogs share: the editors' size limit, reading a file for an editor,
// turning a control's text into a file's bytes and back, and the error box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

class Files;
class Platform;

// The one limit of both editors: a text of at most MaxEditTextBytes, which a save follows
// with its NUL (MaxEditBytes in all), so that every file an editor writes opens again and
// every text it opens can be saved unchanged.
inline constexpr std::size_t MaxEditBytes = 65535;
inline constexpr std::size_t MaxEditTextBytes = MaxEditBytes - 1;

void ShowThemeError(Platform& platform, const std::string& text);

// The text a control shows for a file's bytes: up to the first NUL, as UTF-8.
std::string DecodeEditText(std::string_view bytes);

// A control's text as a file holds it: lines ended by CR LF (the lone LF of a platform
// editor becomes CR LF, an existing CR LF stays), in code page 850. On a character code
// page 850 cannot hold, or a text over MaxEditTextBytes, shows a message naming `file_name`
// and returns false.
bool EncodeEditText(Platform& platform, std::string_view text, const std::string& file_name,
                    std::string& bytes);

// Writes an editor's file safely (see ReplaceFile). On failure shows a message naming
// the file and the reason, and returns false: the editor then stays open with its text.
bool SaveEditedFile(Platform& platform, Files& files, const std::string& path,
                    const std::string& bytes, const std::string* backup = nullptr);

// When a save of `path` made in place was killed midway and left the old bytes whole
// beside the file, says so and offers to put them back (Oui); Non keeps the file as it
// is and removes the copy. A failed restoration is shown, the copy then kept.
void OfferInterruptedSave(Platform& platform, Files& files, const std::string& path);

// The bytes of `path` for an editor, after OfferInterruptedSave, at most `limit` of them; a missing file gives none
// (the editor starts empty). nullopt after a message naming the file when it exists but
// cannot be read whole: not a regular file, unreadable, or over `limit` bytes.
std::optional<std::string> OpenForEditing(Platform& platform, Files& files, const std::string& path,
                                          std::size_t limit);

// The text an editor shows of a file's stored bytes, or nullopt after a message naming
// the file when that text could not be saved unchanged (over MaxEditTextBytes).
std::optional<std::string> EditableText(Platform& platform, std::string_view stored,
                                        const std::string& path);

}  // namespace vemo
