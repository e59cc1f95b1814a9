// The main client window's behaviour, as the platform delivers its messages:
// creation, commands (menu, keys, buttons), menu opening, pointer, paint, close.
#pragma once

#include <vector>

#include "platform/client_events.h"
#include "platform/geometry.h"

namespace vemo {

struct EditorFlags;
class Files;
class Platform;
struct Program;
class PresentationSpace;
class ThemeStore;

class ClientWindowProc final : public ClientEvents {
 public:
  explicit ClientWindowProc(Program& program) : program_(program) {}

  // The window is being created: initial state, the button row, the tables.
  // Returns false when the tables could not be allocated; the quit is then requested.
  bool Create();
  // A command from the menu, an accelerator or a button.
  void Command(int id) override;
  // A pull-down is about to open: whether its item `id` is enabled.
  bool ItemEnabled(int id) const override;
  // The pointer moved over the client, in its coordinates (y up); negative is outside.
  void MouseMove(int x, int y) override;
  // Paints the client; `update` is the area the platform asks to be redrawn.
  void Paint(PresentationSpace& ps, const Rect& update) override;
  // The close request (system menu, Alt+F4, F3, "~Quitter Alt+F4", "Quit F3").
  void Close() override;
  // The panel's texts and the help bar, as the next paint draws them.
  std::vector<ReadableText> ReadableTexts() override;

 private:
  // The table of the window's commands calls these, and the program's own functions.
  friend struct WindowCommands;

  void LoadThemeCommand();
  void LearnCommand();
  void NewThemeCommand();
  void ResetNetworkCommand();
  void StimulateCommand();
  void DemonstrateCommand();
  void OptionsCommand();
  // Runs `edit`, one of the component editors, with the options' flags.
  void EditComponent(void (*edit)(Platform&, Files&, const ThemeStore&, const EditorFlags&));

  Program& program_;
};

}  // namespace vemo
