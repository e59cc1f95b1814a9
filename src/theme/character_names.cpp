// The characters named in messages about text a theme file cannot hold.
#include "theme/character_names.h"

#include <cstdio>
#include <iterator>

#include "platform/utf8.h"

namespace vemo {
namespace {

// Turns a code point into the words a French message uses for it. Both public functions look the
// character up in one constant table: CharacterName builds the code point, the name and, for a
// visible character, the character itself, while QuotedOrNamed puts a text between « » unless it
// is a single character the table marks as invisible. A character without a row still gets its
// code point, so a lookup that finds nothing is an ordinary case.
struct NamedCharacter {
  char32_t CodePoint;
  std::string_view Name;
  bool Visible;  // shown between « » after its name
};
// Spaces, marks and signs that word processors put in French text; kept in code point
// order.
constexpr NamedCharacter Names[] = {
    {0x0000, "caractère nul", false},
    {0x00A0, "espace insécable", false},
    {0x0178, "Y majuscule tréma", true},
    {0x0300, "accent grave séparé de sa lettre", false},
    {0x0301, "accent aigu séparé de sa lettre", false},
    {0x0302, "accent circonflexe séparé de sa lettre", false},
    {0x0308, "tréma séparé de sa lettre", false},
    {0x0327, "cédille séparée de sa lettre", false},
    {0x2009, "espace fine", false},
    {0x200B, "espace sans chasse", false},
    {0x2011, "trait d'union insécable", true},
    {0x2022, "puce", true},
    {0x202F, "espace fine insécable", false},
    {0x2039, "guillemet simple ouvrant", true},
    {0x203A, "guillemet simple fermant", true},
    {0x20AC, "symbole euro", true},
    {0x2122, "symbole marque de commerce", true},
    {0x2190, "flèche vers la gauche", true},
    {0x2191, "flèche vers le haut", true},
    {0x2192, "flèche vers la droite", true},
    {0x2193, "flèche vers le bas", true},
    {0x21D2, "double flèche vers la droite", true},
    {0x2212, "signe moins", true},
    {0x2260, "signe différent de", true},
    {0x2264, "signe inférieur ou égal", true},
    {0x2265, "signe supérieur ou égal", true},
    {0xFEFF, "indicateur d'ordre des octets", false},
};

// Scans row by row, so the search does not depend on the table's order. The pointer leads into the
// constant table and stays valid; null means no row.
const NamedCharacter* Find(char32_t cp) {
  for (const NamedCharacter& named : Names) {
    if (named.CodePoint == cp) return &named;
  }
  return nullptr;
}

// Pads to four hexadecimal digits and grows beyond: 0xA0 gives "U+00A0", 0x1F431 gives "U+1F431".
std::string CodePoint(char32_t cp) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned>(cp));
  return digits;
}

}  // namespace

std::string CharacterName(char32_t cp) {
  const NamedCharacter* named = Find(cp);
  if (!named) return "caractère " + CodePoint(cp);
  std::string text = CodePoint(cp) + " " + std::string(named->Name);
  if (named->Visible) {
    char bytes[4];
    // EncodeUtf8 adds no NUL, so its returned length tells append how many of the four bytes to
    // take.
    text.append(" « ").append(bytes, EncodeUtf8(cp, bytes)).append(" »");
  }
  return text;
}

std::string QuotedOrNamed(std::string_view text) {
  char32_t cp = 0;
  // A decoded length equal to the whole size means exactly one character: U+202F is three bytes
  // and decodes as three.
  if (!text.empty() && DecodeUtf8(text, 0, cp) == text.size()) {
    if (const NamedCharacter* named = Find(cp); named && !named->Visible) return CharacterName(cp);
  }
  return "« " + std::string(text) + " »";
}

}  // namespace vemo
