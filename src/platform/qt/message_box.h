// The program's message boxes over QMessageBox: its texts, icon and button set.
#pragma once

#include <cstdint>
#include <string_view>

class QWidget;

namespace vemo::qt {

// Runs the box modally over `owner` and returns the MBID_ value of the answer;
// Escape and the close box answer Cancel, or No in a Yes/No box. Its text, icon and
// buttons are drawn `zoom` times their size (1 is the program's own).
int RunMessageBox(QWidget* owner, std::string_view text, std::string_view title,
                  std::uint32_t style, double zoom);

}  // namespace vemo::qt
