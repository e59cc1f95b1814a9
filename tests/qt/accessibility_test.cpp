// The main window as assistive technology reads it, through Qt's accessibility: the
// painted parameter and status lines with their roles, the eight buttons with their
// help texts. (Offscreen, Qt has no accessibility bridge and raises no events: the
// announcement of a new status line is tested over AT-SPI, tests/install.)
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "app/button_row.h"
#include "app/main_window_paint.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/qt_text.h"
#include "qt/window_session.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

struct Node {
  QAccessible::Role role;
  QString name;
  QString description;
};

// Every interface under `parent`, depth first, as a screen reader walks the tree.
void Walk(QAccessibleInterface* parent, std::vector<Node>& nodes) {
  for (int k = 0; k < parent->childCount(); ++k) {
    QAccessibleInterface* child = parent->child(k);
    if (child == nullptr || !child->isValid()) continue;
    nodes.push_back({child->role(), child->text(QAccessible::Name), child->text(QAccessible::Description)});
    Walk(child, nodes);
  }
}

std::vector<Node> TreeOf(QWidget& window) {
  std::vector<Node> nodes;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  if (root != nullptr) Walk(root, nodes);
  return nodes;
}

std::vector<QString> NamesWithRole(const std::vector<Node>& nodes, QAccessible::Role role) {
  std::vector<QString> names;
  for (const Node& node : nodes) {
    if (node.role == role) names.push_back(node.name);
  }
  return names;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void MainWindow_AfterLearningPieces_TreeHoldsStatusLinesAndButtons() {
    QTemporaryDir folder;
    for (const char* name : {"PIECES", "PIECES.SYM", "PIECES.LST", "PIECES.EXP"}) {
      QVERIFY(QFile::copy(QStringLiteral(VEMO_SOURCE_DIR "/themes/") + QLatin1String(name),
                          folder.filePath(QLatin1String(name))));
    }
    const CurrentDirectory in_folder(folder.path());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();

    // The buttons are real push buttons: their labels as names, their help as description.
    const std::vector<Node> before = TreeOf(frame);
    std::vector<QString> labels;
    std::vector<QString> helps;
    for (const Node& node : before) {
      if (node.role != QAccessible::Button) continue;
      labels.push_back(node.name);
      helps.push_back(node.description);
    }
    QCOMPARE(labels, (std::vector<QString>{"Charge", "Apprend", "Stimule", "Cycles", "Symboles",
                                           "Listes", "? F1", "Quit F3"}));
    QCOMPARE(helps.front(), QStringLiteral("charge un thème en mémoire : symboles, listes et exemples"));
    QCOMPARE(helps.back(), QStringLiteral("quitte le logiciel"));
    // No theme yet: two parameter lines.
    QCOMPARE(NamesWithRole(before, QAccessible::StaticText),
             (std::vector<QString>{"- paramètres courants :", "nombre max de neurones du réseau = 120"}));

    LoadThroughFileDialog(frame, QStringLiteral("PIECES"));
    Press(frame, Qt::Key_F9);
    const StatusPanel& status = session.program.status;
    QCOMPARE(status.Line(1), std::string_view("Apprentissage terminé."));

    const std::vector<Node> after = TreeOf(frame);
    std::vector<QString> lines;
    for (int k = 1; k <= 4; ++k) lines.push_back(qt::ToQString(status.Line(k)));
    QCOMPARE(NamesWithRole(after, QAccessible::StatusBar), lines);
    const std::vector<QString> parameters = NamesWithRole(after, QAccessible::StaticText);
    QCOMPARE(parameters.size(), std::size_t{7});
    QVERIFY(parameters[2].startsWith(QStringLiteral("chemin au thème :")));
    QVERIFY(parameters[2].endsWith(QStringLiteral("PIECES")));
    QCOMPARE(parameters[5], QStringLiteral("cycle n°") + QString::number(session.program.network.CycleNumber));
    // The help bar is there, empty while no button lies under the pointer.
    QCOMPARE(NamesWithRole(after, QAccessible::HelpBalloon), std::vector<QString>{QString()});
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
