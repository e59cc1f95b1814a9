// The description editor, dialog 905.
#include "theme/description_editor.h"

#include <cstdint>
#include <memory>
#include <new>
#include <unistd.h>

#include "platform/files.h"
#include "platform/platform.h"
#include "resources/templates.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/token_tables.h"

namespace vemo {
namespace {

// Edits a theme's description, a text stored behind a four-byte length. Open checks that length
// before using it to read, Init shows the bytes that were read, and OK rebuilds header, text and
// final NUL for the save. With no theme path the dialog still opens on an empty text, and OK then
// closes it without writing.
constexpr int DescriptionControl = 950;

// Keeps two sizes apart: EditLength is what the header says or will say, shown_ is how many bytes
// were really read. Init must use shown_, as the file may be shorter than its header claims.
class DescriptionEditor final : public DialogProc {
 public:
  DescriptionEditor(Platform& platform, Files& files) : platform_(platform), files_(files) {}

  // Reads the description into EditBuffer. A missing file, or no theme, gives an empty
  // text; a stored length outside 0..65535 is refused, so that no save writes a cut
  // copy over the file.
  bool Open(const std::string& theme_path) {
    WorkPath = theme_path;
    EditBuffer.reset(new (std::nothrow) char[EditBufferBytes]);
    if (!EditBuffer) {
      ShowThemeError(platform_, "mémoire insuffisante");
      return false;
    }
    EditLength = 0;
    long read = 0;
    if (!WorkPath.empty()) {
      const int fd = OpenForEditing(platform_, WorkPath);
      if (fd == -2) return false;
      if (fd >= 0) {
        unsigned char header[4];
        const long n = ReadUpTo(fd, reinterpret_cast<char*>(header), sizeof header);
        // A file too short to hold a header keeps the length 0 and opens as an empty text.
        if (n == sizeof header) EditLength = DescriptionLength(header);
        // This bounds the read below to the buffer. The length is signed, so header bytes FF FF FF
        // FF mean -1 and are refused too.
        if (EditLength < 0 || EditLength > static_cast<std::int32_t>(MaxEditBytes)) {
          ::close(fd);
          ShowThemeError(platform_, "Le fichier " + WorkPath + " n'est pas un descriptif valide " +
                                        "(longueur enregistrée " + std::to_string(EditLength) +
                                        ") : il n'est pas ouvert.");
          return false;
        }
        // Reading goes on from just after the header. A header read that failed is passed on as
        // -1, so both failures share one message.
        read = n < 0 ? -1 : ReadUpTo(fd, EditBuffer.get(), static_cast<std::size_t>(EditLength));
        ::close(fd);
        if (read < 0) {
          ShowThemeError(platform_, "Le fichier " + WorkPath + " ne peut pas être lu.");
          return false;
        }
      }
    }
    EditBuffer[read] = '\0';  // a file shorter than its length shows what could be read
    // With a stored length of 100 and only 60 bytes of text in the file, this is 60 while
    // EditLength stays 100.
    shown_ = static_cast<std::size_t>(read);
    return true;
  }

  void Init(DialogWindow& dialog) override {
    dialog.SetItemText(DescriptionControl, DecodeEditText({EditBuffer.get(), shown_}));
  }

  void Command(DialogWindow& dialog, int id) override {
    if (id == DID_CANCEL) {
      dialog.Dismiss(DID_CANCEL);
    } else if (id == DID_OK) {
      // The empty path is tested first, so Save never runs without a file to write. A failed save
      // leaves the dialog open.
      if (!WorkPath.empty() && !Save(dialog)) return;
      dialog.Dismiss(DID_OK);
    }
  }

  std::string WorkPath;
  std::unique_ptr<char[]> EditBuffer;
  std::int32_t EditLength = 0;  // the stored length on opening, the text + 1 on saving

 private:
  bool Save(DialogWindow& dialog) {
    std::string text;
    if (!EncodeEditText(platform_, dialog.ItemText(DescriptionControl), WorkPath, text)) return false;
    // The stored length counts the final NUL: "abc" gives 4, and the file is 8 bytes with its
    // header.
    EditLength = static_cast<std::int32_t>(text.size() + 1);
    const std::string bytes = DescriptionHeader(EditLength) + text + '\0';
    return SaveEditedFile(platform_, files_, WorkPath, bytes);
  }

  Platform& platform_;
  Files& files_;
  std::size_t shown_ = 0;
};

}  // namespace

void EditDescription(Platform& platform, Files& files, const ThemeStore& store) {
  DescriptionEditor editor(platform, files);
  if (editor.Open(store.ThemePath)) platform.RunDialog(DescriptionDialog, editor);
}

}  // namespace vemo
