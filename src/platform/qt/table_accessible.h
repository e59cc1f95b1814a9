// The painted tables for assistive technology: the weight diagram and the cycle chart of
// the network view are themselves tables, and a template dialog whose procedure paints one (the cycle chart) has
// it as its first child, before its buttons. Rows, columns, headers and cells are read
// from the procedure at each question, so they never go stale; each cell and header gives
// the place on the screen where it is painted.
#pragma once

class QFont;
class QRect;
class QWidget;

namespace vemo {
class ReadableTable;
}

namespace vemo::qt {

class ZoomedSurface;

// Installs, once for the application, the factory that gives the diagram and such
// dialogs their accessible interfaces, and the view's error plot its role of a chart.
void InstallTableAccessibility();

// Where `table`'s cell (row, column; -1 for a header) lies on the screen as `widget` paints
// it through `surface`, its texts laid out in `font`; empty where it is not painted.
QRect PaintedCellOnScreen(const QWidget& widget, const ZoomedSurface& surface, const QFont& font,
                          const ReadableTable& table, int row, int column);

}  // namespace vemo::qt
