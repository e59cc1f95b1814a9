// Loading the help library and showing it in a text browser.
#include "platform/qt/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vemo::qt {

HelpInstance::HelpInstance(const QString& library_path, const QString& window_title)
    : title_(window_title) {
  QFile file(library_path);
  if (library_path.isEmpty() || !file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return;
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  html_ = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
  folder_ = QFileInfo(library_path).absolutePath();
  loaded_ = true;
}

HelpInstance::~HelpInstance() = default;

void HelpInstance::ShowContents(QWidget* owner) {
  if (!window_) {
    window_ = std::make_unique<QWidget>(owner, Qt::Window);
    window_->setWindowTitle(title_);
    auto* browser = new QTextBrowser(window_.get());
    browser->setObjectName(QStringLiteral("help"));
    browser->setSearchPaths({folder_});
    browser->setHtml(html_);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window_->resize(560, 420);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace vemo::qt
