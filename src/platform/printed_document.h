// A document to print, as the program describes it: pages of headings, texts, tables and
// pictures, which the platform lays out on sheets (printed_pages.h) and writes as PDF.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vemo {

class PresentationSpace;

// One block of a page, laid out under the one before across the sheet's width.
struct PrintedBlock {
  enum class Kind {
    Heading,  // `text` in a larger bold face
    Text,     // `text`, wrapped; a line end starts a new line
    Table,    // `headers` and `rows`, framed cell by cell; a cell left empty is a box to
              // fill in by hand, as tall as `row_lines` lines; a table longer than the
              // sheet goes on over the next, its headers again on top
    Picture,  // `width` x `height` of the program's pixels painted by `paint` through a
              // presentation space, a pixel printed as a screen's (1/96 inch) where the
              // sheet holds it, smaller where it does not
  };
  Kind kind = Kind::Text;
  std::string text{};
  std::vector<std::string> headers{};
  std::vector<std::vector<std::string>> rows{};
  int row_lines = 1;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::function<void(PresentationSpace&)> paint{};
};

// Each page starts on a new sheet; one longer than a sheet goes on over the next.
struct PrintedPage {
  std::vector<PrintedBlock> blocks{};
};

struct PrintedDocument {
  std::string title;  // the PDF's title
  std::vector<PrintedPage> pages{};
};

}  // namespace vemo
