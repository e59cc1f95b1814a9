// Laying out a row of widgets that wraps.
#include "platform/qt/flow_layout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace vemo::qt {

// Lays items out from left to right and wraps them. Arrange breaks the rows both for
// heightForWidth, which measures, and for setGeometry, which places, so the height announced
// matches the rows drawn. The layout owns its items: the destructor empties the list through
// takeAt and deletes each one.
FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::AddTrailingWidget(QWidget* widget) {
  addChildWidget(widget);
  trailing_ = new QWidgetItem(widget);
  addItem(trailing_);
}

void FlowLayout::addItem(QLayoutItem* item) {
  // The trailing item stays last.
  if (trailing_ != nullptr && item != trailing_) {
    // Just before the trailing item: with three items, the new one gets index 2 and the trailing
    // one moves to 3.
    items_.insert(items_.size() - 1, item);
  } else {
    items_.append(item);
  }
  invalidate();
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  if (item == trailing_) trailing_ = nullptr;
  invalidate();
  return item;
}

QSize FlowLayout::sizeHint() const {
  QSize size;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    size.rwidth() += (size.width() > 0 ? spacing() : 0) + hint.width();
    size.rheight() = std::max(size.height(), hint.height());
  }
  const QMargins margins = contentsMargins();
  return size.grownBy(margins);
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) size = size.expandedTo(item->sizeHint());
  }
  return size.grownBy(contentsMargins());
}

QSize FlowLayout::maximumSize() const {
  const QRect area = geometry();
  const int height = area.width() > 0 ? heightForWidth(area.width()) : sizeHint().height();
  return {QLAYOUTSIZE_MAX, height};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // As a row of boxes spaces its widgets: the enclosing layout's spacing, or the style's.
  const int gap = std::max(0, spacing());
  int x = area.left();
  int y = area.top();
  int row_height = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    // QRect::right() is left + width - 1, hence the + 1: in an area 100 wide from 0, a widget of
    // 40 at x 60 stays, at x 61 it wraps. The first test keeps a widget wider than the area from
    // leaving an empty row above it.
    if (x > area.left() && x + hint.width() > area.right() + 1) {
      x = area.left();
      y += row_height + gap;
      row_height = 0;
    }
    // The trailing item stands at the right end of its row, as after a stretch.
    const int left = item == trailing_ ? std::max(x, area.right() + 1 - hint.width()) : x;
    if (apply) item->setGeometry(QRect(QPoint(left, y), hint));
    x = left + hint.width() + gap;
    row_height = std::max(row_height, hint.height());
  }
  const QMargins margins = contentsMargins();
  // y started below the top margin, so the difference already counts it and the bottom one remains
  // to add.
  return y + row_height - rect.top() + margins.bottom();
}

}  // namespace vemo::qt
