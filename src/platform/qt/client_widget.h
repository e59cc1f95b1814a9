// The main client window: paints through the program's presentation space, reports
// pointer moves in the program's coordinates, holds the push buttons, and scrolls the
// panel where the client is too low for it.
#pragma once

#include <QAccessible>
#include <QScrollBar>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/client_events.h"
#include "platform/geometry.h"
#include "platform/qt/colours.h"
#include "platform/qt/zoomed_surface.h"

namespace vemo::qt {

class ClientWidget final : public QWidget {
 public:
  explicit ClientWidget(QWidget* parent);
  ~ClientWidget() override;

  // Until events are set the client paints nothing and ignores the pointer.
  void SetEvents(ClientEvents* events);

  // Places a child (a push button) at `area` in the program's coordinates, where it
  // stays, counted from the bottom, whatever the client's height. The client never
  // gets smaller than what holds every child, and the pointer entering a child is a
  // move to that point of the client.
  void AddChild(QWidget* child, const Rect& area);

  // The Qt rectangle of a rectangle in the program's coordinates, and back.
  QRect ToQt(const Rect& area) const;
  Rect FromQt(const QRect& area) const;

  // The texts the client paints, as its behaviour gives them now (none without events).
  const std::vector<ReadableText>& Texts();
  // A repaint was asked for: once the program is back in the event loop, assistive
  // technology hears of the texts that changed since it last heard, so that the several
  // repaints one command asks for make one announcement.
  void AnnounceTexts();
  // Where the painted text `index` lies on the screen, cut to the client; empty for a text
  // wholly out of view (the first lines of a client too low for the whole panel) or gone.
  QRect TextOnScreen(std::size_t index) const;
  // The panel's texts changed: it scrolls to show its status lines, the scroll bar beside
  // it showing only while the panel is taller than its room.
  void FollowNewest();
  // The bar that scrolls the panel (the wheel, Page Up and Page Down move it too).
  QScrollBar& PanelBar() { return *panel_bar_; }
  // The accessible interfaces of the painted texts, by their place from the top; their
  // registry (client_accessible.cpp) fills it, the client releases them.
  std::vector<QAccessible::Id>& TextInterfaces() { return text_interfaces_; }
  // Draws the program's pixels `factor` times larger, its children and their texts
  // too, in the colours of `contrast`.
  void SetAppearance(double factor, Contrast contrast);
  // The least size that holds every child at the zoom, in a client `width` pixels wide
  // where the children's layout wraps them; at their own places without a width.
  QSize ChildrenSize(int width = 0) const;
  // The least height that holds the children and the panel's least height above them,
  // in a client `width` pixels wide, at the zoom.
  int LeastHeight(int width) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ZoomedSurface Surface() const { return {size(), factor_}; }
  void PlaceChildren();
  // Where a child created at `area` lies at the client's present width.
  QRect ChildGeometry(const Rect& area) const;
  int WholeWidth(int width) const;
  void AnnounceNow();
  // Shows, hides and sets the panel's scroll bar as the panel's height and room are now.
  void UpdatePanelBar();

  ClientEvents* events_ = nullptr;
  std::vector<std::pair<QWidget*, Rect>> children_;
  std::vector<ReadableText> texts_;
  // What assistive technology last heard; reading the texts leaves it alone.
  std::vector<ReadableText> announced_;
  bool announcing_ = false;
  std::vector<QAccessible::Id> text_interfaces_;
  QScrollBar* panel_bar_;
  PanelScroll panel_scroll_;
  double factor_ = 1.0;
  Contrast contrast_ = Contrast::Standard;
};

}  // namespace vemo::qt
