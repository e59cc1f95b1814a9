// The file dialog with its "names without extension" listing.
#include "platform/qt/theme_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace vemo::qt {
namespace {

// Keeps directories and the files whose name holds no ".": a theme's description file.
class NoExtensionFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  // Rows are judged through the file system model beneath the proxy. With another kind of source
  // model there is no name to test, so the row stays listed.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    // Directories pass whatever their name, so the user can still browse into them. For files one
    // dot anywhere is enough to hide them: "night" stays, "night.bmp" and ".night" go.
    return files->isDir(index) || !files->fileName(index).contains(u'.');
  }
};

}  // namespace

std::optional<QString> ChooseFileName(QWidget* owner, const QString& title, const QString& mask,
                                      const QString& folder) {
  QFileDialog dialog(owner, title, folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (mask == QStringLiteral("*.")) {
    // The dialog is the filter's parent and deletes it. A proxy model works only in Qt's own
    // dialog, which the option set above ensures.
    dialog.setProxyModel(new NoExtensionFilter(&dialog));
  } else {
    dialog.setNameFilter(mask);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::cleanPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

std::optional<QString> ChooseSaveFileName(QWidget* owner, const QString& title, const QString& suggested,
                                          const QString& filter) {
  QFileDialog dialog(owner, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  const qsizetype star = filter.indexOf(QStringLiteral("(*."));
  // The suffix is the text between "(*." and the next ")": "Fichiers CSV (*.csv)" gives "csv". A
  // filter without "(*." sets no suffix, and a typed name then stays as it is.
  if (star >= 0) dialog.setDefaultSuffix(filter.mid(star + 3).section(u')', 0, 0));
  const QFileInfo start(suggested);
  // When the suggested folder is missing, the dialog starts in the current one but still proposes
  // the suggested file name.
  dialog.setDirectory(start.dir().exists() && !start.path().isEmpty() ? start.absolutePath() : QDir::currentPath());
  dialog.selectFile(start.fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::cleanPath(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

}  // namespace vemo::qt
