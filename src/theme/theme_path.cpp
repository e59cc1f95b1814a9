// The limits a theme's name must keep.
#include "theme/theme_path.h"

#include <climits>
#include <cstdio>

#include "platform/utf8.h"
#include "theme/theme_store.h"

namespace vemo {
namespace {

// How much of a refused name a message shows: its start, never split inside a character.
std::string_view Shown(std::string_view name) {
  const std::string_view start = Utf8Prefix(name, 60);
  // Bytes that are not UTF-8 count as no character, so 60 characters can span more than 240 bytes;
  // this second cut bounds the excerpt in bytes too, leaving room in the caller's buffer for the
  // rest of the sentence.
  return start.substr(0, Utf8FittingLength(start, 240));
}

}  // namespace

bool ThemePathRefused(std::string_view path, char* reason, std::size_t size) {
  // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the last
  // component.
  const std::string_view last = path.substr(path.rfind('/') + 1);
  const char* what = "le nom du thème";
  std::string_view name = path;
  std::size_t limit = 0;
  const char* unit = "octets";
  if (Utf8CharacterCount(path) > MaxThemePathCharacters) {
    limit = MaxThemePathCharacters;
    unit = "caractères";
  } else if (path.size() > MaxThemePathBytes) {
    limit = MaxThemePathBytes;
  } else if (last.size() + ThemeSuffixBytes > NAME_MAX) {
    what = "le nom de fichier";
    name = last;
    limit = NAME_MAX - ThemeSuffixBytes;
  } else {
    return false;
  }
  const std::string_view shown = Shown(name);
  std::snprintf(reason, size, "%s %.*s%s dépasse %zu %s.", what, static_cast<int>(shown.size()), shown.data(),
                shown.size() < name.size() ? "…" : "", limit, unit);
  return true;
}

std::optional<std::string> ThemePathRefusal(std::string_view path) {
  char reason[512];
  if (!ThemePathRefused(path, reason, sizeof reason)) return std::nullopt;
  return std::string(reason);
}

}  // namespace vemo
