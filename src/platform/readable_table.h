// A table that a window shows only as painted pixels, as assistive technology reads it:
// rows and columns counted from 0, each with its header, and the text of every cell.
#pragma once

#include <optional>
#include <string>

#include "platform/geometry.h"

namespace vemo {

class ReadableTable {
 public:
  virtual ~ReadableTable() = default;
  // What the table holds, in a few words: its accessible name.
  virtual std::string Caption() const = 0;
  virtual int Rows() const = 0;
  virtual int Columns() const = 0;
  // For 0 <= row < Rows() and 0 <= column < Columns().
  virtual std::string RowHeader(int row) const = 0;
  virtual std::string ColumnHeader(int column) const = 0;
  virtual std::string Cell(int row, int column) const = 0;
  // Where the cell is painted in a window of `window` pixels whose texts are laid out in
  // `box`, in the program's coordinates; row -1 is a column's header, column -1 a row's.
  // None where nothing of it is painted.
  virtual std::optional<Rect> Area(int row, int column, const Rect& window, CharBox box) const = 0;
};

}  // namespace vemo
