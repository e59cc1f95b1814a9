// One run of vemo-batch: the theme store, the network, the cycle table and the status
// panel over the console platform, as the program holds them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "batch/console_platform.h"
#include "engine/cycle_table.h"
#include "engine/network_state.h"
#include "status/status_panel.h"
#include "theme/theme_store.h"
#include "view/csv.h"

namespace vemo {

struct ForeignTheme;

// Exit codes of vemo-batch.
inline constexpr int ExitSuccess = 0;
// The theme cannot be loaded, its statistics not written, or the list to stimulate with
// is rejected.
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// A trace longer than this gives its size on the errors once written: no one reads so
// much, and --cycle or --example keep the part wanted.
inline constexpr std::uintmax_t LargeTraceBytes = 10'000'000;

// How often a long run's progress line is rewritten on a terminal.
inline constexpr std::chrono::milliseconds TerminalProgressInterval{200};

class BatchSession {
 public:
  // `pictures` draws the PNG files of chart and diagram. With `show_progress` (errors go
  // to a terminal), a long run shows its progress there.
  BatchSession(std::ostream& out, std::ostream& errors, Pictures& pictures, bool show_progress = false);

  // Loads the theme as the load command does; false with the reason and the file on
  // `errors`. A token naming no symbol is reported there as the window reports it.
  bool Load(const std::string& theme_path, bool epsilon_divided);

  // Converts the theme's files that another editor wrote, keeping backups; no load.
  int Convert(const std::string& theme_path);
  int Learn();                                  // learn, write THEME.STA, report
  int Demonstrate();                            // learn, then the demonstration pass
  int Stimulate(const std::string& list);       // learn, then one stimulation
  int Weights(CsvForm form);                                // learn, print the weights as CSV
  int Neurons(const std::string& list, CsvForm form);       // learn, stimulate, print the neurons as CSV
  int Cycles(CsvForm form);                                 // learn, print the cycle table as CSV
  // Learn, save the cycle chart or the weight diagram as PNG; in black and white, the
  // chart's cycles dashed and marked, the diagram in its high-contrast design.
  int Chart(const std::string& file, bool black_and_white);
  int Diagram(const std::string& file, bool black_and_white);
  int Worksheet(const std::string& file);                   // learn, save the worksheet as PDF
  // Learns one propagation at a time and prints each propagation's neurons as CSV:
  // those of cycle `cycle` and example position `example` only, where they are not 0.
  // An example beyond the lists is refused before the run, a cycle the run did not reach
  // reported after it.
  int Trace(int cycle, int example, CsvForm form);

 private:
  // Names on `errors_` the components another editor wrote, whether they were `loaded` as
  // they are, and the way to convert them.
  void SuggestConversion(const std::string& theme_path, const ForeignTheme& foreign, bool loaded);
  // The learning run, its outcome on the status lines; on a terminal, its progress.
  void LearnLists();
  // The four status lines on `out_`, one a line.
  void PrintStatusLines();
  // Status lines first..last on `errors_`, leaving out the blank ones.
  void ReportStatusLines(int first, int last);
  // The learning run, with the examples it could not learn reported on `errors_`.
  void LearnReportingProblems();
  // One stimulation with `list`, as the descriptor-list dialog (100) would give it; each
  // descriptor naming no symbol is named on `errors_`. False, with the four status lines
  // of the refusal on `errors_`, when the list is rejected.
  bool StimulateWith(const std::string& list);
  int SavePicture(const std::string& file, const Rect& size, const std::function<void(PresentationSpace&)>& paint);

  std::ostream& out_;
  std::ostream& errors_;
  bool show_progress_;
  std::string theme_path_;
  Pictures& pictures_;
  ConsolePlatform platform_;
  StatusPanel status_{platform_};
  ThemeStore theme_;
  std::unique_ptr<NetworkState> net_ = std::make_unique<NetworkState>();
  CycleTable cycles_;
};

}  // namespace vemo
