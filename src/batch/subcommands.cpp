// The table of vemo-batch's subcommands, and the usage and help formed from it.
#include "batch/subcommands.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "batch/batch_session.h"
#include "engine/cycle_table.h"
#include "view/csv.h"

namespace vemo {
namespace {

// One table of subcommands decides what the command line accepts, what runs and what usage and
// help say, so the three agree on names, arguments and options. The program's argument loop asks
// IsOption and OptionValue about each word and stores numbers with SetOptionValue. Once
// FindSubcommand has given the row, it checks ArgumentCount and TakesOption, sets the flags, and
// calls the row's function with the session. Two smaller tables tie an option to the field of
// OptionValues it fills. Everything here is constant; what a run chooses lives in the caller's
// OptionValues.
constexpr std::string_view Epsilon = EpsilonDividedOption;

// Ties an option to the bool it turns on. The pointer to member lets SetFlag serve every row with
// one lookup and no branch for each option.
struct FlagOption {
  std::string_view option;
  bool OptionValues::*field;
};
// --epsilon-divided has no row here because it is no part of OptionValues: the caller passes it to
// the session's Load, before the subcommand runs.
constexpr FlagOption FlagOptions[] = {
    {SpreadsheetOption, &OptionValues::spreadsheet},
    {BlackAndWhiteOption, &OptionValues::black_and_white},
};

// Shared by the rows that print CSV, so that they all read the spreadsheet flag the same way;
// without it the form is RFC 4180.
CsvForm FormOf(const OptionValues& values) { return values.spreadsheet ? CsvForm::Spreadsheet : CsvForm::Rfc4180; }

// An option followed by a number. Only the upper bound is kept for each option, since
// SetOptionValue applies the same lower bound, 1, to all of them.
struct ValuedOption {
  std::string_view option;
  std::string_view value;  // its name in the usage
  int OptionValues::*field;
  int most;  // its largest value
};
// A row here is what makes the argument loop take the next word as the option's value. The example
// has no bound but that of int, because the length of the lists is not known before the theme is
// loaded; the session refuses a position beyond them.
constexpr ValuedOption ValuedOptions[] = {
    {CycleOption, "C", &OptionValues::cycle, MaxCycles},
    {ExampleOption, "K", &OptionValues::example, std::numeric_limits<int>::max()},
};

// Their order is the usage's and the help's.
constexpr Subcommand Table[] = {
    {.name = "convert", .arguments = "THEME",
     .help = "convertit en page de code 850, aux lignes terminées par CR LF,\n"
             "ceux des fichiers du thème qu'un autre éditeur a écrits en UTF-8\n"
             "ou aux lignes terminées par LF seul, CR seul ou CR CR LF, les\n"
             "lignes restant celles que l'éditeur montrait (œ, ’, … et les\n"
             "tirets deviennent oe, ', ... et -, et l'espace fine insécable\n"
             "l'espace insécable) ; dit ce qui a changé ; un caractère sans\n"
             "forme en page de code 850, ou une ligne qui dépasserait 24\n"
             "octets, est nommé avec sa ligne et rien n'est converti.\n"
             "L'original de chacun est gardé tel quel à côté, dans\n"
             "THEME.SYM.orig par exemple (.orig-2, .orig-3... quand ce nom\n"
             "est pris).",
     .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues&) { return session.Convert(args[0]); }},
    {.name = "learn", .arguments = "THEME", .options = Epsilon,
     .help = "apprend les listes du thème, écrit THEME.STA comme l'examen des\n"
             "cycles, affiche les quatre lignes d'état et un résumé (cycles\n"
             "effectués, exemples testés et reconnus).",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string>, const OptionValues&) { return session.Learn(); }},
    {.name = "demo", .arguments = "THEME", .options = Epsilon,
     .help = "apprend, puis passe les exemples de démonstration : pour chaque\n"
             "exemple, le titre de sa boîte (\"exemple N : ...\") et son texte\n"
             "(\"Généralisation ...\") sur deux lignes, chaque boîte recevant OK.",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string>, const OptionValues&) { return session.Demonstrate(); }},
    {.name = "stimulate", .arguments = "THEME LISTE", .options = Epsilon,
     .help = "apprend, puis stimule le réseau avec LISTE, des descripteurs\n"
             "terminés chacun par un point-virgule (par exemple \"/2;/3;\"),\n"
             "coupée à 199 caractères comme dans la boîte de dialogue ; affiche\n"
             "les quatre lignes d'état qui en résultent. Un descripteur qui ne\n"
             "nomme aucun symbole est ignoré et nommé sur la sortie d'erreur ;\n"
             "une LISTE refusée y affiche les quatre lignes d'état du refus.",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues&) { return session.Stimulate(args[1]); }},
    {.name = "weights", .arguments = "THEME", .options = "--epsilon-divided --tableur",
     .help = "apprend, puis affiche la matrice des poids en CSV (RFC 4180,\n"
             "UTF-8) : une ligne d'en-tête dont la première case est vide et\n"
             "les autres les noms des entrées dans l'ordre des symboles, puis\n"
             "une ligne par neurone, commençant par son nom.",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string>, const OptionValues& values) { return session.Weights(FormOf(values)); }},
    {.name = "neurons", .arguments = "THEME LISTE", .options = "--epsilon-divided --tableur",
     .help = "apprend, stimule avec LISTE comme stimulate, puis affiche en CSV\n"
             "une ligne par neurone : symbole, entrée, entrée nette, sortie\n"
             "(1 activée, -1 éteinte) et état (donné, complété, donné mais\n"
             "éteint, ou éteint).",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues& values) { return session.Neurons(args[1], FormOf(values)); }},
    {.name = "cycles", .arguments = "THEME", .options = "--epsilon-divided --tableur",
     .help = "apprend, puis affiche en CSV le tableau des cycles : une ligne\n"
             "par exemple enregistré (sa position et son texte), une colonne\n"
             "par cycle, vide là où le cycle ne l'a pas atteint.",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string>, const OptionValues& values) { return session.Cycles(FormOf(values)); }},
    {.name = "chart", .arguments = "THEME FICHIER.png", .options = "--epsilon-divided --noir-et-blanc",
     .help = "apprend, puis enregistre dans FICHIER.png le graphique des\n"
             "cycles, dessiné comme dans la fenêtre \"Examen des cycles\" ;\n"
             "avec --noir-et-blanc, noir sur blanc, chaque cycle avec son\n"
             "pointillé et son repère, pour une photocopie.",
     .draws = true, .loads = true, .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues& values) { return session.Chart(args[1], values.black_and_white); }},
    {.name = "diagram", .arguments = "THEME FICHIER.png", .options = "--epsilon-divided --noir-et-blanc",
     .help = "apprend, puis enregistre dans FICHIER.png le diagramme de Hinton\n"
             "des poids, dessiné comme dans la fenêtre \"Réseau de neurones\" ;\n"
             "avec --noir-et-blanc, comme en contraste élevé : poids négatifs\n"
             "en carrés noirs pleins, positifs en carrés blancs cernés de noir.",
     .draws = true, .loads = true, .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues& values) { return session.Diagram(args[1], values.black_and_white); }},
    {.name = "worksheet", .arguments = "THEME FICHIER.pdf", .options = Epsilon,
     .help = "apprend, puis enregistre dans FICHIER.pdf une fiche d'exercices\n"
             "à imprimer : les symboles et les exemples du thème, un tableau\n"
             "des cycles à remplir, puis une page de corrigé avec le tableau\n"
             "des cycles, le graphique et le diagramme des poids, lisibles sur\n"
             "une photocopie en noir et blanc.",
     .draws = true, .loads = true, .run = [](BatchSession& session, std::span<const std::string> args, const OptionValues&) { return session.Worksheet(args[1]); }},
    {.name = "trace", .arguments = "THEME", .options = "--epsilon-divided --cycle --example --tableur",
     .help = "apprend comme learn, sans écrire THEME.STA, et affiche en CSV\n"
             "chaque propagation (avec --cycle C ou --example K, celles du\n"
             "cycle C ou de l'exemple à la position K seulement) : une ligne\n"
             "par neurone avec le cycle, la position de l'exemple, le numéro de\n"
             "la propagation dans l'exemple, le neurone, son entrée nette, sa\n"
             "sortie, sa cible, son erreur (cible moins entrée nette) et la\n"
             "somme des variations que la règle delta donne ensuite à ses poids\n"
             "venant des entrées actives (0 à la dernière propagation). Une\n"
             "position K au-delà des listes est refusée, un cycle C que\n"
             "l'apprentissage n'atteint pas signalé ; une trace de plus de 10 Mo\n"
             "donne sa taille sur la sortie d'erreur.",
     .loads = true, .run = [](BatchSession& session, std::span<const std::string>, const OptionValues& values) {
       // A 0 cannot come from the command line, as SetOptionValue refuses it, which leaves it free
       // to mean "no restriction" in Trace.
       return session.Trace(values.cycle, values.example, FormOf(values));
     }},
};

// The session loads THEME before it runs the row.
constexpr bool EveryRowTakesATheme() {
  return std::ranges::all_of(Table, [](const Subcommand& c) { return c.arguments.starts_with("THEME"); });
}
// Checked when compiling, because the caller hands the first word after the command to Load
// without looking at what the row calls it. A row that began with another argument would have that
// argument loaded as a theme.
static_assert(EveryRowTakesATheme());

constexpr std::string_view HelpIntro =
    "vemo-batch fait apprendre un thème au réseau de Vemo, sans fenêtre.\n"
    "THEME est le nom de base du thème (le fichier descriptif, sans extension) ;\n"
    "ses fichiers THEME.SYM, THEME.LST et THEME.EXP sont chargés comme par la\n"
    "commande Charger.\n";

// Fixed text, not formed from the tables: a new option, exit code or bound has to be written here
// by hand. The range given for --cycle, for one, must follow MaxCycles, which is what
// SetOptionValue checks.
constexpr std::string_view HelpEnd =
    "Les nombres des CSV sont écrits sous la forme la plus courte qui se relit\n"
    "exactement en la même valeur ; un nom contenant le séparateur (la virgule,\n"
    "le point-virgule avec --tableur) ou un guillemet est mis entre guillemets.\n"
    "Aucun écran n'est nécessaire.\n"
    "\n"
    "  --epsilon-divided  tolérance de 0.001 au lieu de 0.01.\n"
    "  --tableur          CSV pour un tableur en français : champs séparés par des\n"
    "                     points-virgules, virgule décimale (0,001), en UTF-8\n"
    "                     précédé de sa marque d'ordre des octets, qui fait lire\n"
    "                     les accents en UTF-8 au tableur qui ouvre le fichier.\n"
    "  --noir-et-blanc    dessin pour une photocopie en noir et blanc.\n"
    "  --cycle C          le cycle C seulement (trace), de 1 à 10.\n"
    "  --example K        l'exemple à la position K seulement (trace).\n"
    "Une option donnée deux fois est refusée.\n"
    "  --help, -h         affiche cette aide, avant ou après la commande.\n"
    "  --version          affiche la version de Vemo.\n"
    "\n"
    "Les erreurs et les avertissements vont sur la sortie d'erreur : le fichier\n"
    "en cause, un élément des listes ou des exemples qui ne nomme aucun symbole,\n"
    "les exemples qui n'ont pas pu être appris, un fichier écrit en UTF-8 ou aux\n"
    "lignes terminées autrement que par CR LF (lu tel quel, en page de code 850 ;\n"
    "convert le convertit). Quand c'est un terminal, un apprentissage long y affiche sa\n"
    "progression sur une ligne.\n"
    "\n"
    "Code de sortie : 0 en cas de succès, 1 si le thème ne peut être chargé ou\n"
    "converti (un caractère sans forme en page de code 850 ou une ligne trop\n"
    "longue une fois convertie est nommé), si THEME.STA, FICHIER.png, FICHIER.pdf ou la\n"
    "sortie standard ne peut être écrit (un disque plein), si LISTE est refusée\n"
    "(vide, sans point-virgule final), si le module qui dessine les images\n"
    "manque ou si le cycle C de trace n'a pas eu lieu, 2 si la commande est mal\n"
    "formée (K au-delà des exemples des listes, une option répétée).\n";

// Calls `each` with every word of `words`, words separated by one space.
template <typename Each>
void ForEachWord(std::string_view words, Each each) {
  // With "THEME LISTE", the space is at 5, so `each` gets "THEME" and 6 characters go. In "LISTE"
  // no space is found, and the min turns npos into the size, 5. An empty string makes no call at
  // all; two spaces in a row would pass an empty word, which ArgumentCount would count, hence the
  // single spaces in the table.
  while (!words.empty()) {
    const std::size_t end = std::min(words.find(' '), words.size());
    each(words.substr(0, end));
    // The space goes with its word, but the last word has none after it: removing end + 1
    // characters there would go past the end of the view, which is undefined.
    words.remove_prefix(std::min(end + 1, words.size()));
  }
}

}  // namespace

std::span<const Subcommand> Subcommands() { return Table; }

// The name must match exactly, case included. The pointer leads into Table and so stays valid for
// the whole run; it is null for an unknown name, which the caller must check before using the row.
const Subcommand* FindSubcommand(std::string_view name) {
  const auto found = std::ranges::find_if(Table, [name](const Subcommand& c) { return c.name == name; });
  return found == std::end(Table) ? nullptr : &*found;
}

// Counted from the text shown in the usage, so the two cannot differ: "THEME LISTE" gives 2, and
// the caller then expects 3 words, the command's name being the first.
std::size_t ArgumentCount(const Subcommand& command) {
  std::size_t count = 0;
  ForEachWord(command.arguments, [&count](std::string_view) { ++count; });
  return count;
}

// Compares whole words, so the start of an option is not taken for it. A row without options, such
// as convert, refuses every one.
bool TakesOption(const Subcommand& command, std::string_view option) {
  bool takes = false;
  ForEachWord(command.options, [&takes, option](std::string_view word) { takes = takes || word == option; });
  return takes;
}

// True when at least one subcommand takes the option. The argument loop needs this before it knows
// the command, since options may come first; "learn --tableur" therefore passes here and is
// refused later by TakesOption. An option named in no row stays unknown even if it has a row in
// FlagOptions or ValuedOptions.
bool IsOption(std::string_view option) {
  return std::ranges::any_of(Table, [option](const Subcommand& c) { return TakesOption(c, option); });
}

// Gives the placeholder the usage shows, "C" or "K", and by being empty or not tells whether a
// value follows. Empty stands for a flag and for an unknown option alike, so IsOption has to be
// asked first.
std::string_view OptionValue(std::string_view option) {
  const auto found = std::ranges::find(ValuedOptions, option, &ValuedOption::option);
  return found == std::end(ValuedOptions) ? std::string_view{} : found->value;
}

// The caller passes every option given, those with a value and --epsilon-divided included; the
// ones that are not in FlagOptions change nothing.
void SetFlag(OptionValues& values, std::string_view option) {
  const auto found = std::ranges::find(FlagOptions, option, &FlagOption::option);
  if (found != std::end(FlagOptions)) values.*(found->field) = true;
}

// False for an option that takes no value as well as for a bad number. The field is written only
// after all checks, so a refused text leaves `values` as it was.
bool SetOptionValue(OptionValues& values, std::string_view option, std::string_view text) {
  const auto found = std::ranges::find(ValuedOptions, option, &ValuedOption::option);
  if (found == std::end(ValuedOptions)) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "3x" parses as 3 but stops at the x, and is refused. An
  // empty text or a number too large for int comes back as an error, and "0" falls below 1.
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > found->most) return false;
  values.*(found->field) = value;
  return true;
}

// Forms one line for each row, for example "vemo-batch trace THEME [--epsilon-divided] [--cycle C]
// [--example K] [--tableur]". It is printed after a usage error and at the end of the help.
std::string UsageText() {
  std::string usage = "Usage :\n";
  for (const Subcommand& command : Table) {
    usage.append("  vemo-batch ").append(command.name).append(" ").append(command.arguments);
    ForEachWord(command.options, [&usage](std::string_view option) {
      usage.append(" [").append(option);
      if (const std::string_view value = OptionValue(option); !value.empty()) usage.append(" ").append(value);
      usage.append("]");
    });
    usage += '\n';
  }
  // These two are answered before any subcommand is looked up, so they have no row in Table and
  // are added by hand.
  return usage + "  vemo-batch --help | -h\n  vemo-batch --version\n";
}

std::string HelpText() {
  // The paragraphs start two columns after the longest name, their lines aligned.
  std::size_t column = 0;
  for (const Subcommand& command : Table) column = std::max(column, command.name.size());
  // The longest names, stimulate and worksheet, have 9 letters, so the column is 11.
  column += 2;
  std::string help = std::string(HelpIntro) + '\n';
  for (const Subcommand& command : Table) {
    // "learn" is followed by 11 - 5 = 6 spaces. The column exceeds every name by at least 2, so
    // this unsigned subtraction cannot wrap.
    help.append("  ").append(command.name).append(column - command.name.size(), ' ');
    for (const char c : command.help) {
      help += c;
      // The 2 is the margin before each name: with a column of 11, the first line's text starts
      // after 13 characters, and the following lines get 13 spaces to stand under it.
      if (c == '\n') help.append(column + 2, ' ');
    }
    // The help texts in the table end without a line break; one added there would leave a line of
    // spaces here.
    help += '\n';
  }
  return help + '\n' + std::string(HelpEnd);
}

}  // namespace vemo
