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

struct Subcommand {
  std::string_view name;
  // Its arguments after the name, each one word, as the usage shows them, THEME first:
  // "THEME LISTE".
  std::string_view arguments;
  // The options it takes, each one word: "--epsilon-divided".
  std::string_view options;
  // Its paragraph of the help, its lines already broken.
  std::string_view help;
  bool draws;  // needs the picture module
  bool loads;  // the session loads THEME before the row runs
  // Runs it on the session; `arguments` are THEME and those that follow, as many as the
  // row names.
  int (*run)(BatchSession& session, std::span<const std::string> arguments);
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

// "Usage :" and one line per subcommand, then --help and --version.
std::string UsageText();
// What vemo-batch does and each subcommand's paragraph, the options and exit codes.
std::string HelpText();

}  // namespace vemo
