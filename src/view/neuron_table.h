// The neuron table of the network view and of the neurons export: for every symbol,
// its input, its net input at the last propagation, its output and what became of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/network_state.h"
#include "platform/network_view.h"
#include "view/csv.h"

namespace vemo {

class ThemeStore;

enum class NeuronState {
  Given,      // its input was on, and so is its output
  Completed,  // its input was off; the network switched it on
  Dropped,    // its input was on, but its output is off
  Off,        // neither
};

struct NeuronRow {
  std::string name;
  bool given = false;       // the input was ActiveValue
  float net_input = 0.0f;   // exactly as the propagation formed it
  bool on = false;          // the net input is above OutputThreshold
  NeuronState state = NeuronState::Off;
  // While a learning run is stepped: the example's target, the error of the propagation
  // (target - net input, formed in double) and whether it is outside Epsilon.
  float target = OffValue;
  float error = 0.0f;
  bool outside = false;
  Tick tick = Tick::None;   // its box in the window's input column
};

// The rows of neurons 1..size over `inputs` (the pattern last propagated) and the
// network's present weights; the errors against the network's Targets and Epsilon.
std::vector<NeuronRow> NeuronRows(const ThemeStore& theme, const NetworkState& net,
                                  const NetworkState::Vector& inputs, int size);

std::string_view StateText(NeuronState state);
// The value rounded to 4 decimals: "0.2000", "-0.0012"; with a sign when `signed_form`.
std::string FourDecimals(double value, bool signed_form = false);
// "symboles activés : ..." with the names of the rows that are on, in order; when none
// is, "aucun symbole activé", and the neuron that came closest to the threshold.
std::string ActivationSummary(const std::vector<NeuronRow>& rows);
// The table as the view window shows it: one row per neuron, with how far each net
// input stands from the threshold, and each row's box in the input column; with
// `stepping`, the target, the error and whether it is outside Epsilon too.
TextTable NeuronTextTable(const std::vector<NeuronRow>& rows, std::string summary, bool stepping = false);
// The neurons as CSV: symbole, entrée, entrée nette, sortie, état; values in their
// shortest round-trip form (input 1 or 0, output 1 or -1).
std::string NeuronsCsv(const std::vector<NeuronRow>& rows, CsvForm form);

}  // namespace vemo
