// Building the neuron rows, and their texts for the view window and the CSV export.
#include "view/neuron_table.h"

#include <algorithm>
#include <array>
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
  // The widest texts of its cells, whatever the propagation; none where the rows' own
  // texts never change. A number of two integer digits at most, in common use.
  std::array<std::string_view, 4> room = {};
};

constexpr std::string_view Number = "-88.8888";
constexpr std::string_view SignedNumber = "+88.8888";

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
     "entrée nette", [](const NeuronRow& row, CsvForm form) { return CsvNumber(row.net_input, form); }, false, {Number}},
    {"sortie", Alignment::Right, [](const NeuronRow& row) { return std::string(row.on ? "activée" : "éteinte"); },
     "sortie", [](const NeuronRow& row, CsvForm form) { return CsvNumber(row.on ? ActiveValue : OffValue, form); }, false,
     {"activée", "éteinte"}},
    {"écart au seuil", Alignment::Right,
     [](const NeuronRow& row) { return FourDecimals(FromThreshold(row.net_input), true); }, "", nullptr, false,
     {SignedNumber}},
    {"état", Alignment::Left, State, "état", CsvState, false, {"donné", "complété", "donné mais éteint", "éteint"}},
    {"cible", Alignment::Right,
     [](const NeuronRow& row) { return std::string(!row.targeted ? "" : row.target == ActiveValue ? "1" : "-1"); }, "",
     nullptr, true, {"-1"}},
    {"erreur", Alignment::Right,
     [](const NeuronRow& row) { return row.targeted ? FourDecimals(row.error, true) : std::string(); }, "", nullptr,
     true, {SignedNumber}},
    {"hors tolérance", Alignment::Left,
     [](const NeuronRow& row) { return std::string(!row.targeted ? "" : row.outside ? "oui" : "non"); }, "", nullptr,
     true, {"oui", "non"}},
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
  if (!on.empty()) return ActivationRoom(on);
  std::string summary = "aucun symbole activé";
  if (closest != nullptr) {
    summary += " ; le plus proche du seuil de " + FourDecimals(OutputThreshold) + " est « " + closest->name +
               " », à " + FourDecimals(-FromThreshold(closest->net_input)) + " en dessous";
  }
  return summary;
}

std::string ActivationRoom(std::string_view names) { return "symboles activés :" + std::string(names); }

TextTable NeuronTextTable(const std::vector<NeuronRow>& rows, std::string summary, bool stepping) {
  TextTable table;
  table.summary = std::move(summary);
  for (const NeuronColumn& column : NeuronColumns) {
    if (column.stepping && !stepping) continue;
    table.headers.emplace_back(column.header);
    table.alignments.push_back(column.alignment);
    auto& room = table.room.emplace_back();
    for (const std::string_view text : column.room) {
      if (!text.empty()) room.emplace_back(text);
    }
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
