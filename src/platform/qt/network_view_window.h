// The window "Réseau de neurones": non-modal, beside the main window. It shows the
// procedure's neuron table, with the boxes that choose the inputs to stimulate, and weight
// diagram, the weight under the pointer and where the last export went, and sends the
// buttons' commands; Escape, "Fermer" and its close box close it.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "platform/network_view.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;

namespace vemo::qt {

// The diagram, painted by the procedure through a presentation space, and sized from
// the viewport it is shown in.
class DiagramWidget final : public QWidget {
  Q_OBJECT

 public:
  DiagramWidget(NetworkViewProc& view, QWidget* parent);
  // Takes the size the diagram needs in a viewport of `viewport`.
  void Fit(const QSize& viewport);
  CharBox Box() const;

 Q_SIGNALS:
  void TipChanged(const QString& tip);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  NetworkViewProc& view_;
};

class NetworkViewWindow final : public QWidget {
 public:
  NetworkViewWindow(NetworkViewProc& view, QWidget* owner);

  // Reads the table again, repaints the diagram and opens or closes the exports.
  void Refresh();
  // Opens beside `main` in the room free there, or over it when that room is too small;
  // always on the screen, frame included.
  void PlaceBeside(const QWidget& main);

  QTableWidget& Table() { return *table_; }
  DiagramWidget& Diagram() { return *diagram_; }
  QLabel& Summary() { return *summary_; }
  QLabel& Tip() { return *tip_; }
  QLabel& ExportNote() { return *note_; }
  // The procedure's buttons, in order, each with its command.
  const std::vector<std::pair<int, QPushButton*>>& Buttons() const { return buttons_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitDiagram();
  void Split();
  // The width that shows every column of the table whole.
  int TableWidth() const;

  NetworkViewProc& view_;
  QLabel* summary_;
  QTableWidget* table_;
  QScrollArea* scroll_;
  QSplitter* splitter_;
  bool split_ = false;  // the table's width has been given
  DiagramWidget* diagram_;
  QLabel* tip_;
  QLabel* note_;  // where the last export went
  std::vector<std::pair<int, QPushButton*>> buttons_;
};

}  // namespace vemo::qt
