// CycleTable: the propagations each example took in each learning cycle.
#pragma once

#include <array>
#include <cstdint>

namespace vemo {

inline constexpr int MaxCycles = 10;     // rows: cycles 1..10
inline constexpr int MaxExamples = 240;  // columns: example positions 0..239
inline constexpr std::int32_t EmptyCell = -1;

struct CycleTable {
  // cycle 1..MaxCycles, example 0..MaxExamples-1.
  std::int32_t& Cell(int cycle, int example) { return Cells[cycle - 1][example]; }
  std::int32_t Cell(int cycle, int example) const { return Cells[cycle - 1][example]; }
  bool& NotLearnt(int cycle, int example) { return Unlearnt[cycle - 1][example]; }
  bool NotLearnt(int cycle, int example) const { return Unlearnt[cycle - 1][example]; }

  std::array<std::array<std::int32_t, MaxExamples>, MaxCycles> Cells;
  // Beside each recorded cell: whether its example gave up unlearnt (nothing recognised,
  // too many symbols, the propagation bound). Such an example is recorded as the
  // propagations it took, 1 when it gave up at once, as one already known would be: the
  // statistics file keeps the counts alone, the windows tell the two apart by this.
  std::array<std::array<bool, MaxExamples>, MaxCycles> Unlearnt;
};

inline void ClearCycleTable(CycleTable& table) {
  for (auto& row : table.Cells) row.fill(EmptyCell);
  for (auto& row : table.Unlearnt) row.fill(false);
}

}  // namespace vemo
