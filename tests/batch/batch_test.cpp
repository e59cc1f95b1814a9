// vemo-batch as a user runs it: the sample theme, generated themes checked against the
// reference engine, load failures and usage errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "app/learning_command.h"
#include "batch/batch_session.h"
#include "batch/learning_hold.h"
#include "batch/subcommands.h"
#include "generated_theme.h"
#include "reference_engine.h"
#include "support/as_nobody.h"
#include "support/long_theme.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"

namespace vemo::test {
namespace {

// Runs the built vemo-batch as a separate process on themes in a temporary folder, then compares
// its exit code, outputs and files with what is expected. Run builds a shell command, sends both
// outputs to files and hands them back as a Result. For computed results the tests train a
// reference engine on the same theme in this process and format its state with helpers of their
// own, so the texts can be compared exactly. The long runs are forked instead, so that they can be
// watched and stopped midway.
struct Result {
  int exit_code;
  std::string out;
  std::string errors;
};

// Makes one shell word of a text. Within single quotes the shell takes everything literally except
// the quote itself, so a quote closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'. Semicolons, line breaks and escape characters in the tests' arguments thus
// reach the program unchanged.
std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Batch : public ::testing::Test {
 protected:
  // Runs `program` (vemo-batch as built) with `args`, `environment` its variables' settings
  // (or a command that runs the rest), its standard output into `output` (empty: a file
  // read back as the result's).
  Result Run(const std::vector<std::string>& args, const std::string& program = VEMO_BATCH,
             const std::string& environment = "", const std::string& output = "") {
    std::string command = environment + " " + Quoted(program);
    for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
    command.append(" >").append(Quoted(output.empty() ? folder.File("out") : output));
    command.append(" 2>").append(Quoted(folder.File("err")));
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.empty() ? TempDir::Read(folder.File("out")) : "",
            TempDir::Read(folder.File("err"))};
  }

  // Copies the sample theme PIECES into the folder; returns its base name.
  std::string CopySampleTheme() const {
    for (const char* suffix : {"", ".SYM", ".LST", ".EXP"}) {
      std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR) + "/themes/PIECES" + suffix, folder.File("PIECES") + suffix);
    }
    return folder.File("PIECES");
  }

  // Writes a theme as component files; returns its base name.
  std::string Write(const reference::Theme& theme, const std::vector<std::vector<std::string>>& demo) {
    return WriteThemeFiles(folder.File("T"), {.symbols = ComponentBytes(theme.Symbols),
                                              .lists = ComponentBytes(ExampleTokens(theme.Examples)),
                                              .examples = ComponentBytes(ExampleTokens(demo))});
  }

  // The themes and the captured output lie side by side here, so a test must not name a file of
  // its own out or err: Run overwrites both each time.
  TempDir folder;
};

// The statistics file as the cycle dialog writes it, formed here from its description.
std::string ExpectedStatistics(const reference::Cycles& cycles) {
  // Every cell is followed by a space, the last of a row too, and a row ends with LF alone: cells
  // 8, 9 and -1 give "8 9 -1 " and a newline.
  std::string text;
  for (const auto& row : cycles) {
    for (std::int32_t cell : row) text += std::to_string(cell) + " ";
    text += "\n";
  }
  return text;
}

// Presents an example to the trained reference network and lists the neurons whose output is 1,
// each name preceded by a space. The mode is set to 0 before propagating, so the network recalls.
// Neurons count from 1 and Symbols from 0, so neuron 3 is Symbols[2]; the last neuron has no entry
// there and is written FIN. The network is left in this mode with this example's inputs and
// outputs.
std::string Recall(reference::Network& net, const reference::Theme& theme, const std::vector<std::string>& example) {
  reference::Encode(net, theme, example);
  net.LearningMode = 0;
  reference::Propagate(net, theme.Size());
  std::string text;
  for (int i = 1; i <= theme.Size(); ++i) {
    if (net.Outputs[i] == 1.0f) text += " " + (i < theme.Size() ? theme.Symbols[static_cast<std::size_t>(i - 1)] : "FIN");
  }
  return text;
}

TEST_F(Batch, SampleTheme_IsLearntAndItsStatisticsWritten) {
  CopySampleTheme();
  const Result learnt = Run({"learn", folder.File("PIECES")});
  EXPECT_EQ(learnt.exit_code, 0) << learnt.errors;
  EXPECT_EQ(learnt.out,
            "Apprentissage terminé.\n \n \n \nCycles effectués : 2\nExemples testés : 5\nExemples reconnus : 5\n");
  const std::string statistics = TempDir::Read(folder.File("PIECES.STA"));
  EXPECT_EQ(std::count(statistics.begin(), statistics.end(), '\n'), 10);
  EXPECT_EQ(statistics.substr(0, 10), "8 9 8 10 1");

  const Result shown = Run({"demo", folder.File("PIECES")});
  EXPECT_EQ(shown.exit_code, 0);
  EXPECT_TRUE(shown.out.starts_with("exemple 1 :  four évier\nGénéralisation  évier placard\n")) << shown.out;
  EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 12);

  const Result stimulated = Run({"stimulate", folder.File("PIECES"), "lit;commode;tapis;"});
  EXPECT_EQ(stimulated.exit_code, 0);
  EXPECT_TRUE(stimulated.out.starts_with("Généralisation des résultats : \n moyen lit étagère tapis")) << stimulated.out;
}

TEST_F(Batch, GeneratedThemes_AgreeWithTheReferenceEngine) {
  // The seed is fixed, so a failure comes back on the next run. The distribution below may still
  // draw other themes with another standard library; that does no harm, since the reference engine
  // computes the expectation for whatever was drawn.
  std::mt19937 random(99);
  for (int round = 0; round < 6; ++round) {
    reference::Theme theme;
    // From 3 symbols in round 0 to 23 in round 5. Three is the least possible, because the
    // demonstration below uses the first three names.
    const int symbols = 3 + round * 4;
    // Every third name begins with an accented letter, so names outside ASCII go through the theme
    // files and back; the number keeps the names distinct.
    for (int k = 1; k <= symbols; ++k) theme.Symbols.push_back(std::string(k % 3 ? "n" : "è").append(std::to_string(k)));
    std::uniform_int_distribution<int> pick(0, symbols - 1);
    for (int e = 0; e < 3 + round; ++e) {
      // The two picks are independent, so an example may hold the same symbol twice.
      theme.Examples.push_back({theme.Symbols[static_cast<std::size_t>(pick(random))],
                                theme.Symbols[static_cast<std::size_t>(pick(random))]});
    }
    const std::vector<std::vector<std::string>> demo = {{theme.Symbols[0]}, {theme.Symbols[1], theme.Symbols[2]}};
    const std::string base = Write(theme, demo);
    const bool divided = round % 2 == 1;
    std::vector<std::string> options;
    if (divided) options.push_back("--epsilon-divided");

    auto net = std::make_unique<reference::Network>();
    // The division is done in double and rounded to float once. Dividing two floats would start
    // from an already rounded 0.01 and could end on a neighbouring value, and the results are
    // compared exactly.
    net->Epsilon = divided ? static_cast<float>(0.01 / 10.0) : 0.01f;
    reference::Cycles cycles;
    // Every cell gets a value before the run, because the whole table is written out for the
    // comparison, including cells for which no propagation was counted.
    for (auto& row : cycles) row.fill(-1);
    reference::RunLearning(*net, theme, cycles);

    std::vector<std::string> learn = {"learn", base};
    learn.insert(learn.end(), options.begin(), options.end());
    const Result learnt = Run(learn);
    ASSERT_EQ(learnt.exit_code, 0) << learnt.errors;
    std::ostringstream summary;
    summary << "Cycles effectués : " << net->CycleNumber << "\nExemples testés : " << net->ExamplesTested
            << "\nExemples reconnus : " << net->ExamplesRecalled << "\n";
    EXPECT_TRUE(learnt.out.ends_with(summary.str())) << learnt.out;
    EXPECT_EQ(TempDir::Read(base + ".STA"), ExpectedStatistics(cycles));

    std::string expected_demo;
    for (std::size_t k = 0; k < demo.size(); ++k) {
      std::string title = "exemple " + std::to_string(k + 1) + " : ";
      for (const auto& token : demo[k]) title += " " + token;
      expected_demo += title + "\nGénéralisation " + Recall(*net, theme, demo[k]) + "\n";
    }
    // The epsilon option is repeated for demo and stimulate: the answers are compared with the
    // network trained above, and another epsilon could lead to other weights.
    std::vector<std::string> show = {"demo", base};
    show.insert(show.end(), options.begin(), options.end());
    EXPECT_EQ(Run(show).out, expected_demo);

    std::vector<std::string> stimulate = {"stimulate", base, theme.Symbols[0] + ";" + theme.Symbols[1] + ";"};
    stimulate.insert(stimulate.end(), options.begin(), options.end());
    const Result stimulated = Run(stimulate);
    // The last panel line lists the names a user may give, each closed by a semicolon. FIN is a
    // neuron but not one of these names.
    std::string allowed;
    for (const auto& name : theme.Symbols) allowed += name + ";";
    EXPECT_EQ(stimulated.out, "Généralisation des résultats : \n" +
                                  Recall(*net, theme, {theme.Symbols[0], theme.Symbols[1]}) + "\n \n" + allowed + "\n");
  }
}

// The CSV of the description, formed here: RFC 4180 quoting, std::to_chars floats.
std::string Field(const std::string& text) {
  // Quotes only where a comma, a quote or a line break requires it, doubling the inner quotes: le
  // "grand" becomes "le ""grand""", and élève stays bare. The apostrophe that marks formula-like
  // names is not added here, so callers must pass names that need none.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}
// Without a format, to_chars writes the shortest text that reads back as the same float,
// independent of the locale, so equal texts mean equal values. It writes no terminator; the string
// ends at the pointer returned, and 32 characters are ample for a float in this form.
std::string Number(float value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

TEST_F(Batch, WeightsAndNeurons_AreTheReferenceEnginesFloatsBitForBit) {
  std::mt19937 random(42);
  for (int round = 0; round < 4; ++round) {
    reference::Theme theme;
    const int symbols = 4 + round * 9;
    for (int k = 1; k <= symbols; ++k) theme.Symbols.push_back(std::string(k % 2 ? "é" : "n").append(std::to_string(k)));
    // A name with a comma and one with quotes force the quoting in the header and in the row
    // names. They are put in before the examples are drawn, as those copy the names.
    theme.Symbols[1] = "sel, poivre";
    theme.Symbols[2] = "le \"grand\"";
    std::uniform_int_distribution<int> pick(0, symbols - 1);
    for (int e = 0; e < 4 + round; ++e) {
      theme.Examples.push_back({theme.Symbols[static_cast<std::size_t>(pick(random))],
                                theme.Symbols[static_cast<std::size_t>(pick(random))], theme.Symbols[1]});
    }
    const std::string base = Write(theme, {});
    const bool divided = round % 2 == 1;
    auto net = std::make_unique<reference::Network>();
    net->Epsilon = divided ? static_cast<float>(0.01 / 10.0) : 0.01f;
    reference::Cycles cycles;
    for (auto& row : cycles) row.fill(-1);
    reference::RunLearning(*net, theme, cycles);
    const int n = theme.Size();
    // k is a neuron number, counted from 1; the last one, n, is FIN and has no entry in Symbols.
    const auto name = [&](int k) { return k < n ? theme.Symbols[static_cast<std::size_t>(k - 1)] : std::string("FIN"); };
    std::vector<std::string> options;
    if (divided) options.push_back("--epsilon-divided");

    std::string weights;
    // The header opens with a comma because the corner cell above the row names is empty: symbols
    // A and B give ",A,B,FIN".
    for (int j = 1; j <= n; ++j) weights.append(",").append(Field(name(j)));
    weights += "\r\n";
    for (int i = 1; i <= n; ++i) {
      weights += Field(name(i));
      for (int j = 1; j <= n; ++j) weights.append(",").append(Number(net->Weights[i][j]));
      weights += "\r\n";
    }
    std::vector<std::string> args = {"weights", base};
    args.insert(args.end(), options.begin(), options.end());
    const Result printed = Run(args);
    EXPECT_EQ(printed.exit_code, 0) << printed.errors;
    EXPECT_EQ(printed.out, weights) << round;

    const std::string list = theme.Symbols[0] + ";" + theme.Symbols[1] + ";";
    reference::Encode(*net, theme, {theme.Symbols[0], theme.Symbols[1]});
    net->LearningMode = 1;  // so that the reference keeps every net input
    reference::Propagate(*net, n);
    std::string neurons = "symbole,entrée,entrée nette,sortie,état\r\n";
    for (int i = 1; i <= n; ++i) {
      // Input and output are each 1 or not, which gives the four states: given and on, given but
      // off, completed when on without being given, and off.
      const bool given = net->Inputs[i] == 1.0f;
      const bool on = net->Outputs[i] == 1.0f;
      neurons += Field(name(i)) + "," + (given ? "1" : "0") + "," + Number(net->Activations[i]) + "," +
                 (on ? "1" : "-1") + "," +
                 (given ? (on ? "donné" : "donné mais éteint") : (on ? "complété" : "éteint")) + "\r\n";
    }
    args = {"neurons", base, list};
    args.insert(args.end(), options.begin(), options.end());
    const Result table = Run(args);
    EXPECT_EQ(table.exit_code, 0) << table.errors;
    EXPECT_EQ(table.out, neurons) << round;
  }
}

TEST_F(Batch, Exports_MarkAsTextTheNamesASpreadsheetWouldCompute_AndKeepNegativeNumbers) {
  // Names passed around by students that a spreadsheet would run as formulas.
  const std::string base =
      Write({{"=HYPERLINK(\"x\")", "+1", "-A", "@B", "\tC", "ok"}, {{"=HYPERLINK(\"x\")", "-A"}, {"ok", "+1"}}}, {});
  // A name that begins with =, +, -, @ or a tab gets a leading apostrophe, and the CSV quoting is
  // applied after that: the first name is wrapped because of its own quotes, with the apostrophe
  // inside. The last name needs neither.
  const std::string marked[] = {"\"'=HYPERLINK(\"\"x\"\")\"", "'+1", "'-A", "'@B", "'\tC", "ok"};

  const Result weights = Run({"weights", base});
  ASSERT_EQ(weights.exit_code, 0) << weights.errors;
  std::string header;
  for (const std::string& name : marked) header += "," + name;
  EXPECT_TRUE(weights.out.starts_with(header + ",FIN\r\n")) << weights.out;
  // The line end before the name and the comma after it pin the match to the first field of a row,
  // so the header cannot satisfy the search.
  for (const std::string& name : marked) EXPECT_NE(weights.out.find("\r\n" + name + ","), std::string::npos) << name;
  // The weights between the two symbols of an example grew; the others fell below zero,
  // and stay numbers.
  EXPECT_NE(weights.out.find(",-0."), std::string::npos) << weights.out;
  EXPECT_EQ(weights.out.find(",'-0"), std::string::npos) << weights.out;

  const Result neurons = Run({"neurons", base, "-A;"});
  ASSERT_EQ(neurons.exit_code, 0) << neurons.errors;
  EXPECT_NE(neurons.out.find("\r\n'-A,1,"), std::string::npos) << neurons.out;
  EXPECT_NE(neurons.out.find("\r\n'@B,0,-"), std::string::npos) << neurons.out;

  const Result cycles = Run({"cycles", base});
  ASSERT_EQ(cycles.exit_code, 0) << cycles.errors;
  // The text of an example is one field and is marked once, at its start: the -A inside it gets no
  // apostrophe, and neither does "ok +1", where the plus is not the first character.
  EXPECT_NE(cycles.out.find("\r\n1,\"'=HYPERLINK(\"\"x\"\") -A\","), std::string::npos) << cycles.out;
  EXPECT_NE(cycles.out.find("\r\n2,ok +1,"), std::string::npos) << cycles.out;
}

// Escape sequences in a theme would clear or retitle the terminal: every message shows
// them as marks, while the CSV on stdout keeps the theme's bytes.
TEST_F(Batch, ControlCharactersOfATheme_AreShownAsMarksInMessages_AndKeptInTheCsv) {
  const std::string title = "\x1B]2 pris\x07";
  const std::string clear = "\x1B[2J";
  // B with the clearing sequence is used by an example but is not among the symbols, so learn has
  // to quote it in an error message.
  const std::string base = WriteThemeFiles(folder.File("T"), {.symbols = "A" + title + "\r\nFIN\r\n",
                                                              .lists = "A" + title + "\r\n*\r\nB" + clear + "\r\n*\r\nFIN",
                                                              .examples = "FIN"});
  // Counts control characters other than newline, and DEL. Where char is signed the bytes of UTF-8
  // letters are negative, and the test for zero or more keeps them from being counted.
  const auto raw_controls = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7F; });
  };
  const Result learnt = Run({"learn", base});
  EXPECT_EQ(learnt.exit_code, 0);
  EXPECT_NE(learnt.errors.find("Symbole « B␛[2J » illégal."), std::string::npos) << learnt.errors;
  EXPECT_EQ(raw_controls(learnt.errors), 0) << learnt.errors;
  EXPECT_EQ(raw_controls(learnt.out), 0) << learnt.out;

  const Result stimulated = Run({"stimulate", base, "A" + title + ";"});
  EXPECT_EQ(stimulated.exit_code, 0) << stimulated.errors;
  // Each control character is replaced by its visible Unicode picture: 0x1B becomes ␛ and 0x07
  // becomes ␇, while the printable rest of the sequence stays.
  EXPECT_NE(stimulated.out.find("A␛]2 pris␇"), std::string::npos) << stimulated.out;
  EXPECT_EQ(raw_controls(stimulated.out), 0) << stimulated.out;

  // A file named by the command line, in a failure message.
  const Result unwritable = Run({"diagram", base, folder.File("absent" + clear + "/d.png")});
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_NE(unwritable.errors.find(folder.File("absent␛[2J/d.png : ")), std::string::npos) << unwritable.errors;
  EXPECT_EQ(raw_controls(unwritable.errors), 0) << unwritable.errors;
  const Result unknown = Run({"learn" + clear});
  EXPECT_TRUE(unknown.errors.starts_with("commande inconnue : learn␛[2J\n")) << unknown.errors;

  const Result weights = Run({"weights", base});
  EXPECT_EQ(weights.exit_code, 0);
  EXPECT_TRUE(weights.out.starts_with(",A" + title + ",FIN\r\n")) << weights.out;
  const Result cycles = Run({"cycles", base});
  EXPECT_NE(cycles.out.find("\r\n2,B" + clear + ","), std::string::npos) << cycles.out;
}

TEST_F(Batch, SampleTheme_CyclesAndTheNeuronsOfAnEmptyAnswer) {
  CopySampleTheme();
  const Result cycles = Run({"cycles", folder.File("PIECES")});
  EXPECT_EQ(cycles.exit_code, 0) << cycles.errors;
  EXPECT_TRUE(cycles.out.starts_with("position,exemple,cycle 1,cycle 2\r\n"
                                     "1,plafond murs porte grand bureau téléphone machine-à-écrire étagère tapis "
                                     "livres chaise-de-bureau tableau tasse-à-café cendrier ordinateur,8,8\r\n"))
      << cycles.out;
  EXPECT_EQ(std::count(cycles.out.begin(), cycles.out.end(), '\n'), 6);

  const Result four = Run({"neurons", folder.File("PIECES"), "four;"});
  EXPECT_EQ(four.exit_code, 0);
  EXPECT_EQ(four.out.find(",1,donné"), std::string::npos);
  EXPECT_EQ(four.out.find(",complété"), std::string::npos);
  EXPECT_NE(four.out.find("\r\nfour,1,0.13078623,-1,donné mais éteint\r\n"), std::string::npos) << four.out;

  // A list the stimulation refuses: as stimulate, the reason and exit code 1, no table.
  const Result refused = Run({"neurons", folder.File("PIECES"), "four"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_TRUE(refused.errors.starts_with("Saisie et exécution de votre propre programme\nil manque un point virgule à la fin\n"))
      << refused.errors;
  EXPECT_TRUE(refused.out.empty());
}

// One record of the trace, read back.
struct TraceRow {
  // All three count from 1, and propagation starts again at 1 for each example of each cycle.
  int cycle, example, propagation;
  std::string neuron;
  // error is the target minus the net input, not minus the output. change is how far the update
  // after this propagation moves the net input, and 0 on the last propagation of an example.
  float net_input, output, target, error, change;
};

// Reads the trace back into rows. Lines are split at LF, which leaves the CR to be checked and
// removed here, and fields at plain commas without undoing CSV quotes, so it suits only themes
// whose names hold neither.
std::vector<TraceRow> ReadTrace(const std::string& csv) {
  std::vector<TraceRow> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "cycle,exemple,propagation,neurone,entrée nette,sortie,cible,erreur,variation des poids\r");
  while (std::getline(lines, line)) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    line.pop_back();
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // ASSERT macros return without a value and cannot stand in a function that returns one, so a
    // malformed row is recorded as a failure and skipped by hand, before its missing fields are
    // indexed.
    if (f.size() != 9) {
      ADD_FAILURE() << line;
      continue;
    }
    rows.push_back({std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2]), f[3], std::stof(f[4]), std::stof(f[5]),
                    std::stof(f[6]), std::stof(f[7]), std::stof(f[8])});
  }
  return rows;
}

// Each propagation of every recorded example, in order, one row per neuron; the
// propagations of each example numbered 1 up to its cell of the cycle table.
void ExpectTraceOfTheCycleTable(const std::vector<TraceRow>& rows, const reference::Cycles& cycles, int size,
                                float epsilon) {
  // r runs through the rows across all four loops. A missing, extra or misplaced row therefore
  // shows up in the bound, in the number checks, or in the final comparison.
  std::size_t r = 0;
  for (int c = 1; c <= MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) {
      // A count of zero or below, such as a cell left at -1, runs the propagation loop no times,
      // so the trace must hold no row for that example in that cycle.
      const int count = cycles[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(e)];
      for (int p = 1; p <= count; ++p) {
        for (int i = 1; i <= size; ++i, ++r) {
          // Stops before rows[r] would read past the end. It leaves this function only; the
          // calling test goes on.
          ASSERT_LT(r, rows.size()) << c << "," << e + 1 << "," << p;
          const TraceRow& row = rows[r];
          ASSERT_EQ(row.cycle, c);
          ASSERT_EQ(row.example, e + 1);
          ASSERT_EQ(row.propagation, p);
          EXPECT_FLOAT_EQ(row.error, row.target - row.net_input);
          // The output follows from the net input printed beside it: strictly above 0.2 gives 1,
          // and 0.2 itself gives -1.
          EXPECT_EQ(row.output, row.net_input > 0.2f ? 1.0f : -1.0f) << row.net_input;
          if (p == count) {
            EXPECT_EQ(row.change, 0.0f);
          } else {
            // The update moves a neuron outside Epsilon and leaves the others; the next
            // propagation's net input is this one's plus the change, up to rounding.
            if (std::fabs(row.error) < epsilon) {
              EXPECT_EQ(row.change, 0.0f);
            }
            // The same neuron in the next propagation stands one whole block of neurons further
            // on: with a size of 4, row 2 is compared with row 6.
            const TraceRow& next = rows[r + static_cast<std::size_t>(size)];
            EXPECT_NEAR(next.net_input, row.net_input + row.change, 1e-5f);
          }
        }
      }
    }
  }
  // Rows left over would be propagations that the cycle table does not count.
  EXPECT_EQ(r, rows.size());
}

TEST_F(Batch, Trace_EveryPropagationOfTheRunAsTheCycleTableCountsThem) {
  CopySampleTheme();
  const Result trace = Run({"trace", folder.File("PIECES")});
  ASSERT_EQ(trace.exit_code, 0) << trace.errors;
  EXPECT_TRUE(trace.errors.empty()) << trace.errors;
  // The first propagation of the run: 15 inputs at 0.001, the step 1/30 of the error on each.
  EXPECT_NE(trace.out.find("\r\n1,1,1,plafond,0.0150000015,-1,1,0.985,0.49249998\r\n"), std::string::npos);
  const std::vector<TraceRow> rows = ReadTrace(trace.out);
  // The cycles CSV's counts, summed per example, are the trace's.
  const Result table = Run({"cycles", folder.File("PIECES")});
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);
  int examples = 0;
  while (std::getline(lines, line)) {
    ++examples;
    std::istringstream fields(line.substr(line.find(',', line.find(',') + 1) + 1));
    int c = 1;
    for (std::string cell; std::getline(fields, cell, ','); ++c) {
      int last = 0;
      for (const TraceRow& row : rows) {
        if (row.cycle == c && row.example == examples) last = std::max(last, row.propagation);
      }
      EXPECT_EQ(last, std::stoi(cell)) << "cycle " << c << " example " << examples;
    }
  }
  EXPECT_EQ(examples, 5);

  // Only one cycle, one example, or both.
  const Result second = Run({"trace", folder.File("PIECES"), "--cycle", "2"});
  const Result third = Run({"trace", "--example", "3", folder.File("PIECES")});
  const Result both = Run({"trace", folder.File("PIECES"), "--example", "3", "--cycle", "2"});
  for (const auto& [result, cycle, example] :
       {std::tuple{&second, 2, 0}, std::tuple{&third, 0, 3}, std::tuple{&both, 2, 3}}) {
    ASSERT_EQ(result->exit_code, 0) << result->errors;
    std::size_t expected = 0;
    for (const TraceRow& row : rows) {
      expected += (cycle == 0 || row.cycle == cycle) && (example == 0 || row.example == example) ? 1 : 0;
    }
    const std::vector<TraceRow> kept = ReadTrace(result->out);
    EXPECT_EQ(kept.size(), expected);
    for (const TraceRow& row : kept) {
      EXPECT_TRUE((cycle == 0 || row.cycle == cycle) && (example == 0 || row.example == example));
    }
  }
  for (const auto& args : std::vector<std::vector<std::string>>{{"trace", "X", "--cycle"},
                                                                 {"trace", "X", "--cycle", "0"},
                                                                 {"trace", "X", "--cycle", "11"},
                                                                 {"trace", "X", "--example", "2x"},
                                                                 {"learn", "X", "--cycle", "1"}}) {
    const Result refused = Run(args);
    EXPECT_EQ(refused.exit_code, 2) << args.back();
    EXPECT_NE(refused.errors.find("Usage :"), std::string::npos) << refused.errors;
  }
  EXPECT_TRUE(Run({"trace", "X", "--cycle"}).errors.starts_with("valeur manquante pour --cycle\n"));
  EXPECT_TRUE(Run({"trace", "X", "--cycle", "0"}).errors.starts_with("valeur incorrecte pour --cycle : 0\n"));
}

// `examples` examples of 1 to 3 of 119 symbols, drawn from a fixed sequence.
reference::Theme DrawnTheme(int examples) {
  reference::Theme theme;
  for (int k = 1; k <= 119; ++k) theme.Symbols.push_back("S" + std::to_string(k));
  unsigned state = 12345;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int e = 0; e < examples; ++e) {
    std::vector<std::string> example(1 + next() % 3);
    for (std::string& symbol : example) symbol = theme.Symbols[next() % 119];
    theme.Examples.push_back(example);
  }
  return theme;
}

// Values the run cannot honour, and an option given twice, are refused with the reason
// rather than answered with an empty trace or the last value given.
TEST_F(Batch, Trace_ValuesPastTheRunAndRepeatedOptions_AreRefusedWithTheReason) {
  const std::string base = CopySampleTheme();  // 5 examples, learnt in 2 cycles
  const std::string header = "cycle,exemple,propagation,neurone,entrée nette,sortie,cible,erreur,variation des poids\r\n";
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string errors;  // how they start
  };
  for (const Case& c : {
           Case{{"trace", base, "--example", "6"}, 2,
                "valeur incorrecte pour --example : 6 ; les listes de " + base + " ont 5 exemples\n"},
           Case{{"trace", base, "--cycle", "3"}, 1,
                "Le cycle 3 n'a pas eu lieu : l'apprentissage s'est terminé au cycle 2.\n"},
           Case{{"trace", base, "--cycle", "2", "--example", "5"}, 0, ""},
           Case{{"trace", base, "--cycle", "2", "--cycle", "1"}, 2, "option répétée : --cycle\nUsage :"},
           Case{{"trace", base, "--example", "1", "--cycle", "1", "--example", "1"}, 2,
                "option répétée : --example\nUsage :"},
           Case{{"learn", base, "--epsilon-divided", "--epsilon-divided"}, 2,
                "option répétée : --epsilon-divided\nUsage :"},
       }) {
    const Result result = Run(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.args.back() << result.errors;
    EXPECT_TRUE(result.errors.starts_with(c.errors)) << result.errors;
    if (c.exit_code == 2) {
      EXPECT_TRUE(result.out.empty()) << result.out;
    } else if (c.exit_code == 1) {
      EXPECT_EQ(result.out, header);
    } else {
      EXPECT_TRUE(result.errors.empty()) << result.errors;
      EXPECT_GT(result.out.size(), header.size());
    }
  }
}

// Only a trace past the bound gives its size, that of the output written.
TEST_F(Batch, Trace_LargerThanTheBound_GivesItsSizeOnStderr) {
  struct Case {
    int examples;
    bool large;  // whether their trace goes past LargeTraceBytes
  };
  for (const Case& c : {Case{12, false}, Case{13, true}}) {
    const Result trace = Run({"trace", Write(DrawnTheme(c.examples), {})});
    ASSERT_EQ(trace.exit_code, 0) << trace.errors;
    ASSERT_EQ(trace.out.size() > LargeTraceBytes, c.large) << trace.out.size();
    const std::string said = c.large ? "La trace fait " + std::to_string(trace.out.size()) + " octets (" +
                                           std::to_string((trace.out.size() + 500000) / 1000000) +
                                           " Mo) ; --cycle C ou --example K n'en écrivent qu'une partie.\n"
                                     : "";
    EXPECT_EQ(trace.errors, said) << c.examples;
  }
  // The bound the help and the manual page state.
  const std::string bound = "plus de " + std::to_string(LargeTraceBytes / 1000000) + " Mo";
  EXPECT_NE(HelpText().find(bound), std::string::npos);
  const std::string page = TempDir::Read(std::string(VEMO_SOURCE_DIR) + "/packaging/man/vemo-batch.1.in");
  EXPECT_NE(page.find("plus de " + std::to_string(LargeTraceBytes / 1000000) + "\\~Mo"), std::string::npos);
}

TEST_F(Batch, Trace_GeneratedThemes_AgreeWithTheReferenceCycleTable) {
  std::mt19937 random(41);
  for (int round = 0; round < 5; ++round) {
    const reference::Theme theme = GeneratedTheme(random, 4 + round * 3, 3 + round);
    const std::string base = Write(theme, {});
    const bool divided = round % 2 == 1;
    auto net = std::make_unique<reference::Network>();
    net->Epsilon = divided ? static_cast<float>(0.01 / 10.0) : 0.01f;
    reference::Cycles cycles;
    for (auto& row : cycles) row.fill(-1);
    reference::RunLearning(*net, theme, cycles);
    std::vector<std::string> args = {"trace", base};
    if (divided) args.push_back("--epsilon-divided");
    const Result trace = Run(args);
    ASSERT_EQ(trace.exit_code, 0) << trace.errors;
    SCOPED_TRACE("round " + std::to_string(round));
    // The reference supplies only the counts and the epsilon. The floats of the trace are checked
    // against each other, each propagation with the next.
    ExpectTraceOfTheCycleTable(ReadTrace(trace.out), cycles, theme.Size(), net->Epsilon);
  }
}

TEST_F(Batch, ChartAndDiagram_ArePicturesOfTheirDrawings) {
  const std::string base = Write({{"A", "B", "C"}, {{"A", "B"}, {"C"}}}, {});
  const Result chart = Run({"chart", base, folder.File("chart.png")});
  ASSERT_EQ(chart.exit_code, 0) << chart.errors;
  EXPECT_TRUE(chart.errors.empty()) << chart.errors;
  const QImage drawn(QString::fromStdString(folder.File("chart.png")));
  ASSERT_FALSE(drawn.isNull());
  // The dialog's client: the plot area (600 x 340 from (5, 60)) and its border fit in.
  EXPECT_GE(drawn.width(), 610);
  EXPECT_GE(drawn.height(), 405);
  // Takes drawing coordinates, whose y grows upward from the bottom, while the rows of a QImage
  // count from the top: in an image 405 high, y = 60 is row 344.
  const auto at = [](const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); };
  EXPECT_EQ(at(drawn, 300, 60), QColor(0, 0, 0));       // the horizontal axis
  EXPECT_EQ(at(drawn, 5, 300), QColor(0, 0, 0));        // the vertical axis
  EXPECT_EQ(at(drawn, 300, 200), QColor(204, 204, 204));  // the pale grey ground

  const Result diagram = Run({"diagram", base, folder.File("diagram.png")});
  ASSERT_EQ(diagram.exit_code, 0) << diagram.errors;
  const QImage squares(QString::fromStdString(folder.File("diagram.png")));
  ASSERT_FALSE(squares.isNull());
  EXPECT_EQ(squares.width(), squares.height());  // as many rows as columns, names as long
  EXPECT_GE(squares.width(), 4 * 48);            // four readable cells
  // Only exact colours are counted, so a blended pixel falls in none of the three; that is why the
  // checks below ask for minimums and not for totals.
  int white = 0, black = 0, grey = 0;
  for (int y = 0; y < squares.height(); ++y) {
    for (int x = 0; x < squares.width(); ++x) {
      const QColor c = squares.pixelColor(x, y);
      white += c == QColor(255, 255, 255);
      black += c == QColor(0, 0, 0);
      grey += c == QColor(128, 128, 128);
    }
  }
  EXPECT_GT(white, 1000);  // positive weights
  EXPECT_GT(black, 1000);  // negative weights, and the names
  EXPECT_GT(grey, 1000);   // the grid

  const Result unwritable = Run({"diagram", base, folder.File("absent/diagram.png")});
  // The arguments are well formed and the failure comes from writing the file, hence 1 and not the
  // 2 of a usage error.
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_TRUE(unwritable.errors.starts_with(folder.File("absent/diagram.png") + " : ")) << unwritable.errors;
}

// --tableur writes the very CSV of each command for a spreadsheet in French: its mark, then
// semicolons for the commas and decimal commas for the points (the names here hold
// neither); the commands that print no CSV refuse it.
TEST_F(Batch, Tableur_IsTheSameCsvWithSemicolonsDecimalCommasAndItsMark) {
  const std::string base = Write({{"A", "B", "C"}, {{"A", "B"}, {"C"}}}, {});
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"weights", base}, {"neurons", base, "A;"}, {"cycles", base}, {"trace", base, "--cycle", "1"}}) {
    const Result rfc = Run(args);
    std::vector<std::string> spreadsheet_args = args;
    spreadsheet_args.push_back("--tableur");
    const Result spreadsheet = Run(spreadsheet_args);
    ASSERT_EQ(spreadsheet.exit_code, 0) << args[0] << spreadsheet.errors;
    // A decimal point to change, where numbers are not counts alone.
    if (args[0] != "cycles") {
      ASSERT_NE(rfc.out.find('.'), std::string::npos) << args[0];
    }
    std::string expected = rfc.out;
    std::ranges::replace(expected, ',', ';');
    std::ranges::replace(expected, '.', ',');
    EXPECT_EQ(spreadsheet.out, "\xEF\xBB\xBF" + expected) << args[0];
  }
  EXPECT_EQ(Run({"learn", base, "--tableur"}).exit_code, 2);
  EXPECT_EQ(Run({"chart", base, folder.File("c.png"), "--tableur"}).exit_code, 2);
  EXPECT_EQ(Run({"weights", base, "--noir-et-blanc"}).exit_code, 2);
}

// In black and white, the chart and the diagram hold nothing a photocopy would lose: no
// colour, and no mid grey but the smoothing of the texts, where the standard pictures
// draw in colours (the chart) or on a mid-grey ground (the diagram).
TEST_F(Batch, PicturesInBlackAndWhite_HoldBlackOnWhiteAlone) {
  const std::string base = Write({{"A", "B", "C"}, {{"A", "B"}, {"C"}, {"A", "C"}}}, {});
  struct Tones {
    int coloured = 0, middle = 0, black = 0, all = 0;
  };
  const auto tones = [](const std::string& file) {
    const QImage image(QString::fromStdString(file));
    Tones counted;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        counted.coloured += c.red() != c.green() || c.green() != c.blue();
        counted.middle += c.red() > 40 && c.red() < 215;
        counted.black += c == QColor(0, 0, 0);
        ++counted.all;
      }
    }
    return counted;
  };
  for (const char* command : {"chart", "diagram"}) {
    const std::string standard = folder.File(std::string(command) + ".png");
    const std::string grey = folder.File(std::string(command) + "-nb.png");
    ASSERT_EQ(Run({command, base, standard}).exit_code, 0) << command;
    const Result drawn = Run({command, base, grey, "--noir-et-blanc"});
    ASSERT_EQ(drawn.exit_code, 0) << command << drawn.errors;
    const Tones before = tones(standard);
    EXPECT_GT(100 * (before.coloured + before.middle), before.all) << command;
    const Tones after = tones(grey);
    EXPECT_EQ(after.coloured, 0) << command;
    EXPECT_LT(100 * after.middle, after.all) << command;
    EXPECT_GT(after.black, 1000) << command;
  }
}

// The worksheet read back from the PDF as a pupil's copy would show it: the sheet with the
// theme's symbols and examples, then the answers with each example's counts on its row.
TEST_F(Batch, Worksheet_ReadsBackAsTheSheetAndItsAnswers) {
  const std::string pdftotext = "/usr/bin/pdftotext";
  ASSERT_TRUE(std::filesystem::exists(pdftotext)) << "pdftotext (poppler-utils) is needed to read the PDF";
  const std::string base =
      Write({{"élève", "maître", "café", "thé", "crème"}, {{"élève", "maître"}, {"café", "crème"}, {"thé", "café"}}},
            {});
  const Result sheet = Run({"worksheet", base, folder.File("fiche.pdf")});
  ASSERT_EQ(sheet.exit_code, 0) << sheet.errors;
  EXPECT_TRUE(TempDir::Read(folder.File("fiche.pdf")).starts_with("%PDF-"));
  const Result text = Run({"-layout", folder.File("fiche.pdf"), "-"}, pdftotext);
  ASSERT_EQ(text.exit_code, 0) << text.errors;
  const std::size_t answers = text.out.find("Corrigé — thème T");
  ASSERT_NE(answers, std::string::npos) << text.out;
  const std::string first = text.out.substr(0, answers);
  for (const std::string_view shown : {"Vemo — fiche d'exercices : thème T", "élève ; maître ; café ; thé ; crème ; FIN",
                                   "Les exemples à apprendre (3)", "À compléter", "cycle 10"}) {
    EXPECT_NE(first.find(shown), std::string::npos) << shown << "\n" << first;
  }
  // The answers start a page of their own.
  EXPECT_EQ(first.back(), '\f');
  // Each example's row of answers: its position, its symbols and its counts, as cycles prints them.
  const Result cycles = Run({"cycles", base});
  std::istringstream records(cycles.out);
  std::string record;
  std::getline(records, record);
  std::vector<std::vector<std::string>> expected;
  while (std::getline(records, record)) {
    std::vector<std::string> words;
    std::istringstream fields(record.substr(0, record.size() - 1));
    for (std::string field; std::getline(fields, field, ',');) {
      std::istringstream split(field);
      for (std::string word; split >> word;) words.push_back(word);
    }
    expected.push_back(words);
  }
  ASSERT_EQ(expected.size(), 3u);
  std::istringstream lines(text.out.substr(answers));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
    if (std::ranges::find(expected, words) != expected.end()) rows.push_back(words);
  }
  EXPECT_EQ(rows, expected) << text.out.substr(answers);
  for (const std::string_view shown : {"Le graphique des cycles", "Le diagramme des poids"}) {
    EXPECT_NE(text.out.find(shown, answers), std::string::npos) << shown;
  }
}

TEST_F(Batch, OnlyTheCommandsThatDraw_LoadQt) {
  const std::string base = Write({{"A", "B"}, {{"A", "B"}}}, {});
  struct Case {
    std::vector<std::string> args;
    bool draws;
  };
  for (const Case& c : {Case{{"--version"}, false}, Case{{"learn", base}, false},
                        Case{{"neurons", base, "A;"}, false}, Case{{"chart", base, folder.File("c.png")}, true},
                        Case{{"diagram", base, folder.File("d.png")}, true}}) {
    // The dynamic loader lists every library it loads on the errors.
    const Result result = Run(c.args, VEMO_BATCH, "LD_DEBUG=libs");
    EXPECT_EQ(result.exit_code, 0) << c.args[0] << result.errors;
    // Checked in both directions: Qt must be loaded where a picture is drawn, and a link that
    // pulled it into the other commands would fail their cases. The loader's listing shares the
    // errors with the program, so it is searched and not compared whole.
    EXPECT_EQ(result.errors.find("libQt6Core.so") != std::string::npos, c.draws) << c.args[0];
  }
}

TEST_F(Batch, PictureModuleMissingOrUnusable_ExitsWithOneNamingTheModule) {
  // A copy of vemo-batch in a bin/ of its own, with whatever stands where its module should.
  const std::string program = folder.File("bin/vemo-batch");
  std::filesystem::create_directories(folder.File("bin"));
  // A copy lets the test put anything, or nothing, where the module should be without touching the
  // built one, since the module is looked for relative to the program's own folder.
  std::filesystem::copy_file(VEMO_BATCH, program);
  // As the program sees its own folder: through no symbolic link.
  const std::filesystem::path bin = std::filesystem::canonical(folder.File("bin"));
  // lexically_normal resolves dot steps by text alone, so it works although the module's folder
  // does not exist yet, and it gives the path in the form the message uses.
  const std::string module = (bin / VEMO_MODULES_FROM_BIN / VEMO_PICTURES_MODULE).lexically_normal();
  const std::string base = Write({{"A", "B"}, {{"A", "B"}}}, {});
  struct Case {
    std::optional<std::string> module;  // its bytes; none: no module at all
    std::string reason;
    std::string detail = "";  // what the system's reason names
  };
  const std::string unloadable = " : le module qui dessine les images n'a pas pu être chargé (";
  // The three stages of failure: no file at all, a file that is no shared object, and a real
  // shared object from elsewhere, for which the reason must name vemo_make_pictures.
  for (const Case& c : {Case{std::nullopt, " : le module qui dessine les images est introuvable\n"},
                        Case{"not a shared object", unloadable},
                        Case{TempDir::Read(VEMO_OTHER_SHARED_OBJECT), unloadable, "vemo_make_pictures"}}) {
    // Each case starts without the module the previous one left; removing an absent file is no
    // error.
    std::filesystem::remove(module);
    if (c.module) {
      std::filesystem::create_directories(std::filesystem::path(module).parent_path());
      std::ofstream(module, std::ios::binary) << *c.module;
    }
    for (const char* command : {"chart", "diagram"}) {
      const Result result = Run({command, base, folder.File("picture.png")}, program);
      EXPECT_EQ(result.exit_code, 1) << command;
      EXPECT_TRUE(result.errors.starts_with(module + c.reason)) << result.errors;
      EXPECT_NE(result.errors.find(c.detail), std::string::npos) << result.errors;
      EXPECT_FALSE(TempDir::Exists(folder.File("picture.png")));
    }
    // The commands that draw nothing need no module.
    EXPECT_EQ(Run({"learn", base}, program).exit_code, 0);
  }
}

// Without /proc, the program's folder comes from the absolute name it was started by;
// started by a relative name, it refuses to draw rather than look in the current
// folder, where anyone may have put a module.
TEST_F(Batch, WithoutProc_PictureModuleIsNeverLookedForFromTheCurrentFolder) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's runtime reads its options and threads from /proc";
#endif
  // A trial of what the wrapper script below does: a mount namespace of its own with an empty file
  // system over /proc. Where the right or the tool is lacking the test is skipped. The mount is
  // private to that namespace, so /proc stays as it is for the test itself.
  if (std::system("unshare -m --propagation private sh -c 'mount -t tmpfs none /proc' 2>/dev/null") != 0) {
    GTEST_SKIP() << "no mount namespace here (unshare needs root) to hide /proc";
  }
  const std::string hide_proc = folder.File("hide-proc");
  // The script hides /proc, enters the folder given as its first argument and replaces itself with
  // the command made of the rest. Given work, relative, "chart" and so on, it runs the program by
  // its relative name from inside work. The lone sh before the arguments only fills $0, so that $1
  // is the folder.
  std::ofstream(hide_proc) << "#!/bin/sh\n"
                              "exec unshare -m --propagation private sh -c "
                              "'mount -t tmpfs none /proc && cd \"$1\" && shift && exec \"$@\"' sh \"$@\"\n";
  // The shell can start the script directly only once it has the execute right.
  std::filesystem::permissions(hide_proc, std::filesystem::perms::owner_all);
  // A module planted where a lookup from the current folder would find it.
  const std::string work = folder.File("work");
  const std::filesystem::path planted =
      (std::filesystem::path(work) / VEMO_MODULES_FROM_BIN / VEMO_PICTURES_MODULE).lexically_normal();
  std::filesystem::create_directories(planted.parent_path());
  // The module's path may climb out of work through dot steps, so creating its parent does not
  // necessarily create work, which the script must be able to enter.
  std::filesystem::create_directories(work);
  std::ofstream(planted) << "planted";
  const std::string base = Write({{"A", "B"}, {{"A", "B"}}}, {});
  // Relative to work, because the script changes into that folder before it starts the program.
  const std::string relative = std::filesystem::relative(VEMO_BATCH, work);
  ASSERT_NE(relative[0], '/');

  const Result refused = Run({work, relative, "chart", base, folder.File("r.png")}, hide_proc);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.errors.find("vemo-batch ne trouve pas son propre fichier"), std::string::npos) << refused.errors;
  // A message naming the module would show that the lookup had gone on from the current folder.
  EXPECT_EQ(refused.errors.find(planted.filename().string()), std::string::npos) << refused.errors;
  EXPECT_FALSE(TempDir::Exists(folder.File("r.png")));
  EXPECT_EQ(Run({work, relative, "learn", base}, hide_proc).exit_code, 0);  // draws nothing

  // The same run by absolute name must succeed, which shows that the refusal above comes from the
  // relative name and not from the hidden /proc alone.
  const Result drawn = Run({work, VEMO_BATCH, "chart", base, folder.File("a.png")}, hide_proc);
  EXPECT_EQ(drawn.exit_code, 0) << drawn.errors;
  EXPECT_TRUE(TempDir::Exists(folder.File("a.png")));
}

TEST_F(Batch, RejectedStimulationList_ExitsWithOneAndTheMessageOnStderr) {
  const std::string base = Write({{"A", "B"}, {{"A"}}}, {});
  struct Case {
    std::string list;
    bool cut;
  };
  // The four status lines the window shows after the refusal.
  const std::string refusal =
      "Saisie et exécution de votre propre programme\n"
      "il manque un point virgule à la fin\n"
      "par des points virgules. par exemple      /2;/3;        Les descripteurs doivent être choisis parmi\n"
      "A;B;\n";
  // The third list has 197 + 5 = 202 characters. Its first 199 end in ";A", without a closing
  // semicolon, so it is refused like "A;B" although the list as typed ends correctly.
  for (const Case& c : {Case{"A;B", false}, Case{"", false}, Case{std::string(197, 'x') + ";A;B;", true}}) {
    for (const char* command : {"stimulate", "neurons"}) {
      const Result result = Run({command, base, c.list});
      EXPECT_EQ(result.exit_code, 1) << command << " " << c.list;
      EXPECT_TRUE(result.out.empty()) << result.out;
      EXPECT_TRUE(result.errors.starts_with(refusal)) << result.errors;
      // A list that was not cut gets the refusal and nothing else; a cut one gets further text
      // after it, which must mention the 199 characters kept.
      EXPECT_EQ(result.errors == refusal, !c.cut) << result.errors;
      EXPECT_EQ(result.errors.find("199 premiers caractères") != std::string::npos, c.cut) << result.errors;
    }
  }
}

// The panel keeps only the last report; the console names every descriptor it ignored,
// its control characters made visible, and the run succeeds.
TEST_F(Batch, UnknownDescriptors_AreEachNamedOnStderr_AndTheStimulationGoesOn) {
  const std::string base = Write({{"A", "élève"}, {{"A", "élève"}}}, {});
  struct Case {
    std::string list;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases{
      {"lampe;A;", {"lampe"}},
      {"A;;eleve;FIN; A;\r\nélève;\x1b]2x;", {"eleve", "FIN", " A", "␍␊élève", "␛]2x"}},
      {"A;élève;", {}},
  };
  for (const Case& c : cases) {
    std::string expected;
    for (const std::string& name : c.named) expected += "symbole « " + name + " » inconnu : il a été ignoré.\n";
    if (!c.named.empty()) {
      expected += "Les descripteurs doivent être choisis parmi A;élève; (majuscules, accents et espaces comptent).\n";
    }
    for (const char* command : {"stimulate", "neurons"}) {
      const Result result = Run({command, base, c.list});
      EXPECT_EQ(result.exit_code, 0) << command << " " << c.list;
      EXPECT_EQ(result.errors, expected) << command << " " << c.list;
      EXPECT_FALSE(result.out.empty()) << command;
    }
    const Result stimulated = Run({"stimulate", base, c.list});
    // The panel as the window leaves it: A given in every case, line 3 naming every
    // descriptor ignored above the last report's line 4.
    std::string line3 = c.named.empty() ? " " : c.named.size() > 1 ? "symboles " : "symbole ";
    for (const std::string& name : c.named) line3 += (&name == &c.named.front() ? "« " : ", « ") + name + " »";
    if (c.named.size() > 1) line3 += ", chacun";
    EXPECT_TRUE(stimulated.out.starts_with("Généralisation des résultats : \n A élève\n" + line3 + "\n"))
        << stimulated.out;
    EXPECT_EQ(stimulated.out.ends_with("\n inconnu. Il va être ignoré\n"), !c.named.empty()) << stimulated.out;
  }
}

TEST_F(Batch, ExampleThatFinCloses_IsNamedOnStderrAndTheRunGoesOn) {
  const std::string base = WriteThemeFiles(
      folder.File("T"), {.symbols = "A\r\nB\r\nFIN\r\n", .lists = "A\r\n*\r\nB\r\nFIN\r\n", .examples = "A\r\n*\r\nFIN\r\n"});
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.errors,
            "Thème chargé, mais FIN termine un exemple au lieu d'une ligne « * » :\n"
            "l'exemple 2 de " + base + ".LST (ligne 3) n'est pas appris.\n"
            "Ajoutez une ligne « * » avant FIN : chaque exemple, le dernier aussi, se termine par « * ».\n");
}

TEST_F(Batch, ExampleThatCannotBeLearnt_IsReportedOnStderrByEveryCommand) {
  // The first example is empty.
  const std::string base = WriteThemeFiles(
      folder.File("T"), {.symbols = "A\r\nB\r\nFIN\r\n", .lists = "*\r\nA\r\n*\r\nFIN\r\n", .examples = "A\r\n*\r\nFIN\r\n"});
  // Neither command is learn itself, yet both must pass on the report about the example, which is
  // numbered from 1, and still exit with 0.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"demo", base}, {"stimulate", base, "A;"}}) {
    const Result result = Run(args);
    EXPECT_EQ(result.exit_code, 0) << args[0] << result.errors;
    EXPECT_NE(result.errors.find("n° 1"), std::string::npos) << args[0] << ": " << result.errors;
    EXPECT_NE(result.errors.find("aucun symbole"), std::string::npos) << args[0] << ": " << result.errors;
  }
}

TEST_F(Batch, TokenNamingNoSymbol_IsReportedOnStderrAndTheRunGoesOn) {
  const std::string base = Write({{"A", "B"}, {{"A", "C"}}}, {{"B"}});
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  EXPECT_NE(result.errors.find("Symbole « C » illégal."), std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("ligne 2 de " + base + ".LST"), std::string::npos) << result.errors;
  EXPECT_TRUE(result.out.starts_with("Apprentissage terminé.")) << result.out;
}

// gedit's and nano's way of saving: UTF-8, lines ended by LF alone.
TEST_F(Batch, Convert_EditorTheme_IsConvertedKeepingTheOriginalsThenLearnt) {
  const std::string base = WriteThemeFiles(folder.File("CLASSE"), {.symbols = "élève\nmaître\ncœur\nFIN\n",
                                                                   .lists = "élève\nmaître\n*\ncœur\n*\nFIN\n",
                                                                   .examples = "FIN\r\n"});
  const Result refused = Run({"learn", base});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.errors.find(base + ".SYM se termine par LF seul"), std::string::npos) << refused.errors;
  EXPECT_NE(refused.errors.find(base + ".LST est écrit en UTF-8, aux lignes terminées par LF seul."),
            std::string::npos) << refused.errors;
  EXPECT_NE(refused.errors.find("vemo-batch convert " + base), std::string::npos) << refused.errors;

  // The originals kept beside the files, never over a name already taken.
  WriteBytes(base + ".LST.orig", "déjà là");
  const Result converted = Run({"convert", base});
  EXPECT_EQ(converted.exit_code, 0) << converted.errors;
  EXPECT_EQ(converted.out,
            base + ".SYM : converti en page de code 850, aux lignes terminées par CR LF (il était écrit en UTF-8, "
            "aux lignes terminées par LF seul) ; l'original est gardé tel quel dans " + base + ".SYM.orig.\n" +
            base + ".LST : converti en page de code 850, aux lignes terminées par CR LF (il était écrit en UTF-8, "
            "aux lignes terminées par LF seul) ; l'original est gardé tel quel dans " + base + ".LST.orig-2.\n"
            "Remplacés : « œ » par « oe ».\n");
  EXPECT_EQ(TempDir::Read(base + ".SYM"), "\x82l\x8Ave\r\nma\x8Ctre\r\ncoeur\r\nFIN\r\n");
  EXPECT_EQ(TempDir::Read(base + ".SYM.orig"), "élève\nmaître\ncœur\nFIN\n");
  EXPECT_EQ(TempDir::Read(base + ".LST.orig-2"), "élève\nmaître\n*\ncœur\n*\nFIN\n");
  EXPECT_EQ(TempDir::Read(base + ".LST.orig"), "déjà là");
  for (const char* untouched : {".SAK", ".LAK", ".EAK", ".EXP.orig"}) EXPECT_FALSE(TempDir::Exists(base + untouched));

  const Result stimulated = Run({"stimulate", base, "élève;"});
  EXPECT_EQ(stimulated.exit_code, 0) << stimulated.errors;
  EXPECT_EQ(stimulated.errors, "");
  EXPECT_NE(stimulated.out.find(" élève maître\n"), std::string::npos) << stimulated.out;

  const Result again = Run({"convert", base});
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_TRUE(again.out.starts_with("Rien à convertir")) << again.out;
}

struct BatchConvertCase {
  const char* name;
  std::string symbols;
  std::string said;       // on the standard output
  std::string converted;  // the symbols file then
};

// Every line end becomes CR LF, the lines staying those the user's editor showed, which
// the next command then reads without a word.
TEST_F(Batch, Convert_EveryLineEndAsTheEditorShowedIt) {
  const BatchConvertCase cases[] = {
      {"LONECR", "a\rb\nFIN\n", "Un CR seul termine la ligne 1 : il devient CR LF", "a\r\nb\r\nFIN\r\n"},
      {"CRALONE", "A\rB\rFIN\r", "aux lignes terminées par CR seul)", "A\r\nB\r\nFIN\r\n"},
      {"CRCRLF", "évier\r\r\nFIN\r\r\n", "(il était écrit en UTF-8, aux lignes terminées par CR CR LF)",
       "\x82vier\r\nFIN\r\n"},
      {"BOM", "\xEF\xBB\xBF" "été\nFIN\n", "L'indicateur d'ordre des octets (U+FEFF) qui ouvre le fichier est retiré",
       "\x82t\x82\r\nFIN\r\n"},
  };
  for (const BatchConvertCase& c : cases) {
    const std::string base = WriteThemeFiles(folder.File(c.name), {.symbols = c.symbols, .lists = "FIN\r\n",
                                                                   .examples = "FIN\r\n"});
    const Result converted = Run({"convert", base});
    EXPECT_EQ(converted.exit_code, 0) << c.name << converted.errors;
    EXPECT_NE(converted.out.find(c.said), std::string::npos) << c.name << "\n" << converted.out;
    EXPECT_EQ(TempDir::Read(base + ".SYM"), c.converted) << c.name;
    const Result learnt = Run({"learn", base});
    EXPECT_EQ(learnt.exit_code, 0) << c.name;
    EXPECT_EQ(learnt.errors, "") << c.name;
  }
}

// What a theme file cannot hold stops the conversion, named with its line, and nothing
// is written.
TEST_F(Batch, Convert_WhatCannotBeWritten_IsNamedWithItsLineAndNothingWritten) {
  const BatchConvertCase cases[] = {
      {"FLECHE", "A\nB → C\nFIN\n", "U+2192 flèche vers la droite « → », ligne 2 de {}.SYM\n", ""},
      {"FINE", "A\nB\u202FC\u2009D\nFIN\n", "U+2009 espace fine, ligne 2 de {}.SYM\n", ""},
      {"NUL", std::string("a\0b\nFIN\n", 8), "U+0000 caractère nul, ligne 1 de {}.SYM\n", ""},
      {"LONGUE", "A\nabcdefghijklmnopqrstuv…\nFIN\n", "ligne 2 de {}.SYM : 25 octets\n", ""},
  };
  for (const BatchConvertCase& c : cases) {
    const std::string base = WriteThemeFiles(folder.File(c.name), {.symbols = c.symbols,
                                                                   .lists = "A\n*\nFIN\n", .examples = "FIN"});
    const Result result = Run({"convert", base});
    EXPECT_EQ(result.exit_code, 1) << c.name;
    std::string said = c.said;
    said.replace(said.find("{}"), 2, base);
    EXPECT_NE(result.errors.find(said), std::string::npos) << c.name << "\n" << result.errors;
    EXPECT_NE(result.errors.find("Rien n'a été converti"), std::string::npos) << c.name;
    EXPECT_EQ(TempDir::Read(base + ".SYM"), c.symbols) << c.name;
    EXPECT_EQ(TempDir::Read(base + ".LST"), "A\n*\nFIN\n") << c.name;
    EXPECT_FALSE(TempDir::Exists(base + ".SAK")) << c.name;
  }
}

// vemo-batch run to its end with `args`, its standard error in `errors`, and the reads it
// made: the exited process's count, taken from /proc before it is reaped.
struct CountedRun {
  int exit_code = -1;
  std::uint64_t reads = 0;
};
CountedRun RunCountingReads(const std::vector<std::string>& args, const std::string& errors) {
  std::vector<char*> argv{const_cast<char*>(VEMO_BATCH)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int err_fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null_fd = open("/dev/null", O_WRONLY);
    if (err_fd < 0 || null_fd < 0 || dup2(err_fd, STDERR_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0) _exit(127);
    execv(VEMO_BATCH, argv.data());
    _exit(127);
  }
  CountedRun run;
  siginfo_t info{};
  if (child < 0 || waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) != 0) return run;
  std::ifstream io("/proc/" + std::to_string(child) + "/io");
  for (std::string field; io >> field;) {
    if (field == "syscr:") io >> run.reads;
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A component whose line never ends, 4 GiB of NULs in a sparse file, beside a lists file
// another editor wrote: refused at once, the recognition of such files included; the
// conversion reads no more of it than of the largest file it converts.
TEST_F(Batch, ComponentWithAnEndlessLine_IsRefusedWithoutReadingItThrough) {
  const std::string base = WriteThemeFiles(folder.File("HUGE"), {.symbols = "", .lists = "élève\n*\nFIN\n",
                                                                 .examples = "FIN\r\n"});
  std::filesystem::resize_file(base + ".SYM", std::uintmax_t{4} << 30);
  // A few hundred reads at most: the program's own start, then a buffer or a hundred.
  constexpr std::uint64_t MostReads = 2000;
  const std::pair<const char*, std::string> cases[] = {
      {"learn", "la ligne 1 de " + base + ".SYM dépasse 24 octets."},
      {"demo", "la ligne 1 de " + base + ".SYM dépasse 24 octets."},
      {"convert", "Rien n'a été converti : le fichier " + base + ".SYM ne peut être lu : le fichier est trop grand."},
  };
  for (const auto& [command, message] : cases) {
    SCOPED_TRACE(command);
    const CountedRun run = RunCountingReads({command, base}, folder.File("err"));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_GT(run.reads, 0u);
    EXPECT_LE(run.reads, MostReads);
    const std::string errors = TempDir::Read(folder.File("err"));
    EXPECT_NE(errors.find(message), std::string::npos) << errors;
  }
}

// Valid in both readings: read as code page 850, as the format says, and named.
TEST_F(Batch, Utf8ThemeWithCrLf_IsLearntAsCp850WithTheWayToConvertIt) {
  const std::string base = WriteThemeFiles(folder.File("U"), {.symbols = "é\r\nFIN\r\n",
                                                              .lists = "é\r\n*\r\nFIN\r\n", .examples = "FIN"});
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  EXPECT_NE(result.errors.find(base + ".SYM est écrit en UTF-8 ; il est lu tel quel, en page de code 850."),
            std::string::npos) << result.errors;
  EXPECT_NE(result.errors.find("vemo-batch convert " + base), std::string::npos) << result.errors;
}

// vemo-batch learning the long theme, held at its first example through a socket the
// test holds (see LearningHoldVariable), so that the run cannot end first:
// `stderr_on_terminal` gives its errors a terminal (a pseudo-terminal the test reads),
// otherwise a pipe; its output goes to a file. Ended by Stop, which says whether it was
// still running then.
class LearningProcess {
 public:
  LearningProcess(const std::string& theme, const std::string& out, bool stderr_on_terminal) {
    int hold[2];
    int errors[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, hold) != 0) return;
    if (!stderr_on_terminal && pipe2(errors, O_CLOEXEC) != 0) return;
    // Formed before the fork: the child only execs.
    std::vector<std::string> settings{std::string(LearningHoldVariable) + "=" + std::to_string(hold[1])};
    for (char** variable = environ; *variable != nullptr; ++variable) settings.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    pid_ = stderr_on_terminal ? forkpty(&terminal_, nullptr, nullptr, nullptr) : fork();
    if (pid_ == 0) {
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out_fd < 0 || dup2(out_fd, STDOUT_FILENO) < 0) _exit(127);
      if (!stderr_on_terminal && dup2(errors[1], STDERR_FILENO) < 0) _exit(127);
      if (fcntl(hold[1], F_SETFD, 0) != 0) _exit(127);
      char* const argv[] = {const_cast<char*>(VEMO_BATCH), const_cast<char*>("learn"),
                            const_cast<char*>(theme.c_str()), nullptr};
      execve(VEMO_BATCH, argv, environment.data());
      _exit(127);
    }
    close(hold[1]);
    hold_ = hold[0];
    if (!stderr_on_terminal) {
      close(errors[1]);
      terminal_ = errors[0];
    }
  }
  ~LearningProcess() {
    if (pid_ > 0) Stop();
    if (terminal_ >= 0) close(terminal_);
    if (hold_ >= 0) close(hold_);
  }
  LearningProcess(const LearningProcess&) = delete;
  LearningProcess& operator=(const LearningProcess&) = delete;

  bool Started() const { return pid_ > 0; }

  // Waits until the run is held at its first example; false if it ended or showed
  // nothing of it for a minute (a hang).
  bool Held() const {
    pollfd ready{.fd = hold_, .events = POLLIN, .revents = 0};
    char arrived;
    return poll(&ready, 1, 60000) == 1 && read(hold_, &arrived, 1) == 1;
  }

  // Reads what the errors show until `enough` holds of it; false if the program closed
  // them first, showed nothing more within `quiet_ms` (a minute: a hang), or showed
  // `most` bytes without it.
  bool ReadUntil(const std::function<bool(const std::string&)>& enough, std::size_t most = 4096,
                 int quiet_ms = 60000) {
    while (!enough(shown_)) {
      if (shown_.size() >= most) return false;
      pollfd ready{.fd = terminal_, .events = POLLIN, .revents = 0};
      if (poll(&ready, 1, quiet_ms) != 1) return false;
      char buffer[4096];
      const ssize_t got = read(terminal_, buffer, sizeof buffer);
      if (got <= 0) return false;  // EIO once the program has ended
      shown_.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }
  const std::string& Shown() const { return shown_; }

  // Ends the program; true when it was still running until the signal ended it.
  bool Stop() {
    // A program that had already ended stays a zombie until waitpid, so the signal changes nothing
    // and the status tells a normal exit, which gives false. Waiting also means that the program
    // writes nothing more to its files once Stop returns.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
  }

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;  // the errors' end the test reads
  int hold_ = -1;
  std::string shown_;
};

class BatchLongRun : public Batch {
 protected:
  void SetUp() override { WriteLongTheme(folder.File("LONG")); }
  LearningProcess Start(bool stderr_on_terminal) const {
    return LearningProcess(folder.File("LONG"), folder.File("out"), stderr_on_terminal);
  }
};

// Nothing comes on the errors while the held run lasts as long as a terminal would
// have taken to show the line and write it again twice: the wait only bounds how long
// the test looks, as the run cannot end meanwhile.
TEST_F(BatchLongRun, ErrorsNotATerminal_ShowNoProgress) {
  LearningProcess run = Start(false);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.Held());
  const auto would_show = 2 * (ProgressDelay + 2 * TerminalProgressInterval);
  EXPECT_FALSE(run.ReadUntil([](const std::string& shown) { return !shown.empty(); }, 4096,
                             static_cast<int>(would_show.count())));
  EXPECT_EQ(run.Shown(), "");
  EXPECT_TRUE(run.Stop()) << "still learning when stopped";
}

TEST_F(BatchLongRun, ErrorsOnATerminal_ShowOneProgressLineRewrittenInPlace) {
  LearningProcess run = Start(true);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.Held());
  const std::string line = "\rApprentissage en cours. Cycle 1 sur 10, exemple 1 sur 4000";
  // The line written whole, then written again over it (the start of a third write
  // closes the second).
  const auto writes = [](const std::string& shown) {
    std::size_t count = 0;
    for (std::size_t at = shown.find('\r'); at != std::string::npos; at = shown.find('\r', at + 1)) ++count;
    return count;
  };
  ASSERT_TRUE(run.ReadUntil([&](const std::string& shown) { return writes(shown) >= 3; })) << run.Shown();
  EXPECT_TRUE(run.Stop()) << "still learning when stopped";
  EXPECT_EQ(run.Shown().find('\n'), std::string::npos) << run.Shown();
  EXPECT_EQ(run.Shown().substr(0, 2 * line.size()), line + line) << run.Shown();
  EXPECT_EQ(run.Shown().substr(2 * line.size(), 1), "\r") << run.Shown();
}

TEST_F(Batch, MissingTheme_ExitsWithOneNamingTheFile) {
  const Result result = Run({"learn", folder.File("ABSENT")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(result.errors,
            "erreur d'ouverture des fichiers\nLe fichier " + folder.File("ABSENT.SYM") + " n'existe pas.\n");
}

TEST_F(Batch, UnwritableStatistics_ExitsWithOneNamingTheFile) {
  const std::string base = Write({{"A"}, {{"A"}}}, {});
  std::filesystem::create_directory(base + ".STA");  // no file can replace a folder
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.errors.starts_with(base + ".STA : ")) << result.errors;
}

// vemo-batch never offers the copy a killed in-place save left; its own save of that
// file, once complete, outlives the copy and removes it.
TEST_F(Batch, StatisticsSaved_RemovesTheCopyAKilledSaveLeft) {
  const std::string base = Write({{"A"}, {{"A"}}}, {});
  folder.Write("T.STA", "1 -1 \n");
  const std::string copy = folder.Write(".T.STA.vemo-old", "2 -1 \n");
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 0) << result.errors;
  EXPECT_FALSE(TempDir::Exists(copy));
  EXPECT_NE(TempDir::Read(base + ".STA"), "1 -1 \n");
}

TEST_F(Batch, StatisticsLinkPlantedByAnotherUserInASharedFolder_IsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  // Everyone may create files in the folder, which the other user needs to make the link; the
  // sticky bit restricts removal and renaming to the owners and root.
  ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);  // as /tmp, or a class's drop folder
  const std::string base = Write({{"A"}, {{"A"}}}, {});
  const std::string victim = folder.Write("victim", "keep me");
  std::string why;
  // The link must belong to someone other than the user who runs vemo-batch, so it is made under
  // another account. An empty result means that the account could not be used and skips the test,
  // while false means that symlink itself failed.
  const auto planted = test::AsNobody(
      [&] { return ::symlink(victim.c_str(), (base + ".STA").c_str()) == 0; }, why);
  if (!planted) GTEST_SKIP() << why;
  ASSERT_TRUE(*planted);
  const Result result = Run({"learn", base});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.errors.find("le lien symbolique " + base + ".STA appartient à un autre utilisateur"),
            std::string::npos) << result.errors;
  // Unchanged text shows that the statistics were not written through the link.
  EXPECT_EQ(TempDir::Read(victim), "keep me");
}

// Another user plants class/groupe2 -> a folder of his, and there PROJET.STA -> a file of
// this user's: the save stops at the folder's link, the first hop the kernel would refuse.
TEST_F(Batch, FolderLinkPlantedByAnotherUserInASharedFolder_IsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "two users are needed: run as root";
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  const std::string shared = folder.File("class");
  const std::string theirs = folder.File("theirs");
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);  // a class's drop folder
  std::filesystem::create_directory(theirs);
  WriteThemeFiles(theirs + "/PROJET", {.symbols = ComponentBytes({"A"}),
                                       .lists = ComponentBytes(ExampleTokens({{"A"}})),
                                       .examples = ComponentBytes({})});
  ASSERT_EQ(::chown(theirs.c_str(), NobodyId, NobodyId), 0);
  const std::string victim = folder.Write("victim", "keep me");
  std::string why;
  const auto planted = AsNobody(
      [&] {
        return ::symlink(victim.c_str(), (theirs + "/PROJET.STA").c_str()) == 0 &&
               ::symlink(theirs.c_str(), (shared + "/groupe2").c_str()) == 0;
      },
      why);
  if (!planted) GTEST_SKIP() << why;
  ASSERT_TRUE(*planted);
  const Result result = Run({"learn", shared + "/groupe2/PROJET"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.errors.find("le lien symbolique " + shared + "/groupe2 appartient à un autre utilisateur"),
            std::string::npos) << result.errors;
  EXPECT_EQ(TempDir::Read(victim), "keep me");
}

// A process limit that refuses every thread beyond the program's own: lists long enough
// for several threads are learnt on that one alone, to the same weights.
TEST_F(Batch, ThreadsRefusedByAProcessLimit_LeaveTheWeightsOfEveryThread) {
  if (::geteuid() != 0) GTEST_SKIP() << "a process limit binds only a user other than root: run as root";
  cpu_set_t usable;
  if (::sched_getaffinity(0, sizeof usable, &usable) != 0 || CPU_COUNT(&usable) < 2) {
    GTEST_SKIP() << "one processor: the run starts no thread";
  }
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // nobody reads the theme
  const std::string base = Write(DrawnTheme(1000), {});
  const Result threads = Run({"weights", base});
  ASSERT_EQ(threads.exit_code, 0) << threads.errors;
  // As nobody, allowed one process: its own, with no thread beyond (the leak check of a
  // sanitized build, which needs one, left out).
  const Result alone = Run({"weights", base}, VEMO_BATCH,
                           "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
                           "setpriv --reuid=65534 --regid=65534 --clear-groups prlimit --nproc=1 --");
  if (alone.errors.starts_with("setpriv") || alone.errors.starts_with("prlimit")) GTEST_SKIP() << alone.errors;
  EXPECT_EQ(alone.exit_code, 0) << alone.errors;
  EXPECT_EQ(alone.errors, threads.errors);
  EXPECT_TRUE(alone.out == threads.out) << "other weights";
}

TEST_F(Batch, UsageErrors_ExitWithTwoAndTheUsage) {
  // A missing theme exits with 1, so the 2 expected here also shows that the arguments are judged
  // before the theme is opened.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"learn"}, {"teach", "X"}, {"stimulate", "X"}, {"learn", "X", "--fast"}, {"demo", "X", "Y"},
           {"neurons", "X"}, {"chart", "X"}, {"diagram", "X", "Y", "Z"}, {"weights", "X", "Y"}}) {
    const Result result = Run(args);
    EXPECT_EQ(result.exit_code, 2) << args.size();
    EXPECT_NE(result.errors.find("Usage :"), std::string::npos);
  }
  // An option another subcommand takes, given to one that takes none.
  const Result convert = Run({"convert", "X", "--epsilon-divided"});
  EXPECT_EQ(convert.exit_code, 2);
  EXPECT_TRUE(convert.errors.starts_with("option inconnue pour convert : --epsilon-divided\nUsage :")) << convert.errors;
}

TEST_F(Batch, Help_ExplainsEveryCommandInFrenchBeforeOrAfterTheCommand) {
  const Result result = Run({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  for (const char* word : {"convert", "learn", "demo", "stimulate", "weights", "neurons", "cycles", "chart", "diagram",
                           "--epsilon-divided", "apprend", "CSV", "Code de sortie"}) {
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
  }
  // Help is given wherever the option stands, even when the command is unknown, as teach is, or
  // lacks an argument, as stimulate does here.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"-h"}, {"learn", "--help"}, {"stimulate", "X", "-h"}, {"-h", "demo"}, {"teach", "--help"}}) {
    const Result asked = Run(args);
    EXPECT_EQ(asked.exit_code, 0) << args.back();
    EXPECT_EQ(asked.out, result.out) << args.back();
    EXPECT_TRUE(asked.errors.empty()) << asked.errors;
  }
}

// A command line of `command` on theme `base`, the arguments its row names given values
// (pictures and documents into `folder`).
std::vector<std::string> CommandLine(const Subcommand& command, const std::string& base, const TempDir& folder) {
  std::vector<std::string> args = {std::string(command.name)};
  std::istringstream names{std::string(command.arguments)};
  for (std::string name; names >> name;) {
    if (name == "THEME") {
      args.push_back(base);
    } else if (name == "LISTE") {
      args.push_back("A;");
    } else if (name.starts_with("FICHIER.")) {
      args.push_back(folder.File(args[0] + name.substr(name.find('.'))));
    } else {
      ADD_FAILURE() << command.name << " : no value for " << name;
    }
  }
  return args;
}

TEST_F(Batch, EveryRowOfTheTable_RunsWithTheArgumentsItNames) {
  const std::string base = Write({{"A", "B"}, {{"A", "B"}}}, {});
  for (const Subcommand& command : Subcommands()) {
    std::vector<std::string> args = CommandLine(command, base, folder);
    const Result result = Run(args);
    EXPECT_EQ(result.exit_code, 0) << command.name << result.errors;
    args.push_back("extra");
    EXPECT_EQ(Run(args).exit_code, 2) << command.name;
  }
}

// Every command, --help and --version, with its standard output on a device that refuses
// every write: those that print fail with the reason on stderr, their results lost; those
// that print nothing succeed as they would anywhere.
TEST_F(Batch, StandardOutputRefusingWrites_FailsEveryCommandThatPrints) {
  const std::string base = Write({{"A", "B"}, {{"A", "B"}}}, {{"A"}});
  std::vector<std::vector<std::string>> commands = {{"--help"}, {"--version"}};
  for (const Subcommand& command : Subcommands()) commands.push_back(CommandLine(command, base, folder));
  for (const std::vector<std::string>& args : commands) {
    const Result printed = Run(args);
    ASSERT_EQ(printed.exit_code, 0) << args[0] << printed.errors;
    const Result lost = Run(args, VEMO_BATCH, "", "/dev/full");
    if (printed.out.empty()) {
      EXPECT_EQ(lost.exit_code, 0) << args[0] << lost.errors;
      EXPECT_EQ(lost.errors, printed.errors) << args[0];
    } else {
      EXPECT_EQ(lost.exit_code, 1) << args[0];
      EXPECT_EQ(lost.errors, printed.errors + "la sortie standard n'a pas pu être écrite : le disque est plein\n")
          << args[0];
    }
  }
}

// A trace larger than the file system it is written to: what fits is the start of the
// trace, then the reason and exit code 1.
TEST_F(Batch, TraceOntoAFullFileSystem_FailsWithTheReasonAfterWhatFits) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string base = CopySampleTheme();
  const Result whole = Run({"trace", base});
  ASSERT_EQ(whole.exit_code, 0) << whole.errors;
  // Mounts a 64 KiB file system on $1 in a mount namespace of its own, runs the rest with
  // its output there, and copies what was written beside it, where it outlives the mount.
  const std::string small = folder.File("small");
  std::filesystem::create_directory(small);
  const std::string on_small = folder.File("on-small");
  std::ofstream(on_small) << "#!/bin/sh\n"
                             "exec unshare -m --propagation private sh -c '"
                             "mount -t tmpfs -o size=64k vemo-small \"$1\" || exit 99; d=\"$1\"; shift; "
                             "\"$@\" >\"$d/out\"; s=$?; cp \"$d/out\" \"$d.out\"; exit $s' sh \"$@\"\n";
  std::filesystem::permissions(on_small, std::filesystem::perms::owner_all);
  const Result full = Run({small, VEMO_BATCH, "trace", base}, on_small);
  if (full.exit_code == 99 || !TempDir::Exists(small + ".out")) GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(full.exit_code, 1);
  EXPECT_EQ(full.errors, "la sortie standard n'a pas pu être écrite : le disque est plein\n");
  const std::string written = TempDir::Read(small + ".out");
  EXPECT_GT(written.size(), 0u);
  EXPECT_LT(written.size(), whole.out.size());
  EXPECT_TRUE(whole.out.starts_with(written));
}

// The words that follow `macro` at the start of a line of `text`, between the lines
// `from` and `to`.
std::set<std::string> MacroWords(const std::string& text, const std::string& from, const std::string& to,
                                 const std::string& macro) {
  std::set<std::string> words;
  // The newlines on both sides make the heading match as a whole line. If it is absent, begin is
  // npos and substr below throws, which fails the test.
  const std::size_t begin = text.find("\n" + from + "\n");
  // Searched from the first heading on, so an earlier one of the same name does not count. If it
  // is absent, the section runs to the end of the text.
  const std::size_t end = text.find("\n" + to + "\n", begin);
  std::istringstream lines(text.substr(begin, end - begin));
  for (std::string line; std::getline(lines, line);) {
    // The space after the macro is part of the match, so .B does not pick up lines of longer
    // macros such as .BR.
    if (line.starts_with(macro + " ")) words.insert(line.substr(macro.size() + 1));
  }
  return words;
}

TEST(BatchManPage, NamesExactlyTheSubcommandsOfTheTable) {
  std::set<std::string> table;
  for (const Subcommand& command : Subcommands()) table.insert(std::string(command.name));
  const std::string page = TempDir::Read(std::string(VEMO_SOURCE_DIR) + "/packaging/man/vemo-batch.1.in");
  std::set<std::string> synopsis;
  for (const std::string& words : MacroWords(page, ".SH SYNOPSIS", ".SH DESCRIPTION", ".B vemo\\-batch")) {
    // Synopsis lines that go on with an option are not subcommands. The page writes a hyphen as
    // \-, hence the escaped prefix.
    if (!words.starts_with("\\-")) synopsis.insert(words);
  }
  EXPECT_EQ(synopsis, table);
  // Sets are compared, so a name missing from the page and one missing from the table both fail: a
  // new subcommand needs its entry in both sections of the page.
  EXPECT_EQ(MacroWords(page, ".SH COMMANDES", ".SH OPTIONS", ".B"), table);
}

}  // namespace
}  // namespace vemo::test
