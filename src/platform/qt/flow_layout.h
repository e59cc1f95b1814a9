// A row of widgets at their preferred sizes that wraps onto further rows where the width
// runs out, so that a zoomed row of buttons stays within a narrow window.
#pragma once

#include <QLayout>
#include <QList>

namespace vemo::qt {

class FlowLayout final : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent = nullptr);
  ~FlowLayout() override;

  // `widget` goes at the right end of the last row, as after a stretch in a row of its own.
  void AddTrailingWidget(QWidget* widget);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
  // One row holding every widget.
  QSize sizeHint() const override;
  // The widest widget alone on its row.
  QSize minimumSize() const override;
  // No higher than its rows, as a row of buttons of fixed height: the room left over in
  // an enclosing column goes to its other items.
  QSize maximumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the shown items in `rect` when `apply`; the height the rows take either way.
  int Arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  QLayoutItem* trailing_ = nullptr;
};

}  // namespace vemo::qt
