// End to end on the real main window, offscreen: a new theme created through dialog
// 903, its symbols, lists and examples written with the component editors (one save
// refused for a character code page 850 lacks, then corrected), the theme loaded (F5)
// and learnt (F9), and its description shown and saved back.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "platform/qt/application_setup.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"
#include "qt/window_session.h"
#include "resources/ids.h"
#include "support/theme_files.h"

using namespace vemo;
using namespace vemo::qt::test;
using vemo::qt::TemplateDialog;

namespace {


// The description file's 4-byte little-endian length.
QByteArray LengthHeader(int length) {
  QByteArray header(4, '\0');
  for (int k = 0; k < 4; ++k) header[k] = static_cast<char>((length >> (8 * k)) & 0xFF);
  return header;
}

// A saved component file: the text and the one NUL that closes it (the literal's own).
template <std::size_t N>
QByteArray SavedText(const char (&text)[N]) {
  return QByteArray(text, N);
}

QPlainTextEdit* Editor(TemplateDialog* dialog, int id) {
  return qobject_cast<QPlainTextEdit*>(dialog->Item(id));
}

// Opens a component editor with `open`, checks it shows the file as created (FIN)
// and saves `text` in it.
void SaveComponent(qt::MainFrame& frame, const QString& title, const QString& text,
                   const std::function<void()>& open) {
  ModalWatcher watcher;
  ExpectDialog(watcher, title, [text](TemplateDialog* dialog) {
    QCOMPARE(Editor(dialog, 768)->toPlainText(), QStringLiteral("FIN"));
    Editor(dialog, 768)->setPlainText(text);
    ClickLater(dialog->Item(1));
  });
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  open();
  VerifyAnswered(watcher);
}

// Every byte value 0x01..0xFF, 16 to a line, each line ended by CR LF (the two line-end
// bytes stand there, as the editors write them).
QByteArray EveryByteValue() {
  QByteArray bytes;
  int on_line = 0;
  for (int b = 1; b <= 0xFF; ++b) {
    if (b == '\r' || b == '\n') continue;
    bytes += static_cast<char>(b);
    if (++on_line == 16) {
      bytes += "\r\n";
      on_line = 0;
    }
  }
  return bytes + "\r\n";
}

// Opens an editor with `open` and saves it untouched.
void SaveUnchanged(qt::MainFrame& frame, const QString& title, const std::function<void()>& open) {
  ModalWatcher watcher;
  ExpectDialog(watcher, title, [](TemplateDialog* dialog) { ClickLater(dialog->Item(1)); });
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  open();
  VerifyAnswered(watcher);
}

}  // namespace

class ThemeEditingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Session_CreateEditLoadLearnDescribe() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const CurrentDirectory here(folder.path());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    Program& program = session.program;
    const QString theme = folder.filePath(QStringLiteral("ZOO"));
    const QString description = QStringLiteral("Animaux de la ferme, été comme hiver");
    const QByteArray description_cp850 = "Animaux de la ferme, \x82t\x82 comme hiver";

    // "~Nouveau": with no theme designated the preset is the user's themes folder and
    // "."; the name typed as the dialog opens replaces it whole and gets its closing
    // "."; a description; OK.
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Création d'un thème"), [&](TemplateDialog* dialog) {
        auto* name = qobject_cast<QLineEdit*>(dialog->Item(930));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(name->text(), QDir(documents).filePath(QStringLiteral("Vemo/.")));
        QCOMPARE(name->selectedText(), name->text());
        // The focus comes with the dialog's activation, later than its showing on a
        // loaded machine.
        QTRY_VERIFY(name->hasFocus());
        Type(name, theme);
        QCOMPARE(name->text(), theme);
        Type(dialog->Item(931), description);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(frame.menuBar(), CmdNewTheme);
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme), LengthHeader(description_cp850.size()) + description_cp850);
    for (const char* component : {".SYM", ".LST", ".EXP"}) {
      QCOMPARE(FileBytes(theme + component), QByteArray("FIN"));
    }
    // The same name again: the question comes in French; "Non" keeps the files and the
    // dialog, which Annuler then closes.
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Création d'un thème"), [&](TemplateDialog* dialog) {
        Type(dialog->Item(930), theme + '.');
        ClickLater(dialog->Item(1));
      });
      watcher.Expect<QMessageBox>("the replace question", [](QMessageBox* box) {
        QVERIFY(box->text().startsWith(QStringLiteral("Le thème ")));
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
        box->button(QMessageBox::No)->click();
      });
      ExpectDialog(watcher, QStringLiteral("Création d'un thème"), [&](TemplateDialog* dialog) {
        QCOMPARE(qobject_cast<QLineEdit*>(dialog->Item(930))->text(), theme + '.');
        ClickLater(dialog->Item(2));
      });
      ChooseMenuItem(frame.menuBar(), CmdNewTheme);
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme), LengthHeader(description_cp850.size()) + description_cp850);
    QCOMPARE(QString::fromStdString(program.theme.ThemePath), theme);
    QCOMPARE(frame.windowTitle(), QStringLiteral("Vemo v2.2s -[%1]").arg(theme));

    // Until a theme is loaded the editors' menu items stay disabled; the buttons work.
    QVERIFY(!MenuItemEnabled(frame.menuBar(), CmdEditSymbols));
    SaveComponent(frame, QStringLiteral("Edition des symboles"),
                  QStringLiteral("CHAT\nCHIEN\nPOISSON\nFIN\n"),
                  [&frame] { CommandButton(frame, QStringLiteral("Symboles"))->click(); });
    QCOMPARE(FileBytes(theme + ".SYM"), SavedText("CHAT\r\nCHIEN\r\nPOISSON\r\nFIN\r\n"));
    SaveComponent(frame, QStringLiteral("Edition des listes"),
                  QStringLiteral("CHAT\nCHIEN\n*\nPOISSON\n*\nFIN\n"),
                  [&frame] { CommandButton(frame, QStringLiteral("Listes"))->click(); });
    const QByteArray lists = SavedText("CHAT\r\nCHIEN\r\n*\r\nPOISSON\r\n*\r\nFIN\r\n");
    QCOMPARE(FileBytes(theme + ".LST"), lists);

    LoadThroughFileDialog(frame, QStringLiteral("ZOO"));
    QCOMPARE(program.theme.NeuronCount, 4);  // the three symbols and FIN

    // The examples: "€" has no code page 850 byte, so the save is refused with a
    // message, the file is untouched and the text stays in the editor to be corrected.
    {
      ModalWatcher watcher;
      const QString examples = QStringLiteral("CHAT\nCHIEN\n*\nPOISSON\n*\nFIN\n");
      ExpectDialog(watcher, QStringLiteral("Edition des exemples"), [&](TemplateDialog* dialog) {
        QPlainTextEdit* editor = Editor(dialog, 768);
        editor->setPlainText(examples);
        editor->moveCursor(QTextCursor::Start);
        Type(editor, QStringLiteral("€"));
        ClickLater(dialog->Item(1));
      });
      ExpectBox(watcher, QStringLiteral("Le caractère « € » n'existe pas dans la page de code 850"),
                Qt::Key_Return);
      ExpectDialog(watcher, QStringLiteral("Edition des exemples"), [&](TemplateDialog* dialog) {
        QCOMPARE(Editor(dialog, 768)->toPlainText(), QStringLiteral("€") + examples);
        QCOMPARE(FileBytes(theme + ".EXP"), QByteArray("FIN"));
        Editor(dialog, 768)->setPlainText(examples);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(frame.menuBar(), CmdEditExamples);
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme + ".EXP"), lists);

    // The edited examples take effect at the next load; learning then recalls them all.
    LoadThroughFileDialog(frame, QStringLiteral("ZOO"));
    Press(frame, Qt::Key_F9);
    QCOMPARE(program.status.Line(1), std::string_view("Apprentissage terminé."));
    QCOMPARE(program.network.ExamplesTested, 2);
    QCOMPARE(program.network.ExamplesRecalled, program.network.ExamplesTested);

    // "~Descriptif" shows the creation's text and saves it as its length + 1 and a NUL.
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition du descriptif"), [&](TemplateDialog* dialog) {
        QCOMPARE(Editor(dialog, 950)->toPlainText(), description);
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(frame.menuBar(), CmdDescription);
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme),
             LengthHeader(description_cp850.size() + 1) + description_cp850 + '\0');

    // A bare name, typed over the preset that now shows ZOO's folder, lands beside ZOO
    // whatever the current folder, and the title and status give its whole path.
    {
      QTemporaryDir elsewhere;
      const CurrentDirectory away(elsewhere.path());
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Création d'un thème"), [&](TemplateDialog* dialog) {
        auto* name = qobject_cast<QLineEdit*>(dialog->Item(930));
        QCOMPARE(name->text(), folder.filePath(QStringLiteral(".")));
        Type(name, QStringLiteral("CHIEN"));
        ClickLater(dialog->Item(1));
      });
      ChooseMenuItem(frame.menuBar(), CmdNewTheme);
      VerifyAnswered(watcher);
      QVERIFY(QDir(elsewhere.path()).isEmpty());
    }
    const QString beside = folder.filePath(QStringLiteral("CHIEN"));
    QCOMPARE(FileBytes(beside + ".SYM"), QByteArray("FIN"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Vemo v2.2s -[%1]").arg(beside));
    QCOMPARE(QString::fromStdString(std::string(program.status.Line(1))), "Thème créé : " + beside);
  }

  // The no-break space (0xFF) and every other byte come back as they were read.
  void Editors_EveryByteValue_SavedUnchanged() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    const QString theme = folder.filePath(QStringLiteral("OCTETS"));
    const QByteArray bytes = EveryByteValue();
    const QByteArray description = LengthHeader(bytes.size() + 1) + bytes + '\0';
    vemo::test::WriteBytes((theme + ".LST").toStdString(), bytes.toStdString());
    vemo::test::WriteBytes(theme.toStdString(), description.toStdString());
    session.program.theme.ThemePath = theme.toStdString();
    session.program.window.ThemeLoaded = 1;

    SaveUnchanged(frame, QStringLiteral("Edition des listes"),
                  [&frame] { CommandButton(frame, QStringLiteral("Listes"))->click(); });
    QCOMPARE(FileBytes(theme + ".LST"), bytes + '\0');
    SaveUnchanged(frame, QStringLiteral("Edition du descriptif"),
                  [&frame] { ChooseMenuItem(frame.menuBar(), CmdDescription); });
    QCOMPARE(FileBytes(theme), description);
  }

  // "œ" and the curly apostrophe, typed as French teachers type them, are offered their
  // plain forms in one French question; "Oui" saves them so.
  void Editors_TypographicCharacters_ReplacedAfterOneQuestion() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    const QString theme = folder.filePath(QStringLiteral("COEUR"));
    vemo::test::WriteBytes((theme + ".LST").toStdString(), "FIN");
    session.program.theme.ThemePath = theme.toStdString();
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition des listes"), [&](TemplateDialog* dialog) {
        QPlainTextEdit* editor = Editor(dialog, 768);
        editor->setPlainText(QStringLiteral("*\nFIN"));
        editor->setFocus();
        editor->moveCursor(QTextCursor::Start);
        Type(editor, QStringLiteral("cœur l’île "));
        ClickLater(dialog->Item(1));
      });
      watcher.Expect<QMessageBox>("the replacement question", [&](QMessageBox* box) {
        QVERIFY(box->text().startsWith(QStringLiteral("Ces caractères n'existent pas")));
        QVERIFY(box->text().contains(QStringLiteral("« œ » par « oe », « ’ » par « ' »")));
        QVERIFY(box->text().contains(theme + QStringLiteral(".LST")));
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
        box->button(QMessageBox::Yes)->click();
      });
      QVERIFY(QTest::qWaitForWindowActive(&frame));
      CommandButton(frame, QStringLiteral("Listes"))->click();
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme + ".LST"), SavedText("coeur l'\x8C" "le *\r\nFIN"));
  }

  // Line-end bytes that are not a CR LF pair, and a text that begins with an empty line,
  // come back from the control as they were read: the lists editor and the description
  // saved unchanged write the same bytes. Each lone byte shows as its mark, on the line it
  // belongs to, and a line break the user adds is written CR LF, first line included.
  void Editors_LoneLineEnds_SavedUnchangedAndNewLinesCrLf() {
    const struct {
      const char* name;
      QByteArray bytes;
      QString first_line;  // as the control shows it
    } cases[] = {
        {"lone CR, whose next byte the loader drops", QByteArray("C\rxD\r\nFIN"),
         QStringLiteral("C\u21A4xD")},
        {"lone CR last", QByteArray("A\r"), QStringLiteral("A\u21A4")},
        {"lone LF, part of its token", QByteArray("A\nB\r\nFIN"), QStringLiteral("A\u21A7B")},
        {"CR before CR LF", QByteArray("A\r\r\nFIN"), QStringLiteral("A\u21A4")},
        {"empty first line", QByteArray("\r\nA\r\nFIN"), QString()},
    };
    for (const auto& c : cases) {
      QTemporaryDir folder;
      QVERIFY(folder.isValid());
      WindowSession session;
      QVERIFY(session.Start());
      qt::MainFrame& frame = session.Frame();
      const QString theme = folder.filePath(QStringLiteral("FINS"));
      const QByteArray description = LengthHeader(c.bytes.size() + 1) + c.bytes + '\0';
      vemo::test::WriteBytes((theme + ".LST").toStdString(), c.bytes.toStdString());
      vemo::test::WriteBytes(theme.toStdString(), description.toStdString());
      session.program.theme.ThemePath = theme.toStdString();
      session.program.window.ThemeLoaded = 1;

      {
        ModalWatcher watcher;
        ExpectDialog(watcher, QStringLiteral("Edition des listes"), [&](TemplateDialog* dialog) {
          QCOMPARE(Editor(dialog, 768)->document()->firstBlock().text(), c.first_line);
          ClickLater(dialog->Item(1));
        });
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        CommandButton(frame, QStringLiteral("Listes"))->click();
        VerifyAnswered(watcher);
      }
      QVERIFY2(FileBytes(theme + ".LST") == c.bytes + '\0', c.name);
      SaveUnchanged(frame, QStringLiteral("Edition du descriptif"),
                    [&frame] { ChooseMenuItem(frame.menuBar(), CmdDescription); });
      QVERIFY2(FileBytes(theme) == description, c.name);

      // Enter at the very start: a new empty first line, written CR LF like any other.
      {
        ModalWatcher watcher;
        ExpectDialog(watcher, QStringLiteral("Edition des listes"), [&](TemplateDialog* dialog) {
          QPlainTextEdit* editor = Editor(dialog, 768);
          editor->setFocus();
          editor->moveCursor(QTextCursor::Start);
          QTest::keyClick(editor, Qt::Key_Return);
          ClickLater(dialog->Item(1));
        });
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        CommandButton(frame, QStringLiteral("Listes"))->click();
        VerifyAnswered(watcher);
      }
      QVERIFY2(FileBytes(theme + ".LST") == "\r\n" + c.bytes + '\0', c.name);
    }
  }

  // Bytes the control cannot show (after a NUL) are announced whole in the note, and a
  // file changed by someone else since the editor opened it is not replaced unasked:
  // "Non" leaves it and keeps the text in the editor.
  void Editors_HiddenBytesNoted_ChangedFileAskedAbout() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    const QString theme = folder.filePath(QStringLiteral("NUL"));
    const QByteArray lists = QByteArray("A", 1) + '\0' + QByteArray(65533, 'b');  // the most there can be
    const QByteArray description = LengthHeader(3) + QByteArray("a\0b", 3) + QByteArray(65531, 'c');
    vemo::test::WriteBytes((theme + ".LST").toStdString(), lists.toStdString());
    vemo::test::WriteBytes(theme.toStdString(), description.toStdString());
    session.program.theme.ThemePath = theme.toStdString();
    session.program.window.ThemeLoaded = 1;
    const auto noted = [](TemplateDialog* dialog, int note_id, const QString& note) {
      auto* label = qobject_cast<QLabel*>(dialog->Item(note_id));
      QVERIFY(label->isVisible());
      QCOMPARE(label->text(), note);
      QVERIFY2(label->sizeHint().width() <= label->width(), "the note is cut");
    };

    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition des listes"), [&](TemplateDialog* dialog) {
        noted(dialog, 769, QStringLiteral("65533 octets cachés après le texte : « Sauver » les perdra."));
        vemo::test::WriteBytes((theme + ".LST").toStdString(), "theirs");
        Editor(dialog, 768)->setPlainText(QStringLiteral("mine"));
        ClickLater(dialog->Item(1));
      });
      watcher.Expect<QMessageBox>("the replace question", [&](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Le fichier %1.LST a été modifié depuis son ouverture "
                                             "dans l'éditeur. Le remplacer par ce texte ?")
                                  .arg(theme));
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Oui"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&Non"));
        box->button(QMessageBox::No)->click();
      });
      ExpectDialog(watcher, QStringLiteral("Edition des listes"), [&](TemplateDialog* dialog) {
        QCOMPARE(Editor(dialog, 768)->toPlainText(), QStringLiteral("mine"));
        ClickLater(dialog->Item(2));
      });
      QVERIFY(QTest::qWaitForWindowActive(&frame));
      CommandButton(frame, QStringLiteral("Listes"))->click();
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme + ".LST"), QByteArray("theirs"));

    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition du descriptif"), [&](TemplateDialog* dialog) {
        noted(dialog, 951, QStringLiteral("65532 octets cachés après le texte : « Sauver » les perdra."));
        ClickLater(dialog->Item(2));
      });
      QVERIFY(QTest::qWaitForWindowActive(&frame));
      ChooseMenuItem(frame.menuBar(), CmdDescription);
      VerifyAnswered(watcher);
    }
  }

  // Where "Sauver" cannot save, the control takes no typing and the dialog says why:
  // the symbols with "Table des symboles en lecture seule" ticked, the description
  // with no theme designated.
  void Editors_ThatCannotSave_AreReadOnlyAndSayWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowSession session;
    QVERIFY(session.Start());
    qt::MainFrame& frame = session.Frame();
    const QString theme = folder.filePath(QStringLiteral("RO"));
    vemo::test::WriteBytes((theme + ".SYM").toStdString(), "A\r\nFIN");
    session.program.options.SymbolsReadOnly = 1;
    session.program.window.ThemeLoaded = 1;
    const auto refuses_typing = [](TemplateDialog* dialog, int editor_id, int note_id,
                                   const QString& note) {
      QPlainTextEdit* editor = Editor(dialog, editor_id);
      const QString before = editor->toPlainText();
      QVERIFY(editor->isReadOnly());
      editor->setFocus();
      Type(editor, QStringLiteral("xyz"));
      QCOMPARE(editor->toPlainText(), before);
      auto* label = qobject_cast<QLabel*>(dialog->Item(note_id));
      QVERIFY(label->isVisible());
      QCOMPARE(label->text(), note);
      QVERIFY2(label->sizeHint().width() <= label->width(), "the note is cut");
      ClickLater(dialog->Item(1));
    };

    session.program.theme.ThemePath = theme.toStdString();
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition des symboles"), [&](TemplateDialog* dialog) {
        refuses_typing(dialog, 768, 769,
                       QStringLiteral("Lecture seule : option « Table des symboles en lecture seule »."));
      });
      CommandButton(frame, QStringLiteral("Symboles"))->click();
      VerifyAnswered(watcher);
    }
    QCOMPARE(FileBytes(theme + ".SYM"), QByteArray("A\r\nFIN"));

    session.program.theme.ThemePath.clear();
    {
      ModalWatcher watcher;
      ExpectDialog(watcher, QStringLiteral("Edition du descriptif"), [&](TemplateDialog* dialog) {
        refuses_typing(dialog, 950, 951, QStringLiteral("Lecture seule : aucun thème n'est désigné."));
      });
      QVERIFY(QTest::qWaitForWindowActive(&frame));
      ChooseMenuItem(frame.menuBar(), CmdDescription);
      VerifyAnswered(watcher);
    }
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(ThemeEditingTest)
#include "theme_editing_test.moc"
