// The canonical compositions of the accented letters code page 850 holds.
#include "theme/composed_letters.h"

#include <string_view>

namespace vemo {
namespace {

// Each combining mark, the letters it composes with and, in the same order, what each
// becomes.
struct Composition {
  char32_t Mark;
  std::string_view Letters;
  std::u32string_view Composed;
};
constexpr Composition Compositions[] = {
    {0x0300, "AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},
    {0x0301, "AEIOUYaeiouy", U"ÁÉÍÓÚÝáéíóúý"},
    {0x0302, "AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},
    {0x0303, "ANOano", U"ÃÑÕãñõ"},
    {0x0308, "AEIOUYaeiouy", U"ÄËÏÖÜŸäëïöüÿ"},
    {0x030A, "Aa", U"Åå"},
    {0x0327, "Cc", U"Çç"},
};

}  // namespace

char32_t ComposedLetter(char32_t letter, char32_t mark) {
  if (letter >= 0x80) return 0;
  for (const Composition& composition : Compositions) {
    if (composition.Mark != mark) continue;
    const std::size_t k = composition.Letters.find(static_cast<char>(letter));
    return k == std::string_view::npos ? 0 : composition.Composed[k];
  }
  return 0;
}

}  // namespace vemo
