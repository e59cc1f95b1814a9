// Predict, then reveal, in the real windows offscreen: the view's "Prédire puis stimuler"
// with a box ticked, the prediction's boxes named by the symbols, and the answer's list
// beside the prediction, read by a screen reader under the sentence above it.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "dialogs/prediction/prediction_dialog.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/theme_session.h"
#include "qt/window_session.h"
#include "dialogs/prediction/prediction_items.h"

using namespace vemo;
using namespace vemo::qt::test;

// Drives one full round of prediction: a symbol is ticked in the network view, the predict button
// opens a first dialog whose boxes are filled in, and accepting it leads to a second one showing
// the answer. The handlers given to the watcher run while those dialogs are up; they copy what
// they see into local variables, and the checks follow once both are closed. The expected answer
// is then computed from the program's own network, so the comparison depends on the stimulation
// having already run.
class PredictionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Kept in a member so that the setup outlives this function and still holds while the test
    // runs.
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
    QVERIFY(CopySampleTheme(folder_, QStringLiteral("MENUS")));
  }

  void TickedInTheView_PredictedInBoxes_AnsweredBesideThePrediction() {
    ThemeSession session(folder_);
    QVERIFY(session.Open(QStringLiteral("MENUS")));
    qt::NetworkViewWindow* view = session.LearntView();
    QVERIFY(view != nullptr && QTest::qWaitForWindowActive(view));
    // Row 0 is the first symbol, and column 1 carries the box that makes it an input.
    view->Table().item(0, 1)->setCheckState(Qt::Checked);  // soupe
    QPushButton* predict = nullptr;
    for (const auto& [id, button] : view->Buttons()) {
      if (id == ViewPredictStimulate) predict = button;
    }
    QVERIFY(predict != nullptr && predict->isEnabled());

    ModalWatcher watcher;
    QStringList boxes;
    bool answer_hidden = false;
    // Both dialogs are expected before the click that opens the first. A failed QVERIFY in a
    // handler would return from the handler alone, leaving its dialog open, hence the copies.
    ExpectDialog(watcher, QStringLiteral("Prédiction"), [&](qt::TemplateDialog* dialog) {
      for (int k = 0; k < session.program.theme.NeuronCount; ++k) {
        auto* box = qobject_cast<QCheckBox*>(dialog->Item(FirstPredictionBox + k));
        // The placeholder keeps one entry per neuron, so a missing box shows up as a wrong name at
        // its own index.
        boxes << (box != nullptr ? box->text() : QStringLiteral("(aucune case)"));
      }
      // The view still shows the learning: nothing of the answer yet.
      answer_hidden = view->Summary().text().startsWith(QStringLiteral("apprentissage"));
      qobject_cast<QCheckBox*>(dialog->Item(FirstPredictionBox))->setChecked(true);
      qobject_cast<QCheckBox*>(dialog->Item(FirstPredictionBox + 2))->setChecked(true);
      qobject_cast<QPushButton*>(dialog->Item(DID_OK))->click();
    });
    QStringList lines;
    QString summary, list_name;
    ExpectDialog(watcher, QStringLiteral("Prédiction et réponse du réseau"), [&](qt::TemplateDialog* dialog) {
      auto* list = qobject_cast<QListWidget*>(dialog->Item(AnswerListItem));
      for (int r = 0; list != nullptr && r < list->count(); ++r) lines << list->item(r)->text();
      summary = qobject_cast<QLabel*>(dialog->Item(AnswerSummaryItem))->text();
      list_name = QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
      qobject_cast<QPushButton*>(dialog->Item(DID_OK))->click();
    });
    ClickLater(predict);
    QTRY_VERIFY(watcher.AllAnswered());
    VerifyAnswered(watcher);

    // Checked first: the loop below runs over the boxes found, and would pass on an empty list.
    QCOMPARE(boxes.size(), session.program.theme.NeuronCount);
    for (int k = 0; k < boxes.size(); ++k) QCOMPARE(boxes[k], view->Table().item(k, 0)->text());
    QVERIFY(answer_hidden);
    // What the window shows is the comparison with the network the stimulation left.
    Prediction prediction(static_cast<std::size_t>(session.program.theme.NeuronCount));
    // The same two positions as the boxes ticked in the dialog, 0 and 2; the others stay false.
    prediction[0] = prediction[2] = true;
    const PredictionAnswer answer = ComparePrediction(session.program.theme, session.program.network, prediction);
    QStringList expected;
    for (const PredictedSymbol& symbol : answer.shown) expected << qt::ToQString(AnswerLine(symbol));
    QCOMPARE(lines, expected);
    QCOMPARE(summary, qt::ToQString(AnswerSummary(answer)));
    QCOMPARE(list_name, summary);
    QVERIFY2(view->Summary().text().startsWith(QStringLiteral("stimulation « soupe;")), qPrintable(view->Summary().text()));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
  QTemporaryDir folder_;
};

QTEST_MAIN(PredictionTest)
#include "prediction_test.moc"
