// Program: all of the program's state, grouped, in one object that a test builds fresh.
#pragma once

#include "app/dialogs/help.h"
#include "app/main_window_state.h"
#include "app/options.h"
#include "app/stimulation_command.h"
#include "engine/cycle_table.h"
#include "engine/engine.h"
#include "engine/network_state.h"
#include "status/status_lines.h"
#include "theme/token_tables.h"
#include "view/network_view.h"

namespace vemo {

class Files;
class Platform;

struct Program {
  // The platform and the file layer are lent for the whole life of the Program.
  Program(Platform& platform, Files& files)
      : platform(platform), files(files), status(platform) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // What the engine's commands work on.
  Engine EngineContext() { return {theme, network, cycles, status, platform}; }

  Platform& platform;
  Files& files;

  ThemeStore theme;
  NetworkState network;
  CycleTable cycles{};
  StatusPanel status;
  Options options;
  MainWindowState window;
  StimulationState stimulation;
  HelpState help;
  NetworkView view{platform, files, theme, network};
};

}  // namespace vemo
