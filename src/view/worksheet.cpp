// The worksheet's pages: what the pupils fill in, then the answers.
#include "view/worksheet.h"

#include <algorithm>

#include "stats/cycle_chart.h"
#include "theme/theme_store.h"
#include "view/hinton_diagram.h"

namespace vemo {
namespace {

// The boxes a pupil writes a count in are two lines high.
constexpr int HandwritingLines = 2;

PrintedBlock Heading(std::string text) { return {.kind = PrintedBlock::Kind::Heading, .text = std::move(text)}; }
PrintedBlock Text(std::string text) { return {.kind = PrintedBlock::Kind::Text, .text = std::move(text)}; }

// Takes what follows the last '/' of the theme's path: "cours/ANIMAUX" gives "ANIMAUX". A path
// without a slash is returned whole, and an empty path gives an empty name.
std::string ThemeName(const ThemeStore& theme) {
  const std::string& path = theme.ThemePath;
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A row per example: its position, its symbols, then `cycles` cells, each the count
// recorded or, without `counts`, a box to fill in.
PrintedBlock CycleTableBlock(const CycleTable& table, const std::vector<std::string>& examples, int cycles,
                             bool counts) {
  PrintedBlock block{.kind = PrintedBlock::Kind::Table, .headers = {"n°", "exemple"}};
  for (int c = 1; c <= cycles; ++c) block.headers.push_back("cycle " + std::to_string(c));
  // Rows stop at MaxExamples even when more texts are given, which bounds the example index handed
  // to `table.Cell` below. That index counts from 0 while cycles count from 1, so printed row 1
  // reads Cell(c, 0).
  const int shown = std::min(static_cast<int>(examples.size()), MaxExamples);
  for (int e = 0; e < shown; ++e) {
    std::vector<std::string> row = {std::to_string(e + 1), examples[static_cast<std::size_t>(e)]};
    for (int c = 1; c <= cycles; ++c) {
      // Without `counts` the table is not consulted at all: the cell is taken as EmptyCell and
      // prints as an empty string. A recorded table's own empty cells print the same way, so a
      // cycle that an example did not go through stays blank instead of showing a number.
      const std::int32_t cell = counts ? table.Cell(c, e) : EmptyCell;
      row.push_back(cell == EmptyCell ? std::string() : std::to_string(cell));
    }
    block.rows.push_back(std::move(row));
  }
  // The taller rows are for writing by hand, so a table that already holds its counts, or one with
  // no cycle columns, keeps the block's default row height.
  if (!counts && cycles > 0) block.row_lines = HandwritingLines;
  return block;
}

// Joins the names of symbols 1 to `size`, with the separator put before each name but the first:
// three symbols give "A ; B ; C". A size of 0 gives an empty string.
std::string SymbolList(const ThemeStore& theme, int size) {
  std::string list;
  for (int k = 1; k <= size; ++k) {
    if (k > 1) list += " ; ";
    list += theme.SymbolName(k);
  }
  return list;
}

}  // namespace

PrintedDocument Worksheet(const ThemeStore& theme, const CycleTable& cycles, const NetworkState& net,
                          const std::vector<std::string>& example_texts, CharBox box) {
  const std::string name = ThemeName(theme);
  const int size = NetworkSize(theme);
  const int examples = static_cast<int>(example_texts.size());
  PrintedDocument document{.title = "Vemo — fiche d'exercices : " + name};

  PrintedPage sheet;
  sheet.blocks.push_back(Heading("Vemo — fiche d'exercices : thème " + name));
  sheet.blocks.push_back(Text("Nom : ______________________   Classe : __________   Date : __________"));
  sheet.blocks.push_back(Heading("Les symboles du thème (" + std::to_string(size) + ")"));
  sheet.blocks.push_back(Text(SymbolList(theme, size)));
  sheet.blocks.push_back(Heading("Les exemples à apprendre (" + std::to_string(examples) + ")"));
  sheet.blocks.push_back(Text(
      "Chaque exemple est une liste de symboles que le réseau doit apprendre à reconnaître ensemble."));
  // With 0 cycles the table builder adds no cycle column, so the same function prints the plain
  // list of numbered examples.
  sheet.blocks.push_back(CycleTableBlock(cycles, example_texts, 0, false));
  sheet.blocks.push_back(Heading("À compléter : les propagations de chaque exemple, cycle par cycle"));
  sheet.blocks.push_back(Text(
      "Après « Apprend » (F9), ouvrez « Cycles » (F11) et notez dans chaque case le nombre de propagations "
      "qu'il a fallu à l'exemple pendant ce cycle. Laissez vides les cycles qui n'ont pas eu lieu."));
  // The pupils' table has all MaxCycles columns, whatever was recorded, so its width does not give
  // away how many cycles the run took.
  sheet.blocks.push_back(CycleTableBlock(cycles, example_texts, MaxCycles, false));
  document.pages.push_back(std::move(sheet));

  PrintedPage answers;
  answers.blocks.push_back(Heading("Corrigé — thème " + name));
  const int recorded = RecordedCycles(cycles);
  // With nothing recorded, the answers page is still added but holds just its heading and this
  // advice. Returning here leaves out the table and both pictures.
  if (recorded == 0) {
    answers.blocks.push_back(Text(
        "Le réseau n'a pas encore appris ces listes : lancez « Apprend » (F9), puis exportez de nouveau la fiche "
        "pour avoir le corrigé."));
    document.pages.push_back(std::move(answers));
    return document;
  }
  answers.blocks.push_back(Text("Cycles effectués : " + std::to_string(recorded) + "."));
  answers.blocks.push_back(CycleTableBlock(cycles, example_texts, recorded, true));
  answers.blocks.push_back(Heading("Le graphique des cycles"));
  answers.blocks.push_back(Text(
      "Un trait par exemple et par cycle, à la hauteur de son nombre de propagations ; chaque cycle a son "
      "pointillé et son repère, dessiné sous son numéro en bas du graphique."));
  // The block keeps the painter for later; the drawing itself happens when the painter is called,
  // and shows `cycles` as it is at that moment.
  answers.blocks.push_back({.kind = PrintedBlock::Kind::Picture,
                            .width = ChartClientSize.width,
                            .height = ChartClientSize.height,
                            .paint = [&cycles](PresentationSpace& ps) {
                              DrawCycleChart(ps, cycles, ChartStyle::BlackAndWhite);
                            }});
  answers.blocks.push_back(Heading("Le diagramme des poids"));
  answers.blocks.push_back(Text(
      "Une ligne par neurone, une colonne par entrée. Carré noir plein : poids négatif ; carré blanc cerné de "
      "noir : poids positif ; plus le carré est grand, plus le poids est fort."));
  // The diagram's extent follows from the character box, the neuron count and the longest symbol
  // name. Its right and top edges are used below as width and height, which relies on the
  // rectangle starting at 0, 0.
  const Rect diagram = NaturalDiagramSize(box, size, LongestName(theme, size));
  // `size` is a local of this function and is captured by value, because the painter outlives the
  // call; a reference to it would dangle. `theme` and `net` belong to the caller and are captured
  // by reference.
  answers.blocks.push_back({.kind = PrintedBlock::Kind::Picture,
                            .width = diagram.right,
                            .height = diagram.top,
                            .paint = [&theme, &net, size](PresentationSpace& ps) {
                              DrawHintonDiagram(ps, theme, net, size, nullptr, DiagramStyle::HighContrast);
                            }});
  document.pages.push_back(std::move(answers));
  return document;
}

}  // namespace vemo
