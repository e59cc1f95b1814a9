// CSV fields and records in either form, and the shortest round-trip form of a float.
#include "view/csv.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "view/portable_float.h"

namespace vemo {
namespace {

char Separator(CsvForm form) { return form == CsvForm::Spreadsheet ? ';' : ','; }

}  // namespace

std::string_view CsvStart(CsvForm form) { return form == CsvForm::Spreadsheet ? "\xEF\xBB\xBF" : ""; }

std::string CsvField(std::string_view text, CsvForm form) {
  if (text.find_first_of(form == CsvForm::Spreadsheet ? ";\"\r\n" : ",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string SpreadsheetText(std::string_view text) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) {
    return std::string(text);
  }
  // Built in place: GCC 12 at -O3 takes "'" + std::string for an overlapping copy.
  std::string marked(1, '\'');
  marked += text;
  return marked;
}

std::string CsvRecord(const std::vector<std::string>& fields, CsvForm form) {
  std::string record;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) record += Separator(form);
    record += CsvField(fields[k], form);
  }
  return record + "\r\n";
}

std::string ShortestFloat(float value) {
#if !defined(__cpp_lib_to_chars)
  return PortableShortestFloat(value);
#else
  // The longest shortest form of a float, "-1.17549435e-38", takes 15 characters.
  std::array<char, 32> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  return std::string(digits.data(), end);
#endif
}

std::string CsvNumber(float value, CsvForm form) {
  std::string number = ShortestFloat(value);
  if (form == CsvForm::Spreadsheet) std::ranges::replace(number, '.', ',');
  return number;
}

}  // namespace vemo
