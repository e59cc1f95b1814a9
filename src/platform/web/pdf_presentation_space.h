// A presentation space that draws a picture as a PDF sheet's vector operators: the
// program's coordinates (origin bottom-left, y up) are already the sheet's, scaled and
// moved to where the layout puts the picture.
#pragma once

#include <string>

#include "platform/presentation_space.h"

namespace vemo::web {

class PdfPresentationSpace final : public PresentationSpace {
 public:
  // A `width` x `height` picture whose texts are laid out in `box`; its operators go to
  // the end of `content`, which must outlive it, within the picture's own clip.
  PdfPresentationSpace(std::string& content, std::int32_t width, std::int32_t height, CharBox box);
  ~PdfPresentationSpace() override;
  PdfPresentationSpace(const PdfPresentationSpace&) = delete;
  PdfPresentationSpace& operator=(const PdfPresentationSpace&) = delete;

  Rect WindowRect() const override { return {0, 0, width_, height_}; }
  void FillRect(const Rect& area, Colour colour) override;
  void SetColor(Colour colour) override { colour_ = colour; }
  void SetCurrentPosition(Point at) override { position_ = at; }
  void Line(Point to) override;
  void CharStringAt(Point at, std::string_view text) override;
  void CharStringUp(Point at, std::string_view text) override;
  CharBox QueryDefCharBox() const override { return box_; }
  void SetCharWidth(std::int32_t width) override;

 private:
  void Text(Point at, std::string_view text, bool up);

  std::string& content_;
  std::int32_t width_;
  std::int32_t height_;
  CharBox box_;
  double points_;  // the monospaced font's size, in the picture's pixels
  Colour colour_ = CLR_NEUTRAL;
  Point position_;
};

}  // namespace vemo::web
