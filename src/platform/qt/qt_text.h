// Text at the boundary with Qt: the program's UTF-8 strings, and its "~" mnemonics.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vemo::qt {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// "~" marks the mnemonic letter in the program's texts; Qt marks it with "&", so a
// literal "&" is doubled first.
QString WithMnemonic(std::string_view text);
// The same text with the mnemonic marker dropped, for widgets that show no mnemonic.
QString WithoutMnemonic(std::string_view text);
// Back from Qt's marker to the program's.
std::string FromMnemonic(const QString& text);

}  // namespace vemo::qt
