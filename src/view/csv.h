// CSV as RFC 4180 writes it (UTF-8, CRLF line ends), or as a spreadsheet in French opens
// it, and floats in the shortest text that reads back as the same float.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// The two forms every CSV is written in.
enum class CsvForm {
  Rfc4180,      // commas between fields, decimal points: RFC 4180, UTF-8
  Spreadsheet,  // semicolons between fields, decimal commas, UTF-8 opened by its byte-order
                // mark: what a spreadsheet set to French opens directly, columns and numbers
                // recognised, accents read as UTF-8 rather than as the system's code page
};

// What opens a CSV text of `form`: UTF-8's byte-order mark for the spreadsheet, nothing
// for RFC 4180.
std::string_view CsvStart(CsvForm form);
// The field as it stands when it needs no quotes; otherwise in double quotes, with
// each quote doubled. Quotes are needed for the form's separator, a quote, a CR or an LF.
std::string CsvField(std::string_view text, CsvForm form = CsvForm::Rfc4180);
// A text that came from the user (a symbol name, an example's text) as a spreadsheet
// shows it: a leading "=", "+", "-", "@", tab or CR would make it a formula, so such a
// text gets a leading apostrophe, which spreadsheets take as "text follows" and hide.
// Numbers are never passed through it: "-0.5" stays a number.
std::string SpreadsheetText(std::string_view text);
// The fields of one record, each through CsvField, joined by the form's separator,
// ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields, CsvForm form = CsvForm::Rfc4180);
// std::to_chars's shortest round-trip form: "0.001", "-0.05234917", "1e-45", "nan".
std::string ShortestFloat(float value);
// The same in a CSV of `form`: in the spreadsheet form with a decimal comma, "0,001".
std::string CsvNumber(float value, CsvForm form);

}  // namespace vemo
