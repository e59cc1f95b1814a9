// The theme dialogs' shared text handling and error box.
#include "theme/edit_text.h"

#include <cerrno>

#include "platform/files.h"
#include "platform/platform.h"
#include "theme/character_names.h"
#include "theme/cp850.h"
#include "theme/foreign_text.h"

namespace vemo {

// Carries a text from file to editor control and back, guarding the file on the way. Opening first
// settles any interrupted save, then records the file's status and bytes in an EditedFile; saving
// compares that record with the file as it is now and asks before replacing one that changed.
// Decoding and encoding mirror each other, so that a lone CR or LF survives the trip as a visible
// mark. Functions that fail have already shown their message, and callers need only stop.
void ShowThemeError(Platform& platform, const std::string& text) {
  platform.MessageBox(text, "Vemo", MessageBoxId, MB_OK | MB_ERROR | MB_MOVEABLE);
}

namespace {

// What `file.Path` is now: its name's status, taken before its bytes. 0, ENOENT for no
// file, or the failure.
int Snapshot(Files& files, EditedFile& file) {
  FileStatus status;
  // A write landing between this and the read leaves an older status beside newer bytes; a later
  // comparison then sees a change and asks, rather than missing it.
  const bool named = files.Status(file.Path, status) == 0;
  const int error = ReadWholeFile(files, file.Path, file.Bytes, file.Limit);
  file.Exists = error == 0;
  file.Status = named ? status : FileStatus{};
  // A read that failed may have left part of the file here; an EditedFile that does not exist
  // holds no bytes.
  if (!file.Exists) file.Bytes.clear();
  return error;
}

// Whether the file differs from `opened` in its name's size, modification time or
// inode, in its bytes, or in being there at all. A file that cannot be read now counts
// as unchanged: the save then meets the same fault and reports it.
bool ChangedSince(Files& files, const EditedFile& opened) {
  EditedFile now;
  now.Path = opened.Path;
  now.Limit = opened.Limit;
  const int error = Snapshot(files, now);
  // The opened file was within the limit, so one that is now over it must have changed.
  if (error == EFBIG) return true;
  if (error != 0 && error != ENOENT) return false;
  // Covers both a file deleted since the opening and one created where there was none.
  if (now.Exists != opened.Exists) return true;
  if (!now.Exists) return false;
  // The bytes are compared even when the statuses agree, which catches a rewrite of the same
  // length whose modification time was set back.
  return !SameVersion(opened.Status, now.Status) || now.Bytes != opened.Bytes;
}

}  // namespace

bool SameVersion(const FileStatus& a, const FileStatus& b) {
  // Nanoseconds tell apart two writes within one second, and the inode tells a file swapped for
  // another of the same size and time.
  return a.Size == b.Size && a.ModifiedSeconds == b.ModifiedSeconds &&
         a.ModifiedNanoseconds == b.ModifiedNanoseconds && a.Inode == b.Inode;
}

// Compares, asks if needed, then writes. On success `file` keeps the state from before the write,
// so one EditedFile serves for one successful save.
bool SaveEditedFile(Platform& platform, Files& files, EditedFile& file, const std::string& bytes,
                    const std::string* backup) {
  if (ChangedSince(files, file)) {
    if (platform.MessageBox("Le fichier " + file.Path +
                                " a été modifié depuis son ouverture dans l'éditeur. Le remplacer "
                                "par ce texte ?",
                            "Vemo", MessageBoxId, MB_MOVEABLE | MB_QUERY | MB_YESNO) != MBID_YES) {
      return false;
    }
    // The user has accepted the present file, so it becomes the reference: if the write below
    // fails, the next attempt asks again only after a further change.
    Snapshot(files, file);
  }
  const std::optional<std::string> failure = ReplaceFile(files, file.Path, bytes, backup);
  if (failure) {
    ShowThemeError(platform, "Le fichier " + file.Path + " n'a pas été enregistré : " + *failure +
                                 ". Le texte reste dans l'éditeur.");
  }
  return !failure;
}

std::string DecodeEditText(std::string_view bytes) {
  // Without a NUL, find gives npos and substr keeps everything.
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  std::string shown;
  shown.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly followed by LF is a line end. "A\r\nB\rC\nD" shows as two lines, "A" and
    // "B↤C↧D"; in "\r\r\n" the first CR becomes a mark and the other two bytes end the line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      shown += "\r\n";
      ++i;
    } else if (text[i] == '\r') {
      shown += LoneCarriageReturnMark;
    } else if (text[i] == '\n') {
      shown += LoneLineFeedMark;
    } else {
      char character[4];
      shown.append(character, Cp850ToUtf8(static_cast<unsigned char>(text[i]), character));
    }
  }
  return shown;
}

bool EncodeEditText(Platform& platform, std::string_view text, const std::string& file_name,
                    std::string& bytes) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i).starts_with(LoneCarriageReturnMark)) {
      lines.push_back('\r');
      // The mark is three bytes in UTF-8 and the loop adds one itself, so two are skipped here.
      i += LoneCarriageReturnMark.size() - 1;
    } else if (text.substr(i).starts_with(LoneLineFeedMark)) {
      lines.push_back('\n');
      i += LoneLineFeedMark.size() - 1;
    } else {
      // Looks at the control's text, not at `lines`. After a ↤ mark the previous byte is the
      // mark's last one, so a bare LF still gets its own CR: the lone CR stays separate from the
      // line end, giving "\r\r\n".
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines.push_back('\r');
      lines.push_back(text[i]);
    }
  }
  // The typographic characters French text is full of are offered their plain forms, in
  // one question, but only when nothing else stands in the way of the save.
  ReplacementsMet replaced;
  const std::string plain = WithPlainCharacters(lines, replaced);
  // Converting before the question means nobody is asked about replacements in a text that is
  // refused anyway. `bytes` is filled from here on, even if the answer is Non, so callers must go
  // by the returned value.
  if (const std::optional<std::string> refused = Utf8ToCp850(plain, bytes)) {
    ShowThemeError(platform, "Le caractère " + QuotedOrNamed(*refused) +
                                 " n'existe pas dans la page de code 850 des fichiers : " +
                                 file_name + " n'a pas été enregistré.");
    return false;
  }
  if (plain != lines) {
    const std::string question =
        "Ces caractères n'existent pas dans la page de code 850 des fichiers : enregistrer " +
        file_name + " en remplaçant " + ReplacementPhrase(replaced) +
        " ? (Non : rien n'est enregistré, le texte reste dans l'éditeur.)";
    if (platform.MessageBox(question, "Vemo", MessageBoxId, MB_YESNO | MB_QUERY | MB_MOVEABLE) != MBID_YES) {
      return false;
    }
  }
  // Measured after conversion, when é is one byte and not two. 65534 bytes pass, which leaves room
  // for the NUL the caller adds.
  if (bytes.size() > MaxEditTextBytes) {
    ShowThemeError(platform, "Le texte dépasse " + std::to_string(MaxEditTextBytes) + " octets : " +
                                 file_name + " n'a pas été enregistré.");
    return false;
  }
  return true;
}

std::optional<std::string> OfferInterruptedSave(Platform& platform, Files& files, const std::string& path) {
  const std::optional<InterruptedCopy> copy = InterruptedSave(files, path);
  if (!copy) return std::nullopt;
  switch (copy->State) {
    case CopyState::Outlived:
      files.Remove(copy->Path);
      return std::nullopt;
    // The only case that returns a path; the others are settled here or have been shown to the
    // user.
    case CopyState::Unrestorable: return copy->Path;
    case CopyState::Restorable: break;
  }
  // Non by default: Return must never put an older text over the file.
  const int answer = platform.MessageBox(
      "L'enregistrement de " + path + " a été interrompu : ce fichier peut être incomplet. Son "
      "ancien contenu est gardé en entier dans " + copy->Path + ". Remettre l'ancien contenu ? "
      "(Non garde le fichier tel qu'il est et supprime la copie.)",
      "Vemo", MessageBoxId, MB_YESNO | MB_WARNING | MB_DEFBUTTON2 | MB_MOVEABLE);
  // Any answer other than Oui counts as Non and removes the copy.
  if (answer != MBID_YES) {
    files.Remove(copy->Path);
    return std::nullopt;
  }
  // A failure does not stop the caller, which goes on with the file as it stands.
  if (const std::optional<std::string> failure = RestoreInterruptedSave(files, path, copy->Path)) {
    ShowThemeError(platform, "L'ancien contenu de " + path + " n'a pas été remis : " + *failure +
                                 ". La copie " + copy->Path + " est gardée.");
  }
  return std::nullopt;
}

std::optional<EditedFile> OpenForEditing(Platform& platform, Files& files, const std::string& path,
                                         std::size_t limit) {
  // Has to come before the snapshot, since a restoration rewrites the file. Taken earlier, the
  // snapshot would hold the incomplete text, and the next save would report a change.
  OfferInterruptedSave(platform, files, path);
  EditedFile file;
  file.Path = path;
  file.Limit = limit;
  const int error = Snapshot(files, file);
  // For ENOENT the file comes back with Exists false and no bytes, so a save can tell if one has
  // appeared meanwhile.
  if (error == 0 || error == ENOENT) return file;
  if (error == EFBIG) {
    ShowThemeError(platform, "Le fichier " + path + " dépasse " + std::to_string(limit) +
                                 " octets : l'éditeur ne peut pas l'ouvrir en entier.");
  } else {
    ShowThemeError(platform, "Le fichier " + path + " ne peut pas être ouvert : " +
                                 FileErrorText(error) + ".");
  }
  return std::nullopt;
}

std::string HiddenBytesNote(std::size_t hidden) {
  if (hidden == 0) return {};
  const std::string count = std::to_string(hidden);
  return hidden == 1 ? "1 octet caché après le texte : « Sauver » le perdra."
                     : count + " octets cachés après le texte : « Sauver » les perdra.";
}

std::size_t BytesAfterNul(std::string_view stored) {
  const std::size_t nul = stored.find('\0');
  // The NUL itself is not counted: "abc\0de" has 6 bytes with the NUL at 3, so 6 - 3 - 1 = 2. A
  // text ending in its only NUL gives 0.
  return nul == std::string_view::npos ? 0 : stored.size() - nul - 1;
}

std::optional<std::string> EditableText(Platform& platform, std::string_view stored,
                                        const std::string& path) {
  const std::string_view text = stored.substr(0, stored.find('\0'));
  // Tested on the stored bytes, because the decoded UTF-8 can be longer than what a save would
  // write.
  if (text.size() > MaxEditTextBytes) {
    ShowThemeError(platform, "Le texte de " + path + " dépasse " + std::to_string(MaxEditTextBytes) +
                                 " octets : l'éditeur ne pourrait pas l'enregistrer tel quel, il ne l'ouvre pas.");
    return std::nullopt;
  }
  return DecodeEditText(text);
}

}  // namespace vemo
