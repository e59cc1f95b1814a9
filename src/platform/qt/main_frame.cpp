// Building the frame window from the menu and accelerator tables.
#include "platform/qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/client_events.h"
#include "platform/qt/appearance_control.h"
#include "platform/qt/client_widget.h"
#include "platform/qt/menu_alt_key.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/resource_files.h"
#include "platform/qt/window_placement.h"

namespace vemo::qt {

QKeySequence KeyOf(VirtualKey key) {
  switch (key) {
    case VirtualKey::F1: return Qt::Key_F1;
    case VirtualKey::F3: return Qt::Key_F3;
    case VirtualKey::F5: return Qt::Key_F5;
    case VirtualKey::F6: return Qt::Key_F6;
    case VirtualKey::F7: return Qt::Key_F7;
    case VirtualKey::F8: return Qt::Key_F8;
    case VirtualKey::F9: return Qt::Key_F9;
    case VirtualKey::F10: return Qt::Key_F10;
    case VirtualKey::F11: return Qt::Key_F11;
    case VirtualKey::F12: return Qt::Key_F12;
  }
  return {};
}

MainFrame::MainFrame(std::span<const PullDown> menu, std::span<const Accelerator> accelerators)
    : client_(new ClientWidget(this)) {
  setCentralWidget(client_);
  for (const PullDown& pull_down : menu) AddPullDown(pull_down);
  for (const Accelerator& accelerator : accelerators) AddAccelerator(accelerator);
  const QString icon = FindImage(QStringLiteral("vemo.png"));
  if (!icon.isEmpty()) setWindowIcon(QIcon(icon));
}

void MainFrame::SetEvents(ClientEvents* events) {
  events_ = events;
  client_->SetEvents(events);
}

void MainFrame::AddPullDown(const PullDown& pull_down) {
  QMenu* menu = menuBar()->addMenu(WithMnemonic(pull_down.text));
  new MenuAltKey(menu);  // the menu owns it
  for (const MenuItem& item : pull_down.items) {
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(WithMnemonic(item.text));
    action->setData(item.id);
    connect(action, &QAction::triggered, this, [this, id = item.id] { SendCommand(id); });
  }
  // The menu items follow the program's state each time a pull-down opens.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    if (events_ == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) action->setEnabled(events_->ItemEnabled(action->data().toInt()));
    }
  });
}

void MainFrame::AddAccelerator(const Accelerator& accelerator) {
  // The function keys are shortcuts of the whole window, whichever child has the focus,
  // and stay apart from the menu items, which the program may disable.
  auto* action = new QAction(this);
  action->setShortcut(KeyOf(accelerator.key));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this,
          [this, id = accelerator.command] { SendCommand(id); });
  addAction(action);
}

void MainFrame::SendCommand(int id) {
  if (events_ != nullptr) events_->Command(id);
}

namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 400;
constexpr int AboveBottom = 100;
// How many times a zoom too large for the screen is lowered before the client is left as it is.
constexpr int MaxFitSteps = 40;

}  // namespace

QRect MainFrame::ResizeToZoom() {
  const QRect free = AvailableDesktop(*this);
  // A window manager adds its own borders around the widget: take them off the size.
  const QMargins borders = FrameMargins(*this);
  QSize frame(FrameWidth, FrameHeight);
  if (factor_ != 1.0) {
    frame = QSize(static_cast<int>(std::lround(FrameWidth * factor_)),
                  static_cast<int>(std::lround(FrameHeight * factor_)))
                .boundedTo(free.size());
    // The client holds its children at the zoom only where the screen has room for them.
    // Narrower than its layout, the client wraps its children into rows, as tall as they need.
    const QSize room = free.size().shrunkBy(borders) - QSize(0, menuBar()->sizeHint().height());
    // A screen too low even for the wrapped rows and the panel's status lines caps the
    // client's zoom at the largest that holds them.
    double fit = factor_;
    for (int step = 0; step < MaxFitSteps && fit > 1.0 && client_->LeastHeight(room.width()) > room.height(); ++step) {
      fit = std::max(1.0, std::floor(fit * 0.95 * 100.0) / 100.0);
      client_->SetAppearance(fit, contrast_);
    }
    const QSize children = client_->ChildrenSize(room.width());
    client_->setMinimumSize(QSize(std::min(children.width(), room.width()), children.height()).boundedTo(room));
  }
  // The frame's least size follows its client's at once, not at the next layout.
  layout()->activate();
  resize(frame.width() - borders.left() - borders.right(), frame.height() - borders.top() - borders.bottom());
  return free;
}

void MainFrame::Place() {
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QRect desktop = screen->geometry();
  const QRect free = ResizeToZoom();
  const int height = factor_ == 1.0 ? FrameHeight : frameGeometry().height();
  int top = desktop.top() + desktop.height() - AboveBottom - height;
  if (factor_ != 1.0) top = std::clamp(top, free.top(), std::max(free.top(), free.bottom() + 1 - height));
  move(desktop.left(), top);
}

void MainFrame::SetAppearance(double factor, Contrast contrast) {
  factor_ = factor;
  contrast_ = contrast;
  const QFont font = factor == 1.0 ? QFont() : ZoomedFont(this->font(), factor);
  menuBar()->setFont(font);
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    menu->setFont(font);
    // Qt measures a zoomed menu's items a little short of what it draws, and elides the
    // longest ("Editer liste…pprentissage"): two characters more leave it whole.
    menu->setMinimumWidth(0);
    if (factor != 1.0) menu->setMinimumWidth(menu->sizeHint().width() + 2 * QFontMetrics(font).averageCharWidth());
  }
  client_->SetAppearance(factor, contrast);
  if (!isVisible()) return;
  ResizeToZoom();
  // Kept on the screen's free area as it grows.
  KeepInFreeArea(*this);
}

void MainFrame::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (events_ != nullptr) events_->Close();
}

}  // namespace vemo::qt
