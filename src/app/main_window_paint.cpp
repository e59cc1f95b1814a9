// Drawing the main window, from the bottom: help bar, button band, separator, panel.
#include "app/main_window_paint.h"

#include <charconv>

#include "app/dialogs/background_colours.h"
#include "app/program.h"
#include "engine/network_state.h"
#include "platform/presentation_space.h"
#include "status/text_line.h"

namespace vemo {
namespace {

Colour PanelBackground(std::int32_t index) {
  if (index < 0 || index >= BackgroundColourCount) index = 0;
  return BackgroundColours[index];
}

// Converts `value` into NumberText and returns that text.
std::string_view NumberToText(MainWindowState& window, std::int32_t value) {
  auto& buffer = window.NumberText;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value);
  *result.ptr = '\0';
  return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

void DrawStatusPanel(Program& program, PresentationSpace& ps, const Rect& client) {
  MainWindowState& window = program.window;
  const std::int32_t width = window.ClientWidth;
  Point at{50, client.top - 48};
  ps.SetColor(CLR_RED);
  DrawTextLine(ps, "- paramètres courants :", LineEnd::Break, at, width);
  DrawTextLine(ps, "nombre max de neurones du réseau = ", LineEnd::Continue, at, width);
  DrawTextLine(ps, NumberToText(window, MaxNeurons), LineEnd::Break, at, width);
  ps.SetColor(CLR_NEUTRAL);
  const ThemeStore& theme = program.theme;
  if (!theme.ThemePath.empty()) {
    // While a run goes on its thread owns the network: its progress stands in.
    const LearningState& learning = program.learning;
    const std::int32_t cycle = learning.Running ? learning.progress.Cycle.load() : program.network.CycleNumber;
    const std::int32_t generated =
        learning.Running ? learning.progress.Example.load() : program.network.ExampleIndex + 1;
    DrawTextLine(ps, "chemin au thème :", LineEnd::Continue, at, width);
    DrawTextLine(ps, theme.ThemePath, LineEnd::Break, at, width);
    DrawTextLine(ps, "nombre de neurones activés (représentants le thème)", LineEnd::Continue,
                 at, width);
    DrawTextLine(ps, NumberToText(window, theme.NeuronCount), LineEnd::Break, at, width);
    DrawTextLine(ps, program.options.EpsilonDivided ? "epsilon=0.001" : "epsilon=0.01",
                 LineEnd::Break, at, width);
    DrawTextLine(ps, "cycle n°", LineEnd::Continue, at, width);
    DrawTextLine(ps, NumberToText(window, cycle), LineEnd::Break, at, width);
    DrawTextLine(ps, "exemples généré :", LineEnd::Continue, at, width);
    DrawTextLine(ps, NumberToText(window, generated), LineEnd::Break, at, width);
  }
  DrawTextLine(ps, "", LineEnd::Break, at, width);
  for (int k = 1; k <= 4; ++k) {
    ps.SetColor(program.status.ColourOf(k));
    DrawTextLine(ps, program.status.Line(k), LineEnd::Break, at, width);
  }
  ps.SetColor(CLR_RED);
  ps.SetCurrentPosition({0, SeparatorY});
  ps.Line({width, SeparatorY});
}

}  // namespace

void PaintMainWindow(Program& program, PresentationSpace& ps, const Rect& update) {
  MainWindowState& window = program.window;
  Rect area = ps.WindowRect();
  const std::int32_t right = area.right - area.left;
  if (window.HelpBarOnly && update.top <= HelpBarTop) {
    area.top = HelpBarTop;
  } else {
    ps.FillRect(area, PanelBackground(window.BackgroundColourIndex));
    window.ClientWidth = right;
    DrawStatusPanel(program, ps, area);
    area.top = ButtonBandTop;
  }
  ps.FillRect(area, CLR_PALEGRAY);
  ps.SetColor(CLR_DARKGRAY);
  ps.SetCurrentPosition({1, HelpBarTop});
  ps.Line({right, HelpBarTop});
  ps.SetCurrentPosition({1, HelpBarTop});
  ps.Line({1, 0});
  ps.SetColor(CLR_BLACK);
  if (window.HoverIndex > 0 && window.HoverIndex < static_cast<int>(ButtonHelpTexts.size())) {
    ps.SetCharWidth(HelpCharWidth);
    ps.CharStringAt(HelpTextAt, ButtonHelpTexts[window.HoverIndex]);
  }
  window.HelpBarOnly = 0;
}

}  // namespace vemo
