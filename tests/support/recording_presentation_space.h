// A presentation space that records what is drawn, for exact checks of positions,
// colours and texts.
#pragma once

#include <string>
#include <vector>

#include "platform/presentation_space.h"

namespace vemo::test {

// Keeps each drawing call as a plain value in one list per kind, in call order. The space holds
// colour, position and character width as state, and copies them into a record when a line or text
// is drawn.
struct DrawnFill {
  Rect area;
  Colour colour;
};
struct DrawnLine {
  Point from, to;
  Colour colour;
};
struct DrawnText {
  Point at;
  std::string text;
  Colour colour;
  bool upwards = false;  // drawn with CharStringUp
  std::int32_t char_width = 0;  // 0: the default box's characters
};

class RecordingPresentationSpace final : public PresentationSpace {
 public:
  explicit RecordingPresentationSpace(Rect window = {0, 0, 640, 346}, CharBox box = {12, 16})
      : window_(window), box_(box) {}

  std::vector<DrawnFill> fills;
  std::vector<DrawnLine> lines;
  std::vector<DrawnText> texts;
  // Mutable so that the const QueryDefCharBox can count its calls.
  mutable int char_box_queries = 0;

  // Texts joined in drawing order, for quick checks of content.
  std::vector<std::string> TextStrings() const {
    std::vector<std::string> out;
    for (const DrawnText& t : texts) out.push_back(t.text);
    return out;
  }

  Rect WindowRect() const override { return window_; }
  // Takes its own colour and leaves the current one alone.
  void FillRect(const Rect& area, Colour colour) override { fills.push_back({area, colour}); }
  void SetColor(Colour colour) override { colour_ = colour; }
  void SetCurrentPosition(Point at) override { position_ = at; }
  // Moves the current position to the end of the line, so calls chain: from a, Line(b) then
  // Line(c) record a to b and b to c.
  void Line(Point to) override {
    lines.push_back({position_, to, colour_});
    position_ = to;
  }
  // Copies the text, as the view may not outlive the call. The current position is neither used
  // nor moved.
  void CharStringAt(Point at, std::string_view text) override {
    texts.push_back({at, std::string(text), colour_, false, char_width_});
  }
  void CharStringUp(Point at, std::string_view text) override {
    texts.push_back({at, std::string(text), colour_, true, char_width_});
  }
  CharBox QueryDefCharBox() const override {
    ++char_box_queries;
    return box_;
  }
  void SetCharWidth(std::int32_t width) override { char_width_ = width; }

 private:
  Rect window_;
  CharBox box_;
  Colour colour_ = CLR_NEUTRAL;
  std::int32_t char_width_ = 0;
  Point position_;
};

}  // namespace vemo::test
