// Building the neuron rows, and their texts for the view window and the CSV export.
#include "view/neuron_table.h"

#include <cmath>
#include <cstdio>

#include "engine/learning_rule.h"
#include "engine/net_inputs.h"
#include "theme/theme_store.h"
#include "view/csv.h"

namespace vemo {
namespace {

// Column titles shared by the window's table and the CSV.
constexpr const char* NameColumn = "symbole";
constexpr const char* InputColumn = "entrée";
constexpr const char* NetInputColumn = "entrée nette";
constexpr const char* OutputColumn = "sortie";
constexpr const char* StateColumn = "état";

double FromThreshold(float net_input) { return static_cast<double>(net_input) - OutputThreshold; }

}  // namespace

std::vector<NeuronRow> NeuronRows(const ThemeStore& theme, const NetworkState& net,
                                  const NetworkState::Vector& inputs, int size) {
  const NetworkState::Vector sums = NetInputs(net, inputs, size);
  std::vector<NeuronRow> rows;
  for (int i = 1; i <= size; ++i) {
    NeuronRow row;
    row.name = std::string(theme.SymbolName(i));
    row.given = inputs[i] == ActiveValue;
    row.net_input = sums[i];
    row.on = ThresholdOutput(sums[i]) == 1;
    row.state = row.given ? (row.on ? NeuronState::Given : NeuronState::Dropped)
                          : (row.on ? NeuronState::Completed : NeuronState::Off);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string_view StateText(NeuronState state) {
  switch (state) {
    case NeuronState::Given: return "donné";
    case NeuronState::Completed: return "complété";
    case NeuronState::Dropped: return "donné mais éteint";
    case NeuronState::Off: return "éteint";
  }
  return "";
}

std::string FourDecimals(double value, bool signed_form) {
  char text[64];
  std::snprintf(text, sizeof text, signed_form ? "%+.4f" : "%.4f", value);
  return text;
}

std::string ActivationSummary(const std::vector<NeuronRow>& rows) {
  std::string on;
  const NeuronRow* closest = nullptr;
  for (const NeuronRow& row : rows) {
    if (row.on) on += " " + row.name;
    if (!std::isnan(row.net_input) && (closest == nullptr || row.net_input > closest->net_input)) closest = &row;
  }
  if (!on.empty()) return "symboles activés :" + on;
  std::string summary = "aucun symbole activé";
  if (closest != nullptr) {
    summary += " ; le plus proche du seuil de " + FourDecimals(OutputThreshold) + " est « " + closest->name +
               " », à " + FourDecimals(-FromThreshold(closest->net_input)) + " en dessous";
  }
  return summary;
}

TextTable NeuronTextTable(const std::vector<NeuronRow>& rows, std::string summary) {
  TextTable table;
  table.summary = std::move(summary);
  table.headers = {NameColumn, InputColumn, NetInputColumn, OutputColumn, "écart au seuil", StateColumn};
  for (const NeuronRow& row : rows) {
    table.rows.push_back({row.name, row.given ? "1" : "0", FourDecimals(row.net_input),
                          row.on ? "activée" : "éteinte", FourDecimals(FromThreshold(row.net_input), true),
                          std::string(StateText(row.state))});
  }
  return table;
}

std::string NeuronsCsv(const std::vector<NeuronRow>& rows) {
  std::string csv = CsvRecord({NameColumn, InputColumn, NetInputColumn, OutputColumn, StateColumn});
  for (const NeuronRow& row : rows) {
    csv += CsvRecord({SpreadsheetText(row.name), ShortestFloat(row.given ? ActiveValue : InactiveValue), ShortestFloat(row.net_input),
                      ShortestFloat(row.on ? ActiveValue : OffValue), std::string(StateText(row.state))});
  }
  return csv;
}

}  // namespace vemo
