// The theme dialogs' shared text handling and error box.
#include "theme/edit_text.h"

#include <cerrno>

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

void OfferInterruptedSave(Platform& platform, Files& files, const std::string& path) {
  const std::optional<std::string> copy = InterruptedSave(files, path);
  if (!copy) return;
  const int answer = platform.MessageBox(
      "L'enregistrement de " + path + " a été interrompu : ce fichier peut être incomplet. Son "
      "ancien contenu est gardé en entier dans " + *copy + ". Remettre l'ancien contenu ? "
      "(Non garde le fichier tel qu'il est et supprime la copie.)",
      "Vemo", MessageBoxId, MB_YESNO | MB_WARNING | MB_MOVEABLE);
  if (answer != MBID_YES) {
    files.Remove(*copy);
    return;
  }
  if (const std::optional<std::string> failure = RestoreInterruptedSave(files, path, *copy)) {
    ShowThemeError(platform, "L'ancien contenu de " + path + " n'a pas été remis : " + *failure +
                                 ". La copie " + *copy + " est gardée.");
  }
}

std::optional<std::string> OpenForEditing(Platform& platform, Files& files, const std::string& path,
                                          std::size_t limit) {
  OfferInterruptedSave(platform, files, path);
  std::string bytes;
  const int error = ReadWholeFile(files, path, bytes, limit);
  if (error == 0) return bytes;
  if (error == ENOENT) return std::string();
  if (error == EFBIG) {
    ShowThemeError(platform, "Le fichier " + path + " dépasse " + std::to_string(limit) +
                                 " octets : l'éditeur ne peut pas l'ouvrir en entier.");
  } else {
    ShowThemeError(platform, "Le fichier " + path + " ne peut pas être ouvert : " +
                                 FileErrorText(error) + ".");
  }
  return std::nullopt;
}

std::optional<std::string> EditableText(Platform& platform, std::string_view stored,
                                        const std::string& path) {
  const std::string_view text = stored.substr(0, stored.find('\0'));
  if (text.size() > MaxEditTextBytes) {
    ShowThemeError(platform, "Le texte de " + path + " dépasse " + std::to_string(MaxEditTextBytes) +
                                 " octets : l'éditeur ne pourrait pas l'enregistrer tel quel, il ne l'ouvre pas.");
    return std::nullopt;
  }
  return DecodeEditText(text);
}

}  // namespace vemo
