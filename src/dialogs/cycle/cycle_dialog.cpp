// The "Examen des cycles" dialog and its command.
#include "dialogs/cycle/cycle_dialog.h"

#include "dialogs/templates.h"
#include "platform/platform.h"
#include "stats/cycle_chart.h"
#include "stats/statistics_file.h"
#include "status/status_panel.h"

namespace vemo {

void CycleDlgProc::Init(DialogWindow& /*dialog*/) {
  write_error_ = WriteStatisticsFile(files_, table_, theme_path_);
}

void CycleDlgProc::Command(DialogWindow& dialog, int id) {
  // Escape closes it too: the chart changes nothing, and a keyboard user needs a way out
  // that does not hunt for the button.
  if (id == DID_OK || id == DID_CANCEL) dialog.Dismiss(1);
}

bool CycleDlgProc::Paint(DialogWindow& /*dialog*/, PresentationSpace& ps) {
  DrawCycleChart(ps, table_);
  return true;
}

PixelSize CycleDlgProc::LeastClientSize() const { return ChartClientSize; }

std::unique_ptr<ReadableTable> CycleDlgProc::PaintedTable() const { return std::make_unique<CycleChartTable>(table_); }

void ExamineCycles(Platform& platform, Files& files, const CycleTable& table,
                   StatusPanel& status, const std::string& theme_path) {
  CycleDlgProc procedure(files, table, theme_path);
  platform.RunDialog(CycleDialog, procedure);
  // The user takes the file outside the program: a missing one must not go unnoticed.
  if (const auto& error = procedure.WriteError()) {
    status.SetColours(CLR_RED, CLR_NEUTRAL, CLR_NEUTRAL, CLR_NEUTRAL);
    status.SetStatusLines("le fichier des statistiques n'a pas pu être écrit :",
                          StatisticsFileName(theme_path) + " : " + *error, " ", " ");
  }
}

}  // namespace vemo
