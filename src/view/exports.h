// The weight matrix and the cycle table as CSV (RFC 4180, or the French spreadsheet's
// form), as vemo-batch prints them and the network view saves them.
#pragma once

#include <string>
#include <vector>

#include "engine/cycle_table.h"
#include "engine/network_state.h"
#include "view/csv.h"

namespace vemo {

class ThemeStore;

// A header whose first cell is empty and whose others are the inputs' names in symbol
// order, then one row per neuron led by its name: Weight(neuron, input), each in its
// shortest round-trip form.
std::string WeightsCsv(const ThemeStore& theme, const NetworkState& net, int size, CsvForm form);

// One row per recorded example (its 1-based position and its text), one column per
// recorded cycle, empty where that cycle did not reach the example.
// `example_texts` are the lists' examples, each named by its symbols.
std::string CyclesCsv(const CycleTable& table, const std::vector<std::string>& example_texts, CsvForm form);

}  // namespace vemo
