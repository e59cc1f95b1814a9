// The component editors (dialog 900): one procedure, three sets of values.
#include "dialogs/component_editor/component_editor_dialog.h"

#include <optional>
#include <string>

#include "dialogs/component_editor/component_editor_items.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "theme/edit_text.h"
#include "theme/load_theme.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

struct Component {
  const char* Extension;
  const char* BackupExtension;
  const char* Title;
  bool Symbols;  // SymbolsReadOnly governs this one only
};

constexpr Component SymbolsComponent{ComponentExtensions[SymbolsTable], BackupExtensions[SymbolsTable],
                                     "Edition des symboles", true};
constexpr Component ListsComponent{ComponentExtensions[ListsTable], BackupExtensions[ListsTable],
                                   "Edition des listes", false};
constexpr Component ExamplesComponent{ComponentExtensions[ExamplesTable], BackupExtensions[ExamplesTable],
                                      "Edition des exemples", false};

class ComponentEditor final : public DialogProc {
 public:
  ComponentEditor(Platform& platform, Files& files, const Component& component,
                  const EditorFlags& options)
      : platform_(platform), files_(files), component_(component), options_(options) {}

  // Reads the component file; false after a message when it cannot be shown whole, so
  // that no save can write a cut copy over it.
  bool Open(const std::string& theme_path) {
    WorkPath = theme_path + component_.Extension;
    BackupPath = theme_path + component_.BackupExtension;
    if (Utf8CharacterCount(WorkPath) > MaxThemePathCharacters) {
      ShowThemeError(platform_, "Le nom " + WorkPath + " dépasse " +
                                    std::to_string(MaxThemePathCharacters) +
                                    " caractères : aucun fichier n'est ouvert.");
      return false;
    }
    std::optional<EditedFile> file = OpenForEditing(platform_, files_, WorkPath, MaxEditBytes);
    if (!file) return false;
    std::optional<std::string> text = EditableText(platform_, file->Bytes, WorkPath);
    if (!text) return false;
    text_ = std::move(*text);
    file_ = std::move(*file);
    return true;
  }

  void Init(DialogWindow& dialog) override {
    dialog.SetItemText(EditorControl, text_);
    dialog.SetTitle(component_.Title);
    // "Sauver" will not save: typing is refused rather than silently thrown away.
    if (ReadOnly()) {
      dialog.SetReadOnly(EditorControl, true);
      dialog.SetItemText(EditorReadOnlyNote,
                         "Lecture seule : option « Table des symboles en lecture seule ».");
    } else {
      // What the control cannot show, a save cannot keep: the user is told before.
      dialog.SetItemText(EditorReadOnlyNote, HiddenBytesNote(BytesAfterNul(file_.Bytes)));
    }
  }

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      if (!ReadOnly() && !Save(dialog)) return;
      dialog.Dismiss(DID_OK);
    }
  }

  std::string WorkPath;
  std::string BackupPath;

 private:
  bool ReadOnly() const { return component_.Symbols && options_.SymbolsReadOnly; }

  // The text and one NUL, or nothing at all: on failure the files are as they were.
  bool Save(DialogWindow& dialog) {
    std::string bytes;
    if (!EncodeEditText(platform_, dialog.ItemText(EditorControl), WorkPath, bytes)) return false;
    bytes.push_back('\0');
    return SaveEditedFile(platform_, files_, file_, bytes,
                          options_.CreateBackups ? &BackupPath : nullptr);
  }

  Platform& platform_;
  Files& files_;
  const Component& component_;
  const EditorFlags& options_;
  EditedFile file_;    // the file as the dialog opens
  std::string text_;  // its text
};

void EditComponent(Platform& platform, Files& files, const ThemeStore& store,
                   const EditorFlags& options, const Component& component) {
  if (store.ThemePath.empty()) return;
  ComponentEditor editor(platform, files, component, options);
  if (editor.Open(store.ThemePath)) platform.RunDialog(ComponentEditorDialog, editor);
}

}  // namespace

void EditSymbols(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options) {
  EditComponent(platform, files, store, options, SymbolsComponent);
}

void EditLists(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options) {
  EditComponent(platform, files, store, options, ListsComponent);
}

void EditExamples(Platform& platform, Files& files, const ThemeStore& store, const EditorFlags& options) {
  EditComponent(platform, files, store, options, ExamplesComponent);
}

}  // namespace vemo
