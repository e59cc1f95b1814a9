// A table widget's column found by its header, so that a test still finds it when a
// column is added before it.
#pragma once

#include <QTableWidget>

namespace vemo::test {

// The column whose header reads `header`; -1 (and a failed check) when none does.
inline int ColumnOf(const QTableWidget& table, const QString& header) {
  for (int c = 0; c < table.columnCount(); ++c) {
    if (const QTableWidgetItem* item = table.horizontalHeaderItem(c); item != nullptr && item->text() == header) return c;
  }
  qWarning("no column \"%s\"", qPrintable(header));
  return -1;
}

}  // namespace vemo::test
