// The shared steps of the end-to-end Qt tests.
#include "qt/window_session.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/window_commands.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/template_dialog.h"
#include "qt/modal_watcher.h"

namespace vemo::qt::test {

// Builds a whole program around a real main window and drives it as a user would, with keys,
// clicks and menu choices. Modal dialogs are answered through a watcher: the expectation is
// registered first, then the key that opens the dialog is pressed, then the watcher is asked
// whether all went as expected. Several helpers check with QVERIFY, which on failure marks the
// case failed but returns from the helper alone, so the caller runs on unless it looks. The
// remaining helpers look up menu items and buttons, or read files and images for comparison.
WindowSession::WindowSession(Files& files)
    : platform("Vemo v2.2s pour OS/2 - [aucun thème chargé]", MainMenu, Accelerators),
      program(platform, files),
      progress(platform.Frame()),
      window(program) {
  // The program keeps a pointer to a member of this session, so the session must outlive its use.
  program.progress_window = &progress;
  platform.SetClientEvents(window);
}

bool WindowSession::Start() {
  if (!window.Create()) return false;
  platform.ShowMainWindow();
  // False if the window is not active before Qt Test's default timeout; keys sent by Press depend
  // on this.
  return QTest::qWaitForWindowActive(&platform.Frame());
}

// The old directory is saved in the initializer, before the body changes it.
CurrentDirectory::CurrentDirectory(const QString& path) : previous_(QDir::currentPath()) {
  QDir::setCurrent(path);
}

CurrentDirectory::~CurrentDirectory() { QDir::setCurrent(previous_); }

QAction* MenuAction(QMenuBar* bar, int id) {
  QMenu* menu = PullDownOf(bar, id);
  if (menu == nullptr) return nullptr;
  for (QAction* item : menu->actions()) {
    if (item->data().toInt() == id) return item;
  }
  return nullptr;
}

QMenu* PullDownOf(QMenuBar* bar, int id) {
  for (QAction* pull_down : bar->actions()) {
    // Takes for granted that each entry of the bar has a pull-down; one without would give a null
    // menu() here.
    for (QAction* item : pull_down->menu()->actions()) {
      // A separator with no data would read as id 0, so separators are passed over.
      if (!item->isSeparator() && item->data().toInt() == id) return pull_down->menu();
    }
  }
  return nullptr;
}

namespace {

QMenu* OpenPullDown(QMenuBar* bar, int id) {
  QMenu* menu = PullDownOf(bar, id);
  if (menu == nullptr) return nullptr;
  // popup() returns at once, where exec() would block the test until the menu closed.
  menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
  if (!QTest::qWaitForWindowExposed(menu)) return nullptr;
  return menu;
}

}  // namespace

bool MenuItemEnabled(QMenuBar* bar, int id) {
  QMenu* menu = OpenPullDown(bar, id);
  if (menu == nullptr) return false;
  // Read while the menu is up, so whatever is updated on its opening counts. MenuAction finds the
  // item, since OpenPullDown already found the same id.
  const bool enabled = MenuAction(bar, id)->isEnabled();
  menu->hide();
  return enabled;
}

void ChooseMenuItem(QMenuBar* bar, int id) {
  QMenu* menu = OpenPullDown(bar, id);
  QVERIFY2(menu != nullptr, qPrintable(QStringLiteral("no pull-down for %1").arg(id)));
  QAction* item = MenuAction(bar, id);
  // Clicking a disabled item would do nothing, and the case would fail later for a less obvious
  // reason.
  QVERIFY2(item->isEnabled(), qPrintable(QStringLiteral("menu item %1 disabled").arg(id)));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void Press(QWidget& frame, Qt::Key key) {
  // If the frame does not become active, the function returns here and the key is never sent.
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  QTest::keyClick(&frame, key);
}

void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // In "été", t is 116 and goes through keyClick; é is U+00E9, or 233, and goes as text.
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      // Qt Test maps only ASCII to key codes; the character itself travels as text.
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// The label must match the button's whole text; null if none does.
QPushButton* CommandButton(MainFrame& frame, const QString& label) {
  for (QPushButton* button : frame.Client().findChildren<QPushButton*>()) {
    if (button->text() == label) return button;
  }
  return nullptr;
}

void ClickLater(QWidget* button) {
  // The button is also the timer's context, so the click is dropped if the button is destroyed
  // first. The widget must be a QPushButton, as the cast is not checked.
  QTimer::singleShot(0, button, [button] { qobject_cast<QPushButton*>(button)->click(); });
}

void ExpectDialog(ModalWatcher& watcher, const QString& title,
                  std::function<void(TemplateDialog*)> act) {
  // Both lambdas hold copies, because they run after this function has returned.
  watcher.Expect(
      title,
      [title](QWidget* w) {
        auto* dialog = qobject_cast<TemplateDialog*>(w);
        return dialog != nullptr && dialog->windowTitle() == title;
      },
      [act = std::move(act)](QWidget* w) { act(qobject_cast<TemplateDialog*>(w)); });
}

void ExpectBox(ModalWatcher& watcher, const QString& text_start, Qt::Key key) {
  watcher.Expect(
      text_start,
      [text_start](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Only the start is compared, so the rest of a message may vary.
        return box != nullptr && box->text().startsWith(text_start);
      },
      [key](QWidget* w) { QTest::keyClick(w, key); });
}

void VerifyAnswered(const ModalWatcher& watcher) {
  // Checked first because it carries a message; the second check catches an expected dialog that
  // was not answered.
  QVERIFY2(watcher.Failure().isEmpty(), qPrintable(watcher.Failure()));
  QVERIFY(watcher.AllAnswered());
}

void ExpectThemeChoice(ModalWatcher& watcher, const QString& name) {
  watcher.Expect<QFileDialog>("the file dialog", [name](QFileDialog* dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Chargement d'un thème"));
    // The dialog opens in the last folder a theme was chosen in: `name` is the current
    // folder's.
    dialog->setDirectory(QDir::currentPath());
    // A name the folder lacks would hold the dialog open, and the case with it: the
    // dialog left open, the watcher closes it.
    QVERIFY2(QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral(".SYM")),
             qPrintable(QStringLiteral("no theme %1 in %2").arg(name, QDir::currentPath())));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The name is relative, so the dialog's folder and the existence check both rest on the
    // current directory.
    QTest::keyClicks(field, name);
    QTest::keyClick(field, Qt::Key_Return);
  });
}

void LoadThroughFileDialog(MainFrame& frame, const QString& name) {
  ModalWatcher watcher;
  ExpectThemeChoice(watcher, name);
  Press(frame, Qt::Key_F5);
  VerifyAnswered(watcher);
}

bool CommandsClosed(MainFrame& frame) {
  if (frame.menuBar()->isEnabled()) return false;
  for (QPushButton* button : frame.Client().findChildren<QPushButton*>()) {
    if (button->isEnabled()) return false;
  }
  for (QAction* action : frame.actions()) {
    // An action on Escape may stay enabled while the other commands are closed.
    if (action->isEnabled() && action->shortcut() != QKeySequence(Qt::Key_Escape)) return false;
  }
  return true;
}

bool CommandsOpen(MainFrame& frame) {
  if (!frame.menuBar()->isEnabled()) return false;
  for (QPushButton* button : frame.Client().findChildren<QPushButton*>()) {
    if (!button->isEnabled()) return false;
  }
  for (QAction* action : frame.actions()) {
    // Escape has no exemption here, so this is not the opposite of CommandsClosed: with some
    // commands enabled and others not, both return false.
    if (!action->isEnabled()) return false;
  }
  return true;
}

bool CopySampleTheme(const QTemporaryDir& folder, const QString& theme) {
  for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
    // QFile::copy does not overwrite, so copying the same theme twice into one folder returns
    // false. Files copied before a failure stay there.
    if (!QFile::copy(QStringLiteral(VEMO_SOURCE_DIR "/themes/") + theme + QLatin1String(suffix),
                     folder.filePath(theme + QLatin1String(suffix)))) {
      return false;
    }
  }
  return true;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened and an empty one both give an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each distinct pixel value is kept once, alpha included, so a plain one-colour image gives a set
// of size 1 and a null image an empty set.
std::set<QRgb> ColoursOf(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return colours;
}

}  // namespace vemo::qt::test
