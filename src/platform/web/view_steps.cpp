// The stepped run's bar in the page (vemo_steps.js), filled from the view's procedure.
#include "platform/web/view_steps.h"

#include <emscripten.h>

#include <string>

#include "platform/web/page_appearance.h"

// clang-format off
EM_JS(void, vemo_steps_begin, (int levels, int speed, const char* speed_text, int pauses), {
  VemoSteps.begin(levels, speed, UTF8ToString(speed_text), pauses !== 0);
});
EM_JS(void, vemo_steps_button, (int id, const char* label), { VemoSteps.button(id, UTF8ToString(label)); });
EM_JS(void, vemo_steps_explanation, (const char* lines), { VemoSteps.explanation(UTF8ToString(lines)); });
EM_JS(void, vemo_steps_end, (int interval), { VemoSteps.end(interval); });
EM_JS(void, vemo_steps_hide, (), { VemoSteps.hide(); });
// clang-format on

namespace vemo::web {
namespace {

// The error plot's size, the desktop's.
constexpr std::int32_t PlotWidth = 280;
constexpr std::int32_t PlotHeight = 110;

void ShowExplanation(const NetworkViewProc& view, int row) {
  std::string text;
  for (const std::string& line : view.StepExplanation(row)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  vemo_steps_explanation(text.c_str());
}

}  // namespace

void ShowSteps(const NetworkViewProc& view, int row) {
  if (!view.Stepping()) {
    vemo_steps_hide();
    return;
  }
  vemo_steps_begin(view.SpeedLevels(), view.Speed(), view.SpeedText().c_str(), view.PausesAfterExamples() ? 1 : 0);
  // Always open: the view's own buttons are the ones a stepped run closes.
  for (const ViewButton& button : view.StepButtons()) {
    vemo_steps_button(button.command, std::string(button.label).c_str());
  }
  // In the standard colours, as the desktop's plot.
  CanvasPresentationSpace plot = ZoomedCanvas("vemo-steps-plot", PlotWidth, PlotHeight, false);
  view.PaintErrorPlot(plot);
  ShowExplanation(view, row);
  vemo_steps_end(view.PlayInterval().value_or(-1));
}

bool StepEvent(NetworkViewProc& view, EventKind kind, int& row) {
  switch (kind) {
    case EventKind::ViewPlayTick: view.PlayTick(); return true;
    case EventKind::ViewSpeed: view.SetSpeed(EventField("level")); return true;
    case EventKind::ViewPauseChoice: view.SetPauseAfterExamples(EventField("on") != 0); return true;
    case EventKind::ViewRowChosen:
      // Only the explanation follows: the table, which has the focus, stays as it is.
      row = EventField("row");
      if (view.Stepping()) ShowExplanation(view, row);
      return true;
    default: return false;
  }
}

}  // namespace vemo::web
