// Drawing the main window, from the bottom: help bar, button band, separator, panel.
#include "app/main_window_paint.h"

#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/dialogs/background_colours.h"
#include "app/program.h"
#include "engine/network_state.h"
#include "platform/presentation_space.h"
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

void DrawStatusPanel(Program& program, PresentationSpace& ps, const Rect& client) {
  const std::int32_t width = program.window.ClientWidth;
  Point at{50, client.top - 48};
  ForEachPanelLine(program, [&](std::optional<ReadableRole>, Colour colour,
                                std::initializer_list<std::string_view> pieces) {
    ps.SetColor(colour);
    std::size_t k = 0;
    for (const std::string_view piece : pieces) {
      DrawTextLine(ps, piece, ++k == pieces.size() ? LineEnd::Break : LineEnd::Continue, at, width);
    }
  });
  ps.SetColor(CLR_RED);
  ps.SetCurrentPosition({0, SeparatorY});
  ps.Line({width, SeparatorY});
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
  // An update area whose top is at 20 or higher takes the full branch, even after a pointer
  // movement.
  if (window.HelpBarOnly && update.top <= HelpBarTop) {
    area.top = HelpBarTop;
  } else {
    ps.FillRect(area, PanelBackground(window.BackgroundColourIndex));
    // Must precede DrawStatusPanel, which takes its right margin from ClientWidth; after a resize
    // the text would otherwise be laid out for the old width.
    window.ClientWidth = right;
    DrawStatusPanel(program, ps, area);
    area.top = ButtonBandTop;
  }
  // The area is now the help bar alone or the whole band; filling it also wipes the previous help
  // text, so an empty help needs no drawing.
  ps.FillRect(area, CLR_PALEGRAY);
  ps.SetColor(CLR_DARKGRAY);
  ps.SetCurrentPosition({1, HelpBarTop});
  ps.Line({right, HelpBarTop});
  ps.SetCurrentPosition({1, HelpBarTop});
  ps.Line({1, 0});
  ps.SetColor(CLR_BLACK);
  if (const std::string_view help = HelpTextOf(window); !help.empty()) {
    ps.SetCharWidth(HelpCharWidth);
    ps.CharStringAt(HelpTextAt, help);
  }
  window.HelpBarOnly = 0;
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

}  // namespace vemo
