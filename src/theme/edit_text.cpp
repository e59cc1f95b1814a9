// The theme dialogs' shared text handling and error box.
#include "theme/edit_text.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/platform.h"
#include "theme/cp850.h"

namespace vemo {

void ShowThemeError(Platform& platform, const std::string& text) {
  platform.MessageBox(text, "Vemo", MessageBoxId, MB_OK | MB_ERROR | MB_MOVEABLE);
}

bool SaveEditedFile(Platform& platform, Files& files, const std::string& path,
                    const std::string& bytes, const std::string* backup) {
  const std::optional<std::string> failure = ReplaceFile(files, path, bytes, backup);
  if (failure) {
    ShowThemeError(platform, "Le fichier " + path + " n'a pas été enregistré : " + *failure +
                                 ". Le texte reste dans l'éditeur.");
  }
  return !failure;
}

std::string DecodeEditText(std::string_view bytes) {
  return Cp850ToUtf8(bytes.substr(0, bytes.find('\0')));
}

bool EncodeEditText(Platform& platform, std::string_view text, const std::string& file_name,
                    std::string& bytes) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines.push_back('\r');
    lines.push_back(text[i]);
  }
  if (const std::optional<std::string> refused = Utf8ToCp850(lines, bytes)) {
    ShowThemeError(platform, "Le caractère « " + *refused +
                                 " » n'existe pas dans la page de code 850 des fichiers : " +
                                 file_name + " n'a pas été enregistré.");
    return false;
  }
  if (bytes.size() > MaxEditTextBytes) {
    ShowThemeError(platform, "Le texte dépasse " + std::to_string(MaxEditTextBytes) + " octets : " +
                                 file_name + " n'a pas été enregistré.");
    return false;
  }
  return true;
}

int OpenForEditing(Platform& platform, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 || errno == ENOENT) return fd < 0 ? -1 : fd;
  ShowThemeError(platform, "Le fichier " + path + " existe mais ne peut pas être ouvert en lecture.");
  return -2;
}

long ReadUpTo(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

}  // namespace vemo
