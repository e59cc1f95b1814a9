// The component editors (dialog 900): one procedure, three sets of values.
#include "theme/component_editors.h"

#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "app/options.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "resources/templates.h"
#include "theme/edit_text.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

// Edits one of a theme's three side files in a dialog, the file's name being the theme's path plus
// an extension. EditComponent opens the file first and runs the dialog only if that succeeded;
// Init then fills the control from the buffer, and OK encodes the control's text and writes it
// back. The three public functions differ only in the Component they pass. Without a theme path
// nothing opens.
constexpr int EditorControl = 768;

// What distinguishes one editor from another. ComponentEditor keeps a reference to it, so an
// instance must outlive its editor, as the constants below do.
struct Component {
  const char* Extension;
  const char* BackupExtension;
  const char* Title;
  bool Symbols;  // SymbolsReadOnly governs this one only
};

constexpr Component SymbolsComponent{".SYM", ".SAK", "Edition des symboles", true};
constexpr Component ListsComponent{".LST", ".LAK", "Edition des listes", false};
constexpr Component ExamplesComponent{".EXP", ".EAK", "Edition des exemples", false};

// Holds one file's text from Open to the end of the dialog. Open must have returned true before
// the dialog runs, since Init reads EditBuffer without checking it.
class ComponentEditor final : public DialogProc {
 public:
  ComponentEditor(Platform& platform, Files& files, const Component& component,
                  const Options& options)
      : platform_(platform), files_(files), component_(component), options_(options) {}

  // Reads the component file into EditBuffer; false after a message when it cannot
  // be shown whole, so that no save can write a cut copy over it.
  bool Open(const std::string& theme_path) {
    WorkPath = theme_path + component_.Extension;
    BackupPath = theme_path + component_.BackupExtension;
    // The extension counts towards the limit, and characters are counted, not bytes. A theme path
    // three characters under the limit ends up one over it with ".SYM" and is refused here.
    if (Utf8CharacterCount(WorkPath) > MaxThemePathCharacters) {
      ShowThemeError(platform_, "Le nom " + WorkPath + " dépasse " +
                                    std::to_string(MaxThemePathCharacters) +
                                    " caractères : aucun fichier n'est ouvert.");
      return false;
    }
    // The nothrow form gives null instead of an exception, so lack of memory ends in a message
    // like the other failures.
    EditBuffer.reset(new (std::nothrow) char[EditBufferBytes]);
    if (!EditBuffer) {
      ShowThemeError(platform_, "mémoire insuffisante");
      return false;
    }
    EditLength = 0;
    const int fd = OpenForEditing(platform_, WorkPath);
    // On -2 the opening is given up without a further message here. Another negative value leaves
    // EditLength at 0, and the editor starts empty.
    if (fd == -2) return false;
    if (fd >= 0) {
      struct stat info {};
      const bool sized = ::fstat(fd, &info) == 0;
      // Checked before reading, as the size becomes the read length: 65535 bytes are accepted,
      // 65536 refused.
      if (sized && info.st_size > static_cast<off_t>(MaxEditBytes)) {
        ::close(fd);
        ShowThemeError(platform_, "Le fichier " + WorkPath + " dépasse " +
                                      std::to_string(MaxEditBytes) +
                                      " octets : l'éditeur ne peut pas l'ouvrir en entier.");
        return false;
      }
      // A failed fstat takes the same path as a failed read, because without a size there is no
      // bound to read by.
      const long n = sized ? ReadUpTo(fd, EditBuffer.get(), static_cast<std::size_t>(info.st_size)) : -1;
      ::close(fd);
      if (n < 0) {
        ShowThemeError(platform_, "Le fichier " + WorkPath + " ne peut pas être lu.");
        return false;
      }
      EditLength = static_cast<std::int32_t>(n);
    }
    // EditLength can be MaxEditBytes itself, so the buffer needs at least one byte more than that
    // for this NUL.
    EditBuffer[EditLength] = '\0';
    return true;
  }

  void Init(DialogWindow& dialog) override {
    // DecodeEditText stops at the first NUL, so bytes after it are not shown, and a save, which
    // starts from the control's text, does not write them.
    dialog.SetItemText(EditorControl, DecodeEditText({EditBuffer.get(), static_cast<std::size_t>(EditLength)}));
    dialog.SetTitle(component_.Title);
  }

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      // With read-only symbols the first test settles it: Save is not called and OK just closes,
      // dropping any typing. Otherwise a failed save returns before Dismiss, which keeps the
      // dialog and its text open.
      if (!(component_.Symbols && options_.SymbolsReadOnly) && !Save(dialog)) return;
      dialog.Dismiss(DID_OK);
    }
  }

  std::string WorkPath;
  std::string BackupPath;
  std::unique_ptr<char[]> EditBuffer;  // the file's bytes and a NUL while the dialog is open
  std::int32_t EditLength = 0;         // the file's size on opening, the text + 1 on saving

 private:
  // The text and one NUL, or nothing at all: on failure the files are as they were.
  bool Save(DialogWindow& dialog) {
    std::string bytes;
    if (!EncodeEditText(platform_, dialog.ItemText(EditorControl), WorkPath, bytes)) return false;
    // EncodeEditText accepts at most 65534 bytes, so with this NUL the file stays within the 65535
    // that Open takes.
    bytes.push_back('\0');
    EditLength = static_cast<std::int32_t>(bytes.size());
    return SaveEditedFile(platform_, files_, WorkPath, bytes,
                          options_.CreateBackups ? &BackupPath : nullptr);
  }

  Platform& platform_;
  Files& files_;
  const Component& component_;
  const Options& options_;
};

void EditComponent(Platform& platform, Files& files, const ThemeStore& store,
                   const Options& options, const Component& component) {
  if (store.ThemePath.empty()) return;
  // The dialog works on this local object, so RunDialog has to be done with it before it returns.
  ComponentEditor editor(platform, files, component, options);
  if (editor.Open(store.ThemePath)) platform.RunDialog(ComponentEditorDialog, editor);
}

}  // namespace

void EditSymbols(Platform& platform, Files& files, const ThemeStore& store, const Options& options) {
  EditComponent(platform, files, store, options, SymbolsComponent);
}

void EditLists(Platform& platform, Files& files, const ThemeStore& store, const Options& options) {
  EditComponent(platform, files, store, options, ListsComponent);
}

void EditExamples(Platform& platform, Files& files, const ThemeStore& store, const Options& options) {
  EditComponent(platform, files, store, options, ExamplesComponent);
}

}  // namespace vemo
