// A theme's foreign component files converted through the safe save.
#include "theme/theme_conversion.h"

#include <cerrno>

#include "theme/load_theme.h"

namespace vemo {
namespace {

// The most unconvertible characters a report lists, so that a box stays on the screen.
constexpr std::size_t MaxListedCharacters = 10;

// What another editor left in a file, recognised only while the file stays within what
// a conversion can make a component: past that, it shows nothing and needs no more bytes.
class BoundedRecognition {
 public:
  // False once past the bounds.
  bool Feed(unsigned char byte) {
    line_ = byte == '\r' || byte == '\n' ? 0 : line_ + 1;
    within_ = within_ && line_ <= MaxForeignLineBytes && ++total_ <= MaxForeignComponentBytes;
    recogniser_.Feed(byte);
    return within_;
  }
  ForeignText Result() const { return within_ ? recogniser_.Result() : ForeignText{}; }

 private:
  ForeignTextRecogniser recogniser_;
  std::size_t total_ = 0;
  std::size_t line_ = 0;  // the bytes since the last line end
  bool within_ = true;
};

}  // namespace

std::string ForeignDescription(const ForeignText& found) {
  if (found.Utf8 && found.LineFeedsAlone) return "écrit en UTF-8, aux lignes terminées par LF seul";
  return found.Utf8 ? "écrit en UTF-8" : "aux lignes terminées par LF seul";
}

bool ThemeConversion::Convertible() const {
  for (const Component& component : Components) {
    if (!component.Converted.Refused.empty()) return false;
  }
  return true;
}

ThemeConversion PrepareThemeConversion(Files& files, const std::string& path) {
  ThemeConversion conversion;
  for (int t = 0; t < 3; ++t) {
    const std::string name = path + ComponentExtensions[t];
    std::string bytes;
    const int error = ReadWholeFile(files, name, bytes, MaxForeignComponentBytes);
    if (error != 0) {
      conversion.ReadFailure = "le fichier " + name + " ne peut être lu : " +
                               (error == ENOENT ? std::string("il n'existe pas") : FileErrorText(error));
      conversion.Components.clear();
      return conversion;
    }
    BoundedRecognition recognition;
    for (const char byte : bytes) {
      if (!recognition.Feed(static_cast<unsigned char>(byte))) break;
    }
    const ForeignText found = recognition.Result();
    if (!found.Any()) continue;
    conversion.Components.push_back({name, path + BackupExtensions[t], found, ConvertForeignText(bytes, found)});
  }
  return conversion;
}

std::string ConversionQuestion(const ThemeConversion& conversion) {
  std::string text;
  ReplacementsMet replaced(PlainReplacementCount);
  for (const ThemeConversion::Component& component : conversion.Components) {
    text += "Le fichier " + component.Name + " est " + ForeignDescription(component.Found) + ".\n";
    for (std::size_t k = 0; k < PlainReplacementCount; ++k) {
      replaced[k] = replaced[k] || component.Converted.Replaced[k];
    }
  }
  text += "Les fichiers d'un thème sont en page de code 850, aux lignes terminées par CR LF. ";
  text += conversion.Components.size() == 1 ? "Le convertir ?" : "Les convertir ?";
  const std::string phrase = ReplacementPhrase(replaced);
  if (!phrase.empty()) text += " Seront remplacés, faute d'exister en page de code 850 : " + phrase + ".";
  return text + " (Non : les fichiers sont lus tels qu'ils sont.)";
}

std::string UnconvertibleReport(const ThemeConversion& conversion) {
  std::string text = "Ces caractères n'existent pas dans la page de code 850 des fichiers de thème :";
  std::size_t listed = 0;
  for (const ThemeConversion::Component& component : conversion.Components) {
    for (const Unconvertible& refused : component.Converted.Refused) {
      text += ++listed > MaxListedCharacters ? std::string() :
              "\n« " + refused.Character + " », ligne " + std::to_string(refused.Line) + " de " + component.Name;
    }
  }
  if (listed > MaxListedCharacters) text += "\n… et " + std::to_string(listed - MaxListedCharacters) + " autres";
  return text + "\nRien n'a été converti : remplacez-les, puis chargez le thème à nouveau.";
}

bool RecogniseTheme(Files& files, const char* const (&names)[3], char* buffer, std::size_t size,
                    ForeignTheme& found) {
  found = {};
  for (int t = 0; t < 3; ++t) {
    int fd = -1;
    if (files.OpenForReading(names[t], fd) != 0) continue;
    BoundedRecognition recognition;
    bool within = true;
    std::size_t done = 0;
    while (within && files.Read(fd, buffer, size, done) == 0 && done > 0) {
      for (std::size_t i = 0; i < done && within; ++i) within = recognition.Feed(static_cast<unsigned char>(buffer[i]));
    }
    files.Close(fd);
    found.Components[t] = recognition.Result();
  }
  return found.Any();
}

std::optional<std::string> WriteThemeConversion(Files& files, const ThemeConversion& conversion,
                                                bool backups) {
  for (const ThemeConversion::Component& component : conversion.Components) {
    if (const std::optional<std::string> failure = ReplaceFile(
            files, component.Name, component.Converted.Bytes, backups ? &component.Backup : nullptr)) {
      return "le fichier " + component.Name + " n'a pas été converti : " + *failure;
    }
  }
  return std::nullopt;
}

}  // namespace vemo
