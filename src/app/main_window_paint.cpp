// Drawing the main window, from the bottom: help bar, button band, separator, panel.
#include "app/main_window_paint.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/main_layout.h"
#include "app/program.h"
#include "dialogs/personalisation/background_colours.h"
#include "engine/network_state.h"
#include "platform/presentation_space.h"
#include "platform/utf8.h"
#include "status/text_line.h"

namespace vemo {
namespace {

// Draws the window in a space whose y grows upward, and hands out the same texts as strings.
// ForEachPanelLine alone decides the panel's lines and their order; DrawStatusPanel and
// MainWindowTexts each pass it a callback, so the texts handed out follow what is drawn.
// PaintMainWindow either redraws the help bar alone or fills the window, records its width, draws
// the panel and then puts the band and the help text over the bottom.
Colour PanelBackground(std::int32_t index) {
  if (index < 0 || index >= BackgroundColourCount) index = 0;
  return BackgroundColours[index];
}

// Converts `value` into NumberText and returns that text.
std::string_view NumberToText(MainWindowState& window, std::int32_t value) {
  auto& buffer = window.NumberText;
  // to_chars writes no NUL, so one byte is held back for it; the longest value, -2147483648, takes
  // 11 of the 19 characters left, so the conversion cannot fail.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value);
  *result.ptr = '\0';
  return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

// Calls `line(role, colour, pieces)` for each line of the status panel from the top;
// `pieces` are the texts drawn one after the other on that line. Numbers live in
// NumberText, so a line's pieces are valid only during its call.
template <class Line>
void ForEachPanelLine(Program& program, Line&& line) {
  MainWindowState& window = program.window;
  line(ReadableRole::Parameter, CLR_RED, {"- paramètres courants :"});
  line(ReadableRole::Parameter, CLR_RED,
       {"nombre max de neurones du réseau = ", NumberToText(window, MaxNeurons)});
  const ThemeStore& theme = program.theme;
  if (!theme.ThemePath.empty()) {
    // While a run goes on its thread owns the network: its progress stands in.
    const LearningState& learning = program.learning;
    const std::int32_t cycle = learning.Running ? learning.progress.Cycle.load() : program.network.CycleNumber;
    // ExampleIndex counts from 0, so index 4 shows as 5; the worker's Example is shown unchanged.
    const std::int32_t generated =
        learning.Running ? learning.progress.Example.load() : program.network.ExampleIndex + 1;
    line(ReadableRole::Parameter, CLR_NEUTRAL, {"chemin au thème :", std::string_view(theme.ThemePath)});
    line(ReadableRole::Parameter, CLR_NEUTRAL,
         {"nombre de neurones activés (représentants le thème)", NumberToText(window, theme.NeuronCount)});
    line(ReadableRole::Parameter, CLR_NEUTRAL,
         {program.options.EpsilonDivided ? "epsilon=0.001" : "epsilon=0.01"});
    // One NumberToText per line call: a second in the same list would overwrite the buffer that
    // the first piece still views.
    line(ReadableRole::Parameter, CLR_NEUTRAL, {"cycle n°", NumberToText(window, cycle)});
    line(ReadableRole::Parameter, CLR_NEUTRAL, {"exemples généré :", NumberToText(window, generated)});
  }
  // A blank line stands between the parameters and the status lines.
  line(std::nullopt, CLR_NEUTRAL, {""});
  for (int k = 1; k <= 4; ++k) line(ReadableRole::StatusLine, program.status.ColourOf(k), {program.status.Line(k)});
}

// Stands in for the panel's presentation space, drawing nothing: where its lines end, and
// the area the texts drawn since the last TakeArea cover.
class MeasuringSpace final : public PresentationSpace {
 public:
  MeasuringSpace(const CharBox& box, const Rect& window) : box_(box), window_(window) {}
  Rect WindowRect() const override { return window_; }
  void FillRect(const Rect&, Colour) override {}
  void SetColor(Colour) override {}
  void SetCurrentPosition(Point) override {}
  void Line(Point) override {}
  void CharStringAt(Point at, std::string_view text) override {
    const Rect drawn = TextArea(at, static_cast<std::int32_t>(Utf8CharacterCount(text)), box_);
    area_ = area_ ? Rect{std::min(area_->left, drawn.left), std::min(area_->bottom, drawn.bottom),
                         std::max(area_->right, drawn.right), std::max(area_->top, drawn.top)}
                  : drawn;
  }
  void CharStringUp(Point, std::string_view) override {}
  CharBox QueryDefCharBox() const override { return box_; }
  void SetCharWidth(std::int32_t) override {}
  Rect TakeArea() { return std::exchange(area_, std::nullopt).value_or(Rect{}); }

 private:
  CharBox box_;
  Rect window_;
  std::optional<Rect> area_;
};

// The panel's presentation space, which draws no row that the separator would cut: a
// scrolled panel shows whole rows down to the separator, the next ones once scrolled to.
class AboveSeparatorSpace final : public PresentationSpace {
 public:
  AboveSeparatorSpace(PresentationSpace& ps, std::int32_t lowest) : ps_(ps), lowest_(lowest) {}
  Rect WindowRect() const override { return ps_.WindowRect(); }
  void FillRect(const Rect& area, Colour colour) override { ps_.FillRect(area, colour); }
  void SetColor(Colour colour) override { ps_.SetColor(colour); }
  void SetCurrentPosition(Point at) override { ps_.SetCurrentPosition(at); }
  void Line(Point to) override { ps_.Line(to); }
  void CharStringAt(Point at, std::string_view text) override {
    if (at.y >= lowest_) ps_.CharStringAt(at, text);
  }
  void CharStringUp(Point at, std::string_view text) override { ps_.CharStringUp(at, text); }
  CharBox QueryDefCharBox() const override { return ps_.QueryDefCharBox(); }
  void SetCharWidth(std::int32_t width) override { ps_.SetCharWidth(width); }

 private:
  PresentationSpace& ps_;
  std::int32_t lowest_;
};

// Where the panel's lines went: the first status line's baseline, and where the next line
// would start.
struct PanelLinesEnd {
  std::int32_t status_baseline = 0;
  Point next;
};

// Draws the panel's lines from `at` on, wrapped at `width`, and calls `line_drawn(role)`
// after each.
template <class LineDrawn>
PanelLinesEnd DrawPanelLines(Program& program, PresentationSpace& ps, Point at, std::int32_t width,
                             LineDrawn&& line_drawn) {
  std::optional<std::int32_t> status_baseline;
  ForEachPanelLine(program, [&](std::optional<ReadableRole> role, Colour colour,
                                std::initializer_list<std::string_view> pieces) {
    if (role == ReadableRole::StatusLine && !status_baseline) status_baseline = at.y;
    ps.SetColor(colour);
    std::size_t k = 0;
    for (const std::string_view piece : pieces) {
      DrawTextLine(ps, piece, ++k == pieces.size() ? LineEnd::Break : LineEnd::Continue, at, width);
    }
    line_drawn(role);
  });
  return {status_baseline.value_or(at.y), at};
}

PanelLinesEnd DrawPanelLines(Program& program, PresentationSpace& ps, Point at, std::int32_t width) {
  return DrawPanelLines(program, ps, at, width, [](std::optional<ReadableRole>) {});
}

// The band lies behind the buttons where they were last placed.
MainLayout LayoutOf(const MainWindowState& window, std::int32_t width) {
  return LayoutForWidth(window.LayoutWidth > 0 ? std::min(window.LayoutWidth, width) : width);
}

// The panel's lines wrap short of the scroll bar, when there is one.
std::int32_t PanelWidth(const MainWindowState& window, const Rect& client) {
  return client.right - client.left - window.PanelMargin;
}

Point PanelTop(const Rect& client) { return {PanelStart.x, client.top + PanelStart.y}; }

// How the panel whose lines laid out from PanelTop went as `end` scrolls.
PanelScroll ScrollOf(const Program& program, const CharBox& box, const Rect& client, const MainLayout& layout,
                     const PanelLinesEnd& end) {
  return ScrollPanel(layout, client.top, end.status_baseline, end.next.y + box.height, box, program.window.PanelBack);
}

PanelScroll MeasurePanel(Program& program, const CharBox& box, const Rect& client, const MainLayout& layout) {
  MeasuringSpace measure(box, client);
  return ScrollOf(program, box, client, layout,
                  DrawPanelLines(program, measure, PanelTop(client), PanelWidth(program.window, client)));
}

void DrawStatusPanel(Program& program, PresentationSpace& ps, const Rect& client, const MainLayout& layout) {
  // A client too low for the whole panel shows its status lines above the band unless
  // the reader scrolled: the first lines leave by the top, the last by the band.
  const CharBox box = ps.QueryDefCharBox();
  const PanelScroll scroll = MeasurePanel(program, box, client, layout);
  program.window.PanelBack = scroll.newest - scroll.rise;
  AboveSeparatorSpace above(ps, LowestBaseline(layout, box));
  DrawPanelLines(program, above, PanelPoint(PanelTop(client), scroll), PanelWidth(program.window, client));
  ps.SetColor(CLR_RED);
  ps.SetCurrentPosition({0, layout.separator_y});
  ps.Line({program.window.ClientWidth, layout.separator_y});
}

std::string_view HelpTextOf(const MainWindowState& window) {
  if (window.HoverIndex > 0 && window.HoverIndex < static_cast<int>(ButtonHelpTexts.size())) {
    return ButtonHelpTexts[window.HoverIndex];
  }
  return {};
}

}  // namespace

void PaintMainWindow(Program& program, PresentationSpace& ps, const Rect& update) {
  MainWindowState& window = program.window;
  Rect area = ps.WindowRect();
  const std::int32_t right = area.right - area.left;
  const MainLayout layout = LayoutOf(window, right);
  if (window.HelpBarOnly && update.top <= layout.help_bar_top) {
    area.top = layout.help_bar_top;
  } else {
    ps.FillRect(area, PanelBackground(window.BackgroundColourIndex));
    window.ClientWidth = right;
    DrawStatusPanel(program, ps, area, layout);
    area.top = layout.band_top;
  }
  ps.FillRect(area, CLR_PALEGRAY);
  ps.SetColor(CLR_DARKGRAY);
  ps.SetCurrentPosition({1, layout.help_bar_top});
  ps.Line({right, layout.help_bar_top});
  ps.SetCurrentPosition({1, layout.help_bar_top});
  ps.Line({1, 0});
  ps.SetColor(CLR_BLACK);
  if (const std::string_view help = HelpTextOf(window); !help.empty()) {
    ps.SetCharWidth(HelpCharWidth);
    Point at{HelpTextAt.x, HelpTextAt.y + (layout.help_lines - 1) * HelpLinePitch};
    for (std::string_view rest = help; !rest.empty(); at.y -= HelpLinePitch) ps.CharStringAt(at, layout.TakeHelpLine(rest));
  }
  window.HelpBarOnly = 0;
}

PanelScroll MainPanelScroll(Program& program, const CharBox& box, const Rect& client) {
  return MeasurePanel(program, box, client, LayoutOf(program.window, client.right - client.left));
}

std::vector<ReadableText> MainWindowTexts(Program& program) {
  std::vector<ReadableText> texts;
  ForEachPanelLine(program, [&texts](std::optional<ReadableRole> role, Colour,
                                     std::initializer_list<std::string_view> pieces) {
    // The blank spacer line has no role and is left out.
    if (!role) return;
    std::string text;
    // Joined without a separator, "cycle n°" and "3" giving "cycle n°3"; copied at once because
    // the next number reuses the buffer behind the view.
    for (const std::string_view piece : pieces) text += piece;
    texts.push_back({*role, std::move(text)});
  });
  // Added even when empty, so the list has 7 entries without a theme and 12 with one.
  texts.push_back({ReadableRole::HelpBar, std::string(HelpTextOf(program.window))});
  return texts;
}

std::vector<Rect> MainWindowTextAreas(Program& program, const Rect& window, CharBox box) {
  const std::int32_t right = window.right - window.left;
  const MainLayout layout = LayoutOf(program.window, right);
  // One layout from the panel's top gives both the areas and the scroll, which moves them
  // all alike.
  std::vector<Rect> areas;
  MeasuringSpace measure(box, window);
  const PanelLinesEnd end = DrawPanelLines(program, measure, PanelTop(window), PanelWidth(program.window, window),
                                           [&](std::optional<ReadableRole> role) {
                                             const Rect area = measure.TakeArea();
                                             if (role) areas.push_back(area);
                                           });
  const PanelScroll scroll = ScrollOf(program, box, window, layout, end);
  for (Rect& area : areas) {
    // The band hides what the scroll puts under it; the platform cuts what lies above
    // the client.
    const Rect scrolled{area.left, std::max(area.bottom + scroll.rise, layout.separator_y), area.right,
                        area.top + scroll.rise};
    area = area == Rect{} || scrolled.bottom >= scrolled.top ? Rect{} : scrolled;
  }
  areas.push_back({0, 0, right, layout.help_bar_top});
  return areas;
}

}  // namespace vemo
