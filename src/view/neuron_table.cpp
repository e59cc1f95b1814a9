// Building the neuron rows, and their texts for the view window and the CSV export.
#include "view/neuron_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/learning_rule.h"
#include "engine/net_inputs.h"
#include "theme/theme_store.h"
#include "view/csv.h"

namespace vemo {
namespace {

double FromThreshold(float net_input) { return static_cast<double>(net_input) - OutputThreshold; }

// One column of the neuron table, in the window and in the CSV export.
struct NeuronColumn {
  std::string_view header;                 // its title in the window
  Alignment alignment;                     // in the window: numbers line up on their decimal point
  std::string (*text)(const NeuronRow&);  // its cell in the window
  std::string_view csv_name;               // its title in the CSV; empty where the CSV leaves it out
  std::string (*field)(const NeuronRow&, CsvForm);  // its field in the CSV, where it has one
  bool stepping = false;                   // shown only while a learning run is stepped
};

std::string Name(const NeuronRow& row) { return row.name; }
// A spreadsheet would run a name beginning like a formula: the CSV marks it as text.
std::string CsvName(const NeuronRow& row, CsvForm) { return SpreadsheetText(row.name); }
std::string State(const NeuronRow& row) { return std::string(StateText(row.state)); }
std::string CsvState(const NeuronRow& row, CsvForm) { return State(row); }

// In the order the window shows them and the CSV writes them.
constexpr NeuronColumn NeuronColumns[] = {
    {"symbole", Alignment::Left, Name, "symbole", CsvName},
    {"entrée", Alignment::Right, [](const NeuronRow& row) { return std::string(row.given ? "1" : "0"); }, "entrée",
     [](const NeuronRow& row, CsvForm form) { return CsvNumber(row.given ? ActiveValue : InactiveValue, form); }},
    {"entrée nette", Alignment::Right, [](const NeuronRow& row) { return FourDecimals(row.net_input); },
     "entrée nette", [](const NeuronRow& row, CsvForm form) { return CsvNumber(row.net_input, form); }},
    {"sortie", Alignment::Right, [](const NeuronRow& row) { return std::string(row.on ? "activée" : "éteinte"); },
     "sortie", [](const NeuronRow& row, CsvForm form) { return CsvNumber(row.on ? ActiveValue : OffValue, form); }},
    {"écart au seuil", Alignment::Right,
     [](const NeuronRow& row) { return FourDecimals(FromThreshold(row.net_input), true); }, "", nullptr},
    {"état", Alignment::Left, State, "état", CsvState},
    {"cible", Alignment::Right, [](const NeuronRow& row) { return std::string(row.target == ActiveValue ? "1" : "-1"); },
     "", nullptr, true},
    {"erreur", Alignment::Right, [](const NeuronRow& row) { return FourDecimals(row.error, true); }, "", nullptr, true},
    {"hors tolérance", Alignment::Left,
     [](const NeuronRow& row) { return std::string(row.outside ? "oui" : "non"); }, "", nullptr, true},
};

// The window's boxes stand in the input column: ticked, the input of the next stimulation.
constexpr std::size_t TickColumn = 1;
static_assert(NeuronColumns[TickColumn].header == "entrée");

constexpr bool CsvNamesGoWithFields() {
  return std::ranges::all_of(NeuronColumns,
                             [](const NeuronColumn& c) { return c.csv_name.empty() == (c.field == nullptr); });
}
static_assert(CsvNamesGoWithFields());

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
    row.target = net.Targets[i];
    const double error = static_cast<double>(net.Targets[i]) - static_cast<double>(sums[i]);
    row.error = static_cast<float>(error);
    // As the learning tests it: within when |error| < Epsilon.
    row.outside = !(std::fabs(error) < static_cast<double>(net.Epsilon));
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

TextTable NeuronTextTable(const std::vector<NeuronRow>& rows, std::string summary, bool stepping) {
  TextTable table;
  table.summary = std::move(summary);
  for (const NeuronColumn& column : NeuronColumns) {
    if (column.stepping && !stepping) continue;
    table.headers.emplace_back(column.header);
    table.alignments.push_back(column.alignment);
  }
  for (const NeuronRow& row : rows) {
    std::vector<std::string> cells;
    for (const NeuronColumn& column : NeuronColumns) {
      if (!column.stepping || stepping) cells.push_back(column.text(row));
    }
    table.rows.push_back(std::move(cells));
    table.ticks.push_back(row.tick);
  }
  table.tick_column = static_cast<int>(TickColumn);
  return table;
}

std::string NeuronsCsv(const std::vector<NeuronRow>& rows, CsvForm form) {
  std::vector<std::string> fields;
  for (const NeuronColumn& column : NeuronColumns) {
    if (!column.csv_name.empty()) fields.emplace_back(column.csv_name);
  }
  std::string csv = std::string(CsvStart(form)) + CsvRecord(fields, form);
  for (const NeuronRow& row : rows) {
    fields.clear();
    for (const NeuronColumn& column : NeuronColumns) {
      if (!column.csv_name.empty()) fields.push_back(column.field(row, form));
    }
    csv += CsvRecord(fields, form);
  }
  return csv;
}

}  // namespace vemo
