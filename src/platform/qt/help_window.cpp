// Loading the help library and showing it in a text browser.
#include "platform/qt/help_window.h"

#include <QFile>
#include <QShortcut>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/appearance_control.h"
#include "platform/qt/window_placement.h"

namespace vemo::qt {
namespace {

// The help window hands the keyboard back to its owner when it closes: without a
// window manager nobody else would, and the main window's keys would go nowhere.
class HelpFrame final : public QWidget {
 public:
  explicit HelpFrame(QWidget* owner) : QWidget(owner, Qt::Window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (parentWidget() != nullptr) parentWidget()->activateWindow();
  }
};

// The help window's client area at 100 % when the screen has room for it.
constexpr QSize WindowSize(560, 420);

// The help text and the window `factor` times larger, the window within the screen's
// free area.
void Zoom(QWidget& window, const QFont& base_font, double factor) {
  window.setFont(factor == 1.0 ? QFont() : ZoomedFont(base_font, factor));
  window.resize(WithinFreeArea(window, WindowSize * factor));
  if (window.isVisible()) KeepInFreeArea(window);
}

}  // namespace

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
    window_ = std::make_unique<HelpFrame>(owner);
    window_->setWindowTitle(title_);
    auto* browser = new QTextBrowser(window_.get());
    browser->setObjectName(QStringLiteral("help"));
    browser->setAccessibleName(QStringLiteral("texte de l'aide"));
    browser->setSearchPaths({folder_});
    browser->setHtml(html_);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window_->resize(WithinFreeArea(*window_, WindowSize));
    if (appearance_ != nullptr) {
      QWidget& window = *window_;
      const QFont base_font = window.font();
      appearance_->AddZoomKeys(window);
      Zoom(window, base_font, appearance_->Factor(window));
      QObject::connect(appearance_, &AppearanceControl::Changed, &window, [this, &window, base_font] {
        Zoom(window, base_font, appearance_->Factor(window));
      });
    }
    // Beside the main window rather than over its menu bar.
    window_->move(BesideOwner(window_->size(), *owner));
    WhenFramed(*window_, [window = window_.get(), owner] { window->move(BesideOwner(window->size(), *owner)); });
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      auto* close = new QShortcut(key, window_.get());
      QObject::connect(close, &QShortcut::activated, window_.get(), &QWidget::close);
    }
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace vemo::qt
