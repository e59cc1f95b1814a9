// The subcommands of vemo-batch: one row each gives its name, its arguments, its
// options, its help and what runs it, and the usage text and the help are formed from
// the rows, so that no subcommand is listed without running or runs without being listed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vemo {

class BatchSession;

// The tolerance divided by ten.
inline constexpr std::string_view EpsilonDividedOption = "--epsilon-divided";
// CSV for a spreadsheet in French: semicolons, decimal commas, UTF-8 with its byte-order mark.
inline constexpr std::string_view SpreadsheetOption = "--tableur";
// Pictures for a black-and-white copy.
inline constexpr std::string_view BlackAndWhiteOption = "--noir-et-blanc";
// Options followed by a value: only the propagations of one cycle, of one example.
inline constexpr std::string_view CycleOption = "--cycle";
inline constexpr std::string_view ExampleOption = "--example";

// The values of the options given, 0 for one not given.
struct OptionValues {
  int cycle = 0;    // 1..MaxCycles
  int example = 0;  // 1-based position in the lists
  bool spreadsheet = false;
  bool black_and_white = false;
};

// A row names its fields; those with a default may be left out.
struct Subcommand {
  std::string_view name;
  // Its arguments after the name, each one word, as the usage shows them, THEME first:
  // "THEME LISTE".
  std::string_view arguments;
  // The options it takes, each one word: "--epsilon-divided". Those that OptionValue
  // names are followed by their value.
  std::string_view options = {};
  // Its paragraph of the help, its lines already broken.
  std::string_view help;
  bool draws = false;  // needs the picture module
  bool loads = false;  // the session loads THEME before the row runs
  // Runs it on the session; `arguments` are THEME and those that follow, as many as the
  // row names; `values` those of the options given.
  int (*run)(BatchSession& session, std::span<const std::string> arguments, const OptionValues& values);
};

std::span<const Subcommand> Subcommands();
// The row named `name`; nullptr when there is none.
const Subcommand* FindSubcommand(std::string_view name);
// How many arguments `command` takes, THEME included.
std::size_t ArgumentCount(const Subcommand& command);
// Whether `command` takes `option`.
bool TakesOption(const Subcommand& command, std::string_view option);
// Whether any subcommand takes `option`.
bool IsOption(std::string_view option);
// The name of the value that follows `option` in the usage ("C"), empty for an option
// that takes none.
std::string_view OptionValue(std::string_view option);
// Sets the value of `option` (one OptionValue names) from `text`, a whole number from 1;
// false when `text` is not one.
bool SetOptionValue(OptionValues& values, std::string_view option, std::string_view text);
// Notes `option` given where it is one of the options that take no value and that the
// rows read from `values`.
void SetFlag(OptionValues& values, std::string_view option);

// "Usage :" and one line per subcommand, then --help and --version.
std::string UsageText();
// What vemo-batch does and each subcommand's paragraph, the options and exit codes.
std::string HelpText();

}  // namespace vemo
