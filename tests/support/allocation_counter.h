// Counts the global allocations made while an action runs. A program that uses it links
// vemo_allocation_counter, which replaces every form of operator new and delete.
#pragma once

namespace vemo::test {

// Starts counting from zero. Fails the running test when a probe allocation made
// first goes uncounted, so that a count of 0 always means that nothing was allocated.
void StartCountingAllocations();
// Stops counting; returns the allocations made since the start.
long StopCountingAllocations();

template <typename Action>
long AllocationsDuring(Action&& action) {
  StartCountingAllocations();
  action();
  return StopCountingAllocations();
}

}  // namespace vemo::test
