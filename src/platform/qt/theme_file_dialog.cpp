// The file dialog with its "names without extension" listing.
#include "platform/qt/theme_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <QSortFilterProxyModel>

#include "platform/qt/appearance_control.h"
#include "platform/qt/window_placement.h"

namespace vemo::qt {
namespace {

// Keeps directories and the files whose name holds no ".", a theme's description file;
// and the symbols file NAME.SYM of a theme whose description NAME was never written.
class NoExtensionFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    const QString name = files->fileName(index);
    if (files->isDir(index) || !name.contains(u'.')) return true;
    const QString symbols = QStringLiteral(".SYM");
    return name.size() > symbols.size() && name.endsWith(symbols) &&
           !QFileInfo::exists(files->filePath(index).chopped(symbols.size()));
  }
};

// Qt's dialog, never the desktop's, at `zoom`: a dialog is a window of its own, which
// takes no font from its owner.
void Prepare(QFileDialog& dialog, double zoom) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (zoom == 1.0) return;
  dialog.setFont(ZoomedFont(dialog.font(), zoom));
  // What Qt's dialog sized when it was built, before it had the zoom's font: the tool
  // buttons' icons, the columns of the detailed list and the places beside it.
  for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
    const int icon = button->style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, button);
    button->setIconSize(QSize(icon, icon));
  }
  if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView& header = *files->header();
    for (int column = 0; column < header.count(); ++column) {
      header.resizeSection(column, std::max(header.sectionSize(column), header.sectionSizeHint(column)));
    }
  }
  auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (places != nullptr && splitter != nullptr && splitter->count() == 2) {
    const int wanted = places->sizeHintForColumn(0) + places->frameWidth() * 2 +
                       places->verticalScrollBar()->sizeHint().width();
    // The files keep at least two thirds.
    const QList<int> sizes = splitter->sizes();
    const int places_width = std::max(sizes[0], std::min(wanted, (sizes[0] + sizes[1]) / 3));
    splitter->setSizes({places_width, sizes[0] + sizes[1] - places_width});
  }
  dialog.resize(WithinFreeArea(dialog, dialog.sizeHint()));
  // Centred over its owner as Qt would, but kept within the free area, which Qt's own
  // placement of a larger dialog is not; again once the manager has framed it, whose
  // frame may be larger than the owner's.
  const QWidget* owner = dialog.parentWidget();
  const QRect frame(QPoint(), dialog.size().grownBy(ExpectedFrameMargins(dialog)));
  const QRect over = owner != nullptr && owner->isVisible() ? owner->window()->frameGeometry() : AvailableDesktop(dialog);
  dialog.move(KeptOn(frame.translated(over.center() - frame.center()), AvailableDesktop(dialog)).topLeft());
  WhenFramed(dialog, [&dialog] {
    dialog.resize(WithinFreeArea(dialog, dialog.size()));
    KeepInFreeArea(dialog);
  });
}

}  // namespace

std::optional<QString> ChooseFileName(QWidget* owner, const QString& title, const QString& mask,
                                      const QString& folder, double zoom) {
  QFileDialog dialog(owner, title, folder);
  Prepare(dialog, zoom);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (mask == QStringLiteral("*.")) {
    dialog.setProxyModel(new NoExtensionFilter(&dialog));
  } else {
    dialog.setNameFilter(mask);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::cleanPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

std::optional<QString> ChooseSaveFileName(QWidget* owner, const QString& title, const QString& suggested,
                                          const QString& filters, int& filter, double zoom) {
  QFileDialog dialog(owner, title);
  Prepare(dialog, zoom);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList names = filters.split(QStringLiteral(";;"));
  dialog.setNameFilters(names);
  dialog.selectNameFilter(names.value(filter, names.front()));
  // Every filter of one dialog names the same extension.
  const qsizetype star = filters.indexOf(QStringLiteral("(*."));
  if (star >= 0) dialog.setDefaultSuffix(filters.mid(star + 3).section(u')', 0, 0));
  const QFileInfo start(suggested);
  dialog.setDirectory(start.dir().exists() && !start.path().isEmpty() ? start.absolutePath() : QDir::currentPath());
  dialog.selectFile(start.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  filter = std::max(0, static_cast<int>(names.indexOf(dialog.selectedNameFilter())));
  return QDir::cleanPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

}  // namespace vemo::qt
