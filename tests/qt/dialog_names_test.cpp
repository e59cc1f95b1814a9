// What a screen reader says for the dialogs' fields and pictures: each entry field, editor
// and list is named by the text above it, or by the dialog's title when none is, and
// follows the title the procedure gives; the About picture says what it shows.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "dialogs/about/about_dialog.h"
#include "dialogs/component_editor/component_editor_items.h"
#include "dialogs/create_theme/create_theme_items.h"
#include "dialogs/descriptor_list/descriptor_list_items.h"
#include "dialogs/personalisation/personalisation_items.h"
#include "dialogs/templates.h"
#include "platform/qt/application_setup.h"
#include "platform/qt/template_dialog.h"

using namespace vemo;

Q_DECLARE_METATYPE(const vemo::DialogTemplate*)

namespace {

class Idle final : public DialogProc {
 public:
  void Command(DialogWindow& dialog, int /*id*/) override { dialog.Dismiss(1); }
};

// The description editor's text, as its template numbers it: its items header shares a
// name with the component editor's.
constexpr int DescriptionText = 950;

QString NameOf(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class DialogNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    setup_ = std::make_unique<qt::ApplicationSetup>(*static_cast<QApplication*>(qApp));
  }

  void Fields_NamedByTheTextAboveOrTheTitle_data() {
    QTest::addColumn<const DialogTemplate*>("dialog");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("title");  // given by the procedure; none: the template's
    QTest::addColumn<QString>("name");
    QTest::newRow("stimulation") << &DescriptorListDialog << DescriptorListItem << QString()
                                 << QStringLiteral("Donnez votre liste");
    QTest::newRow("symbols editor") << &ComponentEditorDialog << EditorControl
                                    << QStringLiteral("Edition des symboles") << QStringLiteral("Edition des symboles");
    QTest::newRow("examples editor") << &ComponentEditorDialog << EditorControl
                                     << QStringLiteral("Edition des exemples") << QStringLiteral("Edition des exemples");
    QTest::newRow("description") << &DescriptionDialog << DescriptionText << QString()
                                 << QStringLiteral("Edition du descriptif");
    QTest::newRow("new theme's name")
        << &CreateThemeDialog << NameField << QString()
        << QStringLiteral("Donnez le nom du thème, éventuellement précédé d'un chemin mais suivit par un \".\", "
                          "par exemple C:\\VEMOPRO\\THEME.");
    QTest::newRow("new theme's description")
        << &CreateThemeDialog << DescriptionField << QString()
        << QStringLiteral("Vous pouvez préciser à l'utilisateur du thème l'intérêt de celui ci en donnant une "
                          "rapide description");
    QTest::newRow("colours") << &PersonalisationDialog << ColourListBox << QString()
                             << QStringLiteral("Sélectez dans la liste ci-dessous une couleur de fond");
  }
  void Fields_NamedByTheTextAboveOrTheTitle() {
    QFETCH(const DialogTemplate*, dialog);
    QFETCH(int, item);
    QFETCH(QString, title);
    QFETCH(QString, name);
    Idle idle;
    qt::TemplateDialog shown(*dialog, idle, nullptr);
    if (!title.isEmpty()) shown.SetTitle(title.toStdString());
    QWidget* field = shown.Item(item);
    QVERIFY(field != nullptr);
    QCOMPARE(NameOf(field), name);
    // A label is tied to what it names, for the reader's "labelled by" as for its mnemonic.
    const QList<QLabel*> labels = shown.findChildren<QLabel*>();
    const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->buddy() == field; });
    QCOMPARE(labelled, title.isEmpty() && name != QString::fromUtf8(dialog->title.data(), dialog->title.size()));
  }

  void AboutPicture_SaysWhatItShows() {
    AboutDlgProc procedure(true);
    qt::TemplateDialog shown(AboutDialog, procedure, nullptr);
    procedure.Init(shown);
    auto* picture = qobject_cast<QLabel*>(shown.Item(AboutPictureItem));
    QVERIFY(picture != nullptr && !picture->pixmap().isNull());
    QCOMPARE(NameOf(picture), QString::fromUtf8(AboutPictureDescription.data(), AboutPictureDescription.size()));
    QCOMPARE(shown.ItemText(AboutPictureItem), std::string(AboutPictureDescription));
  }

 private:
  std::unique_ptr<qt::ApplicationSetup> setup_;
};

QTEST_MAIN(DialogNamesTest)
#include "dialog_names_test.moc"
