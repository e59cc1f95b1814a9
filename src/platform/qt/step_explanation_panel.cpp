// The explanation's text, refilled at each step and each change of the selected row.
#include "platform/qt/step_explanation_panel.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace vemo::qt {
namespace {

// Lines shown without scrolling: a neuron fed by two active inputs.
constexpr int ShownLines = 7;

}  // namespace

StepExplanationPanel::StepExplanationPanel(NetworkViewProc& view, QWidget* parent)
    : QWidget(parent), view_(view), text_(new QPlainTextEdit(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(QStringLiteral("Calcul du neurone choisi dans le ta&bleau :"), this);
  title->setBuddy(text_);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setAccessibleName(QStringLiteral("calcul du neurone choisi"));
  FitHeight();
  layout->addWidget(title);
  layout->addWidget(text_);
}

void StepExplanationPanel::FitHeight() {
  text_->setFixedHeight(text_->fontMetrics().lineSpacing() * ShownLines + 2 * text_->frameWidth() +
                        static_cast<int>(2 * text_->document()->documentMargin()));
}

void StepExplanationPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The zoom changes the font.
  if (event->type() == QEvent::FontChange) FitHeight();
}

void StepExplanationPanel::Show(int row) {
  QStringList lines;
  for (const std::string& line : view_.StepExplanation(row)) lines << ToQString(line);
  const QString text = lines.join(QLatin1Char('\n'));
  if (text != text_->toPlainText()) text_->setPlainText(text);
}

}  // namespace vemo::qt
