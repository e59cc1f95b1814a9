// The description editor, dialog 905.
#include "dialogs/description/description_dialog.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/description/description_items.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/theme_conversion.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

class DescriptionEditor final : public DialogProc {
 public:
  DescriptionEditor(Platform& platform, Files& files) : platform_(platform), files_(files) {}

  // Reads the description. A missing file, or no theme, gives an empty text; a file an
  // editor wrote as plain text is offered for conversion; another stored length outside
  // 0..MaxEditBytes is refused, so that no save writes a cut copy over the file.
  bool Open(const std::string& theme_path) {
    WorkPath = theme_path;
    if (WorkPath.empty()) return true;
    std::optional<EditedFile> file =
        OpenForEditing(platform_, files_, WorkPath, DescriptionHeaderBytes + MaxEditBytes);
    if (!file) return false;
    file_ = std::move(*file);
    const std::string& bytes = file_.Bytes;
    if (PlainTextDescription(bytes)) return ConvertPlainText() && Open(theme_path);
    std::int32_t stored_length = 0;  // a file too short for its header holds no text
    if (bytes.size() >= DescriptionHeaderBytes) {
      unsigned char header[DescriptionHeaderBytes];
      bytes.copy(reinterpret_cast<char*>(header), DescriptionHeaderBytes);
      stored_length = DescriptionLength(header);
    }
    if (stored_length < 0 || stored_length > static_cast<std::int32_t>(MaxEditBytes)) {
      ShowThemeError(platform_, "Le fichier " + WorkPath + " n'est pas un descriptif valide " +
                                    "(longueur enregistrée " + std::to_string(stored_length) +
                                    ") : il n'est pas ouvert.");
      return false;
    }
    // A file shorter than its length shows what could be read.
    const std::size_t start = std::min(bytes.size(), DescriptionHeaderBytes);
    const std::string_view stored =
        std::string_view(bytes).substr(start, static_cast<std::size_t>(stored_length));
    std::optional<std::string> text = EditableText(platform_, stored, WorkPath);
    if (!text) return false;
    text_ = std::move(*text);
    // Bytes after a NUL, and bytes past the stored length, are neither shown nor saved.
    hidden_ = BytesAfterNul(stored) + (bytes.size() - start - stored.size());
    return true;
  }

  void Init(DialogWindow& dialog) override {
    dialog.SetItemText(DescriptionControl, text_);
    // With no theme there is no file to save into: typing is refused, not thrown away.
    if (WorkPath.empty()) {
      dialog.SetReadOnly(DescriptionControl, true);
      dialog.SetItemText(DescriptionReadOnlyNote, "Lecture seule : aucun thème n'est désigné.");
    } else {
      dialog.SetItemText(DescriptionReadOnlyNote, converted_note_.empty() ? HiddenBytesNote(hidden_) : converted_note_);
    }
  }

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      if (!WorkPath.empty() && !Save(dialog)) return;
      dialog.Dismiss(DID_OK);
    }
  }

  std::string WorkPath;

 private:
  // The plain text as a description, after the components' question, through their
  // safe save; true once the file is converted, its original kept beside it.
  bool ConvertPlainText() {
    ThemeConversion conversion = PrepareDescriptionConversion(file_);
    const ThemeConversion::Component& description = conversion.Components.front();
    if (!conversion.Convertible()) {
      ShowThemeError(platform_, UnconvertibleReport(conversion));
      return false;
    }
    if (description.Converted.Bytes.size() > DescriptionHeaderBytes + MaxEditBytes) {
      ShowThemeError(platform_, "Le fichier " + WorkPath + " dépasserait, une fois converti, les " +
                                    std::to_string(MaxEditTextBytes) + " octets d'une description : il n'est pas ouvert.");
      return false;
    }
    if (platform_.MessageBox(ConversionQuestion(conversion), "Vemo", MessageBoxId,
                             MB_YESNO | MB_QUERY | MB_MOVEABLE) != MBID_YES) {
      return false;
    }
    if (const std::optional<ConversionFailure> failure = WriteThemeConversion(files_, conversion)) {
      ShowThemeError(platform_, failure->Changed.empty()
                                    ? "La conversion a échoué : " + failure->Reason + "."
                                    : "Le fichier " + WorkPath + " a changé pendant la question : rien n'a été converti.");
      return false;
    }
    const std::string& original = description.Original;  // beside the file: its name says where
    converted_note_ = "Texte simple converti ; original gardé dans " + original.substr(original.rfind('/') + 1) + ".";
    return true;
  }

  bool Save(DialogWindow& dialog) {
    std::string text;
    if (!EncodeEditText(platform_, dialog.ItemText(DescriptionControl), WorkPath, text)) return false;
    // The length counts the text and its closing NUL, as the saved file stores it.
    const std::string bytes = DescriptionHeader(static_cast<std::int32_t>(text.size() + 1)) + text + '\0';
    return SaveEditedFile(platform_, files_, file_, bytes);
  }

  Platform& platform_;
  Files& files_;
  EditedFile file_;          // the file as the dialog opens
  std::string text_;         // its text
  std::size_t hidden_ = 0;   // its bytes that the text leaves out
  std::string converted_note_;  // where the original of a plain text converted is kept
};

}  // namespace

void EditDescription(Platform& platform, Files& files, const ThemeStore& store) {
  DescriptionEditor editor(platform, files);
  if (editor.Open(store.ThemePath)) platform.RunDialog(DescriptionDialog, editor);
}

}  // namespace vemo
