// CSV as RFC 4180 writes it (UTF-8, CRLF line ends), and floats in the shortest text
// that reads back as the same float.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// The field as it stands when it needs no quotes; otherwise in double quotes, with
// each quote doubled. Quotes are needed for a comma, a quote, a CR or an LF.
std::string CsvField(std::string_view text);
// A text that came from the user (a symbol name, an example's text) as a spreadsheet
// shows it: a leading "=", "+", "-", "@", tab or CR would make it a formula, so such a
// text gets a leading apostrophe, which spreadsheets take as "text follows" and hide.
// Numbers are never passed through it: "-0.5" stays a number.
std::string SpreadsheetText(std::string_view text);
// The fields of one record, each through CsvField, joined by commas, ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);
// std::to_chars's shortest round-trip form: "0.001", "-0.05234917", "1e-45", "nan".
std::string ShortestFloat(float value);

}  // namespace vemo
