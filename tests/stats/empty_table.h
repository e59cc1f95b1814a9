// A cycle table that records nothing yet, as a learning run starts with.
#pragma once

#include "engine/cycle_table.h"

namespace vemo::test {

inline CycleTable EmptyTable() {
  CycleTable table;
  ClearCycleTable(table);
  return table;
}

}  // namespace vemo::test
