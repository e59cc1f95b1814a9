// The worksheet's content: the sheet the pupils fill in and the answers page, from the
// theme, the cycle table and the weights the program holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/app_fixture.h"
#include "resources/ids.h"
#include "support/recording_presentation_space.h"
#include "view/hinton_diagram.h"
#include "view/list_examples.h"
#include "view/worksheet.h"

namespace vemo::test {
namespace {

class WorksheetTest : public AppFixture {
 protected:
  PrintedDocument Sheet() {
    NetworkState scratch;
    return Worksheet(program->theme, program->cycles, program->network,
                     ExampleTexts(program->theme, ListsTable, scratch), {12, 16});
  }
  static std::vector<const PrintedBlock*> Blocks(const PrintedPage& page, PrintedBlock::Kind kind) {
    std::vector<const PrintedBlock*> found;
    for (const PrintedBlock& block : page.blocks) {
      if (block.kind == kind) found.push_back(&block);
    }
    return found;
  }
  static bool HasText(const PrintedPage& page, const std::string& text) {
    return std::ranges::any_of(page.blocks, [&text](const PrintedBlock& b) { return b.text == text; });
  }
};

TEST_F(WorksheetTest, BeforeLearning_TheSheetToFillIn_AndAnswersThatWaitForF9) {
  LoadSmallTheme();
  const PrintedDocument document = Sheet();
  ASSERT_EQ(document.pages.size(), 2u);
  const PrintedPage& sheet = document.pages[0];
  EXPECT_TRUE(HasText(sheet, "Vemo — fiche d'exercices : thème ANIMAUX"));
  EXPECT_TRUE(HasText(sheet, "CHAT ; CHIEN ; POISSON ; FIN"));
  const auto tables = Blocks(sheet, PrintedBlock::Kind::Table);
  ASSERT_EQ(tables.size(), 2u);
  // The examples, named by their symbols.
  EXPECT_EQ(tables[0]->headers, (std::vector<std::string>{"n°", "exemple"}));
  EXPECT_EQ(tables[0]->rows, (std::vector<std::vector<std::string>>{{"1", "CHAT CHIEN"}, {"2", "POISSON"}}));
  // Every cycle the learning may reach, each a box two lines high to write in.
  ASSERT_EQ(tables[1]->headers.size(), 2u + MaxCycles);
  EXPECT_EQ(tables[1]->headers.back(), "cycle 10");
  EXPECT_EQ(tables[1]->row_lines, 2);
  ASSERT_EQ(tables[1]->rows.size(), 2u);
  for (const auto& row : tables[1]->rows) {
    EXPECT_TRUE(std::all_of(row.begin() + 2, row.end(), [](const std::string& cell) { return cell.empty(); }));
  }
  const PrintedPage& answers = document.pages[1];
  EXPECT_TRUE(HasText(answers, "Corrigé — thème ANIMAUX"));
  EXPECT_TRUE(Blocks(answers, PrintedBlock::Kind::Table).empty());
  EXPECT_TRUE(Blocks(answers, PrintedBlock::Kind::Picture).empty());
  EXPECT_NE(answers.blocks.back().text.find("(F9)"), std::string::npos);
}

TEST_F(WorksheetTest, AfterLearning_TheAnswersHoldTheCountsAndPicturesForABlackAndWhiteCopy) {
  LoadSmallTheme();
  window.Command(CmdLearn);
  const PrintedDocument document = Sheet();
  // The sheet's boxes stay empty: the counts are the answers.
  for (const auto& row : Blocks(document.pages[0], PrintedBlock::Kind::Table)[1]->rows) {
    EXPECT_TRUE(std::all_of(row.begin() + 2, row.end(), [](const std::string& cell) { return cell.empty(); }));
  }
  const PrintedPage& answers = document.pages[1];
  const auto tables = Blocks(answers, PrintedBlock::Kind::Table);
  ASSERT_EQ(tables.size(), 1u);
  // Learnt in one cycle: the answers have that cycle alone.
  EXPECT_EQ(tables[0]->headers, (std::vector<std::string>{"n°", "exemple", "cycle 1"}));
  EXPECT_EQ(tables[0]->rows, (std::vector<std::vector<std::string>>{
                                 {"1", "CHAT CHIEN", std::to_string(program->cycles.Cell(1, 0))},
                                 {"2", "POISSON", std::to_string(program->cycles.Cell(1, 1))}}));
  EXPECT_EQ(tables[0]->row_lines, 1);

  const auto pictures = Blocks(answers, PrintedBlock::Kind::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  std::vector<RecordingPresentationSpace> drawn;
  for (const PrintedBlock* picture : pictures) {
    drawn.emplace_back(Rect{0, 0, picture->width, picture->height});
    picture->paint(drawn.back());
  }
  // The chart: black on white, nothing a photocopy would lose.
  std::set<Colour> colours;
  for (const auto& f : drawn[0].fills) colours.insert(f.colour);
  for (const auto& l : drawn[0].lines) colours.insert(l.colour);
  for (const auto& t : drawn[0].texts) colours.insert(t.colour);
  EXPECT_EQ(colours, (std::set<Colour>{CLR_BLACK, CLR_WHITE}));
  // The diagram in its black-on-white design, as high contrast draws it.
  RecordingPresentationSpace high{Rect{0, 0, pictures[1]->width, pictures[1]->height}};
  DrawHintonDiagram(high, program->theme, program->network, 4, nullptr, DiagramStyle::HighContrast);
  ASSERT_EQ(drawn[1].fills.size(), high.fills.size());
  for (std::size_t k = 0; k < high.fills.size(); ++k) EXPECT_EQ(drawn[1].fills[k].colour, high.fills[k].colour);
  EXPECT_EQ(drawn[1].TextStrings(), high.TextStrings());
}

}  // namespace
}  // namespace vemo::test
