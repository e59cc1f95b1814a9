// vemo-batch: learning, demonstration and stimulation of a theme from the command line,
// and exports of what the network computes, through the same core as the program.
#include <unistd.h>

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_session.h"
#include "batch/module_pictures.h"
#include "status/visible_text.h"

namespace {

constexpr std::string_view Usage =
    "Usage :\n"
    "  vemo-batch convert THEME\n"
    "  vemo-batch learn THEME [--epsilon-divided]\n"
    "  vemo-batch demo THEME [--epsilon-divided]\n"
    "  vemo-batch stimulate THEME LISTE [--epsilon-divided]\n"
    "  vemo-batch weights THEME [--epsilon-divided]\n"
    "  vemo-batch neurons THEME LISTE [--epsilon-divided]\n"
    "  vemo-batch cycles THEME [--epsilon-divided]\n"
    "  vemo-batch chart THEME FICHIER.png [--epsilon-divided]\n"
    "  vemo-batch diagram THEME FICHIER.png [--epsilon-divided]\n"
    "  vemo-batch --help | -h\n"
    "  vemo-batch --version\n";

constexpr std::string_view Help =
    "vemo-batch fait apprendre un thème au réseau de Vemo, sans fenêtre.\n"
    "THEME est le nom de base du thème (le fichier descriptif, sans extension) ;\n"
    "ses fichiers THEME.SYM, THEME.LST et THEME.EXP sont chargés comme par la\n"
    "commande Charger.\n"
    "\n"
    "  convert    convertit en page de code 850, aux lignes terminées par CR LF,\n"
    "             ceux des fichiers du thème qu'un autre éditeur a écrits en UTF-8\n"
    "             ou aux lignes terminées par LF seul (œ, ’, … et les tirets\n"
    "             deviennent oe, ', ... et -) ; l'ancien fichier est gardé dans\n"
    "             THEME.SAK, .LAK ou .EAK quand ce nom est libre.\n"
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
    "  weights    apprend, puis affiche la matrice des poids en CSV (RFC 4180,\n"
    "             UTF-8) : une ligne d'en-tête dont la première case est vide et\n"
    "             les autres les noms des entrées dans l'ordre des symboles, puis\n"
    "             une ligne par neurone, commençant par son nom.\n"
    "  neurons    apprend, stimule avec LISTE comme stimulate, puis affiche en CSV\n"
    "             une ligne par neurone : symbole, entrée, entrée nette, sortie\n"
    "             (1 activée, -1 éteinte) et état (donné, complété, donné mais\n"
    "             éteint, ou éteint).\n"
    "  cycles     apprend, puis affiche en CSV le tableau des cycles : une ligne\n"
    "             par exemple enregistré (sa position et son texte), une colonne\n"
    "             par cycle, vide là où le cycle ne l'a pas atteint.\n"
    "  chart      apprend, puis enregistre dans FICHIER.png le graphique des\n"
    "             cycles, dessiné comme dans la fenêtre \"Examen des cycles\".\n"
    "  diagram    apprend, puis enregistre dans FICHIER.png le diagramme de Hinton\n"
    "             des poids, dessiné comme dans la fenêtre \"Réseau de neurones\".\n"
    "\n"
    "Les nombres des CSV sont écrits sous la forme la plus courte qui se relit\n"
    "exactement en la même valeur ; un nom contenant une virgule ou un guillemet\n"
    "est mis entre guillemets. Aucun écran n'est nécessaire.\n"
    "\n"
    "  --epsilon-divided  tolérance de 0.001 au lieu de 0.01.\n"
    "  --help, -h         affiche cette aide, avant ou après la commande.\n"
    "  --version          affiche la version de Vemo.\n"
    "\n"
    "Les erreurs et les avertissements vont sur la sortie d'erreur : le fichier\n"
    "en cause, un élément des listes ou des exemples qui ne nomme aucun symbole,\n"
    "les exemples qui n'ont pas pu être appris, un fichier écrit en UTF-8 ou aux\n"
    "lignes terminées par LF seul (lu tel quel, en page de code 850 ; convert le\n"
    "convertit). Quand c'est un terminal, un apprentissage long y affiche sa\n"
    "progression sur une ligne.\n"
    "\n"
    "Code de sortie : 0 en cas de succès, 1 si le thème ne peut être chargé ou\n"
    "converti (un caractère sans forme en page de code 850 est nommé), si\n"
    "THEME.STA ou FICHIER.png ne peut être écrit, si LISTE est refusée (vide,\n"
    "sans point-virgule final) ou si le module qui dessine les images manque,\n"
    "2 si la commande est mal formée.\n";

struct Command {
  std::size_t words;  // itself included
  bool draws;         // needs the picture module
};
const std::map<std::string, Command> Commands = {
    {"convert", {2, false}}, {"learn", {2, false}},   {"demo", {2, false}},   {"stimulate", {3, false}}, {"weights", {2, false}},
    {"neurons", {3, false}}, {"cycles", {2, false}}, {"chart", {3, true}},      {"diagram", {3, true}}};

int UsageError(std::string_view reason) {
  std::cerr << vemo::VisibleText(reason) << '\n' << Usage;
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
  const auto known = Commands.find(command);
  if (known == Commands.end()) return UsageError("commande inconnue : " + command);
  if (words.size() != known->second.words) return UsageError("nombre d'arguments incorrect pour " + command);

  // Only the commands that draw load the picture module, and with it Qt.
  vemo::ModulePictures pictures;
  if (known->second.draws && !pictures.Load(std::cerr)) return vemo::ExitFailure;
  vemo::BatchSession session(std::cout, std::cerr, pictures, isatty(STDERR_FILENO) == 1);
  if (command == "convert") return session.Convert(words[1]);
  if (!session.Load(words[1], epsilon_divided)) return vemo::ExitFailure;
  if (command == "learn") return session.Learn();
  if (command == "demo") return session.Demonstrate();
  if (command == "stimulate") return session.Stimulate(words[2]);
  if (command == "weights") return session.Weights();
  if (command == "neurons") return session.Neurons(words[2]);
  if (command == "cycles") return session.Cycles();
  if (command == "chart") return session.Chart(words[2]);
  return session.Diagram(words[2]);
}
