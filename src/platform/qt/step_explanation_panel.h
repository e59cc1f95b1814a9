// The step window's explanation: the arithmetic of the neuron selected in the table at
// the propagation shown, as the procedure words it, in a read-only text a screen reader
// reads line by line.
#pragma once

#include <QWidget>

#include "platform/network_view.h"

class QPlainTextEdit;

namespace vemo::qt {

class StepExplanationPanel final : public QWidget {
 public:
  StepExplanationPanel(NetworkViewProc& view, QWidget* parent);
  // Shows the explanation of row `row`'s neuron (from 0; -1 for none selected).
  void Show(int row);
  QPlainTextEdit& Text() { return *text_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // As high as ShownLines lines of its font.
  void FitHeight();

  NetworkViewProc& view_;
  QPlainTextEdit* text_;
};

}  // namespace vemo::qt
