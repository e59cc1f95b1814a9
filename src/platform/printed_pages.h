// A printed document laid out down sheets, whatever writes them: sections kept with their
// headings, tables carried over with their headers on top, pictures where they fit; each
// backend measures its texts and draws the items placed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printed_document.h"

namespace vemo {

// The faces of a document's texts: headings, texts, table cells and their headers.
enum class PrintedFace { Heading, Text, Cell, Header };

// Their sizes in points and weights, and the width of a table's rules.
constexpr double PrintedFacePoints(PrintedFace face) {
  switch (face) {
    case PrintedFace::Heading: return 14.0;
    case PrintedFace::Text: return 10.0;
    case PrintedFace::Cell:
    case PrintedFace::Header: return 9.0;
  }
  return 0;
}
constexpr bool PrintedFaceBold(PrintedFace face) { return face == PrintedFace::Heading || face == PrintedFace::Header; }
constexpr double PrintedRulePoints = 0.6;

// What a backend measures on its sheets, in a unit of its own (a point, a dot), the
// printable area's top left the origin and y down.
class PrintedMeasures {
 public:
  virtual ~PrintedMeasures() = default;
  // The printable area of a sheet.
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // `points` in the unit, as the backend rounds a fixed length.
  virtual double Points(double points) const = 0;
  // A length worked out as the backend places it: whole dots, say, cut down.
  virtual double Placed(double length) const = 0;
  // A screen's pixel, 1/96 inch, in the unit: a picture's pixel printed at its size.
  virtual double Pixel() const = 0;
  // `text` on one line.
  virtual double TextWidth(std::string_view text, PrintedFace face) const = 0;
  // A line's height, as `least` lines of a cell count it.
  virtual double LineHeight(PrintedFace face) const = 0;
  // `text` wrapped within `width`, a line end starting a new line: its height, and its
  // lines as the backend draws them.
  virtual double TextHeight(std::string_view text, PrintedFace face, double width) const = 0;
  virtual std::vector<std::string> Lines(std::string_view text, PrintedFace face, double width) const = 0;
};

struct PrintedBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// One of a table's cells: its frame, and its text wrapped within `inside`, if the row has one.
struct PrintedCell {
  PrintedBox frame{};
  PrintedBox inside{};
  std::optional<std::string> text{};
};

// Something to draw on a sheet, placed.
struct PrintedItem {
  enum class Kind {
    Text,     // `text` in `face`, wrapped within `box`'s width from its top
    Row,      // a table's row in `face`: `cells` side by side across `box`, each framed
    Picture,  // `picture` painted from `box`'s top left, `scale` units a pixel
  };
  Kind kind = Kind::Text;
  PrintedFace face = PrintedFace::Text;
  PrintedBox box{};
  std::string text{};
  std::vector<PrintedCell> cells{};
  const PrintedBlock* picture = nullptr;
  double scale = 0;
};

struct PrintedSheet {
  std::vector<PrintedItem> items{};
};

// `document`'s sheets, at least one, laid out with `measures`; a picture's item points into
// `document`, which must outlive the sheets.
std::vector<PrintedSheet> PrintedPages(const PrintedDocument& document, const PrintedMeasures& measures);

}  // namespace vemo
