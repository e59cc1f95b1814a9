// The main client window's behaviour, as the platform delivers its messages:
// creation, commands (menu, keys, buttons), menu opening, pointer, paint, close.
#pragma once

#include <string>
#include <vector>

#include "app/main_layout.h"
#include "platform/client_events.h"
#include "platform/geometry.h"
#include "view/network_view.h"

namespace vemo {

struct EditorFlags;
class Files;
class Platform;
struct Program;
class PresentationSpace;
class ThemeStore;

class ClientWindowProc final : public ClientEvents, public ListStimulation {
 public:
  // Lends itself to the program's network view, whose "Stimuler" runs the stimulation.
  explicit ClientWindowProc(Program& program);
  ~ClientWindowProc() override;
  ClientWindowProc(const ClientWindowProc&) = delete;
  ClientWindowProc& operator=(const ClientWindowProc&) = delete;

  // The window is being created: initial state, the button row, the tables.
  // Returns false when the tables could not be allocated; the quit is then requested.
  bool Create();
  // A command from the menu, an accelerator or a button.
  void Command(int id) override;
  // A pull-down is about to open: whether its item `id` is enabled.
  bool ItemEnabled(int id) const override;
  // The pointer moved over the client, in its coordinates (y up); negative is outside.
  void MouseMove(int x, int y) override;
  // A button's place in a client `width` pixels wide: its row wraps in a narrow one. The
  // paint draws the band behind the buttons for the width they were placed for last.
  Rect ChildArea(const Rect& area, std::int32_t width) override;
  // Room above the band for the four status lines.
  std::int32_t LeastPanelHeight() const override { return StatusLinesHeight; }
  // The panel's scroll in a client `width` x `height` with its lines `margin` short of the
  // right edge, a margin the paints keep; and the reader's scroll back from where it shows
  // its status lines.
  PanelScroll LayOutPanel(const CharBox& box, std::int32_t width, std::int32_t height, std::int32_t margin) override;
  void ScrollPanel(std::int32_t back) override;
  // Paints the client; `update` is the area the platform asks to be redrawn.
  void Paint(PresentationSpace& ps, const Rect& update) override;
  // The close request (system menu, Alt+F4, F3, "~Quitter Alt+F4", "Quit F3").
  void Close() override;
  // Loads the theme `path` (its full name, without extension) as the load command does
  // once the file dialog has given that name: the theme given on the command line.
  void OpenTheme(const std::string& path);
  // The panel's texts and the help bar, as the next paint draws them.
  std::vector<ReadableText> ReadableTexts() override;
  std::vector<Rect> TextAreas(const Rect& window, CharBox box) override;

  // ListStimulation: the stimulation command with a list given instead of typed; the
  // status lines, the network and the view end as after F10 with that list typed.
  bool StimulationOpen() const override;
  void StimulateList(const std::string& list) override;
  void PredictThenStimulate(const std::string& list) override;

 private:
  // The table of the window's commands calls these, and the program's own functions.
  friend struct WindowCommands;

  void LoadThemeCommand();
  // Loads the theme ThemePath designates; a failure restores `previous` as ThemePath.
  void LoadDesignatedTheme(const std::string& previous);
  void LearnCommand();
  void LearnStepwiseCommand();
  void NewThemeCommand();
  void ResetNetworkCommand();
  void StimulateCommand();
  void PredictStimulateCommand();
  // The stimulation with `list`, or with the list typed in the dialog when there is none;
  // with `predict`, the class's prediction is asked before the propagation and the
  // network's answer shown beside it after.
  void Stimulate(const std::string* list, bool predict = false);
  void DemonstrateCommand();
  void OptionsCommand();
  // Runs `edit`, one of the component editors, with the options' flags.
  void EditComponent(void (*edit)(Platform&, Files&, const ThemeStore&, const EditorFlags&));
  // Releases the tables and the help, then ends the message loop.
  void Quit();

  Program& program_;
};

}  // namespace vemo
