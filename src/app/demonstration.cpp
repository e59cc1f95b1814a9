// The demonstration command's message boxes, over the engine's example pass.
#include "app/demonstration.h"

#include <string>

#include "engine/example_pass.h"
#include "engine/network_state.h"
#include "platform/platform.h"
#include "theme/theme_store.h"

namespace vemo {

void RunDemonstration(Platform& platform, ThemeStore& theme, NetworkState& net,
                      const std::function<void()>& before_box) {
  net.LearningMode = 0;
  theme.SelectTable(ExamplesTable);
  RunExamplePass(theme, net, [&platform, &before_box](const DemonstrationExample& example) {
    // Title and text are kept whole: the message box shows them in full.
    std::string title = "exemple " + std::to_string(example.Number) + " : ";
    title += example.ExampleText;
    std::string text = "Généralisation ";
    text += example.RecallText;
    if (before_box) before_box();
    return platform.MessageBox(text, title, MessageBoxId, MB_MOVEABLE | MB_INFORMATION | MB_OKCANCEL) !=
           MBID_CANCEL;
  });
}

}  // namespace vemo
