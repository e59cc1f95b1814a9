// A document's blocks laid out down sheets measured by a simple typewriter: every item
// within its sheet, long tables with their headers on each sheet, headings kept with what
// follows, pictures where they fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/printed_pages.h"

namespace vemo {
namespace {

// Sheets of 120 x 200 units; a character one unit wide, a line 10 high (a heading's 20),
// words wrapped at spaces; a screen's pixel half a unit.
class Typewriter final : public PrintedMeasures {
 public:
  double Width() const override { return 120; }
  double Height() const override { return 200; }
  double Points(double points) const override { return points; }
  double Placed(double length) const override { return length; }
  double Pixel() const override { return 0.5; }
  double TextWidth(std::string_view text, PrintedFace) const override { return static_cast<double>(text.size()); }
  double LineHeight(PrintedFace face) const override { return face == PrintedFace::Heading ? 20 : 10; }
  double TextHeight(std::string_view text, PrintedFace face, double width) const override {
    return static_cast<double>(Lines(text, face, width).size()) * LineHeight(face);
  }
  std::vector<std::string> Lines(std::string_view text, PrintedFace, double width) const override {
    std::vector<std::string> lines;
    std::istringstream paragraphs{std::string(text)};
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
      std::istringstream words(paragraph);
      std::string line;
      for (std::string word; words >> word;) {
        if (!line.empty() && static_cast<double>(line.size() + 1 + word.size()) > width) {
          lines.push_back(line);
          line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
      }
      lines.push_back(line);
    }
    return lines;
  }
};

PrintedBlock Heading(std::string text) { return {.kind = PrintedBlock::Kind::Heading, .text = std::move(text)}; }
PrintedBlock Text(std::string text) { return {.kind = PrintedBlock::Kind::Text, .text = std::move(text)}; }
PrintedBlock Picture(std::int32_t width, std::int32_t height) {
  return {.kind = PrintedBlock::Kind::Picture, .width = width, .height = height, .paint = [](PresentationSpace&) {}};
}
PrintedBlock Table(int rows) {
  PrintedBlock table{.kind = PrintedBlock::Kind::Table, .headers = {"n", "exemple", "cycle"}, .row_lines = 2};
  for (int r = 1; r <= rows; ++r) table.rows.push_back({std::to_string(r), "ex " + std::to_string(r), ""});
  return table;
}
// Ten one-line texts: 160 units down the first sheet, gaps included.
std::vector<PrintedBlock> Filler() {
  std::vector<PrintedBlock> blocks;
  for (int k = 0; k < 10; ++k) blocks.push_back(Text("ligne " + std::to_string(k)));
  return blocks;
}

PrintedDocument Page(std::vector<PrintedBlock> blocks) { return {.title = "essai", .pages = {{std::move(blocks)}}}; }

// `document`'s sheets, each of its items within its sheet.
std::vector<PrintedSheet> Laid(const PrintedDocument& document) {
  std::vector<PrintedSheet> sheets = PrintedPages(document, Typewriter());
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    for (const PrintedItem& item : sheets[s].items) {
      EXPECT_GE(item.box.y, 0) << "sheet " << s;
      EXPECT_LE(item.box.y + item.box.height, 200) << "sheet " << s;
      EXPECT_LE(item.box.x + item.box.width, 120 + 1e-9) << "sheet " << s;
    }
  }
  return sheets;
}

std::vector<std::string> Texts(const PrintedItem& row) {
  std::vector<std::string> texts;
  for (const PrintedCell& cell : row.cells) texts.push_back(cell.text.value_or("(none)"));
  return texts;
}

TEST(PrintedPages, LongTable_GoesOnOverSheets_ItsHeadersOnTopOfEach) {
  const PrintedDocument document = Page({Table(30)});
  const std::vector<PrintedSheet> sheets = Laid(document);
  ASSERT_GE(sheets.size(), 3u);
  std::vector<std::string> numbers;
  for (const PrintedSheet& sheet : sheets) {
    ASSERT_FALSE(sheet.items.empty());
    EXPECT_EQ(sheet.items.front().face, PrintedFace::Header);
    EXPECT_EQ(Texts(sheet.items.front()), (std::vector<std::string>{"n", "exemple", "cycle"}));
    EXPECT_EQ(sheet.items.front().box.y, 0);
    for (std::size_t k = 1; k < sheet.items.size(); ++k) {
      const PrintedItem& row = sheet.items[k];
      EXPECT_EQ(row.face, PrintedFace::Cell);
      // Two lines high for a count written by hand, and each under the one before.
      EXPECT_EQ(row.box.height, 2 * 10 + 2 * 2.5);
      EXPECT_EQ(row.box.y, sheet.items[k - 1].box.y + sheet.items[k - 1].box.height);
      numbers.push_back(Texts(row).front());
    }
  }
  std::vector<std::string> expected;
  for (int r = 1; r <= 30; ++r) expected.push_back(std::to_string(r));
  EXPECT_EQ(numbers, expected);
}

TEST(PrintedPages, Columns_TakeTheirTextsWidthAndNeverMoreThanTheSheet) {
  const auto widths = [](const PrintedBlock& table) {
    const PrintedDocument document = Page({table});
    const std::vector<PrintedSheet> sheets = Laid(document);
    std::vector<double> widths;
    for (const PrintedCell& cell : sheets.front().items.front().cells) widths.push_back(cell.frame.width);
    return widths;
  };
  // Each its widest text, twice the padding and a point; the boxes to fill in share the
  // rest of the sheet.
  EXPECT_EQ(widths(Table(2)), (std::vector<double>{1 + 6, 7 + 6, 120 - 7 - 13}));
  PrintedBlock counted = Table(2);
  for (auto& row : counted.rows) row.back() = "3";
  EXPECT_EQ(widths(counted), (std::vector<double>{7, 13, 5 + 6}));
  // Too wide, the widest gives up the difference; where that is not enough, all alike.
  PrintedBlock wide = Table(1);
  wide.rows[0][1] = std::string(200, 'w');
  EXPECT_EQ(widths(wide), (std::vector<double>{7, 120 - 7 - 34, 34}));
  PrintedBlock wider = wide;
  wider.headers = {std::string(100, 'a'), std::string(100, 'b'), "cycle"};
  const std::vector<double> narrowed = widths(wider);
  ASSERT_EQ(narrowed.size(), 3u);
  EXPECT_NEAR(narrowed[0] + narrowed[1] + narrowed[2], 120, 1e-9);
  EXPECT_NEAR(narrowed[0] / narrowed[2], 106.0 / 34, 1e-9);
}

// Whatever follows a heading, the heading stands on the sheet of its beginning, right
// above it: the section on the next sheet where that holds it, else as much as fits.
TEST(PrintedPages, Heading_IsNeverLeftAloneAtASheetsFoot) {
  std::string lines;
  for (int k = 1; k <= 30; ++k) lines += "ligne " + std::to_string(k) + "\n";
  const struct {
    const char* name;
    PrintedBlock after;
    std::size_t sheet;  // where the heading goes
  } cases[] = {
      {"a picture that the sheet's foot does not hold", Picture(100, 100), 1},
      {"a table longer than a sheet", Table(30), 1},
      {"a text longer than a sheet, whose first line fits", Text(lines), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PrintedBlock> blocks = Filler();
    blocks.push_back(Heading("Titre"));
    blocks.push_back(c.after);
    const PrintedDocument document = Page(std::move(blocks));
    const std::vector<PrintedSheet> sheets = Laid(document);
    ASSERT_GT(sheets.size(), c.sheet);
    const std::vector<PrintedItem>& items = sheets[c.sheet].items;
    const auto heading = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.text == "Titre"; });
    ASSERT_NE(heading, items.end());
    EXPECT_EQ(heading->box.y, c.sheet == 0 ? 160 : 0);
    ASSERT_NE(heading + 1, items.end());
    EXPECT_EQ(heading[1].box.y, heading->box.y + 20 + 6);
  }
}

TEST(PrintedPages, LongText_StartsWhereItIsAndGoesOnOverSheetsLineByLine) {
  std::string text;
  std::vector<std::string> expected;
  for (int k = 1; k <= 30; ++k) {
    expected.push_back("ligne " + std::to_string(k));
    text += (k > 1 ? "\n" : "") + expected.back();
  }
  const PrintedDocument document = Page({Text("avant"), Text(text)});
  const std::vector<PrintedSheet> sheets = Laid(document);
  ASSERT_EQ(sheets.size(), 2u);
  ASSERT_EQ(sheets[0].items.size(), 2u);
  EXPECT_EQ(sheets[0].items[1].box.y, 10 + 6);
  std::vector<std::string> shown;
  for (const PrintedSheet& sheet : sheets) {
    for (const PrintedItem& item : sheet.items) {
      for (const std::string& line : Typewriter().Lines(item.text, item.face, 120)) shown.push_back(line);
    }
  }
  shown.erase(shown.begin());
  EXPECT_EQ(shown, expected);
}

// A picture at a screen's pixel where the sheet holds it, smaller where not; on the next
// sheet where it does not fit under what is there.
TEST(PrintedPages, Picture_GoesWhereItFitsAtItsSizeOrSmaller) {
  const struct {
    std::int32_t width, height;
    std::size_t sheet;
    PrintedBox box;
    double scale;
  } cases[] = {
      {60, 60, 0, {0, 160, 30, 30}, 0.5},       // fits under the texts
      {100, 100, 1, {0, 0, 50, 50}, 0.5},       // taller than what is left
      {200, 1000, 1, {0, 0, 40, 200}, 0.2},     // taller than a sheet
      {480, 100, 0, {0, 160, 120, 25}, 0.25},   // wider than a sheet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::vector<PrintedBlock> blocks = Filler();
    blocks.push_back(Picture(c.width, c.height));
    const PrintedDocument document = Page(std::move(blocks));
    const std::vector<PrintedSheet> sheets = Laid(document);
    ASSERT_EQ(sheets.size(), c.sheet + 1);
    const PrintedItem& picture = sheets.back().items.back();
    ASSERT_EQ(picture.kind, PrintedItem::Kind::Picture);
    EXPECT_EQ(picture.picture, &document.pages[0].blocks.back());
    EXPECT_EQ(std::vector<double>({picture.box.x, picture.box.y, picture.box.width, picture.box.height}),
              std::vector<double>({c.box.x, c.box.y, c.box.width, c.box.height}));
    EXPECT_DOUBLE_EQ(picture.scale, c.scale);
  }
}

}  // namespace
}  // namespace vemo
