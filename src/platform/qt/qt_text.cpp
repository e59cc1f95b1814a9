// The mnemonic conversions of qt_text.h.
#include "platform/qt/qt_text.h"

namespace vemo::qt {

// "R&D ~Open" becomes "R&&D &Open"; with the two replacements swapped, the new marker would be
// doubled too and show as a plain "&".
QString WithMnemonic(std::string_view text) {
  QString converted = ToQString(text);
  converted.replace(u'&', QStringLiteral("&&"));
  converted.replace(u'~', u'&');
  return converted;
}

QString WithoutMnemonic(std::string_view text) {
  QString converted = ToQString(text);
  converted.remove(u'~');
  return converted;
}

std::string FromMnemonic(const QString& text) {
  QString converted;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      // A pair is consumed whole, so "&&" yields one "&"; a single one, even at the very end,
      // becomes "~".
      converted += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      converted += u'&';
      ++i;
    } else {
      converted += u'~';
    }
  }
  return ToUtf8(converted);
}

}  // namespace vemo::qt
