// The four status lines at the top of the main window, through which every layer reports.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vemo {

class Platform;

// A text argument of SetStatusLines: a text, or NoLine to leave the line as it is.
struct StatusText {
  StatusText() = default;  // no line
  StatusText(std::string_view text) : given(true), text(text) {}  // NOLINT: texts convert
  StatusText(const std::string& text) : given(true), text(text) {}  // NOLINT
  StatusText(const char* text) : given(text != nullptr), text(text ? text : "") {}  // NOLINT
  bool given = false;
  std::string_view text;
};
inline const StatusText NoLine{};

class StatusPanel {
 public:
  // Every line holds at most this many bytes of UTF-8 text; longer texts are cut at a
  // character boundary (the texts the program builds stay far below it).
  static constexpr std::size_t LineCapacity = 8191;

  explicit StatusPanel(Platform& client_window) : ClientWindow(&client_window) {}

  // Copies each given text into its line, its control characters shown as visible
  // marks (VisibleText), leaves the others, then asks for a repaint
  // of the whole client window. Four NoLine arguments are a pure repaint request.
  void SetStatusLines(StatusText line1, StatusText line2, StatusText line3, StatusText line4);
  void Repaint() { SetStatusLines(NoLine, NoLine, NoLine, NoLine); }

  // Lines and colours are numbered 1..4.
  std::string_view Line(int k) const { return {Lines[k - 1].data(), Lengths[k - 1]}; }
  Colour& ColourOf(int k) { return StatusColours[k - 1]; }
  Colour ColourOf(int k) const { return StatusColours[k - 1]; }
  void SetColours(Colour c1, Colour c2, Colour c3, Colour c4) { StatusColours = {c1, c2, c3, c4}; }

  // A report of something refused or wrong, on all four lines so that nothing of an
  // earlier message stays beneath it: what and why in red, then the detail and what
  // it leaves, in the neutral colour.
  void ShowFault(StatusText what, StatusText why, StatusText detail, StatusText outcome) {
    SetColours(CLR_RED, CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL);
    SetStatusLines(what, why, detail, outcome);
  }

  Platform* ClientWindow;
  std::array<Colour, 4> StatusColours{0, 0, 0, 0};

 private:
  std::array<std::array<char, LineCapacity + 1>, 4> Lines{};
  std::array<std::size_t, 4> Lengths{};
};

}  // namespace vemo
