// The statistics file: the whole CycleTable as decimal text, ThemePath + ".STA".
#pragma once

#include <optional>
#include <string>

#include "engine/cycle_table.h"

namespace vemo {

class Files;

// ThemePath + ".STA"; ".STA" in the current folder while no theme is designated.
std::string StatisticsFileName(const std::string& theme_path);

// Ten lines, one per cycle 1..10; each holds the 240 cells of its row in decimal,
// every one followed by a blank, and ends with a line feed (no carriage return). ASCII.
std::string StatisticsFileBytes(const CycleTable& table);

// Whether the statistics file of `theme_path` can be written: the existing file by this
// user, or else a new file in the theme's folder.
bool StatisticsFileWritable(Files& files, const std::string& theme_path);

// Replaces the statistics file safely: on failure the previous file stays whole.
// Returns the French reason when the file could not be written completely.
std::optional<std::string> WriteStatisticsFile(Files& files, const CycleTable& table,
                                               const std::string& theme_path);

}  // namespace vemo
