// Drawing into a window in the program's own coordinates (see geometry.h).
#pragma once

#include <string_view>

#include "platform/geometry.h"

namespace vemo {

class PresentationSpace {
 public:
  virtual ~PresentationSpace() = default;

  // The whole window (or dialog client) rectangle; left and bottom are 0.
  virtual Rect WindowRect() const = 0;
  virtual void FillRect(const Rect& area, Colour colour) = 0;
  virtual void SetColor(Colour colour) = 0;
  virtual void SetCurrentPosition(Point at) = 0;
  // A line in the current colour from the current position to `to`, which becomes current.
  virtual void Line(Point to) = 0;
  // UTF-8 text in the current colour, its baseline's left end at `at`.
  virtual void CharStringAt(Point at, std::string_view text) = 0;
  // The same text turned a quarter left, reading upwards from `at`, its baseline on x = at.x.
  virtual void CharStringUp(Point at, std::string_view text) = 0;
  // The default character box, whatever SetCharWidth chose.
  virtual CharBox QueryDefCharBox() const = 0;
  // Texts drawn from now on take `width` pixels a character, in a font narrow and low
  // enough for it; 0 returns to the default box's characters.
  virtual void SetCharWidth(std::int32_t width) = 0;
};

}  // namespace vemo
