// The network view's cycle chart, painted by the procedure at its natural size (the view
// scrolls it), and read by a screen reader as the table it draws.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/network_view.h"

namespace vemo::qt {

class CyclesWidget final : public QWidget {
  Q_OBJECT

 public:
  CyclesWidget(NetworkViewProc& view, QWidget* parent);
  // Takes the chart's size `factor` times larger, and draws it so.
  void Fit(double factor);
  std::unique_ptr<ReadableTable> Table() const { return view_.CyclesTable(); }
  // Where `table`'s cell (row, column; -1 for a header) is painted on the screen.
  QRect CellOnScreen(const ReadableTable& table, int row, int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  NetworkViewProc& view_;
  double factor_ = 1.0;
};

}  // namespace vemo::qt
