// Writing the statistics file for use outside the program.
#include "stats/statistics_file.h"

#include <span>

#include "platform/files.h"

namespace vemo {

// Formats the whole cycle table in memory before handing it to ReplaceFile, so no file work starts
// on half-built text. The writability check and the writer both take the name from here and so
// mean the same file.
std::string StatisticsFileName(const std::string& theme_path) { return theme_path + ".STA"; }

std::string StatisticsFileBytes(const CycleTable& table) {
  std::string bytes;
  // Room for two characters and a blank per cell plus the line feed; longer counts just make the
  // string grow.
  bytes.reserve(MaxCycles * (MaxExamples * 3 + 1));
  for (int c = 1; c <= MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) {
      bytes += std::to_string(table.Cell(c, e));
      bytes += ' ';
    }
    bytes += '\n';
  }
  return bytes;
}

bool StatisticsFileWritable(Files& files, const std::string& theme_path) {
  const std::string name = StatisticsFileName(theme_path);
  FileStatus status;
  // A file there is written in place when the folder takes no new one.
  if (files.Status(name, status) == 0) return files.CheckWritable(name) == 0;
  const std::size_t slash = theme_path.rfind('/');
  // "a/b" gives "a", "b" gives ".", and "/b" gives "/", where the plain substr would be empty.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : theme_path.substr(0, slash);
  return files.CheckWritable(folder) == 0;
}

std::optional<std::string> WriteStatisticsFile(Files& files, const CycleTable& table,
                                               const std::string& theme_path) {
  const std::string bytes = StatisticsFileBytes(table);
  return ReplaceFile(files, StatisticsFileName(theme_path), std::span(bytes.data(), bytes.size()));
}

}  // namespace vemo
