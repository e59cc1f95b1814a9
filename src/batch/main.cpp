// vemo-batch: learning, demonstration and stimulation of a theme from the command line,
// through the same engine as the program.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_session.h"

namespace {

constexpr std::string_view Usage =
    "Usage :\n"
    "  vemo-batch learn THEME [--epsilon-divided]\n"
    "  vemo-batch demo THEME [--epsilon-divided]\n"
    "  vemo-batch stimulate THEME LISTE [--epsilon-divided]\n"
    "  vemo-batch --help | -h\n"
    "  vemo-batch --version\n";

constexpr std::string_view Help =
    "vemo-batch fait apprendre un thème au réseau de Vemo, sans fenêtre.\n"
    "THEME est le nom de base du thème (le fichier descriptif, sans extension) ;\n"
    "ses fichiers THEME.SYM, THEME.LST et THEME.EXP sont chargés comme par la\n"
    "commande Charger.\n"
    "\n"
    "  learn      apprend les listes du thème, écrit THEME.STA comme l'examen des\n"
    "             cycles, affiche les quatre lignes d'état et un résumé (cycles\n"
    "             effectués, exemples testés et reconnus).\n"
    "  demo       apprend, puis passe les exemples de démonstration : pour chaque\n"
    "             exemple, le titre de sa boîte (\"exemple N : ...\") et son texte\n"
    "             (\"Généralisation ...\") sur deux lignes, chaque boîte recevant OK.\n"
    "  stimulate  apprend, puis stimule le réseau avec LISTE, des descripteurs\n"
    "             terminés chacun par un point-virgule (par exemple \"/2;/3;\"),\n"
    "             coupée à 199 caractères comme dans la boîte de dialogue ; affiche\n"
    "             les quatre lignes d'état qui en résultent.\n"
    "\n"
    "  --epsilon-divided  tolérance de 0.001 au lieu de 0.01.\n"
    "  --help, -h         affiche cette aide, avant ou après la commande.\n"
    "  --version          affiche la version de Vemo.\n"
    "\n"
    "Les erreurs et les avertissements vont sur la sortie d'erreur : le fichier\n"
    "en cause, un élément des listes ou des exemples qui ne nomme aucun symbole,\n"
    "les exemples qui n'ont pas pu être appris.\n"
    "\n"
    "Code de sortie : 0 en cas de succès, 1 si le thème ne peut être chargé, si\n"
    "THEME.STA ne peut être écrit ou si LISTE est refusée (vide, sans point-virgule\n"
    "final), 2 si la commande est mal formée.\n";

int UsageError(std::string_view reason) {
  std::cerr << reason << '\n' << Usage;
  return vemo::ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << Help << '\n' << Usage;
      return vemo::ExitSuccess;
    }
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "vemo-batch " << VEMO_VERSION << '\n';
    return vemo::ExitSuccess;
  }
  bool epsilon_divided = false;
  std::vector<std::string> words;
  for (const std::string& arg : args) {
    if (arg == "--epsilon-divided") {
      epsilon_divided = true;
    } else if (arg.starts_with("--")) {
      return UsageError("option inconnue : " + arg);
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return UsageError("commande manquante");
  const std::string& command = words[0];
  const std::size_t expected = command == "stimulate" ? 3 : 2;
  if (command != "learn" && command != "demo" && command != "stimulate") {
    return UsageError("commande inconnue : " + command);
  }
  if (words.size() != expected) return UsageError("nombre d'arguments incorrect pour " + command);

  vemo::BatchSession session(std::cout, std::cerr);
  if (!session.Load(words[1], epsilon_divided)) return vemo::ExitFailure;
  if (command == "learn") return session.Learn();
  if (command == "demo") return session.Demonstrate();
  return session.Stimulate(words[2]);
}
