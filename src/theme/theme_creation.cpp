// The new-theme dialog, 903: names a theme and writes its four files.
#include "theme/theme_creation.h"

#include <cstdint>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "resources/dialogs/create_theme_items.h"
#include "resources/templates.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

constexpr std::size_t FieldCharacters = 199;

class ThemeCreation final : public DialogProc {
 public:
  ThemeCreation(Platform& platform, Files& files, ThemeStore& store)
      : platform_(platform), files_(files), store_(store) {}

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      Create(dialog);
    }
  }

  bool ThemeCreated = false;

 private:
  void Create(DialogWindow& dialog) {
    const std::string name(Utf8Prefix(dialog.ItemText(NameField), FieldCharacters));
    std::string lines;
    if (!EncodeEditText(platform_, dialog.ItemText(DescriptionField), name, lines)) return;
    // One CP850 byte per character: the first 199 bytes are the first 199 characters.
    const std::string description = lines.substr(0, FieldCharacters);
    const std::string path = name.ends_with('.') ? name.substr(0, name.size() - 1) : name;

    std::string failures;
    int written = 0;
    const auto write = [&](const std::string& file, const std::string& bytes) {
      if (const std::optional<std::string> failure = ReplaceFile(files_, file, bytes)) {
        failures += "\n" + file + " : " + *failure;
      } else {
        ++written;
      }
    };
    // The preset "." alone designates no theme: there is no description file to name.
    if (!path.empty()) {
      write(path, DescriptionHeader(static_cast<std::int32_t>(description.size())) + description);
    }
    for (const char* component : {"SYM", "LST", "EXP"}) write(name + component, std::string(TableEnd));
    if (written == 0) {
      // Nothing exists of the theme: it is not designated, and the dialog stays open
      // with what the user typed, so that the name can be mended.
      ShowThemeError(platform_, "Le thème n'a pas été créé : aucun de ses fichiers n'a pu être écrit :" +
                                    failures);
      return;
    }
    ThemeCreated = true;
    store_.ThemePath = path;
    if (!failures.empty()) {
      ShowThemeError(platform_, "Le thème est créé, mais ces fichiers n'ont pas pu être écrits :" +
                                    failures);
    }
    dialog.Dismiss(DID_OK);
  }

  Platform& platform_;
  Files& files_;
  ThemeStore& store_;
};

}  // namespace

bool CreateTheme(Platform& platform, Files& files, ThemeStore& store) {
  ThemeCreation creation(platform, files, store);
  platform.RunDialog(CreateThemeDialog, creation);
  return creation.ThemeCreated;
}

}  // namespace vemo
