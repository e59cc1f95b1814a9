// The description editor on an arbitrary description file: plain text (no NUL) is offered
// for conversion, Non keeping it, Oui making it a description that opens, its original
// kept beside it; a stored length outside 0..65535, or a text too long to be saved again,
// is refused with a message and the file kept; otherwise saving the text shown unchanged
// writes the stored text up to its first NUL back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/description/description_dialog.h"
#include "dialogs/description/description_items.h"
#include "fuzz_check.h"
#include "fuzz_folder.h"
#include "fuzz_platform.h"
#include "platform/files.h"
#include "theme/description_file.h"
#include "theme/edit_text.h"
#include "theme/theme_store.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vemo::fuzz::ScratchFolder folder;
  const std::string file(reinterpret_cast<const char*>(data), size);
  vemo::ThemeStore store;
  store.ThemePath = folder.File("THEME");
  std::ofstream(store.ThemePath, std::ios::binary | std::ios::trunc)
      .write(file.data(), static_cast<std::streamsize>(file.size()));

  std::int32_t length = 0;
  if (file.size() >= 4) {
    const unsigned char header[4] = {static_cast<unsigned char>(file[0]), static_cast<unsigned char>(file[1]),
                                     static_cast<unsigned char>(file[2]), static_cast<unsigned char>(file[3])};
    length = vemo::DescriptionLength(header);
  }
  vemo::fuzz::FuzzPlatform platform;
  platform.shown_item = vemo::DescriptionControl;
  vemo::EditDescription(platform, vemo::SystemFiles(), store);
  if (!file.empty() && file.find('\0') == std::string::npos) {
    // Declined, or what stops the conversion reported: nothing opens, nothing changes.
    FUZZ_REQUIRE(platform.dialogs_run == 0 && platform.message_boxes == 1);
    FUZZ_REQUIRE(Read(store.ThemePath) == file);
    platform.message_box_answer = vemo::MBID_YES;
    vemo::EditDescription(platform, vemo::SystemFiles(), store);
    const std::string original = store.ThemePath + ".orig";
    if (platform.dialogs_run == 0) {
      FUZZ_REQUIRE(platform.message_boxes == 2 && Read(store.ThemePath) == file && !std::filesystem::exists(original));
      return 0;
    }
    // Converted, then saved unchanged: a description whose length counts its text and NUL.
    const std::string converted = Read(store.ThemePath);
    FUZZ_REQUIRE(Read(original) == file);
    std::filesystem::remove(original);
    FUZZ_REQUIRE(converted.size() >= 5 && converted.back() == '\0');
    FUZZ_REQUIRE(converted.substr(0, 4) == vemo::DescriptionHeader(static_cast<std::int32_t>(converted.size() - 4)));
    return 0;
  }
  // A file shorter than its length shows what could be read.
  const std::string stored =
      file.size() >= 4 && length >= 0 ? file.substr(4, static_cast<std::size_t>(length)) : "";
  const std::string text = stored.substr(0, stored.find('\0'));
  if (length < 0 || length > static_cast<std::int32_t>(vemo::MaxEditBytes) ||
      file.size() > 4 + vemo::MaxEditBytes || text.size() > vemo::MaxEditTextBytes) {
    FUZZ_REQUIRE(platform.dialogs_run == 0 && platform.message_boxes == 1);
    FUZZ_REQUIRE(Read(store.ThemePath) == file);
    return 0;
  }

  // Saved unchanged, the text is written back byte for byte, lone line ends included.
  FUZZ_REQUIRE(platform.dialogs_run == 1 && platform.message_boxes == 0);
  FUZZ_REQUIRE(Read(store.ThemePath) ==
          vemo::DescriptionHeader(static_cast<std::int32_t>(text.size() + 1)) + text + '\0');

  // Opened again, the saved file shows the same text and saves to the same bytes.
  const std::string first_save = Read(store.ThemePath);
  const std::string first_shown = platform.shown;
  vemo::EditDescription(platform, vemo::SystemFiles(), store);
  FUZZ_REQUIRE(platform.dialogs_run == 2 && platform.message_boxes == 0);
  FUZZ_REQUIRE(platform.shown == first_shown);
  FUZZ_REQUIRE(Read(store.ThemePath) == first_save);
  return 0;
}
