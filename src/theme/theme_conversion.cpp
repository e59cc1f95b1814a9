// A theme's foreign component files converted through the safe save.
#include "theme/theme_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

#include "theme/character_names.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/load_theme.h"

namespace vemo {
namespace {

// The most unconvertible characters, and the most long lines, a report lists, so that a
// box stays on the screen; and the most lines a note names.
constexpr std::size_t MaxListedCharacters = 10;
constexpr std::size_t MaxListedLines = 5;

// An original is kept as NAME + this, or + this and "-2", "-3", ... up to this many names
// when the first ones are taken: not the editors' backups (.SAK, .LAK, .EAK), nor a file
// anyone left there, nor a link planted under it.
constexpr std::string_view OriginalSuffix = ".orig";
// The names tried run from NAME.orig, then NAME.orig-2, up to NAME.orig-100; no number 1 is ever
// written.
constexpr int OriginalNames = 100;

// What another editor left in a file, recognised only while the file stays within what
// a conversion can make a component: past that, it shows nothing and needs no more bytes.
class BoundedRecognition {
 public:
  // False once past the bounds.
  bool Feed(unsigned char byte) {
    // Either byte of a line end resets the count, so CR LF, a lone CR and a lone LF all start a
    // new line, and line ends add nothing to a line's length.
    line_ = byte == '\r' || byte == '\n' ? 0 : line_ + 1;
    // Both limits are inclusive: a line of 96 bytes (4 * 24) passes and its 97th byte fails.
    // `within_` is also an operand, so once false it stays false, whatever shorter lines follow.
    within_ = within_ && line_ <= MaxForeignLineBytes && ++total_ <= MaxForeignComponentBytes;
    recogniser_.Feed(byte);
    return within_;
  }
  // The bytes that follow, up to the bounds; false once past them.
  bool Feed(std::string_view bytes) {
    for (const char byte : bytes) {
      // Stopping here leaves the rest of the block unexamined, which loses nothing: Result() is
      // already bound to be empty.
      if (!Feed(static_cast<unsigned char>(byte))) return false;
    }
    return true;
  }
  // Being past the bounds discards even what was recognised before them, so a huge file cannot be
  // offered for conversion on the strength of its first lines.
  ForeignText Result() const { return within_ ? recogniser_.Result() : ForeignText{}; }

 private:
  ForeignTextRecogniser recogniser_;
  // Counts every byte, line ends included, until a bound is passed.
  std::size_t total_ = 0;
  std::size_t line_ = 0;  // the bytes since the last line end
  bool within_ = true;
};

// Whether the component's file is no longer the one read: as the editors tell it, its
// name's size, modification time or inode, or its bytes; a file that cannot be read
// whole now has changed too.
bool ChangedSinceRead(Files& files, const ThemeConversion::Component& component) {
  FileStatus now;
  // The status is the cheap test and comes first; the file is read again only when the status
  // still matches.
  if (files.Status(component.Name, now) != 0 || !SameVersion(now, component.Status)) return true;
  std::string bytes;
  // Comparing the bytes catches a save that left the size, time and inode as they were. The read
  // has the same limit as the first one, so a file that has grown past it counts as changed.
  return ReadWholeFile(files, component.Name, bytes, MaxForeignComponentBytes) != 0 ||
         bytes != component.Bytes;
}

// Keeps the bytes read under the first free name of its originals; 0 or the failure.
int KeepOriginal(Files& files, ThemeConversion::Component& component) {
  // A link's own mode says nothing of the file: the copy then gets a new file's.
  const FileStatus* kept = component.Status.IsLink ? nullptr : &component.Status;
  // Only EEXIST moves on to the next name. Success or any other error ends the search at once,
  // since another name would not cure a full disk or a read-only directory.
  for (int k = 1; k <= OriginalNames; ++k) {
    std::string name = component.Name + std::string(OriginalSuffix);
    if (k > 1) name.append("-").append(std::to_string(k));
    const int error = CreateExclusively(files, name, component.Bytes, kept);
    if (error == 0) component.Original = name;
    if (error != EEXIST) return error;
  }
  // Every name was taken; WriteThemeConversion turns this value into "aucun nom libre".
  return EEXIST;
}

// The components from `first` on lose the copies of their originals: they stay as they are.
void DropOriginals(Files& files, ThemeConversion& conversion, std::size_t first) {
  // Called with 0 when a copy could not be made, and with the index of the failed component when a
  // replacement failed. Components whose copy was never made have an empty Original and are passed
  // over.
  for (std::size_t c = first; c < conversion.Components.size(); ++c) {
    std::string& original = conversion.Components[c].Original;
    if (!original.empty()) files.Remove(original);
    // Cleared so that no later message or caller points to a copy that was given up.
    original.clear();
  }
}

}  // namespace

std::string ForeignDescription(const ForeignText& found) {
  std::string text = found.Utf8 ? "écrit en UTF-8" : "";
  std::vector<const char*> ends;
  // The order of these pairs is the order of the phrase.
  for (const auto& [present, name] : {std::pair{found.LineFeedsAlone, "LF seul"},
                                      std::pair{found.CarriageReturnsAlone, "CR seul"},
                                      std::pair{found.DoubledCarriageReturns, "CR CR LF"}}) {
    if (present) ends.push_back(name);
  }
  if (ends.empty()) return text;
  text.append(text.empty() ? "" : ", ").append("aux lignes terminées par ");
  for (std::size_t k = 0; k < ends.size(); ++k) {
    // With all three present this gives "LF seul, CR seul ou CR CR LF"; with two, "LF seul ou CR
    // seul".
    text.append(k == 0 ? "" : k + 1 == ends.size() ? " ou " : ", ").append(ends[k]);
  }
  return text;
}

std::vector<std::string> ConversionNotes(const ConvertedText& converted) {
  std::vector<std::string> notes;
  if (const std::vector<int>& lines = converted.EndedByCarriageReturn; !lines.empty()) {
    std::string listed = lines.size() == 1 ? "la ligne " : "les lignes ";
    const std::size_t shown = std::min(lines.size(), MaxListedLines);
    for (std::size_t k = 0; k < shown; ++k) {
      // Compared with the full count, not with `shown`, so " et " joins the last number only when
      // the list is not cut: 4, 9 and 12 give "les lignes 4, 9 et 12".
      if (k > 0) listed += k + 1 == lines.size() ? " et " : ", ";
      listed += std::to_string(lines[k]);
    }
    // Seven lines show the first five, then " et 2 autres".
    if (lines.size() > shown) listed += " et " + std::to_string(lines.size() - shown) + " autres";
    notes.push_back("Un CR seul termine " + listed + (lines.size() == 1 ? " : il devient" : " : chacun devient") +
                    " CR LF, et la ligne qui le suit reste à part, comme votre éditeur l'affiche.");
  }
  if (converted.ByteOrderMarkDropped) {
    notes.push_back("L'indicateur d'ordre des octets (U+FEFF) qui ouvre le fichier est retiré : "
                    "invisible, il n'a pas de forme en page de code 850.");
  }
  return notes;
}

bool ThemeConversion::Convertible() const {
  // An empty list answers true, and a read failure leaves the list empty as well, so ReadFailure
  // has to be looked at separately.
  for (const Component& component : Components) {
    if (!component.Converted.Writable()) return false;
  }
  return true;
}

ThemeConversion PrepareThemeConversion(Files& files, const std::string& path) {
  ThemeConversion conversion;
  for (int t = 0; t < 3; ++t) {
    const std::string name = path + ComponentExtensions[t];
    FileStatus status;
    std::string bytes;
    // The status is taken before the bytes: a save that falls between the two leaves an outdated
    // status here, which ChangedSinceRead then notices before anything is written.
    int error = files.Status(name, status);
    if (error == 0) error = ReadWholeFile(files, name, bytes, MaxForeignComponentBytes);
    if (error != 0) {
      conversion.ReadFailure = "le fichier " + name + " ne peut être lu : " +
                               (error == ENOENT ? std::string("il n'existe pas") : FileErrorText(error));
      // Drops the components already converted in earlier turns of the loop, so that a theme is
      // never offered for conversion in part.
      conversion.Components.clear();
      return conversion;
    }
    BoundedRecognition recognition;
    recognition.Feed(bytes);
    const ForeignText found = recognition.Result();
    // A component with nothing foreign in it is left out, so an index in Components is not a table
    // number: if only the .LST is foreign, it is at index 0.
    if (!found.Any()) continue;
    ConvertedText converted = ConvertForeignText(bytes, found);
    // The bytes can be moved only now, after the conversion has read them. They are kept because
    // they become the original's copy and the reference for ChangedSinceRead.
    conversion.Components.push_back({name, status, std::move(bytes), found, std::move(converted), {}});
  }
  return conversion;
}

bool PlainTextDescription(std::string_view bytes) {
  // An empty file is not taken for plain text, so there is nothing to convert in it.
  return !bytes.empty() && bytes.find('\0') == std::string_view::npos;
}

ThemeConversion PrepareDescriptionConversion(const EditedFile& file) {
  // Unlike a theme's component, the description is converted even when nothing foreign is
  // recognised: text already in code page 850 with CR LF still needs its length and its NUL.
  const ForeignText found = RecogniseForeignText(file.Bytes);
  ConvertedText converted = ConvertForeignText(file.Bytes, found);
  converted.TooLong.clear();  // a description's lines are no elements
  // The length counts the text and its NUL, as the description editor saves it.
  converted.Bytes = DescriptionHeader(static_cast<std::int32_t>(converted.Bytes.size() + 1)) + converted.Bytes + '\0';
  ThemeConversion conversion;
  // Bytes stays the file as it was read, without the header, so that the copy kept is the user's
  // own text.
  conversion.Components.push_back({file.Path, file.Status, file.Bytes, found, std::move(converted), {}, true});
  return conversion;
}

std::string ConversionQuestion(const ThemeConversion& conversion) {
  std::string text;
  ReplacementsMet replaced(PlainReplacementCount);
  const bool description = conversion.Components.size() == 1 && conversion.Components.front().Description;
  for (const ThemeConversion::Component& component : conversion.Components) {
    if (component.Description) {
      const std::string found = ForeignDescription(component.Found);
      text += "Le fichier " + component.Name + " est un texte simple" + (found.empty() ? "" : ", " + found) +
              ", sans la longueur qu'une description de thème enregistre en tête.\n";
    } else {
      text += "Le fichier " + component.Name + " est " + ForeignDescription(component.Found) + ".\n";
    }
    for (const std::string& note : ConversionNotes(component.Converted)) text += note + "\n";
    // Merged over all the files, so that a replacement met in several of them is announced once.
    for (std::size_t k = 0; k < PlainReplacementCount; ++k) {
      replaced[k] = replaced[k] || component.Converted.Replaced[k];
    }
  }
  if (const std::string phrase = ReplacementPhrase(replaced); !phrase.empty()) {
    text += "Seront remplacés, faute d'exister en page de code 850 : " + phrase + ".\n";
  }
  // The two endings differ in what a refusal means: a description without its length does not
  // open, whereas a theme's files are still loaded as they are.
  if (description) {
    text += "Une description de thème est en page de code 850, aux lignes terminées par CR LF, après sa longueur. ";
    text += "La convertir ? (Oui : son original est gardé tel quel à côté, sous le nom suivi de ";
    return text.append(OriginalSuffix).append(" ; Non : le fichier reste tel qu'il est et ne s'ouvre pas.)");
  }
  text += "Les fichiers d'un thème sont en page de code 850, aux lignes terminées par CR LF. ";
  const bool one = conversion.Components.size() == 1;
  text += one ? "Le convertir ?" : "Les convertir ?";
  text += one ? " (Oui : son original est gardé tel quel à côté, sous le nom suivi de "
              : " (Oui : l'original de chacun est gardé tel quel à côté, sous son nom suivi de ";
  return text.append(OriginalSuffix).append(" ; Non : les fichiers sont lus tels qu'ils sont.)");
}

std::string UnconvertibleReport(const ThemeConversion& conversion) {
  std::string characters;
  std::string lines;
  std::size_t refused = 0;
  std::size_t long_lines = 0;
  for (const ThemeConversion::Component& component : conversion.Components) {
    for (const Unconvertible& character : component.Converted.Refused) {
      // Counting goes on past the limit, hence `continue` and no break: 13 refused characters list
      // ten, then "… et 3 autres". The limit covers all the files together, not each one.
      if (++refused > MaxListedCharacters) continue;
      characters.append("\n").append(CharacterName(character.CodePoint)).append(", ligne ");
      characters.append(std::to_string(character.Line)).append(" de ").append(component.Name);
    }
    for (const LongLine& line : component.Converted.TooLong) {
      if (++long_lines > MaxListedCharacters) continue;
      lines.append("\nligne ").append(std::to_string(line.Line)).append(" de ").append(component.Name);
      lines.append(" : ").append(std::to_string(line.Bytes)).append(" octets");
    }
  }
  std::string text;
  // A heading appears only when its list has something in it.
  const auto list = [&text](const char* heading, const std::string& listed, std::size_t count) {
    if (count == 0) return;
    text.append(heading).append(listed);
    if (count > MaxListedCharacters) text.append("\n… et ").append(std::to_string(count - MaxListedCharacters)).append(" autres");
    text.append("\n");
  };
  list("Ces caractères n'existent pas dans la page de code 850 des fichiers de thème :", characters, refused);
  const std::string heading = std::string("Ces lignes dépasseraient, une fois converties, les ")
                                  .append(std::to_string(TokenFileBytes))
                                  .append(" octets d'un élément :");
  list(heading.c_str(), lines, long_lines);
  const bool description = !conversion.Components.empty() && conversion.Components.front().Description;
  return text + "Rien n'a été converti : corrigez-les dans votre éditeur, puis " +
         (description ? "éditez la description à nouveau." : "chargez le thème à nouveau.");
}

std::string UnconvertibleReason(const ThemeConversion& conversion) {
  bool characters = false;
  bool lines = false;
  for (const ThemeConversion::Component& component : conversion.Components) {
    characters = characters || !component.Converted.Refused.empty();
    lines = lines || !component.Converted.TooLong.empty();
  }
  const std::string too_long =
      std::string(" dépasseraient ").append(std::to_string(TokenFileBytes)).append(" octets une fois converties.");
  // Long lines are assumed here without a look at `lines`, so this is meant for a conversion that
  // Convertible() has refused.
  if (!characters) return std::string("des lignes de ses fichiers").append(too_long);
  return lines ? std::string("des caractères de ses fichiers n'existent pas en page de code 850, des lignes")
                     .append(too_long)
               : std::string("des caractères de ses fichiers n'existent pas en page de code 850.");
}

bool RecogniseTheme(Files& files, const char* const (&names)[3], char* buffer, std::size_t size,
                    ForeignTheme& found) {
  found = {};
  for (int t = 0; t < 3; ++t) {
    int fd = -1;
    // A file that does not open keeps the empty result set above, and the other two are still
    // examined.
    if (files.OpenForReading(names[t], fd) != 0) continue;
    // One recogniser serves the whole file, so a line or a CR LF split between two buffers is
    // still seen as one.
    BoundedRecognition recognition;
    bool within = true;
    std::size_t done = 0;
    while (within && files.Read(fd, buffer, size, done) == 0 && done > 0) within = recognition.Feed({buffer, done});
    files.Close(fd);
    found.Components[t] = recognition.Result();
  }
  return found.Any();
}

std::optional<ConversionFailure> WriteThemeConversion(Files& files, ThemeConversion& conversion) {
  ConversionFailure failure;
  // Every component is checked before the first write, and the loop does not stop at the first
  // change, so that Changed names all of them.
  for (const ThemeConversion::Component& component : conversion.Components) {
    if (ChangedSinceRead(files, component)) failure.Changed.push_back(component.Name);
  }
  if (!failure.Changed.empty()) return failure;
  for (ThemeConversion::Component& component : conversion.Components) {
    // All the copies are made before any file is replaced: a failure here can still be undone by
    // removing copies, with the theme's files untouched.
    if (const int error = KeepOriginal(files, component)) {
      DropOriginals(files, conversion, 0);
      failure.Reason = "l'original de " + component.Name + " ne peut être gardé à côté : " +
                       (error == EEXIST ? "aucun nom libre" : FileErrorText(error)) +
                       " ; rien n'a été converti";
      return failure;
    }
  }
  for (std::size_t c = 0; c < conversion.Components.size(); ++c) {
    const ThemeConversion::Component& component = conversion.Components[c];
    const std::optional<std::string> refused = ReplaceFile(files, component.Name, component.Converted.Bytes);
    if (!refused) continue;
    // Starts at the component that failed: its file and the later ones were not replaced and need
    // no copy. Those before it are converted, and their copies are the only trace of the original
    // bytes.
    DropOriginals(files, conversion, c);
    failure.Reason = "le fichier " + component.Name + " n'a pas été converti : " + *refused;
    // If the third of three files fails, the reason also names the first two and where their
    // originals are.
    for (std::size_t done = 0; done < c; ++done) {
      failure.Reason += " ; " + conversion.Components[done].Name + " l'a été, son original est gardé dans " +
                        conversion.Components[done].Original;
    }
    return failure;
  }
  return std::nullopt;
}

}  // namespace vemo
