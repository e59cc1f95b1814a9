// The picture's drawing as PDF operators, in the page's colours.
#include "platform/web/pdf_presentation_space.h"

#include <algorithm>

#include "platform/colour_table.h"
#include "platform/web/canvas_presentation_space.h"
#include "platform/web/pdf_file.h"

namespace vemo::web {
namespace {

// The program spaces its characters a box's width / 1.62 apart (as the canvas does); the
// monospaced font's advance is 0.6 of its size, and its size fits the box's height.
constexpr double BoxPerCharacter = 1.62;
constexpr double MonoAdvance = 0.6;
constexpr double HeightPerSize = 0.85;

// The fill or stroke colour operator of `colour`, in the standard colours pictures keep.
std::string ColourOperator(Colour colour, const char* op) {
  const Rgb rgb = StandardRgb(colour);
  std::string text;
  for (const int channel : {rgb.red, rgb.green, rgb.blue}) text += PdfNumber(channel / 255.0) + " ";
  return text + op + "\n";
}

}  // namespace

PdfPresentationSpace::PdfPresentationSpace(std::string& content, std::int32_t width, std::int32_t height, CharBox box)
    : content_(content), width_(width), height_(height), box_(box) {
  SetCharWidth(0);
  content_ += "q 0 0 " + PdfNumber(width) + " " + PdfNumber(height) + " re W n 1 w\n";
}

PdfPresentationSpace::~PdfPresentationSpace() { content_ += "Q\n"; }

void PdfPresentationSpace::FillRect(const Rect& area, Colour colour) {
  content_ += ColourOperator(colour, "rg") + PdfNumber(area.left) + " " + PdfNumber(area.bottom) + " " +
              PdfNumber(area.right - area.left) + " " + PdfNumber(area.top - area.bottom) + " re f\n";
}

// Through the pixels' centres, as the canvas draws its lines.
void PdfPresentationSpace::Line(Point to) {
  content_ += ColourOperator(colour_, "RG") + PdfNumber(position_.x + 0.5) + " " + PdfNumber(position_.y + 0.5) +
              " m " + PdfNumber(to.x + 0.5) + " " + PdfNumber(to.y + 0.5) + " l S\n";
  position_ = to;
}

void PdfPresentationSpace::CharStringAt(Point at, std::string_view text) { Text(at, text, false); }

void PdfPresentationSpace::CharStringUp(Point at, std::string_view text) { Text(at, text, true); }

void PdfPresentationSpace::SetCharWidth(std::int32_t width) {
  const double advance = box_.width / BoxPerCharacter;
  const double points = std::min(advance / MonoAdvance, box_.height * HeightPerSize);
  points_ = width > 0 ? std::min(points, width / MonoAdvance) : points;
}

// The canvas puts the text's start on the top left corner of the pixel at `at`.
void PdfPresentationSpace::Text(Point at, std::string_view text, bool up) {
  const std::string x = PdfNumber(at.x);
  const std::string y = PdfNumber(at.y + 1);
  content_ += ColourOperator(colour_, "rg") + "BT " + PdfFontOperator(PdfFont::Mono, points_) +
              (up ? " 0 1 -1 0 " : " 1 0 0 1 ") + x + " " + y + " Tm (" + PdfText(text) + ") Tj ET\n";
}

}  // namespace vemo::web
