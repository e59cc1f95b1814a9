// Loading a theme another editor wrote, in the real window offscreen: what stops its
// conversion is shown before any question, and the question says what will change.
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/qt/application_setup.h"
#include "qt/modal_watcher.h"
#include "qt/window_session.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;

namespace {

// The message boxes shown, in order, each answered with Return (its default button).
struct Boxes {
  // Each expectation captures this, so the object must stay in place until its boxes are answered.
  // Text and icon are read before Return is sent, because that key closes the box.
  explicit Boxes(ModalWatcher& watcher, int count) {
    for (int k = 0; k < count; ++k) {
      watcher.Expect<QMessageBox>("message box " + QString::number(k + 1), [this](QMessageBox* box) {
        shown.push_back(box->text());
        icons.push_back(box->icon());
        QTest::keyClick(box, Qt::Key_Return);
      });
    }
  }
  QStringList shown;
  QList<QMessageBox::Icon> icons;
};

}  // namespace

class ConversionQuestionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void CharactersWithoutCp850Form_AreShownAndNothingIsAsked() {
    QTemporaryDir folder;
    const std::string theme = folder.filePath("PRIX").toStdString();
    vemo::test::WriteThemeFiles(theme, {.symbols = "A\nprix en €\nA\u202FB → C\nFIN\n",
                                        .lists = "A\n*\nFIN\n", .examples = "FIN\n"});
    WindowSession session;
    QVERIFY(session.Start());
    ModalWatcher watcher;
    Boxes boxes(watcher, 1);
    session.window.OpenTheme(theme);
    VerifyAnswered(watcher);
    QCOMPARE(boxes.icons.at(0), QMessageBox::Critical);
    const QString report = boxes.shown.at(0);
    const QString sym = QString::fromStdString(theme + ".SYM");
    QVERIFY2(report.contains("U+20AC symbole euro « € », ligne 2 de " + sym), qPrintable(report));
    QVERIFY2(report.contains("U+2192 flèche vers la droite « → », ligne 3 de " + sym), qPrintable(report));
    QVERIFY2(!report.contains("U+202F"), qPrintable(report));  // it has a form: the no-break space
    // A refused conversion leaves the UTF-8 bytes and the bare LF line ends as they were written.
    QCOMPARE(FileBytes(sym), QByteArray("A\nprix en €\nA\u202FB → C\nFIN\n"));
    QCOMPARE(session.program.window.ThemeLoaded, 0);
  }

  void Question_SaysWhatChangesThenOuiLoadsTheLinesTheEditorShowed() {
    QTemporaryDir folder;
    const std::string theme = folder.filePath("LIGNES").toStdString();
    // The literal is cut after \xA7 because a hex escape takes in every hex digit that follows,
    // and the next letter, a, is one. CC A7 is the combining cedilla in UTF-8, so this line reads
    // c, cedilla, a.
    vemo::test::WriteThemeFiles(theme, {.symbols = "a\rb\nc\xCC\xA7" "a\nFIN\n", .lists = "a\n*\nFIN\n",
                                        .examples = "FIN\n"});
    WindowSession session;
    QVERIFY(session.Start());
    ModalWatcher watcher;
    Boxes boxes(watcher, 1);
    session.window.OpenTheme(theme);
    VerifyAnswered(watcher);
    QCOMPARE(boxes.icons.at(0), QMessageBox::Question);
    const QString question = boxes.shown.at(0);
    const qsizetype said = question.indexOf(QStringLiteral("Un CR seul termine la ligne 1"));
    // The test for 0 is needed too: a missing CR sentence gives -1, which would pass as lying
    // before the question.
    QVERIFY2(said >= 0 && said < question.indexOf(QStringLiteral("Les convertir ?")), qPrintable(question));
    // The lone CR and the bare LFs all become CR LF, and c with its combining cedilla becomes the
    // single byte 87, ç in code page 850.
    QCOMPARE(FileBytes(QString::fromStdString(theme + ".SYM")), QByteArray("a\r\nb\r\n\x87" "a\r\nFIN\r\n"));
    QCOMPARE(session.program.window.ThemeLoaded, 1);
    QCOMPARE(session.program.theme.NeuronCount, 4);
    QCOMPARE(session.program.theme.SymbolName(2), std::string_view("b"));
    QCOMPARE(session.program.theme.SymbolName(3), std::string_view("ça"));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ConversionQuestionTest)
#include "conversion_question_test.moc"
