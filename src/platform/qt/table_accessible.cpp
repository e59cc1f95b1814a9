// The accessible interfaces of the painted tables and of their cells.
#include "platform/qt/table_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/cycles_widget.h"
#include "platform/qt/network_view_window.h"
#include "platform/qt/painter_presentation_space.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/template_dialog.h"
#include "platform/qt/zoomed_surface.h"
#include "platform/readable_table.h"

namespace vemo::qt {
namespace {

using TableReader = std::function<std::unique_ptr<ReadableTable>()>;

// Where a cell sits: row -1 holds the column headers, column -1 the row headers.
using Place = std::pair<int, int>;

// Where the cell at a place of the table lies on the screen; empty where it is not painted.
using TableArea = std::function<QRect(const ReadableTable&, Place)>;
// The cell under the keyboard's cursor while the table has the focus, none otherwise.
using TableCursor = std::function<std::optional<Place>()>;

// What every painted table does as a table, whatever interface it is: its cells, made
// and registered on first use and deleted with it, and the table's questions.
class TableCells : public QAccessibleTableInterface {
 public:
  TableCells(TableReader read, TableArea area, TableCursor cursor)
      : read_(std::move(read)), area_(std::move(area)), cursor_(std::move(cursor)) {}
  ~TableCells() override {
    for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }
  TableCells(const TableCells&) = delete;
  TableCells& operator=(const TableCells&) = delete;

  // The interface of the table itself.
  virtual QAccessibleInterface* Self() const = 0;

  std::unique_ptr<ReadableTable> Read() const { return read_(); }
  bool Holds(Place place) const {
    const std::unique_ptr<ReadableTable> table = Read();
    return table != nullptr && place.first >= -1 && place.first < table->Rows() && place.second >= -1 &&
           place.second < table->Columns() && (place.first >= 0 || place.second >= 0);
  }
  QString TextAt(Place place) const;
  QRect AreaOf(Place place) const {
    const std::unique_ptr<ReadableTable> table = Read();
    return table != nullptr && Holds(place) ? area_(*table, place) : QRect();
  }
  // The cell the keyboard's cursor is on while the table has the focus; none for a table
  // the keyboard does not move in (Navigable).
  std::optional<Place> Cursor() const { return cursor_ ? cursor_() : std::nullopt; }
  bool Navigable() const { return static_cast<bool>(cursor_); }
  // The interface of the cell or header at `place`.
  QAccessibleInterface* At(Place place) const;

  // The children: the column headers, then each row's header followed by its cells.
  int ChildCount() const {
    const std::unique_ptr<ReadableTable> table = Read();
    // With 2 rows and 3 columns this is 3 column headers plus 2 times 4 (a row header and its 3
    // cells), 11 children in all.
    return table == nullptr ? 0 : table->Columns() + table->Rows() * (table->Columns() + 1);
  }
  QAccessibleInterface* Child(int index) const {
    const std::unique_ptr<ReadableTable> table = Read();
    if (table == nullptr || index < 0 || index >= ChildCount()) return nullptr;
    const int columns = table->Columns();
    // The first children are the column headers, so their index is the column itself.
    if (index < columns) return At({-1, index});
    const int k = index - columns;
    // Each row takes columns + 1 children, its header first; the -1 turns that first one into
    // column -1. With 3 columns, index 7 gives k = 4, so row 1, column -1: the header of the
    // second row.
    return At({k / (columns + 1), k % (columns + 1) - 1});
  }
  // The inverse of Child(); the two must change together. With 3 columns, place (1, -1) gives 3 +
  // 1 * 4 - 1 + 1 = 7. A place the table does not hold gives -1.
  int IndexOf(Place place) const {
    const std::unique_ptr<ReadableTable> table = Read();
    if (table == nullptr || !Holds(place)) return -1;
    if (place.first < 0) return place.second;
    return table->Columns() + place.first * (table->Columns() + 1) + place.second + 1;
  }

  // QAccessibleTableInterface: nothing in a painted table can be selected.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Only true cells are given out here: a negative row or column would otherwise reach a header,
  // which Holds() accepts.
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 && column >= 0 && Holds({row, column}) ? At({row, column}) : nullptr;
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  // An index past the end needs no check here, since TextAt() answers it with an empty string.
  QString columnDescription(int column) const override { return column >= 0 ? TextAt({-1, column}) : QString(); }
  QString rowDescription(int row) const override { return row >= 0 ? TextAt({row, -1}) : QString(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    const std::unique_ptr<ReadableTable> table = Read();
    return table == nullptr ? 0 : table->Columns();
  }
  int rowCount() const override {
    const std::unique_ptr<ReadableTable> table = Read();
    return table == nullptr ? 0 : table->Rows();
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int /*column*/) const override { return false; }
  bool isRowSelected(int /*row*/) const override { return false; }
  // False tells the caller that the request was not carried out; the same goes for the three
  // methods below.
  bool selectRow(int /*row*/) override { return false; }
  bool selectColumn(int /*column*/) override { return false; }
  bool unselectRow(int /*row*/) override { return false; }
  bool unselectColumn(int /*column*/) override { return false; }
  // There are no sizes to bring up to date, as they are read at each question; a cell whose place
  // has gone reports itself invalid.
  void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

 private:
  TableReader read_;
  TableArea area_;
  TableCursor cursor_;
  // Mutable because the const questions of the interface create cells on demand. An entry stays
  // until the table is destroyed, even if the table shrinks, so a place keeps the same id
  // throughout.
  mutable std::map<Place, QAccessible::Id> cells_;
};

// A cell, or a header, of a painted table; it lives no longer than its table.
class PaintedCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // The table is held by reference: its destructor is what deletes this cell.
  PaintedCell(const TableCells& table, Place place) : table_(table), place_(place) {}

  bool isValid() const override { return table_.Holds(place_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_.Self()->window(); }
  QAccessibleInterface* parent() const override { return table_.Self(); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? table_.TextAt(place_) : QString(); }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  // Where it is painted; the table's place for a cell painted nowhere.
  QRect rect() const override {
    const QRect area = table_.AreaOf(place_);
    return area.isEmpty() ? table_.Self()->rect() : area;
  }
  QAccessible::Role role() const override {
    if (place_.first < 0) return QAccessible::ColumnHeader;
    return place_.second < 0 ? QAccessible::RowHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid();
    state.focusable = table_.Navigable() && role() == QAccessible::Cell;
    state.focused = table_.Cursor() == place_;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface && role() == QAccessible::Cell) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return false; }
  // The cell at (2, 1) has its column header at (-1, 1) and its row header at (2, -1).
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {table_.At({-1, place_.second})}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {table_.At({place_.first, -1})}; }
  int columnIndex() const override { return place_.second; }
  int rowIndex() const override { return place_.first; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return table_.Self(); }

  // These two let the table's indexOfChild() tell whether a cell is its own and where it sits.
  const TableCells& Table() const { return table_; }
  Place Where() const { return place_; }

 private:
  const TableCells& table_;
  Place place_;
};

// The place is checked before the table is asked, so the header and cell readers get only indexes
// within its current size.
QString TableCells::TextAt(Place place) const {
  const std::unique_ptr<ReadableTable> table = Read();
  if (table == nullptr || !Holds(place)) return {};
  if (place.first < 0) return ToQString(table->ColumnHeader(place.second));
  if (place.second < 0) return ToQString(table->RowHeader(place.first));
  return ToQString(table->Cell(place.first, place.second));
}

// Defined after PaintedCell because it creates one. It does not check the place itself: cellAt()
// and Child() do so before calling, and a cell made for a place that is not held reports itself
// invalid.
QAccessibleInterface* TableCells::At(Place place) const {
  auto found = cells_.find(place);
  if (found == cells_.end()) {
    // Registration hands the new cell over to Qt, which owns it from then on; only its id is kept
    // here, for the lookup below and for the destructor.
    found = cells_.emplace(place, QAccessible::registerAccessibleInterface(new PaintedCell(*this, place))).first;
  }
  return QAccessible::accessibleInterface(found->second);
}

// A painted part of `owner` with no widget of its own: it takes the owner's place.
class PaintedPart : public QAccessibleInterface {
 public:
  PaintedPart(QWidget* owner, QAccessible::Role role) : owner_(owner), role_(role) {}

  // The owner is held through a QPointer, which turns null when the widget is destroyed; the
  // methods that use the widget allow for that.
  bool isValid() const override { return owner_ != nullptr; }
  QObject* object() const override { return nullptr; }
  // The native window belongs to the top-level widget; a child widget often has no handle of its
  // own.
  QWindow* window() const override { return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text /*t*/) const override { return {}; }
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  QRect rect() const override {
    if (owner_ == nullptr) return {};
    // Accessibility rectangles are in screen coordinates, hence the mapping of the widget's own
    // corner.
    return {owner_->mapToGlobal(QPoint(0, 0)), owner_->size()};
  }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<QWidget> owner_;
  QAccessible::Role role_;
};

// A table over `Base`: the diagram's widget (QAccessibleWidget), or a painted part of a
// dialog (PaintedPart).
template <class Base>
class TableInterface final : public Base, public TableCells {
 public:
  TableInterface(QWidget* widget, TableReader read, TableArea area, TableCursor cursor = {})
      : Base(widget, QAccessible::Table), TableCells(std::move(read), std::move(area), std::move(cursor)) {}

  QAccessibleInterface* Self() const override { return const_cast<TableInterface*>(this); }
  // The cell under the cursor is the table's focus: a screen reader reads it.
  QAccessibleInterface* focusChild() const override {
    const std::optional<Place> cursor = Cursor();
    return cursor ? At(*cursor) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return Base::interface_cast(type);
  }
  int childCount() const override { return ChildCount(); }
  QAccessibleInterface* child(int index) const override { return Child(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const PaintedCell*>(child);
    return cell != nullptr && &cell->Table() == this ? IndexOf(cell->Where()) : -1;
  }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return Base::text(t);
    const std::unique_ptr<ReadableTable> table = Read();
    return table != nullptr ? ToQString(table->Caption()) : QString();
  }
};

// A template dialog whose procedure paints a table: the table, then its controls.
class DialogWithTable final : public QAccessibleWidget {
 public:
  explicit DialogWithTable(TemplateDialog* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {
    table_ = QAccessible::registerAccessibleInterface(new TableInterface<PaintedPart>(
        dialog, [dialog] { return dialog->PaintedTable(); },
        [dialog](const ReadableTable& table, Place place) {
          return dialog->PaintedCellOnScreen(table, place.first, place.second);
        }));
  }
  ~DialogWithTable() override { QAccessible::deleteAccessibleInterface(table_); }
  DialogWithTable(const DialogWithTable&) = delete;
  DialogWithTable& operator=(const DialogWithTable&) = delete;

  int childCount() const override { return 1 + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::accessibleInterface(table_);
    // The painted table holds index 0, so the widgets move up by one: index 2 is the second widget
    // child. A negative index gives null.
    return index > 0 ? QAccessibleWidget::child(index - 1) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == QAccessible::accessibleInterface(table_)) return 0;
    const int widget = QAccessibleWidget::indexOfChild(child);
    // A failed search must stay -1; adding one would give 0, the index of the painted table.
    return widget < 0 ? -1 : 1 + widget;
  }

 private:
  QAccessible::Id table_;
};

QAccessibleInterface* TableFactory(const QString& /*key*/, QObject* object) {
  if (auto* diagram = qobject_cast<DiagramWidget*>(object)) {
    return new TableInterface<QAccessibleWidget>(
        diagram, [diagram] { return diagram->Table(); },
        [diagram](const ReadableTable& table, Place place) {
          return diagram->CellOnScreen(table, place.first, place.second);
        },
        [diagram]() -> std::optional<Place> {
          if (!diagram->hasFocus()) return std::nullopt;
          return diagram->Cursor();
        });
  }
  // The view's cycle chart: a table the keyboard does not move in.
  if (auto* cycles = qobject_cast<CyclesWidget*>(object)) {
    return new TableInterface<QAccessibleWidget>(
        cycles, [cycles] { return cycles->Table(); },
        [cycles](const ReadableTable& table, Place place) {
          return cycles->CellOnScreen(table, place.first, place.second);
        },
        TableCursor());
  }
  // The error plot is a picture of its own, not a bare area of the window.
  if (auto* plot = dynamic_cast<ErrorPlotWidget*>(object)) return new QAccessibleWidget(plot, QAccessible::Chart);
  if (auto* dialog = qobject_cast<TemplateDialog*>(object); dialog != nullptr && dialog->PaintedTable() != nullptr) {
    return new DialogWithTable(dialog);
  }
  return nullptr;
}

}  // namespace

QRect PaintedCellOnScreen(const QWidget& widget, const ZoomedSurface& surface, const QFont& font,
                          const ReadableTable& table, int row, int column) {
  const std::optional<Rect> area =
      table.Area(row, column, {0, 0, surface.Width(), surface.Height()}, DefaultCharBox(PanelFont(font)));
  if (!area) return {};
  const QRect device = surface.ToDevice(*area);
  return {widget.mapToGlobal(device.topLeft()), device.size()};
}

void InstallTableAccessibility() {
  // The initialiser of a local static runs a single time, so each TemplateDialog constructor can
  // call this function without installing the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vemo::qt
