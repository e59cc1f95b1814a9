// CSV of the weights and of the cycle table.
#include "view/exports.h"

#include <algorithm>

#include "stats/cycle_chart.h"
#include "theme/theme_store.h"

namespace vemo {

// CsvStart goes in once, ahead of the header. Names pass through SpreadsheetText in both forms, so
// a symbol "+" is written "'+" in RFC 4180 too.
std::string WeightsCsv(const ThemeStore& theme, const NetworkState& net, int size, CsvForm form) {
  std::vector<std::string> fields = {""};
  for (int j = 1; j <= size; ++j) fields.push_back(SpreadsheetText(theme.SymbolName(j)));
  std::string csv = std::string(CsvStart(form)) + CsvRecord(fields, form);
  for (int i = 1; i <= size; ++i) {
    fields = {SpreadsheetText(theme.SymbolName(i))};
    // Weights skip SpreadsheetText, so a negative one stays a number. A decimal comma needs no
    // quotes, as that form separates fields with semicolons.
    for (int j = 1; j <= size; ++j) fields.push_back(CsvNumber(net.Weight(i, j), form));
    csv += CsvRecord(fields, form);
  }
  return csv;
}

std::string CyclesCsv(const CycleTable& table, const std::vector<std::string>& example_texts, CsvForm form) {
  const int cycles = RecordedCycles(table);
  std::vector<std::string> fields = {"position", "exemple"};
  for (int c = 1; c <= cycles; ++c) fields.push_back("cycle " + std::to_string(c));
  std::string csv = std::string(CsvStart(form)) + CsvRecord(fields, form);
  // Rows follow the texts, up to MaxExamples, whether or not a count was recorded.
  const int examples = std::min(static_cast<int>(example_texts.size()), MaxExamples);
  for (int e = 0; e < examples; ++e) {
    fields = {std::to_string(e + 1), SpreadsheetText(example_texts[static_cast<std::size_t>(e)])};
    for (int c = 1; c <= cycles; ++c) {
      const std::int32_t cell = table.Cell(c, e);
      // An empty field keeps "not reached" distinct from a count of 0.
      fields.push_back(cell == EmptyCell ? std::string() : std::to_string(cell));
    }
    csv += CsvRecord(fields, form);
  }
  return csv;
}

}  // namespace vemo
