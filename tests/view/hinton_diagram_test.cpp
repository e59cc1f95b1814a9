// The Hinton diagram drawn into a recording presentation space: squares by magnitude
// and sign, names on both axes, the weight under the pointer, readable sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/app_fixture.h"
#include "platform/utf8.h"
#include "status/text_line.h"
#include "view/hinton_diagram.h"

namespace vemo::test {
namespace {

class HintonDiagram : public AppFixture {
 protected:
  // Weights of every kind on the small theme (CHAT, CHIEN, POISSON, FIN).
  void SetWeights() {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) program->network.SetWeight(i, j, 0.0f);
    }
    program->network.SetWeight(1, 1, 0.5f);    // the largest: a full square
    program->network.SetWeight(1, 2, -0.5f);   // as large, the other colour
    program->network.SetWeight(2, 3, 0.125f);  // a quarter of the area: half the side
    program->network.SetWeight(3, 1, std::numeric_limits<float>::quiet_NaN());
  }
  const NetworkState& net() const { return program->network; }
};

TEST_F(HintonDiagram, Squares_HaveTheAreaOfTheirMagnitudeAndTheColourOfTheirSign) {
  LoadSmallTheme();
  SetWeights();
  RecordingPresentationSpace ps({0, 0, 400, 300});
  DrawHintonDiagram(ps, program->theme, net(), 4);
  const DiagramLayout layout = LayoutDiagram({0, 0, 400, 300}, {12, 16}, 4, 7);
  const std::int32_t inner = layout.cell - 2;
  ASSERT_GE(ps.fills.size(), 2u);
  EXPECT_EQ(ps.fills[0].area, (Rect{0, 0, 400, 300}));
  EXPECT_EQ(ps.fills[1].area, layout.Grid());
  std::vector<DrawnFill> squares(ps.fills.begin() + 2, ps.fills.end());
  ASSERT_EQ(squares.size(), 4u);  // the zero weights leave their cells empty
  const auto square_in = [&](int i, int j) {
    const Rect cell = layout.Cell(i, j);
    for (const DrawnFill& fill : squares) {
      if (fill.area.left >= cell.left && fill.area.right <= cell.right && fill.area.bottom >= cell.bottom &&
          fill.area.top <= cell.top) {
        return fill;
      }
    }
    ADD_FAILURE() << "no square in " << i << "," << j;
    return DrawnFill{};
  };
  EXPECT_EQ(square_in(1, 1).colour, PositiveWeight);
  EXPECT_EQ(square_in(1, 1).area.right - square_in(1, 1).area.left, inner);
  EXPECT_EQ(square_in(1, 2).colour, NegativeWeight);
  EXPECT_EQ(square_in(1, 2).area.top - square_in(1, 2).area.bottom, inner);
  const DrawnFill quarter = square_in(2, 3);
  EXPECT_EQ(quarter.area.right - quarter.area.left, static_cast<std::int32_t>(std::lround(inner / 2.0)));
  EXPECT_EQ(square_in(3, 1).colour, UnknownWeight);
}

TEST_F(HintonDiagram, Names_RunAlongBothAxes) {
  LoadSmallTheme();
  RecordingPresentationSpace ps({0, 0, 400, 300});
  DrawHintonDiagram(ps, program->theme, net(), 4);
  const DiagramLayout layout = LayoutDiagram({0, 0, 400, 300}, {12, 16}, 4, 7);
  std::vector<std::string> rows, columns;
  for (const DrawnText& text : ps.texts) {
    (text.upwards ? columns : rows).push_back(text.text);
    EXPECT_EQ(text.colour, DiagramText);
    if (text.upwards) {
      EXPECT_EQ(text.at.y, layout.top + 4);  // starting just above the squares
    } else {
      EXPECT_EQ(text.at.x + static_cast<int>(text.text.size()) * 7, layout.left - 4);  // right-aligned
    }
  }
  const std::vector<std::string> names = {"CHAT", "CHIEN", "POISSON", "FIN"};
  EXPECT_EQ(rows, names);
  EXPECT_EQ(columns, names);
}

// High contrast: a white ground ruled in black, the negative weight filled black, the
// positive ones outlined black, the undefined one crossed in red, every square two
// pixels clear of the rules; the names in black still.
TEST_F(HintonDiagram, HighContrast_OutlinesPositiveFillsNegativeCrossesUndefined) {
  LoadSmallTheme();
  SetWeights();
  RecordingPresentationSpace ps({0, 0, 400, 300});
  DrawHintonDiagram(ps, program->theme, net(), 4, nullptr, DiagramStyle::HighContrast);
  const DiagramLayout layout = LayoutDiagram({0, 0, 400, 300}, {12, 16}, 4, 7);
  const std::int32_t inner = layout.cell - 4;
  ASSERT_EQ(ps.fills.size(), 2u);
  EXPECT_EQ(ps.fills[0].colour, HighContrastGround);
  const Rect negative = layout.Cell(1, 2);
  EXPECT_EQ(ps.fills[1].area, (Rect{negative.left + 2, negative.bottom + 2, negative.left + 2 + inner,
                                    negative.bottom + 2 + inner}));
  EXPECT_EQ(ps.fills[1].colour, HighContrastInk);

  const auto lines_in = [&](int i, int j) {
    const Rect cell = layout.Cell(i, j);
    std::vector<DrawnLine> inside;
    for (const DrawnLine& line : ps.lines) {
      const bool in = std::min(line.from.x, line.to.x) >= cell.left + 2 && std::max(line.from.x, line.to.x) < cell.right - 1 &&
                      std::min(line.from.y, line.to.y) >= cell.bottom + 2 && std::max(line.from.y, line.to.y) < cell.top - 1;
      if (in) inside.push_back(line);
    }
    return inside;
  };
  const std::vector<DrawnLine> full = lines_in(1, 1);
  ASSERT_EQ(full.size(), 4u);  // a hollow square of the whole inner side
  const Rect cell = layout.Cell(1, 1);
  EXPECT_EQ(full[0].from, (Point{cell.left + 2, cell.bottom + 2}));
  EXPECT_EQ(full[1].to, (Point{cell.left + 1 + inner, cell.bottom + 1 + inner}));
  for (const DrawnLine& line : full) EXPECT_EQ(line.colour, HighContrastInk);
  EXPECT_EQ(lines_in(2, 3).size(), 4u);
  const std::vector<DrawnLine> cross = lines_in(3, 1);
  ASSERT_EQ(cross.size(), 2u);
  for (const DrawnLine& line : cross) EXPECT_EQ(line.colour, UnknownWeight);
  EXPECT_TRUE(lines_in(4, 4).empty());  // a zero weight: nothing

  // The rules: five across and five down, along the cells' edges.
  int rules = 0;
  for (const DrawnLine& line : ps.lines) {
    const bool across = line.from.y == line.to.y && line.from.x == layout.left && line.to.x == layout.Grid().right;
    const bool down = line.from.x == line.to.x && line.from.y == layout.Grid().bottom && line.to.y == layout.top;
    if (across || down) {
      ++rules;
      EXPECT_EQ(line.colour, HighContrastInk);
      EXPECT_EQ(((across ? layout.top - line.from.y : line.from.x - layout.left) % layout.cell), 0);
    }
  }
  EXPECT_EQ(rules, 10);
  for (const DrawnText& text : ps.texts) EXPECT_EQ(text.colour, DiagramText);
}

TEST_F(HintonDiagram, Pointer_OverASquare_NamesItsInputAndNeuronAndTheWeight) {
  LoadSmallTheme();
  SetWeights();
  const Rect window{0, 0, 400, 300};
  const DiagramLayout layout = LayoutDiagram(window, {12, 16}, 4, 7);
  const Rect cell = layout.Cell(2, 3);
  EXPECT_EQ(DiagramTipText(program->theme, net(), 4, window, {12, 16}, {cell.left, cell.top - 1}),
            "« POISSON » -> « CHIEN » : 0.1250");
  EXPECT_EQ(DiagramTipText(program->theme, net(), 4, window, {12, 16}, {cell.right - 1, cell.bottom}),
            "« POISSON » -> « CHIEN » : 0.1250");
  // Four decimals as the neuron table writes them; the exact value after, where it has more.
  const struct {
    float weight;
    std::string_view shown;
  } weights[] = {
      {0.001f, "0.0010"},
      {0.4262106f, "0.4262 (exactement 0.4262106)"},
      {-0.00004f, "-0.0000 (exactement -4e-05)"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& [weight, shown] : weights) {
    program->network.SetWeight(2, 3, weight);
    EXPECT_EQ(DiagramTipText(program->theme, net(), 4, window, {12, 16}, {cell.left, cell.top - 1}),
              "« POISSON » -> « CHIEN » : " + std::string(shown));
  }
  const Rect grid = layout.Grid();
  for (const Point outside : {Point{grid.left - 1, grid.top - 1}, Point{grid.right, grid.bottom},
                              Point{grid.left, grid.top}, Point{grid.left, grid.bottom - 1}}) {
    EXPECT_EQ(DiagramTipText(program->theme, net(), 4, window, {12, 16}, outside), "") << outside.x << "," << outside.y;
  }
}

TEST(HintonLayout, LargestMatrix_KeepsReadableSquaresAndAsksForRoom) {
  const CharBox box{12, 16};
  const Rect viewport{0, 0, 800, 600};
  const DiagramLayout full = LayoutDiagram(viewport, box, MaxNeurons, 24);
  EXPECT_GE(full.cell, box.height * 4 / 5);  // a name per row without overlap
  const Rect extent = DiagramExtent(viewport, box, MaxNeurons, 24);
  EXPECT_GE(extent.right, full.left + MaxNeurons * full.cell);
  EXPECT_GE(extent.top, MaxNeurons * full.cell);
  // A small theme fits the window, with larger squares.
  const DiagramLayout small = LayoutDiagram(viewport, box, 4, 7);
  EXPECT_GT(small.cell, full.cell);
  EXPECT_LE(small.Grid().right, viewport.right);
  EXPECT_GE(small.Grid().bottom, viewport.bottom);
  EXPECT_EQ(DiagramExtent(viewport, box, 4, 7), viewport);
}

TEST(HintonLayout, NoTheme_SaysSoInsteadOfSquares) {
  ThemeStore theme;
  auto net = std::make_unique<NetworkState>();
  RecordingPresentationSpace ps({0, 0, 300, 200});
  DrawHintonDiagram(ps, theme, *net, 0);
  ASSERT_EQ(ps.fills.size(), 1u);
  ASSERT_EQ(ps.texts.size(), 1u);
  EXPECT_EQ(ps.texts[0].text, "aucun thème chargé : pas de poids à montrer");
}

}  // namespace
}  // namespace vemo::test

namespace vemo::test {
namespace {

bool Within(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

// The legend says what each mark of the diagram means, with the mark drawn as the
// diagram draws it in each design; it takes more rows in a narrow strip, never leaving it.
TEST(DiagramLegend, EachMark_BesideItsMeaning_InEachDesign_WithinItsStrip) {
  const CharBox box{12, 16};
  const std::vector<std::string> meanings = {"positif", "négatif", "indéfini", "surface : |poids|",
                                             "changé au dernier pas"};
  const struct {
    DiagramStyle style;
    Colour ground;
    Colour positive_fill;  // CLR_NEUTRAL: a positive weight is outlined, not filled
  } designs[] = {
      {DiagramStyle::Standard, DiagramBackground, PositiveWeight},
      {DiagramStyle::HighContrast, HighContrastGround, CLR_NEUTRAL},
  };
  for (const std::int32_t width : {1200, 200}) {
    const Rect strip{0, 0, width, DiagramLegendHeight(width, box)};
    for (const auto& design : designs) {
      SCOPED_TRACE(std::to_string(width) + (design.style == DiagramStyle::Standard ? " standard" : " contraste"));
      RecordingPresentationSpace ps(strip, box);
      DrawDiagramLegend(ps, design.style);
      EXPECT_EQ(ps.TextStrings(), meanings);
      ASSERT_FALSE(ps.fills.empty());
      EXPECT_EQ(ps.fills.front().area, strip);
      EXPECT_EQ(ps.fills.front().colour, design.ground);
      for (const DrawnFill& fill : ps.fills) EXPECT_TRUE(Within(strip, fill.area));
      for (const DrawnText& text : ps.texts) {
        EXPECT_TRUE(Within(strip, TextArea(text.at, static_cast<std::int32_t>(Utf8CharacterCount(text.text)), box)))
            << text.text;
        EXPECT_EQ(text.colour, DiagramText);
      }
      const auto filled = [&](Colour colour) {
        return std::any_of(ps.fills.begin() + 1, ps.fills.end(), [&](const DrawnFill& f) { return f.colour == colour; });
      };
      EXPECT_EQ(filled(PositiveWeight), design.positive_fill == PositiveWeight);
      EXPECT_TRUE(filled(design.style == DiagramStyle::Standard ? NegativeWeight : HighContrastInk));
      // The red frame of a changed weight, and in high contrast the red cross of an undefined one.
      const auto red_lines = std::ranges::count_if(ps.lines, [](const DrawnLine& l) { return l.colour == ChangedWeight; });
      EXPECT_EQ(red_lines, design.style == DiagramStyle::Standard ? 4 : 4 + 2);
    }
  }
  EXPECT_GT(DiagramLegendHeight(200, box), DiagramLegendHeight(1200, box));
  EXPECT_EQ(DiagramLegendHeight(1200, box), DiagramLegendHeight(2000, box));
}

}  // namespace
}  // namespace vemo::test
