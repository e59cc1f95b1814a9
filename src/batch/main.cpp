// vemo-batch: learning, demonstration and stimulation of a theme from the command line,
// and exports of what the network computes, through the same core as the program.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_session.h"
#include "batch/learning_hold.h"
#include "batch/module_pictures.h"
#include "batch/standard_output.h"
#include "batch/subcommands.h"
#include "platform/files.h"
#include "status/visible_text.h"

namespace {

// Turns the command line into one call on a BatchSession. Arguments are first sorted into options,
// their values and plain words; the first word then selects the subcommand, against which the word
// count and the options are checked. Only after that are the picture module and the theme loaded,
// if the command needs them, so a usage error costs no loading.
int UsageError(std::string_view reason) {
  std::cerr << vemo::VisibleText(reason) << '\n' << vemo::UsageText();
  return vemo::ExitUsage;
}

// The command `args` asks for, its results on `out`.
int Run(const std::vector<std::string>& args, std::ostream& out) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << vemo::HelpText() << '\n' << vemo::UsageText();
      return vemo::ExitSuccess;
    }
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "vemo-batch " << VEMO_VERSION << '\n';
    return vemo::ExitSuccess;
  }
  std::vector<std::string> options;
  std::vector<std::string> words;
  vemo::OptionValues values;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (vemo::IsOption(arg)) {
      // A second value would silently replace the first.
      if (std::ranges::find(options, arg) != options.end()) return UsageError("option répétée : " + arg);
      options.push_back(arg);
      if (vemo::OptionValue(arg).empty()) continue;
      if (++k == args.size()) return UsageError("valeur manquante pour " + arg);
      if (!vemo::SetOptionValue(values, arg, args[k])) {
        return UsageError("valeur incorrecte pour " + arg + " : " + args[k]);
      }
    } else if (arg.starts_with("--")) {
      return UsageError("option inconnue : " + arg);
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError("commande manquante");
  const std::string& name = words[0];
  const vemo::Subcommand* command = vemo::FindSubcommand(name);
  if (command == nullptr) return UsageError("commande inconnue : " + name);
  if (words.size() != 1 + vemo::ArgumentCount(*command)) return UsageError("nombre d'arguments incorrect pour " + name);
  bool epsilon_divided = false;
  for (const std::string& option : options) {
    if (!vemo::TakesOption(*command, option)) return UsageError("option inconnue pour " + name + " : " + option);
    epsilon_divided = epsilon_divided || option == vemo::EpsilonDividedOption;
    vemo::SetFlag(values, option);
  }

  // Only the commands that draw load the picture module, and with it Qt.
  vemo::ModulePictures pictures;
  if (command->draws && !pictures.Load(std::cerr)) return vemo::ExitFailure;
  vemo::HoldLearningWhereTestsAsk();
  vemo::BatchSession session(out, std::cerr, pictures, isatty(STDERR_FILENO) == 1);
  if (command->loads && !session.Load(words[1], epsilon_divided)) return vemo::ExitFailure;
  return command->run(session, std::span<const std::string>(words).subspan(1), values);
}

}  // namespace

int main(int argc, char** argv) {
  vemo::StandardOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const int code = Run(std::vector<std::string>(argv + 1, argv + argc), out);
  // Results that never reached their file are no success.
  if (const int error = output.Flush()) {
    std::cerr << "la sortie standard n'a pas pu être écrite : " << vemo::FileErrorText(error) << '\n';
    return code == vemo::ExitSuccess ? vemo::ExitFailure : code;
  }
  return code;
}
