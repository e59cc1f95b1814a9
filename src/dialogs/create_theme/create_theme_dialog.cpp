// The new-theme dialog, 903: names a theme and writes its four files.
#include "dialogs/create_theme/create_theme_dialog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "dialogs/create_theme/create_theme_items.h"
#include "dialogs/templates.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/sample_themes.h"
#include "theme/theme_path.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

constexpr std::size_t FieldCharacters = 199;
// What follows the entered name, whose closing "." supplies the point.
constexpr const char* ComponentSuffixes[] = {"SYM", "LST", "EXP"};

// The current folder; empty when it cannot be told (removed meanwhile).
std::string CurrentFolder() {
  std::error_code unknown;
  const std::string here = std::filesystem::current_path(unknown).string();
  return unknown ? std::string() : here;
}

// `path` made absolute against the current folder, so that the title and the messages
// say where the theme lies whatever folder the program was started in.
std::string Absolute(const std::string& path) {
  const std::string here = CurrentFolder();
  return path.starts_with('/') || here.empty() ? path : here + "/" + path;
}

// Where a name typed without a folder goes: beside the theme designated, else into the
// user's themes folder, else into the current folder.
std::string DefaultFolder(Platform& platform, const ThemeStore& store) {
  if (!store.ThemePath.empty()) {
    const std::string theme = Absolute(store.ThemePath);
    return theme.substr(0, std::max<std::size_t>(theme.rfind('/'), 1));
  }
  const std::string own = platform.UserThemeFolder();
  return own.empty() ? CurrentFolder() : own;
}

class ThemeCreation final : public DialogProc {
 public:
  ThemeCreation(Platform& platform, Files& files, ThemeStore& store)
      : platform_(platform), files_(files), store_(store), folder_(DefaultFolder(platform, store)) {}

  // The preset shows the folder a bare name goes to; selected whole, it gives way to
  // whatever is typed.
  void Init(DialogWindow& dialog) override { dialog.SetItemText(NameField, InFolder(".")); }

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      Create(dialog);
    }
  }

  bool ThemeCreated = false;

 private:
  // Refuses a name that would give hidden files, none, or names longer than the system
  // or the loader holds, with a message; the dialog then stays open with the name to
  // correct.
  bool Acceptable(const std::string& theme_path) {
    const std::string last = theme_path.substr(theme_path.rfind('/') + 1);
    if (last.empty()) {
      ShowThemeError(platform_, "Donnez le nom du thème, par exemple ZOO : les fichiers "
                                "ZOO.SYM, ZOO.LST et ZOO.EXP seront créés.");
      return false;
    }
    if (last.starts_with('.')) {
      ShowThemeError(platform_, "Le nom « " + last + " » commence par un point : les fichiers " +
                                    last + ".SYM, " + last + ".LST et " + last +
                                    ".EXP seraient cachés et le chargement ne les montrerait pas."
                                    " Donnez un nom sans point au début.");
      return false;
    }
    if (const std::optional<std::string> refusal = ThemePathRefusal(theme_path)) {
      ShowThemeError(platform_, "Le thème n'a pas été créé : " + *refusal + " Donnez un nom plus court.");
      return false;
    }
    return true;
  }

  // Asks before an existing theme's files are replaced; true to go on. Only files
  // (or links) count: a folder standing under a name is no theme to lose.
  bool MayReplace(const std::string& theme_path, const std::string& name) {
    const auto exists_named = [this](const std::string& path) {
      FileStatus status;
      return files_.Status(path, status) == 0 && (status.IsRegular || status.IsLink);
    };
    bool exists = exists_named(theme_path);
    for (const char* component : ComponentSuffixes) exists = exists || exists_named(name + component);
    if (!exists) return true;
    return platform_.MessageBox("Le thème " + theme_path +
                                    " existe déjà. Remplacer son descriptif, ses symboles, ses "
                                    "listes et ses exemples ?",
                                "Création d'un thème", MessageBoxId,
                                MB_MOVEABLE | MB_QUERY | MB_YESNO) == MBID_YES;
  }

  std::string InFolder(const std::string& name) const {
    if (folder_.empty()) return name;
    return folder_.ends_with('/') ? folder_ + name : folder_ + "/" + name;
  }

  void Create(DialogWindow& dialog) {
    std::string name(Utf8Prefix(dialog.ItemText(NameField), FieldCharacters));
    // A bare name goes to the default folder; a name with a folder is taken as typed.
    name = name.find('/') == std::string::npos ? InFolder(name) : Absolute(name);
    // The closing "." joins the name to its extensions: a name typed without it gets
    // it, so that the files are NAME.SYM, NAME.LST and NAME.EXP, which a load finds.
    if (!name.ends_with('.')) name += '.';
    const std::string theme_path = name.substr(0, name.size() - 1);
    if (!Acceptable(theme_path)) return;
    std::string lines;
    if (!EncodeEditText(platform_, dialog.ItemText(DescriptionField), name, lines)) return;
    // One CP850 byte per character: the first 199 bytes are the first 199 characters.
    const std::string description = lines.substr(0, FieldCharacters);
    if (!MayReplace(theme_path, name)) return;
    // The user's themes folder may not exist yet when the samples could not be copied.
    if (name.starts_with(folder_ + "/")) CreateFolderAndParent(files_, folder_);

    std::string failures;
    int written = 0;
    const auto write = [&](const std::string& file, const std::string& bytes) {
      if (const std::optional<std::string> failure = ReplaceFile(files_, file, bytes)) {
        failures += "\n" + file + " : " + *failure;
      } else {
        ++written;
      }
    };
    write(theme_path, DescriptionHeader(static_cast<std::int32_t>(description.size())) + description);
    for (const char* component : ComponentSuffixes) write(name + component, std::string(TableEnd));
    if (written == 0) {
      // Nothing exists of the theme: it is not designated, and the dialog stays open
      // with what the user typed, so that the name can be mended.
      ShowThemeError(platform_, "Le thème n'a pas été créé : aucun de ses fichiers n'a pu être écrit :" +
                                    failures);
      return;
    }
    ThemeCreated = true;
    store_.ThemePath = theme_path;
    if (!failures.empty()) {
      ShowThemeError(platform_, "Le thème est créé, mais ces fichiers n'ont pas pu être écrits :" +
                                    failures);
    }
    dialog.Dismiss(DID_OK);
  }

  Platform& platform_;
  Files& files_;
  ThemeStore& store_;
  const std::string folder_;  // absolute
};

}  // namespace

bool CreateTheme(Platform& platform, Files& files, ThemeStore& store) {
  ThemeCreation creation(platform, files, store);
  platform.RunDialog(CreateThemeDialog, creation);
  return creation.ThemeCreated;
}

}  // namespace vemo
