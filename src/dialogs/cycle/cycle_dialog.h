// Dialog 902 "Examen des cycles": writes the statistics file, then shows the chart.
#pragma once

#include <optional>
#include <string>

#include "engine/cycle_table.h"
#include "platform/dialog.h"

namespace vemo {

class Files;
class Platform;
class StatusPanel;

class CycleDlgProc final : public DialogProc {
 public:
  CycleDlgProc(Files& files, const CycleTable& table, const std::string& theme_path)
      : files_(files), table_(table), theme_path_(theme_path) {}

  // Writes the statistics file, once per opening, before the first paint.
  void Init(DialogWindow& dialog) override;
  // OK and Escape (2) close the dialog.
  void Command(DialogWindow& dialog, int id) override;
  bool Paint(DialogWindow& dialog, PresentationSpace& ps) override;
  // The chart draws in fixed pixels: the dialog holds it whatever the font.
  PixelSize LeastClientSize() const override;
  std::unique_ptr<ReadableTable> PaintedTable() const override;

  // The French reason when the statistics file could not be written.
  const std::optional<std::string>& WriteError() const { return write_error_; }

 private:
  Files& files_;
  const CycleTable& table_;
  std::string theme_path_;
  std::optional<std::string> write_error_;
};

// The command "Examens des cycles" (269, F11) and the client's button 4099. A statistics
// file that could not be written is reported on the status lines once the dialog is closed.
void ExamineCycles(Platform& platform, Files& files, const CycleTable& table,
                   StatusPanel& status, const std::string& theme_path);

}  // namespace vemo
