// Program: all of the program's state, grouped, in one object that a test builds fresh.
#pragma once

#include "app/learning_command.h"
#include "app/main_window_state.h"
#include "app/stepped_learning.h"
#include "app/stimulation_command.h"
#include "dialogs/help/help.h"
#include "dialogs/options/options.h"
#include "engine/cycle_table.h"
#include "engine/network_state.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"
#include "view/network_view.h"

namespace vemo {

class Files;
class Platform;
class ProgressWindow;

struct Program {
  // The platform and the file layer are lent for the whole life of the Program.
  Program(Platform& platform, Files& files)
      : platform(platform), files(files), status(platform) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;


  Platform& platform;
  Files& files;
  // The window of long learning runs, lent by the program's start; without one, a run
  // keeps the calling thread until it ends (vemo-batch, most tests).
  ProgressWindow* progress_window = nullptr;

  ThemeStore theme;
  NetworkState network;
  CycleTable cycles{};
  StatusPanel status;
  Options options;
  MainWindowState window;
  StimulationState stimulation;
  LearningState learning;
  HelpState help;
  NetworkView view{platform, files, theme, network, cycles};
  SteppedLearning stepping{*this};
};

}  // namespace vemo
