// What the theme's dialogs share: the edit buffer's size, reading a file for an editor,
// turning a control's text into a file's bytes and back, and the error box.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

class Files;
class Platform;

// EditBuffer: a file's 65535 bytes at most, and a NUL.
inline constexpr std::size_t EditBufferBytes = 65536;
inline constexpr std::size_t MaxEditBytes = EditBufferBytes - 1;
// A saved text is followed by its NUL; the saved bytes must open again whole.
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

// Opens `path` for reading. Returns the descriptor; -1 when it does not exist (an
// editor then starts empty); -2 after a message when it exists but cannot be opened.
int OpenForEditing(Platform& platform, const std::string& path);
// Reads up to `size` bytes; fewer only at the end of the file. -1 on a read error.
long ReadUpTo(int fd, char* buffer, std::size_t size);

}  // namespace vemo
